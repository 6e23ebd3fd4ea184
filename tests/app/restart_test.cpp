// A start after the game has ended, as a host drives it (start, background, end, start again in one process):
// the new game begins from the start values of every shared global, with the loop running, not paused, one music
// loop, no sound paused and no reward listener, whatever the old game was doing; and two starts before the first
// frame are one start.
#include <algorithm>
#include <functional>
#include <tuple>

#include "app/loading_screen.h"
#include "services/coin_panal.h"
#include "services/vantaro.h"
#include "tests/app/exit_popup_checks.h"
#include "tests/decoration/upgrade_fixture.h"

namespace {

using eng::AudioEngine;
using eng::Director;

constexpr eng::Vec2 kLoadingPlay{367, 118};

class RestartTest : public UpgradeTest {
 protected:
  // What an old game may leave in the shared globals.
  static void scribbleGlobals() {
    LEVELNO = 3;
    whichChores = 77;
    Total_Coin = 4321;
    ExitName = "ProcessNumber77Exit";
    open_check = 1;
    BannerCheck = true;
    StoreiconadX = 81;
    StoreiconadY = 100;
    Coin_Set = 4;
    DoubleCoinCheck = true;
    ViewCompleteText_Count = 3;
    app_cnt = 7;
    Value_Var1 = Value_Var2 = Value_Var3 = Value_Var4 = 1;
    partsCount = totalInternalParts = Total_Image_Part_For_Color = 9;
    color_done[1] = color_check[1] = 2;
    color_code_1[1] = eng::Color3B::white();
    store_color_code = eng::Color3B::white();
    particle_pos = {5, 5};
    Position[1][1] = {7, 7};
    Select_BtnColor = _isHolding = Extar_Var = 1;
  }

  static void expectStartValues() {
    EXPECT_EQ(LEVELNO, 0);
    EXPECT_EQ(whichChores, 0);
    EXPECT_EQ(Total_Coin, 0);  // not the first run: no panel has read the balance yet
    EXPECT_EQ(ExitName, "");
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(BannerCheck);
    EXPECT_EQ(StoreiconadX, 0);
    EXPECT_EQ(StoreiconadY, 0);
    EXPECT_EQ(Coin_Set, 0);
    EXPECT_FALSE(DoubleCoinCheck);
    EXPECT_EQ(ViewCompleteText_Count, 0);
    EXPECT_EQ(app_cnt, 0);
    EXPECT_EQ(std::tie(Value_Var1, Value_Var2, Value_Var3, Value_Var4), std::make_tuple(300, 500, 1000, 1500));
    EXPECT_EQ(std::tie(partsCount, totalInternalParts, Total_Image_Part_For_Color), std::make_tuple(0, 0, 0));
    EXPECT_EQ(color_done[1] + color_check[1], 0);
    EXPECT_EQ(color_code_1[1], eng::Color3B::black());
    EXPECT_EQ(store_color_code, eng::Color3B::black());
    EXPECT_EQ(particle_pos, eng::Vec2());
    EXPECT_EQ(Position[1][1], eng::Vec2());
    EXPECT_EQ(std::tie(Select_BtnColor, _isHolding, Extar_Var), std::make_tuple(0, 0, 0));
    EXPECT_EQ(Device_Resosultion_Height, 1024);
  }

  // The new game runs: the loop steps, nothing is paused, one sound loops (the music) and no listener is
  // registered; the loading bar fills, Play rises and opens the title screen.
  void expectANewGamePlays() {
    Director& d = Director::instance();
    EXPECT_FALSE(d.hasEnded());
    EXPECT_TRUE(d.isAnimating());
    ExpectNoPopupsPauseLeft();
    EXPECT_EQ(vantaroRewardListener, nullptr);
    const std::vector<int> live = AudioEngine::instance().liveIds();
    EXPECT_EQ(std::count_if(live.begin(), live.end(), [](int id) { return AudioEngine::instance().isLoop(id); }), 1);
    EXPECT_TRUE(AudioEngine::instance().isLoop(soundbg));
    const uint64_t frame = driver_.frame();
    driver_.advanceSeconds(3.0);  // the bar starts filling 2.5 s in
    EXPECT_EQ(driver_.frame(), frame + 180);
    ASSERT_EQ(runningClass(), "Loding_Screen_Brightloft");
    auto* loading = dynamic_cast<Loding_Screen_Brightloft*>(d.runningScene()->children().front());
    ASSERT_NE(loading, nullptr);
    EXPECT_GT(loading->Progress_Bar->percentage(), 0);
    driver_.advanceSeconds(5.7);
    driver_.tap(kLoadingPlay);
    driver_.advanceSeconds(1.0);
    EXPECT_EQ(runningClass(), "MainScreen");
  }

  // The host's end of the activity, then its new start.
  void endThenStart() {
    scribbleGlobals();
    Director::instance().end();
    launch();
  }

  // A scene of a coin panel whose pop-up offers its coins and video.
  void offerTheCoinPopup() {
    Director::instance().replaceScene(coin_panal::createScene());
    driver_.advance(1);
    auto* panel = dynamic_cast<coin_panal*>(Director::instance().runningScene()->children().front());
    ASSERT_NE(panel, nullptr);
    panel->CoinPopupOpen();
    driver_.advanceSeconds(1.2);
  }

