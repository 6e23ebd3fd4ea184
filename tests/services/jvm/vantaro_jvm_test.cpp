// The ads bridge against a real Java VM: the VM loads the native core itself and binds the rewarded-video
// class's natives by name; the game's calls reach stand-in Java classes. One VM per process, made once here.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/chores_application.h"
#include "decoration/upgrade_screen.h"
#include "engine/director/director.h"
#include "engine/base/log.h"
#include "engine/director/view.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/host/jni_backend.h"
#include "engine/host/reward_events.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "services/ad_sponsor.h"
#include "services/vantaro.h"
#include "tests/services/reward_probe.h"
#include "tests/support/fresh_world.h"
#include "tests/support/nothing_began.h"
#include "tests/support/vm_output.h"

namespace {

using test_vm::captureVmOutput;
using test_vm::takeVmOutput;

constexpr const char* kRewardedVideoClass = "com/sdk/vantaro/VantaroRewardedAdmob";

JavaVM* testVM = nullptr;

JNIEnv* env() {
  JNIEnv* e = nullptr;
  testVM->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
  return e;
}

// Calls a static Java method that takes nothing or up to two ints, straight through JNI (not through the game's
// bridge).
void callJava(const char* cls, const char* name, const char* signature, jint arg = 0, jint second = 0) {
  jclass c = env()->FindClass(cls);
  ASSERT_NE(c, nullptr) << cls;
  jmethodID m = env()->GetStaticMethodID(c, name, signature);
  ASSERT_NE(m, nullptr) << name;
  env()->CallStaticVoidMethod(c, m, arg, second);
  env()->DeleteLocalRef(c);
  if (env()->ExceptionCheck()) {
    env()->ExceptionDescribe();
    env()->ExceptionClear();
    ADD_FAILURE() << cls << "." << name << " threw";
  }
}

void setJavaFlag(const char* field, bool value) {
  jclass c = env()->FindClass(eng::host::kAdsBridgeClass);
  env()->SetStaticBooleanField(c, env()->GetStaticFieldID(c, field, "Z"), value ? JNI_TRUE : JNI_FALSE);
  env()->DeleteLocalRef(c);
}

void setJavaText(const char* field, const char* text) {
  jclass c = env()->FindClass(eng::host::kAdsBridgeClass);
  jstring value = env()->NewStringUTF(text);
  env()->SetStaticObjectField(c, env()->GetStaticFieldID(c, field, "Ljava/lang/String;"), value);
  env()->DeleteLocalRef(value);
  env()->DeleteLocalRef(c);
}

std::string takeJavaCalls() {
  return eng::host::callStaticString(eng::host::kAdsBridgeClass, "takeCalls", "()Ljava/lang/String;");
}

class JavaVmEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    std::string classPath = std::string("-Djava.class.path=") + SERVICES_TESTHOST_JAR;
    std::string library = std::string("-Dchores.core.library=") + CHORES_CORE_LIBRARY;
    // -Xcheck:jni turns misuse of JNI into warnings that each test's TearDown sees; -Xrs leaves signals to ctest.
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>(library.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr},
                              {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* unused = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&testVM, reinterpret_cast<void**>(&unused), &args), JNI_OK);
    // The VM loads the core as Android does: its JNI_OnLoad hands the VM to the bridge, and the natives bind by name.
    callJava(kRewardedVideoClass, "loadCore", "()V");
  }
  // The VM is left to the process's end: DestroyJavaVM would wait for its own threads.
};

const testing::Environment* const vmEnvironment = testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

class VantaroJvmTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(testVM, nullptr);
    pumpMainThread();
    Vantaro::removeVantaroRewardListener();
    takeVmOutput();
    takeJavaCalls();
  }
  void TearDown() override {
    Vantaro::removeVantaroRewardListener();
    pumpMainThread();
    eng::host::setRewardHandler({});
    eng::View::instance().setFrameSize({768, 1024});
    EXPECT_EQ(takeVmOutput(), "");
  }
  void deliverFromJavaThread(int kind) { callJava(kRewardedVideoClass, "deliverFromThread", "(I)V", kind); }
  void deliverManyFromJavaThread(int kind, int count) {
    callJava(kRewardedVideoClass, "deliverManyFromThread", "(II)V", kind, count);
  }
};

TEST_F(VantaroJvmTest, TheVmLoadingTheCoreSwitchesTheBridgeToJni) {
  EXPECT_EQ(eng::host::javaVM(), testVM);
  EXPECT_EQ(&eng::host::activeBackend(), &eng::host::jniBackend());
}

