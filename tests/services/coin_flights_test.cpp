// Coin flights outside the pop-up: a purchase stores and flushes its whole price at the call, and its coins count
// the counter down at the tier's share; the decoration screen's reward flight adds 500 the same way.
#include <climits>

#include "tests/services/panel_fixture.h"

namespace {

using eng::Vec2;

constexpr Vec2 kOptionButton{200, 300};

class CoinFlightsTest : public PanelTest {
 protected:
  // The counter's text at each landing of a flight of `coins`, the first landing at `first`, one every 0.15 s.
  std::vector<std::string> countedAtLandings(coin_panal* panel, int coins, double first) {
    std::vector<std::string> out;
    for (int k = 0; k < coins; ++k) {
      advanceTo(first + 0.15 * k);
      out.push_back(panel->Coin_Label->text());
    }
    return out;
  }
};

struct Purchase {
  int coinSet;
  int coins;
  int price;
};

TEST_F(CoinFlightsTest, APurchaseStoresItsWholePriceAtOnceAndTheCoinsCountItDown) {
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
      EXPECT_EQ(balanceWrites(), std::vector<int>{balance - p.price});
      EXPECT_EQ(eng::SettingsStore::instance().flushCount(), 1);
      EXPECT_EQ(Total_Coin, balance - p.price);
      EXPECT_EQ(panel->Coin_Label->text(), std::to_string(balance));

      const int share = p.price / p.coins;
      std::vector<std::string> expected;
      for (int k = 1; k <= p.coins; ++k) expected.push_back(std::to_string(balance - k * share));
      EXPECT_EQ(countedAtLandings(panel, p.coins, 0.3), expected);
      EXPECT_EQ(balanceWrites().size(), 1u);
      EXPECT_EQ(storedBalance(), balance - p.price);
      EXPECT_EQ(panel->Flying_Coins[0]->position(), kOptionButton);
      EXPECT_FALSE(panel->Flying_Coins[p.coins - 1]->isVisible());
      EXPECT_EQ(plays("HO_Coin Collect.mp3"), p.coins);
    }
  }
}

TEST_F(CoinFlightsTest, AnUnknownTierLeavesTheBalanceAsItIs) {
  for (int tier : {0, 5, -1}) {
    SCOPED_TRACE(tier);
    eng::Director::instance().reset();
    scene_ = nullptr;
    storeBalance(800);
    coin_panal* panel = mount();
    Coin_Set = tier;
    panel->Coin_Reduce(kOptionButton, 5);
    advanceTo(1.0);
    EXPECT_TRUE(balanceWrites().empty());
    EXPECT_EQ(storedBalance(), 800);
    EXPECT_EQ(panel->Coin_Label->text(), "800");
  }
}

TEST_F(CoinFlightsTest, TheDecorationScreensRewardFlightAddsFiveHundred) {
  storeBalance(700);
  coin_panal* panel = mount();
  panel->Coin_Increase({437, 984}, 10);
  EXPECT_EQ(balanceWrites(), std::vector<int>{1200});
  EXPECT_EQ(eng::SettingsStore::instance().flushCount(), 1);
  EXPECT_EQ(countedAtLandings(panel, 10, 0.65),
            (std::vector<std::string>{"750", "800", "850", "900", "950", "1000", "1050", "1100", "1150", "1200"}));
  EXPECT_EQ(panel->Flying_Coins[9]->position(), Vec2(437, 984));
  EXPECT_FALSE(panel->Flying_Coins[9]->isVisible());
}

// A balance near the int's top saturates there instead of wrapping round; the counter stops there too.
TEST_F(CoinFlightsTest, ABalanceNearTheTopSaturatesAtTheIntsMaximum) {
  for (int balance : {INT_MAX - 40, INT_MAX}) {
    SCOPED_TRACE(balance);
    eng::Director::instance().reset();
    scene_ = nullptr;
    storeBalance(balance);
    coin_panal* panel = mount();
    panel->Coin_Increase({437, 984}, 10);
    advanceTo(2.0);
    EXPECT_EQ(storedBalance(), INT_MAX);
    EXPECT_EQ(Total_Coin, INT_MAX);
    EXPECT_EQ(panel->Coin_Label->text(), std::to_string(INT_MAX));
  }
}

TEST_F(CoinFlightsTest, CountsOutsideTheCoinsThereAreFlyNothingOrAllOfThem) {
  struct Case {
    int count;
    int landed;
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
    EXPECT_EQ(storedBalance(), 10000 - 50 * c.landed);
    EXPECT_EQ(panel->Coin_Label->text(), std::to_string(10000 - 50 * c.landed));
    EXPECT_EQ(plays("HO_Coin Collect.mp3"), c.landed);
  }
}

}  // namespace