  void setCoins(int coins) {
    Total_Coin = coins;
    set("TotalGameCoin", coins);
  }
  int stored() { return setting("TotalGameCoin"); }
};

// The exit pop-up open (paused director and sounds), a stopped loop (background with no foreground after it), a
// coin pop-up doubled by a video, a screen about to replace itself: none of it reaches the new game.
TEST_F(RestartTest, AStartAfterTheEndBeginsFromTheStartValuesWhateverTheOldGameWasDoing) {
  struct Case {
    const char* name;
    std::function<void()> before;
  };
  const Case cases[] = {
      {"the exit pop-up open on the decoration screen, a loop sound paused with the music",
       [this] {
         open(1);
         AudioEngine::instance().play("Wiper_Loop.mp3", true);
         driver_.advanceSeconds(1.6);
         driver_.key(eng::KeyCode::Back);
         driver_.advance(1);
         ASSERT_EQ(open_check, 1);
         ASSERT_TRUE(Director::instance().isPaused());
       }},
      {"in the background",
       [this] {
         driver_.advanceSeconds(1.0);
         choresApplication()->applicationDidEnterBackground();
       }},
      {"in the background with the exit pop-up open",
       [this] {
         open(2);
         driver_.advanceSeconds(1.6);
         driver_.key(eng::KeyCode::Back);
         driver_.advance(1);
         choresApplication()->applicationDidEnterBackground();
       }},
      {"a doubled coin pop-up",
       [this] {
         offerTheCoinPopup();
         driver_.tap({384, 370});  // Watch
         driver_.advance(1);
         Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnUserEarnedReward(nullptr, nullptr);
         driver_.advanceSeconds(2.5);
         ASSERT_TRUE(DoubleCoinCheck);
       }},
      {"the coin pop-up closing, the decoration screen on its way",
       [this] {
         offerTheCoinPopup();
         driver_.tap({570, 665});  // Close
         // The end comes in the last frame before the close replaces the scene with the decoration screen.
         driver_.advanceSeconds(4.3 - 2.0 / 60);
         ASSERT_EQ(runningClass(), "coin_panal");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    eng::host::DesktopHostSettings quiet;
    quiet.reward = eng::host::RewardOutcome::Never;  // rewards come from the test
    host_.setSettings(quiet);
    c.before();
    endThenStart();
    expectStartValues();
    expectANewGamePlays();
  }
}

// The decoration screen asked for a video, then the game ended: a reward that comes late (before the new start, or
// after it but before its first frame) pays neither the old screen nor anyone else, and no listener is carried over,
// not even one that outlives the old screen.
TEST_F(RestartTest, ALateRewardAfterANewStartPaysNothing) {
  struct Case {
    const char* name;
    bool rewardBeforeTheStart;
    bool listenerOutlivesTheScreen;
  };
  const Case cases[] = {{"reward before the new start", true, false},
                        {"reward after the new start", false, false},
                        {"a listener that outlives the screen", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    eng::host::DesktopHostSettings quiet;
    quiet.reward = eng::host::RewardOutcome::Never;  // the late reward comes from the test
    host_.setSettings(quiet);
    setCoins(0);
    Upgrade_Screen& screen = open(1);
    openItem(1);
    pressOption(1);
    at(0.6);
    press(screen.Shop_Watch_Button);
    ASSERT_EQ(vantaroRewardListener, static_cast<VantaroRewardListener*>(&screen));
    struct Outliving final : VantaroRewardListener {
      int rewards = 0;
      void onRewardAdLoaded() override {}
      void onRewardAdFailedToLoad() override {}
      void onUserEarnedReward() override { ++rewards; }
    } outliving;
    if (c.listenerOutlivesTheScreen) Vantaro::setVantaroRewardListener(&outliving);
    const int before = stored();

    Director::instance().end();
    if (c.rewardBeforeTheStart) Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnUserEarnedReward(nullptr, nullptr);
    launch();
    if (!c.rewardBeforeTheStart) Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnUserEarnedReward(nullptr, nullptr);
    driver_.advanceSeconds(3.0);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(outliving.rewards, 0);
    EXPECT_EQ(vantaroRewardListener, nullptr);
    EXPECT_EQ(runningClass(), "Loding_Screen_Brightloft");
    Vantaro::removeVantaroRewardListener();
  }
}

// Two starts before the first frame are one start, on a fresh process and after an end: one music loop, started
// once, and one loading screen, already running, none queued behind it.
TEST_F(RestartTest, TwoStartsBeforeTheFirstFrameAreOneStart) {
  for (bool afterAnEnd : {false, true}) {
    SCOPED_TRACE(afterAnEnd ? "after an end" : "a fresh process");
    TearDown();
    SetUp();  // the fixture's own start ran: the game is running, no frame yet
    if (afterAnEnd) {
      driver_.advanceSeconds(1.0);
      Director::instance().end();
      launch();
    }
    const int music = soundbg;
    eng::Scene* loading = Director::instance().runningScene();
    ASSERT_NE(loading, nullptr);
    recorder_.clear();

    launch();
    EXPECT_TRUE(recorder_.eventsOf("play").empty());
    EXPECT_TRUE(recorder_.eventsOf("preload").empty());
    EXPECT_EQ(soundbg, music);
    EXPECT_EQ(Director::instance().runningScene(), loading);
    EXPECT_EQ(Director::instance().nextScene(), nullptr);
    driver_.advance(1);
    EXPECT_EQ(Director::instance().runningScene(), loading);
    EXPECT_TRUE(recorder_.eventsOf("scene").empty());
    expectANewGamePlays();
  }
}

}  // namespace
