// The end-of-chore coin pop-up: its opening, the payout of Close and No stored whole at the tap, the
// 4.3 s way to the decoration screen, the video that doubles the offer once, and the shared 1 s button guard.
#include <functional>
#include <ostream>

#include "tests/services/panel_fixture.h"

namespace {

using eng::Vec2;

constexpr Vec2 kWatch{384, 370};
constexpr Vec2 kClose{570, 665};
constexpr Vec2 kNo{384, 260};
constexpr double kHalfFrame = 0.5 / 60;

class CoinPopupTest : public PanelTest {
 protected:
  // A new panel in a new scene over the given balance, for the next case of a table.
  coin_panal* freshPanel(int balance) {
    eng::Director::instance().reset();
    scene_ = nullptr;
    eng::AutoreleasePool::instance().drain();
    Vantaro::removeVantaroRewardListener();
    ResetSharedGlobals();
    host_->clearCalls();
    routeCalls_.clear();
    storeBalance(balance);
    return mount();
  }
  std::vector<int> tags(const coin_panal* panel) const {
    return {panel->Watch_Ad_Button->tag(), panel->Close_Button->tag(), panel->No_Button->tag()};
  }
};

struct PayButton {
  const char* name;
  Vec2 at;
};

void PrintTo(const PayButton& b, std::ostream* os) { *os << b.name; }

class CoinPopupPayoutTest : public CoinPopupTest, public testing::WithParamInterface<PayButton> {};

TEST_P(CoinPopupPayoutTest, PaysTenCoinsOfFiftyThenOpensTheDecorationScreen) {
  storeBalance(1000);
  coin_panal* panel = mount();
  panel->CoinPopupOpen();
  EXPECT_EQ(tags(panel), (std::vector<int>{100, 200, 300}));

  advanceTo(0.5);
  EXPECT_NEAR(panel->Coin_Counter->position().y, 978, 1e-3);
  advanceTo(1.1);
  EXPECT_EQ(tags(panel), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(panel->Earned_Label->text(), "500");
  EXPECT_EQ(plays("pop_up_open.mp3"), 1);
  EXPECT_EQ(plays("score_coin_star.mp3"), 1);

  releaseAt(GetParam().at, 1.2);
  const double tap = now();
  EXPECT_EQ(tags(panel), (std::vector<int>{10, 10, 10}));
  // The whole payout is stored at the tap; the coins only count the counter up.
  EXPECT_EQ(balanceWrites(), std::vector<int>{1500});
  EXPECT_EQ(eng::SettingsStore::instance().flushCount(), 1);
  std::vector<Stamped> writes = eventsOf("set");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NEAR(writes.front().t, tap, kHalfFrame);
  EXPECT_EQ(panel->Coin_Label->text(), "1000");

  releaseAt(GetParam().at, tap + 0.5);  // inside the 1 s guard
  advanceTo(tap + 0.65);
  EXPECT_EQ(panel->Coin_Label->text(), "1050");
  releaseAt(GetParam().at, tap + 1.5);  // after it: the button is disarmed
  advanceTo(tap + 2.0 - 1.0 / 60);
  EXPECT_EQ(panel->Coin_Label->text(), "1450");
  advanceTo(tap + 2.0);
  EXPECT_EQ(balanceWrites().size(), 1u);
  EXPECT_EQ(storedBalance(), 1500);
  EXPECT_EQ(Total_Coin, 1500);
  EXPECT_EQ(panel->Coin_Label->text(), "1500");
  EXPECT_EQ(panel->Earned_Amount, 0);  // the offer drains as the coins leave it

  advanceTo(tap + 4.3 - 1.0 / 60);
  EXPECT_EQ(runningClass(), "Chore_Scene");
  EXPECT_EQ(panel->Coin_Popup->position(), Vec2(10000, 10000));
  advanceTo(tap + 4.3);
  EXPECT_EQ(runningClass(), "Upgrade_Screen");
  EXPECT_EQ(routeCalls_["Upgrade_Screen"], 1);
  EXPECT_EQ(balanceWrites().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(CloseAndNo, CoinPopupPayoutTest,
                         testing::Values(PayButton{"Close", kClose}, PayButton{"No", kNo}),
                         [](const testing::TestParamInfo<PayButton>& info) { return info.param.name; });

// What a launch after a kill at this moment would find: a set is committed when it returns, so a second
// connection opened now reads what a relaunch would.
int balanceAfterKill(const std::filesystem::path& dataDir) {
  eng::SettingsStore relaunched;
  if (!relaunched.open(dataDir)) return -1;
  return relaunched.getInt("TotalGameCoin", -1);
}

TEST_F(CoinPopupTest, AKillAtAnyFrameOfThePayoutFindsItWhollyPaidOrNotYet) {
  for (const PayButton& button : {PayButton{"Close", kClose}, PayButton{"No", kNo}}) {
    SCOPED_TRACE(button.name);
    coin_panal* panel = freshPanel(1000);
    panel->CoinPopupOpen();
    while (now() < 1.2 - 2.5 * kFrame) {
      driver_.advance(1);
      ASSERT_EQ(balanceAfterKill(dataDir_), 1000) << "at " << now();
    }
    releaseAt(button.at, 1.2);
    while (now() < 1.2 + 4.3) {
      ASSERT_EQ(balanceAfterKill(dataDir_), 1500) << "at " << now();
      driver_.advance(1);
    }
    EXPECT_EQ(runningClass(), "Upgrade_Screen");
  }
}

TEST_F(CoinPopupTest, ARewardWhileOfferedDoublesThePayoutToOneThousand) {
  storeBalance(200);
  coin_panal* panel = mount();
  panel->CoinPopupOpen();
  releaseAt(kWatch, 1.2);
  EXPECT_EQ(hostCalls("RewardVideoAD"), 1);
  EXPECT_EQ(vantaroRewardListener, panel);
  EXPECT_EQ(tags(panel), (std::vector<int>{1, 2, 3}));  // asking for a video changes nothing yet

  advanceTo(1.5);
  rewardArrives();
  const double reward = now();
  EXPECT_EQ(tags(panel), (std::vector<int>{10, 10, 10}));
  advanceTo(reward + 0.65);
  EXPECT_EQ(panel->Earned_Label->text(), "550");
  releaseAt(kClose, reward + 1.3);  // Close is dead while the reward coins fly
  advanceTo(reward + 2.0);
  EXPECT_EQ(panel->Earned_Amount, 1000);
  EXPECT_EQ(panel->Earned_Label->text(), "1000");
  EXPECT_TRUE(balanceWrites().empty());  // the reward changes only the offer
  EXPECT_FALSE(DoubleCoinCheck);

  advanceTo(reward + 2.3);
  EXPECT_TRUE(DoubleCoinCheck);
  EXPECT_EQ(tags(panel), (std::vector<int>{10, 2, 3}));  // Watch is never armed again

  releaseAt(kClose, reward + 2.5);
  const double tap = now();
  advanceTo(tap + 2.0);
  EXPECT_EQ(balanceWrites(), std::vector<int>{1200});
  EXPECT_EQ(panel->Coin_Label->text(), "1200");
  EXPECT_EQ(panel->Earned_Amount, 0);
  EXPECT_TRUE(DoubleCoinCheck);
  advanceTo(tap + 2.3);
  EXPECT_FALSE(DoubleCoinCheck);
  advanceTo(tap + 4.3);
  EXPECT_EQ(runningClass(), "Upgrade_Screen");
}

// One video pays once, and only into a pop-up that offers it: a second reward, or one after Close or No, or one
// before the offer stands, changes nothing.
TEST_F(CoinPopupTest, OnlyTheFirstRewardWhileTheVideoIsOfferedCounts) {
  struct Case {
    const char* name;
    std::function<void(coin_panal*)> script;
    int paid;
  };
  const Case cases[] = {
      {"second reward",
       [this](coin_panal*) {
         releaseAt(kWatch, 1.2);
         advanceTo(1.5);
         rewardArrives();
         advanceTo(2.5);
         rewardArrives();
         releaseAt(kClose, 4.5);
       },
       1000},
      {"reward after Close",
       [this](coin_panal*) {
         releaseAt(kWatch, 1.2);
         releaseAt(kClose, 2.3);
         advanceTo(2.5);
         rewardArrives();
       },
       500},
      {"reward after No",
       [this](coin_panal*) {
         releaseAt(kWatch, 1.2);
         releaseAt(kNo, 2.3);
         advanceTo(4.0);
         rewardArrives();
       },
       500},
      {"reward while the pop-up opens",
       [this](coin_panal* panel) {
         Vantaro::setVantaroRewardListener(panel);  // left registered by an earlier offer
         advanceTo(0.5);
         rewardArrives();
         releaseAt(kClose, 1.2);
       },
       500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    coin_panal* panel = freshPanel(0);
    panel->CoinPopupOpen();
    c.script(panel);
    advanceTo(now() + 4.0);
    EXPECT_EQ(storedBalance(), c.paid);
    EXPECT_EQ(balanceWrites().size(), 1u);
    EXPECT_EQ(panel->Earned_Amount, 0);
  }
}

TEST_F(CoinPopupTest, WatchDuringTheOpeningIsInertButStartsTheButtonGuard) {
  storeBalance(0);
  coin_panal* panel = mount();
  panel->CoinPopupOpen();
  advanceTo(0.6);  // the pop-up has grown enough to be hit
  releaseAt(kWatch, 0.9);
  EXPECT_EQ(hostCalls("RewardVideoAD"), 0);
  EXPECT_EQ(panel->Last_Tag, 100);
  releaseAt(kClose, 1.5);  // armed, but within 1 s of the Watch tap
  advanceTo(3.8);
  EXPECT_TRUE(balanceWrites().empty());
  releaseAt(kClose, 4.0);
  advanceTo(6.0);
  EXPECT_EQ(storedBalance(), 500);
}

TEST_F(CoinPopupTest, APopupButtonTapHoldsOffTheBackKeyForASecond) {
  storeBalance(0);
  coin_panal* panel = mount();
  panel->CoinPopupOpen();
  releaseAt(kWatch, 1.6);
  backKeyAt(2.4);
  EXPECT_EQ(open_check, 0);
  backKeyAt(2.8);
  EXPECT_EQ(open_check, 1);
  EXPECT_TRUE(eng::Director::instance().isPaused());
  (void)panel;
}

TEST_F(CoinPopupTest, ALeavingPanelTakesItsRewardRegistrationWithIt) {
  coin_panal* panel = mount();
  panel->CoinPopupOpen();
  releaseAt(kWatch, 1.2);
  ASSERT_EQ(vantaroRewardListener, panel);
  eng::Director::instance().replaceScene(standIn("Level_Screen"));
  scene_ = nullptr;
  driver_.advance(1);  // the chore scene goes, and its panel with it
  EXPECT_EQ(runningClass(), "Level_Screen");
  EXPECT_EQ(vantaroRewardListener, nullptr);
  rewardArrives();  // a late video reaches nobody (a freed panel would show under the sanitizer)
  EXPECT_EQ(vantaroRewardListener, nullptr);
}

// The doubling belongs to its pop-up: a doubled pop-up left before it paid, by the exit pop-up's Yes or by its scene
// replaced in any other way, leaves nothing doubled behind. The next panel's payout (the next chore's Close, or the
// decoration screen's video reward) is 500, its offer counting down to 0.
TEST_F(CoinPopupTest, ADoubledPopupLeftUnpaidDoublesNothingAfterIt) {
  for (bool byYes : {true, false}) {
    SCOPED_TRACE(byYes ? "back key and Yes" : "the scene replaced");
    coin_panal* panel = freshPanel(200);
    panel->CoinPopupOpen();
    releaseAt(kWatch, 1.2);
    advanceTo(1.5);
    rewardArrives();
    advanceTo(4.0);
    ASSERT_TRUE(DoubleCoinCheck);
    if (byYes) {
      backKeyAt(4.1);
      ASSERT_EQ(open_check, 1);
      pressAt({132, 250}, 4.3);
    } else {
      eng::Director::instance().replaceScene(standIn("Demo_Class"));
    }
    scene_ = nullptr;
    driver_.advance(1);
    EXPECT_FALSE(DoubleCoinCheck);

    coin_panal* next = mount();
    next->Coin_Increase({437, 984}, 10);
    advanceTo(2.2);
    EXPECT_EQ(balanceWrites(), std::vector<int>{700});
    EXPECT_EQ(next->Earned_Amount, 0);
    EXPECT_EQ(next->Coin_Label->text(), "700");
  }
}

}  // namespace
