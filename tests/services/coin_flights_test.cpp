// Coin flights outside the pop-up: a purchase takes its price coin by coin at the tier's share, each coin
// re-reading, storing and flushing the balance; the decoration screen's reward flight adds 500.
#include "tests/services/panel_fixture.h"

namespace {

using eng::Vec2;

constexpr double kHalfFrame = 0.5 / 60;
constexpr Vec2 kOptionButton{200, 300};

class CoinFlightsTest : public PanelTest {};

struct Purchase {
  int coinSet;
  int coins;
  int price;
};

TEST_F(CoinFlightsTest, APurchaseTakesItsPriceCoinByCoinAtTheTiersShare) {
  const Purchase purchases[] = {{1, 6, 300}, {2, 5, 500}, {3, 5, 1000}, {4, 5, 1500}};
  for (const Purchase& p : purchases) {
    // Just above the price, and just below it: the shop checks the balance, the flight does not.
    for (int balance : {p.price + 1, p.price - 1}) {
      SCOPED_TRACE(testing::Message() << "Coin_Set " << p.coinSet << ", balance " << balance);
      eng::Director::instance().reset();
      scene_ = nullptr;
      storeBalance(balance);
      coin_panal* panel = mount();
      Coin_Set = p.coinSet;
      panel->Coin_Reduce(kOptionButton, p.coins);

      advanceTo(0.3 - 1.0 / 60);
      EXPECT_TRUE(balanceWrites().empty());
      const double last = 0.15 * p.coins + 0.15;
      advanceTo(last);

      const int share = p.price / p.coins;
      std::vector<int> expected;
      for (int k = 1; k <= p.coins; ++k) expected.push_back(balance - k * share);
      EXPECT_EQ(balanceWrites(), expected);
      std::vector<Stamped> writes = eventsOf("set");
      ASSERT_EQ(writes.size(), static_cast<size_t>(p.coins));
      EXPECT_NEAR(writes.front().t, 0.3, kHalfFrame);
      EXPECT_NEAR(writes.back().t, last, kHalfFrame);
      EXPECT_EQ(eng::SettingsStore::instance().flushCount(), p.coins);
      EXPECT_EQ(storedBalance(), balance - p.price);
      EXPECT_EQ(Total_Coin, balance - p.price);
      EXPECT_EQ(panel->Coin_Label->text(), std::to_string(balance - p.price));
      EXPECT_EQ(panel->Flying_Coins[0]->position(), kOptionButton);
      EXPECT_FALSE(panel->Flying_Coins[p.coins - 1]->isVisible());
      EXPECT_EQ(plays("HO_Coin Collect.mp3"), p.coins);
    }
  }
}

TEST_F(CoinFlightsTest, AnUnknownTierStoresTheBalanceUnchanged) {
  for (int tier : {0, 5, -1}) {
    SCOPED_TRACE(tier);
    eng::Director::instance().reset();
    scene_ = nullptr;
    storeBalance(800);
    coin_panal* panel = mount();
    Coin_Set = tier;
    panel->Coin_Reduce(kOptionButton, 5);
    advanceTo(1.0);
    EXPECT_EQ(balanceWrites(), (std::vector<int>{800, 800, 800, 800, 800}));
    EXPECT_EQ(eng::SettingsStore::instance().flushCount(), 5);
  }
}

TEST_F(CoinFlightsTest, TheDecorationScreensRewardFlightAddsFiveHundred) {
  storeBalance(700);
  coin_panal* panel = mount();
  panel->Coin_Increase({437, 984}, 10);
  advanceTo(2.0);
  EXPECT_EQ(balanceWrites(), (std::vector<int>{750, 800, 850, 900, 950, 1000, 1050, 1100, 1150, 1200}));
  EXPECT_EQ(eng::SettingsStore::instance().flushCount(), 10);
  EXPECT_EQ(panel->Coin_Label->text(), "1200");
  EXPECT_EQ(panel->Flying_Coins[9]->position(), Vec2(437, 984));
  EXPECT_FALSE(panel->Flying_Coins[9]->isVisible());
}

TEST_F(CoinFlightsTest, CountsOutsideTheCoinsThereAreFlyNothingOrAllOfThem) {
  struct Case {
    int count;
    size_t landed;
  };
  const Case cases[] = {{0, 0}, {-4, 0}, {1, 1}, {50, 50}, {80, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    eng::Director::instance().reset();
    scene_ = nullptr;
    storeBalance(10000);
    coin_panal* panel = mount();
    Coin_Set = 1;
    panel->Coin_Reduce(kOptionButton, c.count);
    advanceTo(9.0);
    EXPECT_EQ(balanceWrites().size(), c.landed);
  }
}

}  // namespace
