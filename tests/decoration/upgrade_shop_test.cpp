// The decoration screen's shop and chore launch: coin purchases at each price, option 2 through a video and its
// reward, the shop pop-up's buttons, applying an owned option (saved, reset, then the reveal), Play's chore number
// and the scene it opens, and what the screen leaves behind when it goes.
#include <functional>
#include <thread>

#include "decoration/chore_routes.h"
#include "decoration/decor_catalogue.h"
#include "engine/audio/audio_engine.h"
#include "services/coin_panal.h"
#include "services/vantaro.h"
#include "tests/decoration/upgrade_fixture.h"

namespace {

using eng::Vec2;

void earnReward() { Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnUserEarnedReward(nullptr, nullptr); }

// The host reports a video's reward `count` times from a thread of its own, as an SDK may.
void hostReportsRewards(int count) {
  std::thread host([count] {
    for (int i = 0; i < count; ++i) earnReward();
  });
  host.join();
}

std::vector<std::string> hostMethods(const eng::host::DesktopHost& host) {
  std::vector<std::string> out;
  for (const auto& call : host.calls()) out.push_back(call.method);
  return out;
}

class ShopTest : public UpgradeTest {
 protected:
  void SetUp() override {
    UpgradeTest::SetUp();
    eng::host::DesktopHostSettings quiet;
    quiet.reward = eng::host::RewardOutcome::Never;  // rewards come from the test
    host_.setSettings(quiet);
  }
  void setCoins(int coins) {
    Total_Coin = coins;
    set("TotalGameCoin", coins);
  }
};

TEST_F(ShopTest, CoinPurchaseNeedsTheWholePrice) {
  struct Case {
    int option, price, coin_set;
  };
  const Case cases[] = {{1, 300, 1}, {3, 500, 2}, {4, 1000, 3}, {5, 1500, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // One coin short: the pop-up opens and nothing else changes.
    setCoins(c.price - 1);
    Coin_Set = 0;
    Upgrade_Screen& poor = open(1);
    openItem(1);
    pressOption(c.option);
    EXPECT_EQ(poor.Busy_Flag, 0);
    at(0.5);
    EXPECT_EQ(poor.Not_Enough_Coins_Popup->scale(), 1);
    EXPECT_EQ(setting(ToolUnlockKey(1, 1, c.option)), 0);
    EXPECT_TRUE(poor.Price_Tags[c.option - 1]->isVisible());
    EXPECT_EQ(Coin_Set, 0);
    at(3.0);
    EXPECT_EQ(Total_Coin, c.price - 1);

    // Exactly the price: bought.
    setCoins(c.price);
    Upgrade_Screen& s = open(1);
    openItem(1);
    pressOption(c.option);
    EXPECT_EQ(s.Busy_Flag, 1);
    EXPECT_EQ(s.Current_Option, c.option);
    EXPECT_EQ(Coin_Set, c.coin_set);
    EXPECT_EQ(setting(ToolUnlockKey(1, 1, c.option)), 1);
    justBefore(1.0);
    EXPECT_TRUE(s.Price_Tags[c.option - 1]->isVisible());
    at(1.0);
    for (int t = 1; t <= kDecorOptions; ++t) {
      EXPECT_EQ(s.Price_Tags[t - 1]->isVisible(), t != c.option) << t;
      EXPECT_EQ(s.Price_Labels[t - 1]->isVisible(), t != c.option) << t;
    }
    justBefore(1.1);
    EXPECT_EQ(s.Busy_Flag, 1);
    at(1.1);
    EXPECT_EQ(s.Busy_Flag, 0);
    EXPECT_EQ(s.Not_Enough_Coins_Popup->scale(), 0);
    at(4.0);
    EXPECT_EQ(Total_Coin, 0);
    set(ToolUnlockKey(1, 1, c.option), 0);  // the next case starts with nothing owned
  }
}

TEST_F(ShopTest, AKillAtAnyFrameOfAPurchaseFindsItOwnedAndPaidOrNeither) {
  using Stored = std::pair<int, int>;  // balance, owned
  // What a launch after a kill at this moment would find: a set is committed when it returns, so a second
  // connection opened now reads what a relaunch would.
  auto afterKill = [this] {
    eng::SettingsStore relaunched;
    EXPECT_TRUE(relaunched.open(dataDir_));
    return Stored{relaunched.getInt("TotalGameCoin", -1), relaunched.getInt(ToolUnlockKey(1, 1, 1), 0)};
  };
  setCoins(500);
  Upgrade_Screen& s = open(1);
  openItem(1);
  const eng::Vec2 option = centre(s.Option_Buttons[0]);
  driver_.touchBegan(0, option);
  driver_.advance(1);
  EXPECT_EQ(afterKill(), (Stored{500, 0}));
  driver_.touchEnded(0, option);
  driver_.advance(1);
  mark();
  // From the tap until well after the last coin has landed.
  for (int frame = 0; frame <= 150; ++frame) {
    ASSERT_EQ(afterKill(), (Stored{200, 1})) << "frame " << frame;
    driver_.advance(1);
  }
  EXPECT_EQ(s.Coin_Panel->Coin_Label->text(), "200");
}

TEST_F(ShopTest, OptionTapDuringAPurchaseIsIgnored) {
  setCoins(5000);
  Upgrade_Screen& s = open(2);
  openItem(3);
  pressOption(1);
  at(0.5);
  s.OnButtonClick(s.Option_Buttons[4], eng::ui::TouchEventType::Ended);
  EXPECT_EQ(s.Current_Option, 1);
  EXPECT_EQ(setting(ToolUnlockKey(2, 3, 5)), 0);
}

TEST_F(ShopTest, OptionTwoIsOwnedFromTheVideoRequestAndTheRewardPays) {
  setCoins(100);
  Upgrade_Screen& s = open(1);
  openItem(2);
  host_.clearCalls();
  pressOption(2);
  EXPECT_EQ(vantaroRewardListener, static_cast<VantaroRewardListener*>(&s));
  EXPECT_EQ(hostMethods(host_), std::vector<std::string>{"RewardVideoAD"});
  EXPECT_EQ(setting(ToolUnlockKey(1, 2, 2)), 1);
  EXPECT_EQ(s.Busy_Flag, 0);
  EXPECT_TRUE(s.Price_Tags[1]->isVisible());
  at(1.0 / 60);
  EXPECT_FALSE(s.Price_Tags[1]->isVisible());
  EXPECT_FALSE(s.Price_Labels[1]->isVisible());

  earnReward();
  driver_.advance(1);
  mark();
  EXPECT_EQ(s.Shop_Watch_Button->opacity(), 254);
  EXPECT_EQ(s.Shop_Chores_Button->opacity(), 254);
  justBefore(2.8);
  EXPECT_EQ(s.Shop_Watch_Button->opacity(), 254);
  at(2.8);
  EXPECT_EQ(s.Shop_Watch_Button->opacity(), 255);
  EXPECT_EQ(s.Shop_Chores_Button->opacity(), 255);
  EXPECT_EQ(s.Not_Enough_Coins_Popup->scale(), 0);
  at(4.0);
  EXPECT_EQ(Total_Coin, 600);  // ten coins of 50

  // Owned now: the next tap applies it.
  pressOption(2);
  EXPECT_EQ(setting(ShopaUnlockKey(1, 2)), 2);
}

// Each video the screen asks for (option 2, the pop-up's watch button) pays 500 once, whenever its reward comes; a
// reward with none asked for changes nothing and says so.
TEST_F(ShopTest, EachVideoAskedForPaysFiveHundredOnce) {
  struct Case {
    const char* name;
    std::function<void(Upgrade_Screen&)> script;
    int paid;
    size_t unaskedLines;
  };
  const Case cases[] = {
      {"one video reported twice",
       [this](Upgrade_Screen&) {
         pressOption(2);
         hostReportsRewards(1);
         at(1.0);
         hostReportsRewards(1);
       },
       500, 1},
      {"rewards with no video asked for",
       [this](Upgrade_Screen& s) {
         Vantaro::setVantaroRewardListener(&s);
         hostReportsRewards(1);
         at(1.0);
         hostReportsRewards(1);
       },
       0, 2},
      {"two videos asked for",
       [this](Upgrade_Screen& s) {
         pressOption(2);
         pressOption(1);  // too few coins: the shop pop-up opens
         at(0.6);
         press(s.Shop_Watch_Button);
         hostReportsRewards(1);
         at(3.0);
         hostReportsRewards(1);
         at(6.0);
         hostReportsRewards(1);
       },
       1000, 1},
      {"a burst queued while in the background",
       [this](Upgrade_Screen&) {
         pressOption(2);
         choresApplication()->applicationDidEnterBackground();
         hostReportsRewards(20);
         driver_.advance(60);
         choresApplication()->applicationWillEnterForeground();
         at(3.0);
         hostReportsRewards(1);
       },
       500, 1},
      {"a reward after the game has ended",
       [this](Upgrade_Screen&) {
         pressOption(2);
         eng::Director::instance().end();
         hostReportsRewards(1);
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setCoins(0);
    set(ToolUnlockKey(1, 1, 2), 0);  // option 2 is bought by a video again
    Upgrade_Screen& s = open(1);
    openItem(1);
    mark();
    c.script(s);
    driver_.advanceSeconds(4.0);  // the last coins have landed
    EXPECT_EQ(setting("TotalGameCoin"), c.paid);
    EXPECT_EQ(logLines("a reward with no video on offer changes nothing").size(), c.unaskedLines);
    eng::Director::instance().restartAfterEnd();
  }
}

TEST_F(ShopTest, PopupButtonsTakeOneTapASecond) {
  setCoins(0);
  Upgrade_Screen& s = open(1);
  openItem(1);
  pressOption(1);
  at(0.6);
  ASSERT_EQ(s.Not_Enough_Coins_Popup->scale(), 1);
  host_.clearCalls();
  press(s.Shop_Watch_Button);
  EXPECT_EQ(hostMethods(host_), std::vector<std::string>{"RewardVideoAD"});
  EXPECT_EQ(vantaroRewardListener, static_cast<VantaroRewardListener*>(&s));
  at(0.5);
  press(s.Shop_Close_Button);  // within the second: ignored
  at(0.6);
  EXPECT_EQ(s.Not_Enough_Coins_Popup->scale(), 1);
  press(s.Shop_Close_Button);
  at(0.5);
  EXPECT_EQ(s.Not_Enough_Coins_Popup->scale(), 0);
  // Closed, the pop-up's buttons are not hit, and the option strip takes taps again.
  press(s.Shop_Chores_Button);
  EXPECT_EQ(whichChores, 0);
}

TEST_F(ShopTest, AfterARewardTheWatchAndChoresButtonsRestUntilThePopupHasClosed) {
  setCoins(0);
  Upgrade_Screen& s = open(1);
  openItem(1);
  pressOption(1);
  at(0.6);
  press(s.Shop_Watch_Button);
  earnReward();
  driver_.advance(1);
  mark();
  at(1.2);
  host_.clearCalls();
  press(s.Shop_Watch_Button);
  at(1.1);
  press(s.Shop_Chores_Button);
  EXPECT_TRUE(host_.calls().empty());
  EXPECT_EQ(whichChores, 0);
  EXPECT_EQ(s.Busy_Flag, 0);
}

TEST_F(ShopTest, ChoresButtonOpensTheNextChoreAtOnce) {
  setCoins(0);
  set("whichChores", 18);
  Upgrade_Screen& s = open(1);
  openItem(1);
  pressOption(1);
  at(0.6);
  recorder_.clear();
  press(s.Shop_Chores_Button);  // the screen is gone from here on
  EXPECT_EQ(whichChores, 19);
  EXPECT_EQ(setting("whichChores"), 19);
  // The colouring page opens at once; the screen's own end is not reported.
  eng::Scene* next = eng::Director::instance().runningScene();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->className(), "chores_tug_19_color");
  EXPECT_EQ(fieldsOf("event", "name"), std::vector<std::string>{"ProcessNumber19Start"});
  EXPECT_TRUE(BannerCheck);
}

// A value no purchase writes is read by one rule where it enters: the option counts as owned in the shop (no price,
// the tap applies it) and in the restore, as in the location chooser, with one line for the key.
TEST_F(ShopTest, AnOptionValueOutsideZeroAndOneIsOwnedInTheShopAndTheRestoreAlike) {
  for (int value : {2, -1, 2147483647}) {
    SCOPED_TRACE(value);
    set(ToolUnlockKey(1, 1, 3), value);
    set("ShopaUnlock1", 3);
    eng::forgetLoggedOnce();
    Upgrade_Screen& s = open(1);
    openItem(1);
    const std::vector<const Decor_Piece*> pieces = optionPieces(1, 1, 3);
    ASSERT_FALSE(pieces.empty());
    eng::Node* piece = s.pieceNode(pieces.front()->key);
    EXPECT_TRUE(piece->isVisible() && piece->scaleX() != 0 && piece->opacity() > 0) << "restored";
    EXPECT_FALSE(s.Price_Tags[2]->isVisible());
    EXPECT_EQ(logLines("\"ToolUnlock_1_1_3\" holds").size(), 1u);
    EXPECT_EQ(setting(ToolUnlockKey(1, 1, 3)), value) << "reading writes nothing back";
  }
}

TEST_F(ShopTest, OwnedOptionIsSavedResetThenRevealed) {
  set(ToolUnlockKey(1, 1, 3), 1);
  set("ShopaUnlock1", 3);
  Upgrade_Screen& s = open(1);
  openItem(1);
  const std::vector<const Decor_Piece*> pieces = optionPieces(1, 1, 3);
  ASSERT_FALSE(pieces.empty());
  eng::Node* piece = s.pieceNode(pieces.front()->key);
  auto shown = [piece] {
    const Vec2 p = piece->position();
    return piece->isVisible() && piece->scaleX() != 0 && piece->scaleY() != 0 && piece->opacity() > 0 && p.x >= 0 &&
           p.x <= 768 && p.y >= 0 && p.y <= 1024;
  };
  ASSERT_TRUE(shown());  // restored
  ASSERT_FALSE(s.Price_Tags[2]->isVisible());

  struct Seen {
    int busy = -1, item = 0, option = 0, saved = -1;
    bool shown = true;
  };
  std::vector<Seen> reveals;
  setRevealHook([&](Upgrade_Screen& screen) {
    reveals.push_back({screen.Busy_Flag, screen.Current_Item, screen.Current_Option, setting("ShopaUnlock1"),
                       shown()});
    screen.scheduleOnce([&screen](float) { screen.Busy_Flag = 0; }, 2.0f, "reveal_end");
  });
  set("ShopaUnlock1", 0);
  pressOption(3);
  ASSERT_EQ(reveals.size(), 1u);
  EXPECT_EQ(reveals[0].busy, 1);
  EXPECT_EQ(reveals[0].item, 1);
  EXPECT_EQ(reveals[0].option, 3);
  EXPECT_EQ(reveals[0].saved, 3);   // saved before the reveal starts
  EXPECT_FALSE(reveals[0].shown);   // and reset to where the reveal begins
  EXPECT_EQ(playTimes("starTouch.mp3"), std::vector<double>{0});

  at(1.0);
  pressOption(3);  // the reveal still holds the screen
  EXPECT_EQ(reveals.size(), 1u);
  at(1.5);
  ASSERT_EQ(s.Busy_Flag, 0);
  pressOption(3);
  EXPECT_EQ(reveals.size(), 2u);
  EXPECT_EQ(setting("ShopaUnlock1"), 3);
}

TEST_F(ShopTest, WithoutARevealTheOptionIsSavedAndTheScreenFreedAtOnce) {
  set(ToolUnlockKey(6, 7, 4), 1);
  Upgrade_Screen& s = open(6);
  openItem(7);
  pressOption(4);
  EXPECT_EQ(setting(ShopaUnlockKey(6, 7)), 4);
  EXPECT_EQ(setting("ShopaUnlock42"), 4);
  EXPECT_EQ(s.Busy_Flag, 0);
  EXPECT_EQ(logLines("no reveal for location 6 item 7 option 4").size(), 1u);
}

TEST_F(ShopTest, PlayRaisesTheChoreNumberAndOpensItsSceneAfterItsPress) {
  struct Case {
    int stored, next;
    const char* scene;
  };
  const Case cases[] = {
      {0, 1, "Chores_Process"},      {18, 19, "chores_tug_19_color"}, {55, 56, "Chores_Morvask"},
      {187, 188, "chores_Tuglet"},   {188, 1, "Chores_Process"},      {189, 1, "Chores_Process"},
      {-3, 1, "Chores_Process"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    set("whichChores", c.stored);
    Upgrade_Screen& s = open(1);
    ASSERT_EQ(whichChores, c.stored);
    touch(s.Play_Button->position());
    EXPECT_EQ(fieldsOf("event", "name"), (std::vector<std::string>{"UpgradeScreenStart", "UpgradeScreenEnd"}));
    EXPECT_FALSE(BannerCheck);
    EXPECT_EQ(s.Busy_Flag, 1);
    EXPECT_EQ(whichChores, c.next);
    EXPECT_EQ(setting("whichChores"), c.next);
    EXPECT_EQ(playTimes("button_touch.mp3"), std::vector<double>{0});
    EXPECT_GT(s.Play_Button->numberOfRunningActions(), 0);
    // A scene in this build replaces the screen; one still to come logs that nothing opens.
    const bool built = choreSceneFactoryFor(c.next) != nullptr;
    const std::string line = "chore " + std::to_string(c.next) + " belongs to " + c.scene;
    justBefore(0.6);
    EXPECT_TRUE(logLines(line).empty());
    EXPECT_EQ(runningClass(), "Upgrade_Screen");
    at(0.6);
    if (built) {
      EXPECT_EQ(runningClass(), c.scene);
      EXPECT_TRUE(logLines(line).empty());
      continue;
    }
    EXPECT_EQ(logLines(line).size(), 1u);
    at(5.0);
    EXPECT_EQ(s.Busy_Flag, 1);  // never released: the scene is on its way out
  }
}

TEST_F(ShopTest, TheGamesRevealHoldsTheScreenUntilItEndsAndItsFireStopsWithTheScreen) {
  setRevealHook(Engine_Reveal);
  set(ToolUnlockKey(1, 3, 1), 1);
  Upgrade_Screen& s = open(1);
  openItem(3);
  pressOption(1);
  EXPECT_EQ(s.Busy_Flag, 1);
  eng::Node* fire = s.pieceNode({1, 3, 1, "Gorvel_fire.plist", 1});
  ASSERT_NE(fire, nullptr);
  at(1.9);
  EXPECT_EQ(s.Busy_Flag, 1);
  at(2.1);  // the fireplace's first option frees the screen at 2 s
  EXPECT_EQ(s.Busy_Flag, 0);
  EXPECT_TRUE(fire->isVisible());
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  const int loop = s.Fireplace_Loop_Sound_Ids[0];
  ASSERT_NE(loop, kNoSound);
  EXPECT_EQ(audio.file(loop), "Fire_Short.mp3");
  EXPECT_TRUE(audio.isLoop(loop));

  // Leaving: the overlay globals let go of the screen's objects and the fire stops, the music does not.
  ASSERT_EQ(coin_Upgrade_Screen, s.Coin_Panel);
  ASSERT_EQ(Hand_Upgrade_Screen, s.Hand);
  ASSERT_EQ(audio.state(soundbg), eng::AudioState::kPlaying);
  eng::Director::instance().replaceScene(eng::Scene::create());
  driver_.advance(2);
  EXPECT_EQ(coin_Upgrade_Screen, nullptr);
  EXPECT_EQ(Hand_Upgrade_Screen, nullptr);
  EXPECT_FALSE(audio.isLoop(loop));
  EXPECT_EQ(audio.state(soundbg), eng::AudioState::kPlaying);
}

TEST_F(ShopTest, ApplyingAgainStopsTheItemsFireBeforeTheNextReveal) {
  setRevealHook(Engine_Reveal);
  set(ToolUnlockKey(1, 3, 1), 1);
  set(ToolUnlockKey(1, 3, 4), 1);
  Upgrade_Screen& s = open(1);
  openItem(3);
  pressOption(1);
  at(2.5);
  const int first = s.Fireplace_Loop_Sound_Ids[0];
  ASSERT_TRUE(eng::AudioEngine::instance().isLoop(first));
  pressOption(4);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(first));
  EXPECT_FALSE(s.pieceNode({1, 3, 1, "Gorvel_fire.plist", 1})->isVisible());
  EXPECT_EQ(setting(ShopaUnlockKey(1, 3)), 4);
}

}  // namespace
