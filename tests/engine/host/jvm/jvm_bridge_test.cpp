// The bridge against a real Java VM. A process can hold one VM only, so it is created once for all tests here.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/host/host_bridge.h"
#include "engine/host/jni_backend.h"
#include "engine/host/reward_events.h"
#include "engine/testing/recorder.h"
#include "tests/support/vm_output.h"

namespace eng::host {
namespace {

using test_vm::captureVmOutput;
using test_vm::takeVmOutput;

// JNI class lookups take the name with slashes, not dots.
constexpr const char* kHost = "com/chores/testhost/Host";

// Set once by JavaVmEnvironment before the first test runs; it stays null if the VM could not be
// created.
JavaVM* testVM = nullptr;
std::atomic<bool> nativeCalled{false};
std::thread::id nativeThread;

// Host.deliver(int), registered below: what the game's exported reward callbacks do.
void JNICALL deliverNative(JNIEnv*, jclass, jint kind) {
  // The plain nativeThread is written before the atomic flag. A test that has seen nativeCalled as
  // true may then read nativeThread without a data race.
  nativeThread = std::this_thread::get_id();
  nativeCalled = true;
  // The int from Java is taken as the enum's value unchanged, so the Java side has to pass the
  // same numbers. This only queues the event; the handler runs later on the thread that runs the
  // queue.
  postRewardEvent(static_cast<RewardEvent>(kind));
}

// All the calls happen inside one native method. JNI frees local references when such a method
// returns, so any that the bridge failed to drop would pile up here.
void JNICALL callBridgeNative(JNIEnv*, jclass, jint count) {
  for (jint i = 0; i < count; ++i) {
    callStaticInt(kHost, "sum", "(II)I", {i, 1});
    callStaticString(kHost, "level", "(I)Ljava/lang/String;", {i});  // also drops the returned string
  }
}

// Creates the VM and binds the native methods of the Java test class before any test runs.
class JavaVmEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // The options hold a pointer into this string, so it has to live until JNI_CreateJavaVM has
    // returned.
    std::string classPath = std::string("-Djava.class.path=") + TESTHOST_JAR;
    // -Xcheck:jni turns misuse of JNI into warnings that TearDown sees; -Xrs leaves Ctrl-C and the like to ctest.
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr},
                              {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM does not know makes creation fail, instead of the tests running without
    // that option.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&testVM, reinterpret_cast<void**>(&env), &args), JNI_OK);
    jclass host = env->FindClass(kHost);
    ASSERT_NE(host, nullptr);
    JNINativeMethod natives[] = {
        {const_cast<char*>("deliver"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(&deliverNative)},
        {const_cast<char*>("callBridge"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(&callBridgeNative)}};
    // Java can call deliver and callBridge only once they are bound here; before that a call would
    // throw UnsatisfiedLinkError.
    ASSERT_EQ(env->RegisterNatives(host, natives, 2), JNI_OK);
    // This thread did not come from Java, so no return to Java will free its local references.
    // They have to be deleted by hand.
    env->DeleteLocalRef(host);
  }
  // The VM is left to the process's end: DestroyJavaVM would wait for its own threads.
};

// The variable exists so that registration happens during static initialisation, before the tests
// are run. gtest takes ownership of the environment object.
const testing::Environment* const vmEnvironment = testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

class JvmBridgeTest : public testing::Test {
 protected:
  // The VM is set again for each test, because one test clears it. Output the VM has written so
  // far is thrown away, so that TearDown judges this test only.
  void SetUp() override {
    ASSERT_NE(testVM, nullptr);
    setJavaVM(testVM);
    forgetLoggedOnce();
    Director::instance().runQueuedFunctions();
    takeVmOutput();
  }
  void TearDown() override {
    // Handlers set by tests capture local variables by reference, and those are gone by now. The
    // handler must be removed before leftover events are run.
    setRewardHandler({});
    Director::instance().runQueuedFunctions();
    // -Xcheck:jni reports any misuse of JNI (pending exceptions, leaked references) here.
    EXPECT_EQ(takeVmOutput(), "");
  }
  JNIEnv* env() { return currentEnv(); }
  // Reads a static int field of the Java test class. The name must be that of an existing int
  // field, as the lookup is not checked.
  int staticInt(const char* field) {
    jclass host = env()->FindClass(kHost);
    int value = env()->GetStaticIntField(host, env()->GetStaticFieldID(host, field, "I"));
    env()->DeleteLocalRef(host);
    return value;
  }
  // Sets the string that the Java method text returns. Null is stored as a Java null, which is not
  // the same as an empty string.
  void setAnswer(const char* text) {
    jclass host = env()->FindClass(kHost);
    jstring value = text ? env()->NewStringUTF(text) : nullptr;
    env()->SetStaticObjectField(host, env()->GetStaticFieldID(host, "answer", "Ljava/lang/String;"), value);
    if (value) env()->DeleteLocalRef(value);
    env()->DeleteLocalRef(host);
  }
};

// The frame loop's step 2.
void pumpMainThread() { Director::instance().runQueuedFunctions(); }

TEST_F(JvmBridgeTest, TheJniBackendIsChosenOnceAVmIsSet) {
  EXPECT_EQ(&activeBackend(), &jniBackend());
}

TEST_F(JvmBridgeTest, StringIntAndBooleanAnswersAreRead) {
  setAnswer("YES");
  EXPECT_EQ(callStaticString(kHost, "text", "()Ljava/lang/String;"), "YES");
  setAnswer("  90px");
  EXPECT_EQ(callStaticString(kHost, "text", "()Ljava/lang/String;"), "  90px");
  // A Java null reads as an empty string, so callers cannot tell the two apart.
  setAnswer(nullptr);
  EXPECT_EQ(callStaticString(kHost, "text", "()Ljava/lang/String;"), "");
  EXPECT_EQ(callStaticString(kHost, "nothing", "()Ljava/lang/String;"), "");
  EXPECT_EQ(callStaticString(kHost, "level", "(I)Ljava/lang/String;", {12}), "level 12");
  // The literal is split because e is a hex digit: written together, the escape before it would
  // take in the e as well.
  EXPECT_EQ(callStaticString(kHost, "accented", "()Ljava/lang/String;"), "Gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_EQ(callStaticInt(kHost, "sum", "(II)I", {40, -2}), 38);
  EXPECT_EQ(callStaticBoolean(kHost, "positive", "(I)Z", {3}), true);
  EXPECT_EQ(callStaticBoolean(kHost, "positive", "(I)Z", {-3}), false);
  EXPECT_FALSE(env()->ExceptionCheck());
}

TEST_F(JvmBridgeTest, VoidCallsPassTheirIntArguments) {
  // Static fields of the Java class keep their values from test to test, so the counter is
  // compared with its value at the start.
  int before = staticInt("recordCalls");
  std::optional<StaticMethod> record = StaticMethod::find(kHost, "record", "(IIII)V");
  ASSERT_TRUE(record.has_value());
  // Zero, a negative number and the largest 32-bit int, each in its own place, would show swapped
  // or cut-off arguments.
  record->callVoid({0, 1920, -7, 2147483647});
  record->release();
  record->callVoid({1, 1, 1, 1});  // released: skipped
  EXPECT_EQ(staticInt("recordCalls"), before + 1);
  EXPECT_EQ(staticInt("lastA"), 0);
  EXPECT_EQ(staticInt("lastB"), 1920);
  EXPECT_EQ(staticInt("lastC"), -7);
  EXPECT_EQ(staticInt("lastD"), 2147483647);
}

TEST_F(JvmBridgeTest, MissingClassesAndMethodsAreReportedAndSkipped) {
  struct Case {
    const char* cls;
    const char* name;
    const char* signature;
  };
  const Case cases[] = {
      {"com/sdk/vantaro/NoSuchBridge", "hideBanner", "()V"},
      {kHost, "hideBanner", "()V"},
      {kHost, "record", "(II)V"},               // exists with four ints only
      {kHost, "text", "()I"},                    // exists with a String result
      {kHost, "answer", "()Ljava/lang/String;"}, // a field, not a method
  };
  int before = staticInt("recordCalls");
  for (const Case& c : cases) {
    Recorder recorder;
    ScopedRecorder scoped(recorder);
    EXPECT_FALSE(StaticMethod::find(c.cls, c.name, c.signature).has_value()) << c.cls << "." << c.name;
    // A failed JNI lookup leaves a Java exception pending, and most JNI functions must not be
    // called in that state. The bridge has to clear it before it returns.
    EXPECT_FALSE(env()->ExceptionCheck()) << c.cls << "." << c.name;
    // The two ints do not fit most of these signatures, but the lookup fails before arguments
    // matter.
    EXPECT_FALSE(callStaticVoid(c.cls, c.name, c.signature, {1, 2}));
    EXPECT_EQ(callStaticString(c.cls, c.name, c.signature), "");
    EXPECT_FALSE(env()->ExceptionCheck());
    // Three failed lookups of the same method give one log line.
    EXPECT_EQ(recorder.eventsOf("log").size(), 1u) << c.cls << "." << c.name << c.signature;
  }
  EXPECT_EQ(staticInt("recordCalls"), before);
}

TEST_F(JvmBridgeTest, AnExceptionInTheHostReadsAsTheDefaultAnswerAndIsCleared) {
  Recorder recorder;
  ScopedRecorder scoped(recorder);
  // True means the method was found and called, not that it finished: it throws here and the
  // result is still true. A missing method gives false.
  EXPECT_TRUE(callStaticVoid(kHost, "fail", "()V"));
  EXPECT_FALSE(env()->ExceptionCheck());
  EXPECT_EQ(callStaticString(kHost, "failText", "()Ljava/lang/String;"), "");
  EXPECT_FALSE(env()->ExceptionCheck());
  // One line for each of the two methods that threw.
  EXPECT_EQ(recorder.eventsOf("log").size(), 2u);
  // The bridge still works afterwards.
  EXPECT_EQ(callStaticInt(kHost, "sum", "(II)I", {1, 2}), 3);
}

TEST_F(JvmBridgeTest, APendingExceptionLeftByOthersDoesNotBreakTheLookup) {
  jclass host = env()->FindClass(kHost);
  // Called through plain JNI, not the bridge, so that the exception stays pending. DeleteLocalRef
  // is one of the few functions JNI allows in that state.
  env()->CallStaticVoidMethod(host, env()->GetStaticMethodID(host, "fail", "()V"));
  env()->DeleteLocalRef(host);
  ASSERT_TRUE(env()->ExceptionCheck());
  // The bridge must clear the old exception before its own lookup and still return the right sum.
  EXPECT_EQ(callStaticInt(kHost, "sum", "(II)I", {2, 2}), 4);
  EXPECT_FALSE(env()->ExceptionCheck());
}

TEST_F(JvmBridgeTest, AThreadUnknownToTheVmIsAttachedForTheCall) {
  std::string answer;
  // Starts as JNI_OK so that the check below can pass only if the worker really stored
  // JNI_EDETACHED.
  jint statusBefore = JNI_OK;
  std::thread worker([&] {
    JNIEnv* unused = nullptr;
    statusBefore = testVM->GetEnv(reinterpret_cast<void**>(&unused), JNI_VERSION_1_6);
    answer = callStaticString(kHost, "level", "(I)Ljava/lang/String;", {3});
  });
  // Both results are written by the worker, so they are read only after the join.
  worker.join();
  EXPECT_EQ(statusBefore, JNI_EDETACHED);
  EXPECT_EQ(answer, "level 3");
}

TEST_F(JvmBridgeTest, ACallbackFromAJavaThreadReachesTheListenerOnTheFrameLoop) {
  std::vector<RewardEvent> events;
  std::thread::id listenerThread;
  setRewardHandler([&](RewardEvent e) {
    events.push_back(e);
    listenerThread = std::this_thread::get_id();
    return true;
  });
  nativeCalled = false;
  ASSERT_TRUE(callStaticVoid(kHost, "deliverFromThread", "(I)V", {static_cast<int>(RewardEvent::Earned)}));
  // The flag is checked straight after the call, so this relies on deliverFromThread returning
  // only once its thread has called deliver.
  ASSERT_TRUE(nativeCalled.load());
  EXPECT_NE(nativeThread, std::this_thread::get_id());
  EXPECT_TRUE(events.empty());  // queued, not called on the Java thread

  pumpMainThread();
  EXPECT_EQ(events, std::vector<RewardEvent>{RewardEvent::Earned});
  EXPECT_EQ(listenerThread, std::this_thread::get_id());
}

// The check that matters is in TearDown: going past the reserved local references makes
// -Xcheck:jni print a warning, and any output fails the test. The 200 rounds make 400 bridge
// calls.
TEST_F(JvmBridgeTest, EachCallReleasesItsClassReference) {
  // A native frame starts with room for 32 local references; a leak of one per call would pass that.
  EXPECT_TRUE(callStaticVoid(kHost, "callBridgeFromNative", "(I)V", {200}));
}

TEST_F(JvmBridgeTest, LoadingTheLibraryFromJavaActivatesTheBridge) {
  // Without a VM set, the fixture's env() cannot be relied on, so the environment is fetched from
  // testVM directly.
  setJavaVM(nullptr);
  JNIEnv* vmEnv = nullptr;
  ASSERT_EQ(testVM->GetEnv(reinterpret_cast<void**>(&vmEnv), JNI_VERSION_1_6), JNI_OK);
  jclass host = vmEnv->FindClass(kHost);
  jstring path = vmEnv->NewStringUTF(CHORES_CORE_LIBRARY);
  vmEnv->CallStaticVoidMethod(host, vmEnv->GetStaticMethodID(host, "load", "(Ljava/lang/String;)V"), path);
  ASSERT_FALSE(vmEnv->ExceptionCheck());
  vmEnv->DeleteLocalRef(path);
  vmEnv->DeleteLocalRef(host);
  // Nothing in this test sets the VM again by hand, so finding it here shows that loading the
  // library did it. The sum then proves that calls go through.
  EXPECT_EQ(javaVM(), testVM);
  EXPECT_EQ(callStaticInt(kHost, "sum", "(II)I", {20, 22}), 42);
}

}  // namespace
}  // namespace eng::host

// The VM's own allocations are held from its Java heap, which the leak checker cannot see; leaks are still checked
// for everything else.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this function by its plain C name, hence extern "C" and its place outside
  // the namespaces. Each entry drops leaks whose allocation stack passes through the named
  // library.
  return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\nleak:libnio.so\nleak:libnet.so\n";
}
