/*
 * Carries a static host call from signature check through lookup and call to release.
 * StaticMethod::find parses the signature before it asks the active backend, so an unsupported
 * shape never reaches one. The found object remembers the backend that filled its handle and sends
 * its calls and release there, even if the active choice changes meanwhile. The typed calls funnel
 * through invoke, which checks result kind and argument count first.
 */
#include "engine/host/host_bridge.h"

#include <atomic>
#include <utility>

#include "engine/base/log.h"
#include "engine/host/desktop_host.h"
#include "engine/host/jni_backend.h"

namespace eng::host {
namespace {

// Null means the automatic choice. The pointer is not owned: a backend set here must outlive every
// StaticMethod found through it.
std::atomic<Backend*> overrideBackend{nullptr};

const char* kindName(ReturnKind kind) {
  switch (kind) {
    case ReturnKind::Void: return "void";
    case ReturnKind::Int: return "int";
    case ReturnKind::Boolean: return "boolean";
    case ReturnKind::String: return "String";
  }
  return "?";
}

}  // namespace

std::optional<MethodShape> parseSignature(std::string_view signature) {
  // The shortest callable form is "()V", three characters; the size test also keeps front() off an
  // empty view.
  if (signature.size() < 3 || signature.front() != '(') return std::nullopt;
  size_t close = signature.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  MethodShape shape;
  // Each accepted parameter is one character, so characters count parameters: "(II)V" has close ==
  // 3 and gives intCount 2, while "([I)V" stops at '['.
  for (size_t i = 1; i < close; ++i) {
    if (signature[i] != 'I') return std::nullopt;
    ++shape.intCount;
  }
  // Compared whole, so trailing text as in "()VV" is refused; "(I)" passes the length test but
  // leaves an empty result and is refused too.
  std::string_view result = signature.substr(close + 1);
  if (result == "V") {
    shape.returns = ReturnKind::Void;
  } else if (result == "I") {
    shape.returns = ReturnKind::Int;
  } else if (result == "Z") {
    shape.returns = ReturnKind::Boolean;
  } else if (result == "Ljava/lang/String;") {
    shape.returns = ReturnKind::String;
  } else {
    return std::nullopt;
  }
  return shape;
}

Backend& activeBackend() {
  // Loaded once, so the pointer tested is the one returned even if another thread swaps the
  // override.
  if (Backend* chosen = overrideBackend.load()) return *chosen;
  if (javaVM()) return jniBackend();
  return desktopHost();
}

Backend* setBackend(Backend* backend) { return overrideBackend.exchange(backend); }

std::optional<StaticMethod> StaticMethod::find(const std::string& cls, const std::string& name,
                                               const std::string& signature) {
  std::optional<MethodShape> shape = parseSignature(signature);
  if (!shape) {
    logOnce("host-sig:" + cls + "." + name + signature, "host", "cannot call %s.%s%s: only int parameters and a "
            "void, int, boolean or String result", cls.c_str(), name.c_str(), signature.c_str());
    return std::nullopt;
  }
  Backend& backend = activeBackend();
  MethodKey key{cls, name, signature, *shape};
  MethodHandle handle;
  if (!backend.find(key, handle)) {
    logOnce("host-missing:" + cls + "." + name + signature, "host", "no host method %s.%s%s; call skipped",
            cls.c_str(), name.c_str(), signature.c_str());
    return std::nullopt;
  }
  return StaticMethod(&backend, std::move(key), handle);
}

StaticMethod::StaticMethod(Backend* backend, MethodKey key, MethodHandle handle)
    : backend_(backend), key_(std::move(key)), handle_(handle) {}

// Nulling the source's backend_ passes ownership on: its handle_ keeps the old values, but its
// destructor then releases nothing, so the class reference is dropped once.
StaticMethod::StaticMethod(StaticMethod&& other) noexcept
    : backend_(std::exchange(other.backend_, nullptr)), key_(std::move(other.key_)), handle_(other.handle_) {}

StaticMethod& StaticMethod::operator=(StaticMethod&& other) noexcept {
  if (this != &other) {
    // The reference held so far must go before handle_ is overwritten, or it would leak.
    release();
    backend_ = std::exchange(other.backend_, nullptr);
    key_ = std::move(other.key_);
    handle_ = other.handle_;
  }
  return *this;
}

StaticMethod::~StaticMethod() { release(); }

void StaticMethod::release() {
  // A null backend_ marks a released or moved-from method, which makes the destructor harmless
  // after an explicit release().
  if (!backend_) return;
  backend_->release(handle_);
  backend_ = nullptr;
}

std::optional<Answer> StaticMethod::invoke(ReturnKind wanted, const std::vector<int>& args) {
  if (!backend_) return std::nullopt;
  // The backend picks its call by the signature's kind and relies on the count. With "(I)Z",
  // callInt({5}) wants Int against Boolean, so it is skipped and gives 0.
  if (wanted != key_.shape.returns || static_cast<int>(args.size()) != key_.shape.intCount) {
    logf("host", "%s.%s%s called as %s with %zu ints; call skipped", key_.cls.c_str(), key_.name.c_str(),
         key_.signature.c_str(), kindName(wanted), args.size());
    return std::nullopt;
  }
  return backend_->call(key_, handle_, args);
}

void StaticMethod::callVoid(const std::vector<int>& args) { invoke(ReturnKind::Void, args); }

int StaticMethod::callInt(const std::vector<int>& args) {
  std::optional<Answer> answer = invoke(ReturnKind::Int, args);
  return answer ? answer->number : 0;
}

bool StaticMethod::callBoolean(const std::vector<int>& args) {
  std::optional<Answer> answer = invoke(ReturnKind::Boolean, args);
  return answer && answer->number != 0;
}

std::string StaticMethod::callString(const std::vector<int>& args) {
  std::optional<Answer> answer = invoke(ReturnKind::String, args);
  return answer ? std::move(answer->text) : std::string();
}

// True tells that the lookup succeeded, not that the call ran: "(I)V" with no arguments is found,
// skipped by invoke, and still gives true.
bool callStaticVoid(const std::string& cls, const std::string& name, const std::string& signature,
                    const std::vector<int>& args) {
  std::optional<StaticMethod> method = StaticMethod::find(cls, name, signature);
  if (!method) return false;
  method->callVoid(args);
  method->release();
  return true;
}

std::string callStaticString(const std::string& cls, const std::string& name, const std::string& signature,
                             const std::vector<int>& args) {
  std::optional<StaticMethod> method = StaticMethod::find(cls, name, signature);
  if (!method) return {};
  std::string text = method->callString(args);
  method->release();
  return text;
}

// Only a failed lookup gives nullopt; a found method whose result kind or argument count does not
// fit gives 0.
std::optional<int> callStaticInt(const std::string& cls, const std::string& name, const std::string& signature,
                                 const std::vector<int>& args) {
  std::optional<StaticMethod> method = StaticMethod::find(cls, name, signature);
  if (!method) return std::nullopt;
  int number = method->callInt(args);
  method->release();
  return number;
}

std::optional<bool> callStaticBoolean(const std::string& cls, const std::string& name, const std::string& signature,
                                      const std::vector<int>& args) {
  std::optional<StaticMethod> method = StaticMethod::find(cls, name, signature);
  if (!method) return std::nullopt;
  bool value = method->callBoolean(args);
  method->release();
  return value;
}

}  // namespace eng::host
