// The ads bridge's calls into the host: which method each operation calls with which arguments, how the text
// answers are read, and that a missing host class silently skips everything.
#include "services/vantaro.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "services/ad_sponsor.h"

namespace {

using eng::host::Answer;
using eng::host::Backend;
using eng::host::DesktopHost;
using eng::host::DesktopHostSettings;
using eng::host::HostCall;
using eng::host::kAdsBridgeClass;
using eng::host::kMainActivityClass;
using eng::host::MethodHandle;
using eng::host::MethodKey;
using eng::host::RewardOutcome;

// The base for each settings change below: setSettings is given a whole set, so a test starts from
// this one and not from the defaults, to keep video requests silent.
DesktopHostSettings quietHost() {
  DesktopHostSettings settings;
  settings.reward = RewardOutcome::Never;  // a video request posts nothing here
  return settings;
}

// Answers every ads-bridge query with one text, including the ones the desktop host never gives.
class FixedAnswerHost final : public Backend {
 public:
  explicit FixedAnswerHost(std::string text) : text_(std::move(text)) {}
  // Methods of the activity class are not found here, so this host serves only the ads-bridge
  // operations.
  bool find(const MethodKey& key, MethodHandle&) override { return key.cls == kAdsBridgeClass; }
  Answer call(const MethodKey&, const MethodHandle&, const std::vector<int>&) override { return {0, text_}; }
  void release(MethodHandle&) override {}

 private:
  // A std::string and not a C string, since one answer under test carries a zero byte inside it.
  std::string text_;
};

// Puts a recording desktop host behind the bridge for each test. The view and the backend are
// global to the process, so TearDown has to undo what SetUp or a test body changed in them.
class VantaroTest : public testing::Test {
 protected:
  void SetUp() override {
    eng::forgetLoggedOnce();
    previous_ = eng::host::setBackend(&host_);
    // A 1080 x 1920 phone under the game's exact fit: 1.40625 and 1.875 frame pixels per design unit.
    eng::View::instance().setFrameSize({1080, 1920});
    eng::View::instance().setDesignResolutionSize({768, 1024});
  }
  void TearDown() override {
    eng::host::setBackend(previous_);
    eng::View::instance().setFrameSize({768, 1024});
    eng::View::instance().setDesignResolutionSize({768, 1024});
  }
  // Leaves previous_ alone, so TearDown still restores the backend from before SetUp. The bridge
  // borrows the pointer: `backend` has to be alive for each bridge call that follows.
  void use(Backend& backend) { eng::host::setBackend(&backend); }

