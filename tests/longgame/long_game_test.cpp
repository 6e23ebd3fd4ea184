// The long game: from a fresh data folder, through the game's own screens, chore after chore as the child plays
// them. Each chore is opened by Play on the decoration screen, played by its scene's own playthrough row, and paid
// by the coin pop-up (Close, No, then Watch with an earned video, in turn); back on the decoration screen the next
// option is bought and applied whenever the balance allows, and Play goes on. After every chore the stored chore
// number, the balance, the owned and applied options, the analytics events and the class of the scene the number
// opened are checked.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "decoration/chore_routes.h"
#include "decoration/decor_catalogue.h"
#include "decoration/upgrade_screen.h"
#include "services/coin_panal.h"
#include "services/vantaro.h"
#include "tests/app/app_fixture.h"
#include "tests/chores/kit/long_game_rows.h"
#include "tests/chores/kit/wait_until.h"

namespace {

using eng::Vec2;

constexpr Vec2 kLoadingPlay{367, 118}, kTitlePlay{407, 188};
// The location chooser's buttons, location 1 (the living room) first.
constexpr Vec2 kLocations[kDecorLocations] = {{219, 715}, {569, 713}, {219, 431}, {569, 431}, {219, 152}, {569, 152}};
constexpr Vec2 kPlay{407, 208}, kUpgrade{407, 78};
constexpr Vec2 kWatch{384, 370}, kClose{570, 665}, kNo{384, 260};
constexpr Vec2 kExitYes{132, 250};
constexpr double kBackKeyArms = 1.5;  // after the screen opens
constexpr int kLastChore = 188;
constexpr int kFirstRunCoins = 500;
constexpr int kPaid = 500, kPaidWithVideo = 1000;

// The options the run buys, in order, location by location, and their prices; option 2 comes from a video, not
// from coins.
struct Purchase {
  int location, item, option, price;
};
constexpr int kCoinOptions[][2] = {{1, 300}, {3, 500}, {4, 1000}, {5, 1500}};

std::vector<Purchase> purchasePlan() {
  std::vector<Purchase> plan;
  for (int location = 1; location <= kDecorLocations; ++location)
    for (int item = 1; item <= kDecorItems; ++item)
      for (auto [option, price] : kCoinOptions) plan.push_back({location, item, option, price});
  return plan;
}

enum class Payout { Close, No, Watch };
constexpr Payout kPayouts[] = {Payout::Close, Payout::No, Payout::Watch};

class LongGame : public AppTest {
 protected:
  void SetUp() override {
    eng::host::DesktopHostSettings quiet;
    quiet.reward = eng::host::RewardOutcome::Never;  // the run earns the video's reward itself, in its frame
    AppTest::SetUp();
    host_.setSettings(quiet);
  }

  int hostCalls(const std::string& method) const {
    int n = 0;
    for (const auto& call : host_.calls()) n += call.method == method;
    return n;
  }
  int stored(const std::string& key) { return eng::SettingsStore::instance().getInt(key, 0); }