TEST_F(VantaroJvmTest, EachJavaCallbackReachesItsListenerOperationOnTheFrameLoop) {
  struct Case {
    int kind;
    const char* operation;
  };
  const Case cases[] = {{0, "loaded"}, {1, "failed"}, {2, "earned"}};
  for (const Case& c : cases) {
    Probe probe;
    Vantaro::setVantaroRewardListener(&probe);
    deliverFromJavaThread(c.kind);
    EXPECT_TRUE(probe.received.empty()) << c.operation << ": nothing runs on the Java thread";
    pumpMainThread();
    EXPECT_EQ(probe.received, (std::vector<Received>{{c.operation, std::this_thread::get_id()}}));
    Vantaro::removeVantaroRewardListener();
  }
}

TEST_F(VantaroJvmTest, ARemovedOrReplacedListenerHearsNothingFromJava) {
  Probe removed, replaced, current;
  Vantaro::setVantaroRewardListener(&removed);
  Vantaro::removeVantaroRewardListener();
  for (int kind = 0; kind < 3; ++kind) deliverFromJavaThread(kind);
  pumpMainThread();
  EXPECT_TRUE(removed.received.empty());

  Vantaro::setVantaroRewardListener(&replaced);
  Vantaro::setVantaroRewardListener(&current);
  deliverFromJavaThread(2);
  pumpMainThread();
  EXPECT_TRUE(replaced.received.empty());
  EXPECT_EQ(current.received, (std::vector<Received>{{"earned", std::this_thread::get_id()}}));
}

// Lines of the host's log that contain a text.
size_t hostLines(const eng::Recorder& recorder, const std::string& containing) {
  size_t n = 0;
  for (const eng::TraceEvent& e : recorder.eventsOf("log"))
    n += e.str("text").rfind("host: ", 0) == 0 && e.str("text").find(containing) != std::string::npos;
  return n;
}

// An SDK that reports without pause: what waits for the frame is one event of each kind, in the order the kinds
// first came, traced with how many it stood for; the first merge is logged once.
TEST_F(VantaroJvmTest, EventsOfOneKindThatComeBeforeAFrameAreOneEvent) {
  eng::Recorder recorder;
  eng::ScopedRecorder scoped(recorder);
  eng::forgetLoggedOnce();
  Probe probe;
  Vantaro::setVantaroRewardListener(&probe);
  deliverManyFromJavaThread(0, 5);
  deliverManyFromJavaThread(2, 200000);
  deliverManyFromJavaThread(0, 5);
  pumpMainThread();
  EXPECT_EQ(probe.operations(), (std::vector<std::string>{"loaded", "earned"}));
  std::vector<eng::TraceEvent> traced = recorder.eventsOf("host_reward");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0].integer("merged"), 9);
  EXPECT_EQ(traced[1].integer("merged"), 199999);
  EXPECT_EQ(eng::toJson(*traced[1].field("delivered")), "true");

  deliverManyFromJavaThread(2, 3);
  pumpMainThread();
  deliverFromJavaThread(2);  // alone in its frame: nothing merged
  pumpMainThread();
  EXPECT_EQ(probe.operations(), (std::vector<std::string>{"loaded", "earned", "earned", "earned"}));
  EXPECT_EQ(recorder.eventsOf("host_reward").back().field("merged"), nullptr);
  EXPECT_EQ(hostLines(recorder, "taken as one"), 1u);
}