  DesktopHost host_{quietHost()};
  Backend* previous_ = nullptr;
};

struct Operation {
  const char* name;
  std::function<void()> run;
};

// Every operation of the bridge, for the tests that must touch them all.
const std::vector<Operation>& allOperations() {
  // The order matters: EachOperationCallsItsOneHostMethod pairs this list with its own table by
  // index. A new operation also changes the call counts in the missing-class test, now 14 for the
  // ads bridge and 3 for the activity, 17 in all.
  static const std::vector<Operation> ops = {
      {"isIconADLoaded", [] { Vantaro::isIconADLoaded(); }},
      {"ShowOverlayAD", [] { Vantaro::ShowOverlayAD(); }},
      {"isOverlayADLoaded", [] { Vantaro::isOverlayADLoaded(); }},
      {"showMoreApps", [] { Vantaro::showMoreApps(); }},
      {"showRewardAds", [] { Vantaro::showRewardAds(); }},
      {"showBannerAdsTop", [] { Vantaro::showBannerAdsTop(); }},
      {"getBannerHeight", [] { Vantaro::getBannerHeight(); }},
      {"showBannerAdsBottom", [] { Vantaro::showBannerAdsBottom(); }},
      {"hideBannerAds", [] { Vantaro::hideBannerAds(); }},
      {"showInterstitialAds", [] { Vantaro::showInterstitialAds(); }},
      {"showRectangleBanner", [] { Vantaro::showRectangleBanner(Vantaro::Rectangle_Banner_Position_1); }},
      {"hideRectangleBanner", [] { Vantaro::hideRectangleBanner(); }},
      {"showIconAd", [] { Vantaro::showIconAd(205, 948, 100, 100); }},
      {"hideIconAd", [] { Vantaro::hideIconAd(); }},
      {"Show_Level_No", [] { Vantaro::Show_Level_No(7); }},
      {"showVideoSponsorAds", [] { AdSponsor::showVideoSponsorAds(); }},
      {"showSponsorAds", [] { AdSponsor::showSponsorAds(); }},
  };
  return ops;
}

TEST_F(VantaroTest, EachOperationCallsItsOneHostMethod) {
  const std::string ads = kAdsBridgeClass;
  const std::string activity = kMainActivityClass;
  struct Case {
    const char* operation;
    std::string cls;
    const char* method;
    const char* signature;
    std::vector<int> args;
  };
  // The signatures are JNI descriptors: "(IIII)V" takes four ints and returns nothing,
  // "()Ljava/lang/String;" returns text, which is how even the banner height arrives. Hiding the
  // icon has no method of its own; it is a showIconAd with an empty box.
  const Case cases[] = {
      {"isIconADLoaded", ads, "isIconLoaded", "()Ljava/lang/String;", {}},
      {"ShowOverlayAD", ads, "ShowAlertAD", "()V", {}},
      {"isOverlayADLoaded", ads, "isAlertLoaded", "()Ljava/lang/String;", {}},
      {"showMoreApps", ads, "moreApps", "()V", {}},
      {"showRewardAds", ads, "RewardVideoAD", "()V", {}},
      {"showBannerAdsTop", ads, "bannerAdTop", "()V", {}},
      {"getBannerHeight", ads, "bannerHeight", "()Ljava/lang/String;", {}},
      {"showBannerAdsBottom", ads, "bannerAdBottom", "()V", {}},
      {"hideBannerAds", ads, "hideBanner", "()V", {}},
      {"showInterstitialAds", ads, "interstitialAd", "()V", {}},
      {"showRectangleBanner", ads, "showRectangleBanner", "(I)V", {1}},
      {"hideRectangleBanner", ads, "rectangleBannerHide", "()V", {}},
      {"showIconAd", ads, "showIconAd", "(IIII)V", {217, 48, 140, 187}},
      {"hideIconAd", ads, "showIconAd", "(IIII)V", {0, 1920, 0, 0}},
      {"Show_Level_No", activity, "Show_Level_call", "(I)Ljava/lang/String;", {7}},
      {"showVideoSponsorAds", activity, "showVideoSponsorAdsMethod", "()V", {}},
      {"showSponsorAds", activity, "showSponsorAdsMethod", "()V", {}},
  };
  const std::vector<Operation>& ops = allOperations();
  // Both this and the name check in the loop are ASSERTs: with tables out of step, each later row
  // would be compared with the wrong operation.
  ASSERT_EQ(std::size(cases), ops.size());
  for (size_t i = 0; i < ops.size(); ++i) {
    const Case& c = cases[i];
    ASSERT_STREQ(ops[i].name, c.operation);
    // Emptied before each run, so the one call expected below can only be this operation's.
    host_.clearCalls();
    ops[i].run();
    std::vector<HostCall> calls = host_.calls();
    ASSERT_EQ(calls.size(), 1u) << c.operation;
    EXPECT_EQ(calls[0].cls, c.cls) << c.operation;
    EXPECT_EQ(calls[0].method, c.method) << c.operation;
    EXPECT_EQ(calls[0].signature, c.signature) << c.operation;
    EXPECT_EQ(calls[0].args, c.args) << c.operation;
  }
}

TEST_F(VantaroTest, QueriesPassOnTheHostsAnswers) {
  DesktopHostSettings settings = quietHost();
  // Icon and overlay get opposite answers, swapped in the second half, so a query that asked for
  // the wrong one would fail in both.
  settings.iconLoaded = true;
  settings.overlayLoaded = false;
  settings.bannerHeight = "150";
  host_.setSettings(settings);
  EXPECT_TRUE(Vantaro::isIconADLoaded());
  EXPECT_FALSE(Vantaro::isOverlayADLoaded());
  EXPECT_EQ(Vantaro::getBannerHeight(), 150);
  EXPECT_EQ(Vantaro::Show_Level_No(12), "Level 12");

  settings.iconLoaded = false;
  settings.overlayLoaded = true;
  host_.setSettings(settings);
  EXPECT_FALSE(Vantaro::isIconADLoaded());
  EXPECT_TRUE(Vantaro::isOverlayADLoaded());
}

TEST_F(VantaroTest, OnlyTheExactTextYesCountsAsLoaded) {
  struct Case {
    std::string answer;
    bool loaded;
  };
  // The row with the zero byte gives its length, 4; built from the bare literal it would stop at
  // the zero and repeat the "YES" row.
  const Case cases[] = {
      {"YES", true},
      {"yes", false},
      {"Yes", false},
      {"YES ", false},
      {" YES", false},
      {"YESS", false},
      {std::string("YES\0", 4), false},
      {"NO", false},
      {"", false},
  };
  for (const Case& c : cases) {
    FixedAnswerHost answering(c.answer);
    use(answering);
    EXPECT_EQ(Vantaro::isIconADLoaded(), c.loaded) << '"' << c.answer << '"';
    EXPECT_EQ(Vantaro::isOverlayADLoaded(), c.loaded) << '"' << c.answer << '"';
  }
}

TEST_F(VantaroTest, BannerHeightIsReadLikeAStreamExtraction) {
  struct Case {
    const char* answer;
    int height;
  };
  // Leading blanks are skipped, one sign is allowed, and digits are read up to the first other
  // character: "12 34" gives 12 and "0x1F" gives 0, stopping at the x. Without a digit straight
  // after the sign, as in "- 5", the height is 0. A number outside the int range becomes the
  // nearest limit, so 2147483648 reads as 2147483647.
  const Case cases[] = {
      {"120", 120},
      {"  90px", 90},
      {" 42px", 42},
      {"\t\n 7", 7},
      {"-5", -5},
      {"+8", 8},
      {"12 34", 12},
      {"007", 7},
      {"0x1F", 0},
      {"abc", 0},
      {"px90", 0},
      {"- 5", 0},
      {"-", 0},
      {"   ", 0},
      {"", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999", INT_MAX},
      {"99999999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999", INT_MIN},
  };
  for (const Case& c : cases) {
    DesktopHostSettings settings = quietHost();
    settings.bannerHeight = c.answer;
    host_.setSettings(settings);
    EXPECT_EQ(Vantaro::getBannerHeight(), c.height) << '"' << c.answer << '"';
    // The standard library's own extraction agrees on every row (a text of blanks leaves the int as it was).
    int extracted = 0;
    std::istringstream(c.answer) >> extracted;
    EXPECT_EQ(extracted, c.height) << '"' << c.answer << '"';
  }
}

TEST_F(VantaroTest, IconBoxIsSentAsAFramePixelRectangle) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float frameW, frameH;
    float x, y, w, h;
    std::vector<int> sent;  // left, top measured down from the top, width, height
  };
  // x and y are the box's centre in design units, with y counted upwards. In the first row left is
  // (205 - 50) * 1.40625 = 217.97, sent as 217; top is (1024 - 948 - 50) * 1.875 = 48.75, sent as
  // 48; the size is 140.625 by 187.5, sent as 140 by 187. In the fourth row left is -50 * 1.40625
  // = -70.31, sent as -70, where rounding down would give -71.
  const Case cases[] = {
      {1080, 1920, 205, 948, 100, 100, {217, 48, 140, 187}},
      {1080, 1920, 81, 100, 100, 100, {43, 1638, 140, 187}},
      {1080, 1920, 0, 0, 0, 0, {0, 1920, 0, 0}},
      {1080, 1920, 0, 0, 100, 100, {-70, 1826, 140, 187}},  // truncated toward zero, not down
      {768, 1024, 384, 512, 100, 100, {334, 462, 100, 100}},
      {1536, 2048, 205, 948, 100, 100, {310, 52, 200, 200}},
      // Boxes no screen asks for still give ints: kept in the int range, an unreadable coordinate as 0.
      {1080, 1920, -1e20f, 1e20f, 1e20f, 1e20f, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
      {1080, 1920, kNaN, 948, 100, 100, {0, 48, 140, 187}},
  };
  for (const Case& c : cases) {
    // Only the frame changes; the design size stays as SetUp left it, so the scale has to follow
    // from the new frame. 1536 x 2048 gives 2 on both axes, and the first box's left becomes 155 *
    // 2 = 310.
    eng::View::instance().setFrameSize({c.frameW, c.frameH});
    host_.clearCalls();
    Vantaro::showIconAd(c.x, c.y, c.w, c.h);
    std::vector<HostCall> calls = host_.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, c.sent) << c.frameW << "x" << c.frameH << " box at " << c.x << "," << c.y;
  }
}

