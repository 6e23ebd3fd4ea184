#include "engine/host/jni_backend.h"

#include <atomic>

#include "engine/base/log.h"

namespace eng::host {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

std::atomic<JavaVM*> theVM{nullptr};

// Detaches a thread that the bridge attached, when that thread ends.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread attachedThread;

// Clears a pending Java exception; true when there was one.
bool clearPending(JNIEnv* env, const MethodKey& key, const char* during) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  logOnce("host-exception:" + key.cls + "." + key.name + key.signature + during, "host",
          "Java exception %s %s.%s%s; cleared", during, key.cls.c_str(), key.name.c_str(), key.signature.c_str());
  return true;
}

class JniBackend final : public Backend {
 public:
  bool find(const MethodKey& key, MethodHandle& handle) override {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    // Another caller's leftover exception would make every JNI call below illegal.
    if (env->ExceptionCheck()) env->ExceptionClear();
    jclass cls = env->FindClass(key.cls.c_str());
    if (!cls) {
      env->ExceptionClear();  // NoClassDefFoundError: a missing class is an ordinary answer here
      return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, key.name.c_str(), key.signature.c_str());
    if (!id) {
      env->ExceptionClear();  // NoSuchMethodError
      env->DeleteLocalRef(cls);
      return false;
    }
    handle.env = env;
    handle.cls = cls;
    handle.id = id;
    return true;
  }

  Answer call(const MethodKey& key, const MethodHandle& handle, const std::vector<int>& args) override {
    Answer answer;
    JNIEnv* env = currentEnv();
    // A class reference is local to the thread that looked it up.
    if (!env || env != handle.env) {
      logf("host", "%s.%s called on another thread than its lookup; call skipped", key.cls.c_str(), key.name.c_str());
      return answer;
    }
    auto cls = static_cast<jclass>(handle.cls);
    auto id = static_cast<jmethodID>(handle.id);
    std::vector<jvalue> values(args.size() + 1);  // never empty, so data() is a valid pointer
    for (size_t i = 0; i < args.size(); ++i) values[i].i = args[i];
    switch (key.shape.returns) {
      case ReturnKind::Void:
        env->CallStaticVoidMethodA(cls, id, values.data());
        break;
      case ReturnKind::Int:
        answer.number = env->CallStaticIntMethodA(cls, id, values.data());
        break;
      case ReturnKind::Boolean:
        answer.number = env->CallStaticBooleanMethodA(cls, id, values.data()) ? 1 : 0;
        break;
      case ReturnKind::String: {
        auto text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values.data()));
        if (text && !env->ExceptionCheck()) {
          if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
            answer.text = chars;
            env->ReleaseStringUTFChars(text, chars);
          }
        }
        if (text) env->DeleteLocalRef(text);
        break;
      }
    }
    if (clearPending(env, key, "from")) answer = Answer{};
    return answer;
  }

  void release(MethodHandle& handle) override {
    JNIEnv* env = currentEnv();
    if (env && env == handle.env && handle.cls) env->DeleteLocalRef(static_cast<jclass>(handle.cls));
    handle = MethodHandle{};
  }
};

}  // namespace

void setJavaVM(JavaVM* vm) { theVM.store(vm); }

JavaVM* javaVM() { return theVM.load(); }

JNIEnv* currentEnv() {
  JavaVM* vm = theVM.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
  if (status == JNI_OK) return env;
  if (status != JNI_EDETACHED) {
    logOnce("host-env", "host", "the Java VM refused an environment (%d)", static_cast<int>(status));
    return nullptr;
  }
  // Android's header takes JNIEnv** where the JDK's takes void**.
#ifdef __ANDROID__
  jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
  jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
  if (attached != JNI_OK || !env) {
    logOnce("host-attach", "host", "could not attach this thread to the Java VM");
    return nullptr;
  }
  attachedThread.vm = vm;
  return env;
}

Backend& jniBackend() {
  static JniBackend backend;
  return backend;
}

}  // namespace eng::host

// Java's System.loadLibrary("chores_core") calls this: from then on the bridge talks to that VM.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  eng::host::setJavaVM(vm);
  return JNI_VERSION_1_6;
}
