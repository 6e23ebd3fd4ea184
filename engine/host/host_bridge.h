// The bridge to the Java host: look up a static method of a host class by name and JNI signature, call it with int
// arguments, read its answer, release the class reference. Relies on one backend: real JNI when a Java VM is
// attached (jni_backend.h), the in-process desktop host otherwise (desktop_host.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::host {

enum class ReturnKind { Void, Int, Boolean, String };

// The shapes the bridge can call: int parameters only, and a void, int, boolean or String result.
struct MethodShape {
  int intCount = 0;
  ReturnKind returns = ReturnKind::Void;
};

// "(II)V", "()Ljava/lang/String;", "(I)Z" ... Any other parameter or result type gives nullopt.
std::optional<MethodShape> parseSignature(std::string_view signature);

struct MethodKey {
  std::string cls;  // slash form: "com/sdk/vantaro/VantaroAdsBridge"
  std::string name;
  std::string signature;
  MethodShape shape;
};

// What a backend keeps of a found method; meaningful only to the backend that filled it.
struct MethodHandle {
  void* env = nullptr;
  void* cls = nullptr;
  void* id = nullptr;
  int index = -1;
};

// A returned value: ints and booleans in number, strings in text.
struct Answer {
  int number = 0;
  std::string text;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // False when the class or the method is missing; a backend leaves no pending host error behind.
  virtual bool find(const MethodKey& key, MethodHandle& handle) = 0;
  // args.size() == key.shape.intCount. An error raised inside the host reads as the default answer.
  virtual Answer call(const MethodKey& key, const MethodHandle& handle, const std::vector<int>& args) = 0;
  virtual void release(MethodHandle& handle) = 0;
};

// The backend in use: the one set with setBackend, else real JNI when a Java VM is attached, else the desktop host.
Backend& activeBackend();
// Replaces the automatic choice (tests, the runner); null restores it. Returns the previous override.
Backend* setBackend(Backend* backend);

// A found static method. Holds the class reference until release() or destruction; calls are made on the thread
// that found it. A call whose arguments or result kind do not fit the signature is skipped with a log line.
class StaticMethod {
 public:
  // A failed lookup (missing class or method, or a signature the bridge cannot call) logs once and gives nullopt.
  static std::optional<StaticMethod> find(const std::string& cls, const std::string& name,
                                          const std::string& signature);

  StaticMethod(StaticMethod&& other) noexcept;
  StaticMethod& operator=(StaticMethod&& other) noexcept;
  StaticMethod(const StaticMethod&) = delete;
  StaticMethod& operator=(const StaticMethod&) = delete;
  ~StaticMethod();

  void callVoid(const std::vector<int>& args = {});
  int callInt(const std::vector<int>& args = {});
  bool callBoolean(const std::vector<int>& args = {});
  std::string callString(const std::vector<int>& args = {});  // a null string reads as ""

  void release();  // drops the class reference; later calls do nothing
  bool released() const { return backend_ == nullptr; }
  const MethodKey& key() const { return key_; }

 private:
  StaticMethod(Backend* backend, MethodKey key, MethodHandle handle);
  std::optional<Answer> invoke(ReturnKind wanted, const std::vector<int>& args);

  Backend* backend_ = nullptr;
  MethodKey key_;
  MethodHandle handle_;
};

// Look up, call and release in one step. A missing method skips the call: false, "" or nullopt.
bool callStaticVoid(const std::string& cls, const std::string& name, const std::string& signature,
                    const std::vector<int>& args = {});
std::string callStaticString(const std::string& cls, const std::string& name, const std::string& signature,
                             const std::vector<int>& args = {});
std::optional<int> callStaticInt(const std::string& cls, const std::string& name, const std::string& signature,
                                 const std::vector<int>& args = {});
std::optional<bool> callStaticBoolean(const std::string& cls, const std::string& name, const std::string& signature,
                                      const std::vector<int>& args = {});

}  // namespace eng::host