TEST_F(VantaroTest, HidingTheIconSendsAnEmptyBoxAtTheDesignOrigin) {
  struct Case {
    float frameW, frameH;
    std::vector<int> sent;
  };
  // The design origin is the bottom left corner, so measured down from the top it lies a full
  // frame height away: 1024 * 1.875 = 1920 on the first frame. Width and height stay 0 at any
  // scale.
  const Case cases[] = {{1080, 1920, {0, 1920, 0, 0}}, {768, 1024, {0, 1024, 0, 0}}, {1536, 2048, {0, 2048, 0, 0}}};
  for (const Case& c : cases) {
    eng::View::instance().setFrameSize({c.frameW, c.frameH});
    host_.clearCalls();
    Vantaro::hideIconAd();
    ASSERT_EQ(host_.calls().size(), 1u);
    EXPECT_EQ(host_.calls()[0].args, c.sent) << c.frameW << "x" << c.frameH;
  }
}

TEST_F(VantaroTest, AMissingHostClassSkipsItsCallsAndItsQueriesAnswerNothing) {
  // The rows share this pointer, and the checks below compare pointers, not text: a row that
  // spelled the name out again might not count as missing.
  const char* gone = "com/elsewhere/Gone";
  struct Case {
    const char* what;
    const char* adsBridge;
    const char* activity;
    size_t callsMade;
  };
  const Case cases[] = {
      {"both missing", gone, gone, 0},
      {"ads bridge missing", gone, kMainActivityClass, 3},  // the three activity calls only
      {"activity missing", kAdsBridgeClass, gone, 14},     // all but the three activity calls
  };
  for (const Case& c : cases) {
    DesktopHostSettings settings = quietHost();
    settings.adsBridgeClass = c.adsBridge;
    settings.activityClass = c.activity;
    // Were the host reached, it would answer loaded twice and a height of 90, so the false and 0
    // expected below can only come from skipped queries.
    settings.iconLoaded = true;
    settings.overlayLoaded = true;
    settings.bannerHeight = "90";
    host_.setSettings(settings);
    host_.clearCalls();
    for (const Operation& op : allOperations()) op.run();
    // Counted before the single queries below, which would add calls of their own wherever the
    // class is present.
    EXPECT_EQ(host_.calls().size(), c.callsMade) << c.what;
    if (c.adsBridge == gone) {
      EXPECT_FALSE(Vantaro::isIconADLoaded()) << c.what;
      EXPECT_FALSE(Vantaro::isOverlayADLoaded()) << c.what;
      EXPECT_EQ(Vantaro::getBannerHeight(), 0) << c.what;
    }
    if (c.activity == gone) {
      EXPECT_EQ(Vantaro::Show_Level_No(3), "") << c.what;
    }
  }
}

