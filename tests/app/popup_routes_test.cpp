// The game's own routes that replace a screen in the frame the exit pop-up opens, or while it is open: on each, the
// next screen plays on (its timers run, nothing stays paused, and its back key opens a pop-up of its own), and the
// host shows the advertisements that screen asked for, whatever the pop-up that went with the old one hid.
#include "app/exit_popup_ad_view.h"
#include "app/level_screen.h"
#include "chores/process/chores_process.h"
#include "services/coin_panal.h"
#include "tests/app/exit_popup_checks.h"
#include "tests/decoration/upgrade_fixture.h"

namespace {

using eng::Director;
using eng::Vec2;
using namespace exit_popup_points;

constexpr Vec2 kLivingRoom{219, 715};


class PopupRoutesTest : public UpgradeTest {
 protected:
  void backKeyInThisFrame() {
    driver_.keyPressed(eng::KeyCode::Back);
    driver_.keyReleased(eng::KeyCode::Back);
  }

  // The next screen runs as a screen should, with the advertisements it asked for: nothing of the pop-up that went
  // with the old one stays behind.
  void expectTheScreenPlays(const std::string& screenClass, const Ads_Shown& ads) {
    ASSERT_EQ(runningClass(), screenClass);
    EXPECT_EQ(AdsShown(host_.calls()), ads);
    ExpectNoPopupsPauseLeft();
    bool ticked = false;
    Director::instance().runningScene()->scheduleOnce([&ticked](float) { ticked = true; }, 0.1f, "probe");
    driver_.advanceSeconds(2.5);  // past the new panel's 1.5 s key arming
    EXPECT_TRUE(ticked);
    driver_.key(eng::KeyCode::Back);
    driver_.advance(2);
    EXPECT_EQ(open_check, 1) << "the back key opens the new screen's pop-up";
    driver_.tap(kNo);
    driver_.advance(2);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(Director::instance().isPaused());
  }

  // The shop's not-enough-coins pop-up over the decoration screen, its Chores button under a finger.
  void fingerOnTheShopsChoresButton() {
    setCoins(0);
    open(1);
    openItem(1);
    pressOption(1);
    at(0.6);
    ASSERT_EQ(screen_->Not_Enough_Coins_Popup->scale(), 1);
    driver_.touchBegan(0, centre(screen_->Shop_Chores_Button));
    driver_.advance(1);
  }

  int rectangleShows() const {
    int n = 0;
    for (const auto& call : host_.calls()) n += call.method == "showRectangleBanner";
    return n;
  }

  void setCoins(int coins) {
    Total_Coin = coins;
    set("TotalGameCoin", coins);
  }

  // Chore 1 with its coin pop-up offering, Close released: the decoration screen replaces it 4.3 s later.
  // Returns the frames from the release to the frame of the replacement.
  int closeTheChoresCoinPopup(int levelPressAfter) {
    LEVELNO = 1;
    whichChores = 1;
    Director::instance().replaceScene(Chores_Process::createScene());
    driver_.advance(1);
    driver_.advanceSeconds(2.0);
    EXPECT_NE(CoinPanal_Chores_Process, nullptr);
    CoinPanal_Chores_Process->CoinPopupOpen();
    driver_.advanceSeconds(1.5);
    driver_.tap({570, 665});  // Close
    driver_.advance(1);
    eng::Scene* chore = Director::instance().runningScene();
    for (int frame = 1; frame < 600; ++frame) {
      if (frame == levelPressAfter) driver_.touchBegan(1, kLevel);
      if (frame == levelPressAfter + 1) driver_.touchEnded(1, kLevel);
      driver_.advance(1);
      if (Director::instance().runningScene() != chore) return frame;
    }
    ADD_FAILURE() << "the coin pop-up never closed";
    return 0;
  }
};

// The shop's Chores button released in the frame of a back key. Released first, the chore opens and plays; the
// back key first, the pop-up lets go of the finger held on the button, and the chore stays closed.
TEST_F(PopupRoutesTest, TheShopsChoresButtonWithABackKeyInItsFrame) {
  for (bool keyFirst : {true, false}) {
    SCOPED_TRACE(keyFirst ? "key first" : "release first");
    fingerOnTheShopsChoresButton();
    host_.clearCalls();
    if (keyFirst) backKeyInThisFrame();
    driver_.touchEnded(0, centre(screen_->Shop_Chores_Button));
    if (!keyFirst) backKeyInThisFrame();
    driver_.advance(1);
    EXPECT_EQ(rectangleShows(), 1) << "the pop-up opened in the frame";
    if (keyFirst) {
      driver_.advanceSeconds(2.5);
      EXPECT_EQ(runningClass(), "Upgrade_Screen");
      EXPECT_EQ(open_check, 1);
      driver_.tap(kNo);
      driver_.advance(2);
      EXPECT_EQ(open_check, 0);
      EXPECT_EQ(runningClass(), "Upgrade_Screen") << "the press let go under the pop-up opens nothing after No";
      continue;
    }
    expectTheScreenPlays("Chores_Process", kChoreAds);
  }
}

// The location button's press ends in the frame in which the coin pop-up's close replaces the chore.
TEST_F(PopupRoutesTest, TheLocationButtonEndingInTheFrameTheCoinPopupLeaves) {
  const int replacedAfter = closeTheChoresCoinPopup(-1);
  ASSERT_GT(replacedAfter, 40);
  // The press runs 0.6 s (36 frames) from the frame its touch lands in.
  host_.clearCalls();
  ASSERT_EQ(closeTheChoresCoinPopup(replacedAfter - 36), replacedAfter);
  ASSERT_EQ(rectangleShows(), 1) << "the pop-up opened in the frame";
  expectTheScreenPlays("Upgrade_Screen", kDecorationAds);
  // Upgrade brings the item strip up, and its buttons answer.
  screen_ = dynamic_cast<Upgrade_Screen*>(Director::instance().runningScene()->children().front());
  ASSERT_NE(screen_, nullptr);
  upgrade();
  press(screen_->Item_Buttons[4]);
  EXPECT_EQ(screen_->Current_Item, 5);
}

// Yes and a back key in one frame, the pop-up opened by the location button: the chooser, and the decoration
// screen it opens, play.
TEST_F(PopupRoutesTest, YesAndABackKeyInOneFrame) {
  open(1);
  driver_.advanceSeconds(1.6);
  driver_.tap(kLevel);
  driver_.advanceSeconds(1.0);
  ASSERT_EQ(open_check, 1);
  driver_.touchBegan(0, kYes);
  backKeyInThisFrame();
  driver_.advance(1);
  driver_.touchEnded(0, kYes);
  expectTheScreenPlays("Level_Screen", kChooserAds);
  driver_.tap(kLivingRoom);
  driver_.advance(2);
  expectTheScreenPlays("Upgrade_Screen", kDecorationAds);
}

// A location tapped on the chooser, then a back key, in one frame. (A back key first puts the pop-up's backdrop
// over the location before the tap arrives.)
TEST_F(PopupRoutesTest, TheChoosersLocationTapThenABackKeyInItsFrame) {
  Director::instance().replaceScene(Level_Screen::createScene());
  driver_.advance(1);
  driver_.advanceSeconds(2.0);
  host_.clearCalls();
  driver_.touchBegan(0, kLivingRoom);
  backKeyInThisFrame();
  driver_.advance(1);
  driver_.touchEnded(0, kLivingRoom);
  EXPECT_EQ(rectangleShows(), 1) << "the pop-up opened in the frame";
  expectTheScreenPlays("Upgrade_Screen", kDecorationAds);
}

}  // namespace