  // A tap whose release has been delivered, then `thenWait` seconds more.
  void tapAt(Vec2 p, double thenWait) {
    driver_.tap(p);
    driver_.advance();
    driver_.advanceSeconds(thenWait);
  }
  Upgrade_Screen* decorationScreen() const {
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene && !scene->children().empty() ? dynamic_cast<Upgrade_Screen*>(scene->children().front()) : nullptr;
  }
  coin_panal* coinPanel() const {
    for (const eng::NodeInfo& n : driver_.describe())
      if (auto* panel = dynamic_cast<coin_panal*>(n.node)) return panel;
    return nullptr;
  }
  static Vec2 centre(const eng::Node* node) {
    const eng::Size s = node->contentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  void press(const eng::Node* button, double thenWait) { tapAt(centre(button), thenWait); }
  std::vector<std::string> eventsSince(size_t from) const {
    std::vector<std::string> names;
    const std::vector<eng::TraceEvent>& all = recorder_.events();
    for (size_t i = from; i < all.size(); ++i)
      if (all[i].ev == "event") names.push_back(all[i].str("name"));
    return names;
  }

  // From the launch to the decoration screen of the living room.
  void enterTheGame() {
    launch();
    driver_.advanceSeconds(8.7);
    tapAt(kLoadingPlay, 8.6);
    tapAt(kTitlePlay, 1.0);
    tapAt(kLocations[location_ - 1], 1.0);
  }
  // From the decoration screen through the exit pop-up and the location chooser to the screen of a location.
  void goTo(int location) {
    driver_.advanceSeconds(kBackKeyArms);
    driver_.key(eng::KeyCode::Back);
    driver_.advanceSeconds(0.5);
    tapAt(kExitYes, 1.0);
    tapAt(kLocations[location - 1], 1.0);
    location_ = location;
    EXPECT_EQ(runningClass(), "Upgrade_Screen");
    EXPECT_EQ(LEVELNO, location);
  }

  // Play, the chore's row, the coin pop-up's payout and the way back to the decoration screen. False when the
  // chore's scene has no row to play it with (the run ends there).
  bool playChore(int chore, Payout payout) {
    SCOPED_TRACE("chore " + std::to_string(chore));
    const std::string scene(choreSceneClassFor(chore));
    EXPECT_NE(decorationScreen(), nullptr);
    const size_t from = recorder_.events().size();
    tapAt(kPlay, 0);
    EXPECT_TRUE(waitUntil(driver_, [&] { return runningClass() == scene; }, 2.0)) << "running " << runningClass();
    if (runningClass() != scene) return false;
    EXPECT_EQ(stored("whichChores"), chore);
    const std::vector<const Long_Game_Rows*> rows = Long_Game_Rows::of(scene);
    if (rows.empty() || !rows.back()->play(chore)) return false;

    coin_panal* panel = coinPanel();
    EXPECT_NE(panel, nullptr);
    if (!panel) return false;
    EXPECT_TRUE(waitUntil(driver_, [&] { return panel->Close_Button->tag() == coin_panal::kCloseArmed; }, 20))
        << "the coin pop-up never offered its coins";
    int paid = kPaid;
    switch (payout) {
      case Payout::Close: tapAt(kClose, 0); break;
      case Payout::No: tapAt(kNo, 0); break;
      case Payout::Watch:
        host_.clearCalls();  // the host keeps only the latest calls
        tapAt(kWatch, 0.3);
        EXPECT_EQ(hostCalls("RewardVideoAD"), 1);
        Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnUserEarnedReward(nullptr, nullptr);
        driver_.advance();
        // Close is dead while the reward's coins fly, and comes back once they have landed.
        EXPECT_NE(panel->Close_Button->tag(), coin_panal::kCloseArmed);
        EXPECT_TRUE(waitUntil(driver_, [&] { return panel->Close_Button->tag() == coin_panal::kCloseArmed; }, 4));
        tapAt(kClose, 0);
        paid = kPaidWithVideo;
        break;
    }
    EXPECT_TRUE(waitUntil(driver_, [&] { return runningClass() == "Upgrade_Screen"; }, 6))
        << "running " << runningClass();
    balance_ += paid;
    const std::string number = std::to_string(chore);
    const std::vector<std::string> expected = {"UpgradeScreenEnd", "ProcessNumber" + number + "Start",
                                               "UpgradeScreenStart"};
    EXPECT_EQ(eventsSince(from), expected);
    return runningClass() == "Upgrade_Screen";
  }

  // Buys and applies the next option of the plan if the balance allows, on the screen of its location, then comes
  // back to that screen, where Play is, through the exit pop-up and the location chooser.
  void shop() {
    if (next_ >= plan_.size() || balance_ < plan_[next_].price) return;
    const Purchase p = plan_[next_++];
    SCOPED_TRACE("location " + std::to_string(p.location) + " item " + std::to_string(p.item) + " option " +
                 std::to_string(p.option));
    if (p.location != location_) goTo(p.location);
    Upgrade_Screen* s = decorationScreen();
    ASSERT_NE(s, nullptr);
    tapAt(kUpgrade, 1.8);
    press(s->Item_Buttons[p.item - 1], 3.1);
    press(s->Option_Buttons[p.option - 1], 0);
    EXPECT_EQ(stored(ToolUnlockKey(p.location, p.item, p.option)), 1) << "not bought";
    EXPECT_TRUE(waitUntil(driver_, [&] { return s->Busy_Flag == 0; }, 4));
    balance_ -= p.price;
    EXPECT_EQ(stored("TotalGameCoin"), balance_);
    press(s->Option_Buttons[p.option - 1], 0);
    EXPECT_EQ(stored(ShopaUnlockKey(p.location, p.item)), p.option) << "not applied";
    EXPECT_TRUE(waitUntil(driver_, [&] { return s->Busy_Flag == 0; }, 20)) << "the reveal never ended";
    bought_.push_back(p);
    goTo(p.location);
  }

  // What the store holds after every chore.
  void checkStore(int chore) {
    SCOPED_TRACE("after chore " + std::to_string(chore));
    // The last chore stores 0, from which Play opens chore 1.
    EXPECT_EQ(stored("whichChores"), chore == kLastChore ? 0 : chore);
    EXPECT_EQ(stored("TotalGameCoin"), balance_);
    EXPECT_EQ(Total_Coin, balance_);
    for (const Purchase& p : plan_) {
      const bool owned = std::find_if(bought_.begin(), bought_.end(), [&](const Purchase& b) {
                           return b.location == p.location && b.item == p.item && b.option == p.option;
                         }) != bought_.end();
      EXPECT_EQ(stored(ToolUnlockKey(p.location, p.item, p.option)), owned ? 1 : 0)
          << "location " << p.location << " item " << p.item << " option " << p.option;
    }
    for (int location = 1; location <= kDecorLocations; ++location)
      for (int item = 1; item <= kDecorItems; ++item) {
        int applied = 0;
        for (const Purchase& b : bought_)
          if (b.location == location && b.item == item) applied = b.option;
        EXPECT_EQ(stored(ShopaUnlockKey(location, item)), applied) << "location " << location << " item " << item;
      }
  }

  // Plays from chore 1 while the scenes have rows: every chore once at most, then chore 1 again after the wrap.
  // The number of chores played.
  int playTheLongestRun() {
    enterTheGame();
    EXPECT_EQ(runningClass(), "Upgrade_Screen");
    balance_ = stored("TotalGameCoin");
    EXPECT_EQ(balance_, kFirstRunCoins);
    int chore = 0, played = 0;
    while (played <= kLastChore) {
      const int next = nextChoreNumber(chore);
      if (!playChore(next, kPayouts[played % std::size(kPayouts)]) || HasFailure()) break;
      chore = next;
      ++played;
      checkStore(chore);
      shop();
      if (HasFailure()) break;
    }
    last_ = chore;
    return played;
  }

  int last_ = 0;  // the last chore played
  int location_ = 1;
  int balance_ = 0;
  std::vector<Purchase> plan_ = purchasePlan();
  size_t next_ = 0;
  std::vector<Purchase> bought_;
};

TEST_F(LongGame, PlaysEveryChoreAndChoreOneAgainFromAFreshStart) {
  const int played = playTheLongestRun();
  RecordProperty("played", played);
  std::printf("the long game played %d chores up to chore %d, and bought %zu options\n", played, last_, bought_.size());
  EXPECT_EQ(played, kLastChore + 1);
  EXPECT_EQ(last_, 1);
}

}  // namespace