TEST_F(VantaroTest, TheSponsorSceneHoldsOneHiddenLayer) {
  eng::Scene* scene = AdSponsor::createScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->children().size(), 1u);
  EXPECT_NE(dynamic_cast<AdSponsor*>(scene->children()[0]), nullptr);
  // The fixture, and host_ with it, is new for each test, so an empty list covers the whole of
  // createScene.
  EXPECT_TRUE(host_.calls().empty());  // building it asks the host nothing
}

}  // namespace

// What a hider puts back: the banner and the icon as they were asked for before it hid them, but only for an
// advertisement nobody asked for since.
TEST_F(VantaroTest, PutBackAsksAgainOnlyForWhatTheHiderHidAndNobodyAskedForSince) {
  struct Case {
    const char* name;
    std::function<void()> before;  // what stood
    std::function<void()> since;   // asked after the hider
    std::vector<std::string> putBack;
  };
  // A hide counts as asking too. In "asked for since" the later hides leave the same state as the
  // hider did, yet nothing may come back, so a repeated request has to be told from none at all.
  // Banner and icon are judged apart: in the last row the banner was asked for again, and only the
  // icon returns. In "both hidden" nothing stood before, so there is nothing to restore.
  const Case cases[] = {
      {"banner and icon shown", [] { Vantaro::showBannerAdsTop(); Vantaro::showIconAd(205, 948, 100, 100); }, [] {},
       {"bannerAdTop", "showIconAd"}},
      {"the bottom banner", [] { Vantaro::showBannerAdsBottom(); }, [] {}, {"bannerAdBottom"}},
      {"both hidden", [] { Vantaro::hideBannerAds(); Vantaro::hideIconAd(); }, [] {}, {}},
      {"nothing asked yet", [] {}, [] {}, {}},
      {"asked for since", [] { Vantaro::showBannerAdsTop(); Vantaro::showIconAd(205, 948, 100, 100); },
       [] { Vantaro::hideBannerAds(); Vantaro::hideIconAd(); }, {}},
      {"the banner asked for since", [] { Vantaro::showBannerAdsTop(); Vantaro::showIconAd(205, 948, 100, 100); },
       [] { Vantaro::showBannerAdsTop(); }, {"showIconAd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What was asked is kept outside the fixture, and the previous row's putBack asked for things
    // as well; without this a row would start from them.
    Vantaro::forgetAdsAsked();
    c.before();
    // The two snapshots have to enclose the hider exactly: this one holds what stood before it,
    // the one after the hides what it left. putBack needs both, to know what to restore and
    // whether anyone has asked since.
    const Ads_Asked before = Vantaro::adsAsked();
    Vantaro::hideIconAd();
    Vantaro::hideBannerAds();
    const Ads_Asked hidden = Vantaro::adsAsked();
    c.since();
    // Cleared after the last request, so that only the calls of putBack are compared. The
    // comparison keeps their order, banner before icon, and looks at method names, not arguments.
    host_.clearCalls();
    Vantaro::putBack(before, hidden);
    std::vector<std::string> calls;
    for (const HostCall& call : host_.calls()) calls.push_back(call.method);
    EXPECT_EQ(calls, c.putBack);
  }
  // The last row's requests would otherwise outlive the fixture and reach the next test.
  Vantaro::forgetAdsAsked();
}