// An event no listener receives says why in its trace, never "delivered": true, and the first drop is logged.
TEST_F(VantaroJvmTest, AnEventNoListenerReceivesIsTracedAsDroppedAndLoggedOnce) {
  struct Case {
    const char* name;
    bool registered;
    bool ended;
    const char* dropped;
  };
  const Case cases[] = {{"no listener", false, false, "no listener"}, {"after the end", true, true, "ended"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Recorder recorder;
    eng::ScopedRecorder scoped(recorder);
    eng::forgetLoggedOnce();
    Probe probe;
    if (c.registered) Vantaro::setVantaroRewardListener(&probe);
    if (c.ended) eng::Director::instance().end();
    for (int frame = 0; frame < 3; ++frame) {
      deliverFromJavaThread(2);
      pumpMainThread();
    }
    EXPECT_TRUE(probe.received.empty());
    std::vector<eng::TraceEvent> traced = recorder.eventsOf("host_reward");
    ASSERT_EQ(traced.size(), 3u);
    for (const eng::TraceEvent& e : traced) {
      EXPECT_EQ(eng::toJson(*e.field("delivered")), "false");
      EXPECT_EQ(e.str("dropped"), c.dropped);
    }
    EXPECT_EQ(hostLines(recorder, "dropped"), 1u);
    eng::Director::instance().restartAfterEnd();
    Vantaro::removeVantaroRewardListener();
  }
}

TEST_F(VantaroJvmTest, ARequestedVideoPaysTheListenerThroughTheJavaCallbacks) {
  Probe probe;
  Vantaro::setVantaroRewardListener(&probe);
  Vantaro::showRewardAds();  // the stand-in answers from its own thread before it returns
  EXPECT_EQ(takeJavaCalls(), "RewardVideoAD;");
  EXPECT_TRUE(probe.received.empty());
  pumpMainThread();
  const std::thread::id main = std::this_thread::get_id();
  EXPECT_EQ(probe.received, (std::vector<Received>{{"loaded", main}, {"earned", main}}));
}

TEST_F(VantaroJvmTest, EveryOperationReachesItsJavaMethod) {
  eng::View::instance().setFrameSize({1080, 1920});
  eng::View::instance().setDesignResolutionSize({768, 1024});
  Vantaro::ShowOverlayAD();
  Vantaro::showMoreApps();
  Vantaro::showBannerAdsTop();
  Vantaro::showBannerAdsBottom();
  Vantaro::hideBannerAds();
  Vantaro::showInterstitialAds();
  Vantaro::showRectangleBanner(Vantaro::Rectangle_Banner_Position_1);
  Vantaro::hideRectangleBanner();
  Vantaro::showIconAd(205, 948, 100, 100);
  Vantaro::hideIconAd();
  EXPECT_EQ(Vantaro::Show_Level_No(4), "level 4");
  AdSponsor::showVideoSponsorAds();
  AdSponsor::showSponsorAds();
  EXPECT_EQ(takeJavaCalls(),
            "ShowAlertAD;moreApps;bannerAdTop;bannerAdBottom;hideBanner;interstitialAd;showRectangleBanner 1;"
            "rectangleBannerHide;showIconAd 217 48 140 187;showIconAd 0 1920 0 0;Show_Level_call 4;"
            "showVideoSponsorAdsMethod;showSponsorAdsMethod;");
}

// A frame no screen has is refused where it enters the view, so the host keeps getting the last screen's boxes.
TEST_F(VantaroJvmTest, AFrameNoScreenHasNeverReachesTheHostsRectangles) {
  eng::View::instance().setFrameSize({1080, 1920});
  eng::View::instance().setDesignResolutionSize({768, 1024});
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const eng::Size bad[] = {{-768, -1024}, {kNaN, kNaN}, {0, 0}, {1e30f, 1e30f}};
  std::string expected;
  for (const eng::Size& frame : bad) {
    eng::View::instance().setFrameSize(frame);
    Vantaro::showIconAd(205, 948, 100, 100);
    expected += "showIconAd 217 48 140 187;";
  }
  EXPECT_EQ(takeJavaCalls(), expected);
}

TEST_F(VantaroJvmTest, JavaAnswersAreReadAsTheGameExpects) {
  struct Case {
    const char* icon;
    const char* alert;
    const char* banner;
    bool iconLoaded, alertLoaded;
    int height;
  };
  const Case cases[] = {
      {"YES", "NO", "120", true, false, 120},
      {"yes", "YES", "  90px", false, true, 90},
      {"YES ", "", "-5", false, false, -5},
      {"", "YES", "99999999999", false, true, 2147483647},
      {"NO", "no", "abc", false, false, 0},
  };
  for (const Case& c : cases) {
    setJavaText("iconAnswer", c.icon);
    setJavaText("alertAnswer", c.alert);
    setJavaText("bannerAnswer", c.banner);
    EXPECT_EQ(Vantaro::isIconADLoaded(), c.iconLoaded) << '"' << c.icon << '"';
    EXPECT_EQ(Vantaro::isOverlayADLoaded(), c.alertLoaded) << '"' << c.alert << '"';
    EXPECT_EQ(Vantaro::getBannerHeight(), c.height) << '"' << c.banner << '"';
  }
  EXPECT_EQ(takeJavaCalls().size(), std::size(cases) * std::string("isIconLoaded;isAlertLoaded;bannerHeight;").size());
}

// The game as the Java host drives it: started, the decoration screen asking for a video that is still playing
// when the activity ends, started again. The late reward the SDK then sends from its own thread pays neither the
// old screen nor the new game, whether it comes before the new start or after it, before the first frame.
class JvmRestartTest : public VantaroJvmTest {
 protected:
  void SetUp() override {
    VantaroJvmTest::SetUp();
    ASSERT_TRUE(world_.open("chores-jvm", nullptr));  // no override: the bridge is the VM's
    eng::setDataDirectory(world_.dataDir);
    setJavaFlag("videoAnswers", false);
  }
  void TearDown() override {
    setJavaFlag("videoAnswers", true);
    world_.close();
    VantaroJvmTest::TearDown();
  }
  // What the host's start answered (false: the game did not begin).
  static bool started() {
    eng_native_app_init(nullptr);
    choresApplication()->initGLContextAttrs();
    return choresApplication()->applicationDidFinishLaunching();
  }
  void start() { ASSERT_TRUE(started()); }
  static eng::Vec2 centre(const eng::Node* node) {
    eng::Size size = node->contentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  void tap(const eng::Node* node, double thenSeconds) {
    driver_.tap(centre(node));
    driver_.advance(1);
    driver_.advanceSeconds(thenSeconds);
  }
  int storedBalance() { return eng::SettingsStore::instance().getInt("TotalGameCoin", -1); }

  Fresh_World world_;
  eng::Driver driver_;
};

TEST_F(JvmRestartTest, ALateRewardFromJavaAfterANewStartPaysNothing) {
  for (bool beforeTheStart : {true, false}) {
    SCOPED_TRACE(beforeTheStart ? "the reward before the new start" : "the reward after it");
    start();
    eng::SettingsStore::instance().setInt("TotalGameCoin", 0);
    LEVELNO = 1;
    eng::Director::instance().replaceScene(Upgrade_Screen::createScene());
    driver_.advance(1);
    auto* screen = dynamic_cast<Upgrade_Screen*>(eng::Director::instance().runningScene()->children().front());
    ASSERT_NE(screen, nullptr);
    driver_.touchBegan(0, centre(screen->Upgrade_Button));
    driver_.advance(1);
    driver_.touchEnded(0, centre(screen->Upgrade_Button));
    driver_.advanceSeconds(1.8);
    tap(screen->Item_Buttons[0], 3.1);
    tap(screen->Option_Buttons[0], 0.6);  // 300 coins, none there: the not-enough-coins pop-up
    takeJavaCalls();
    tap(screen->Shop_Watch_Button, 0.5);
    ASSERT_EQ(takeJavaCalls().find("RewardVideoAD"), 0u);
    ASSERT_EQ(vantaroRewardListener, static_cast<VantaroRewardListener*>(screen));

    eng::Director::instance().end();
    if (beforeTheStart) deliverFromJavaThread(2);
    start();
    if (!beforeTheStart) deliverFromJavaThread(2);
    driver_.advanceSeconds(3.0);
    EXPECT_EQ(storedBalance(), 0);
    EXPECT_EQ(vantaroRewardListener, nullptr);
    ASSERT_NE(eng::Director::instance().runningScene(), nullptr);
    EXPECT_EQ(eng::Director::instance().runningScene()->className(), "Loding_Screen_Brightloft");
    eng::Director::instance().end();
    eng::Director::instance().reset();
  }
}

// The Java host starts the game itself: on a store that cannot be opened now (a link as settings.sqlite) its start
// answers false and shows, plays and writes nothing, nor asks Java for a banner or an advertisement; every file is
// left as it was, and the start after the store is back finds the progress.
TEST_F(JvmRestartTest, AStartOnAStoreThatCannotBeOpenedShowsNothingAndAsksJavaForNothing) {
  namespace fs = std::filesystem;
  eng::SettingsStore& store = eng::SettingsStore::instance();
  store.setBool("IsFirst", true);
  store.setInt("TotalGameCoin", 777);
  store.close();
  const fs::path file = world_.dataDir / eng::SettingsStore::kFileName;
  const fs::path kept = world_.dataDir / "kept.sqlite";
  fs::rename(file, kept);
  fs::create_symlink(kept.filename(), file);
  const std::map<std::string, std::string> before = folderState(world_.dataDir);
  takeJavaCalls();
  {
    eng::Recorder recorder;
    eng::ScopedRecorder scoped(recorder);
    EXPECT_FALSE(started());
    driver_.advance(3);
    EXPECT_EQ(whatBegan(recorder), "");
  }
  EXPECT_EQ(takeJavaCalls(), "");
  EXPECT_EQ(folderState(world_.dataDir), before);

  fs::remove(file);
  fs::rename(kept, file);
  start();
  driver_.advance(1);
  EXPECT_EQ(storedBalance(), 777);
  ASSERT_NE(eng::Director::instance().runningScene(), nullptr);
  EXPECT_EQ(eng::Director::instance().runningScene()->className(), "Loding_Screen_Brightloft");
}

}  // namespace

// The VM's own allocations are held from its Java heap, which the leak checker cannot see; leaks are still checked
// for everything else.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\nleak:libnio.so\nleak:libnet.so\n";
}
