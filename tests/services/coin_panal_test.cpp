// The coin panel itself: the counter from the stored balance, its own buttons acting at the end of their press,
// the back key (armed after 1.5 s, then held off for 2 s), and the praise text cycling its five pictures and
// voices.
#include "app/exit_popup_ad_view.h"
#include "engine/actions/actions.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "tests/services/panel_fixture.h"

namespace {

using eng::Vec2;

// On the location button. The home button, when a test puts it at (74, 966), lies under nearly the
// same point.
constexpr Vec2 kLevel{74, 964};
constexpr Vec2 kExitNo{387, 250};

// The times given to pressAt(), backKeyAt() and advanceTo() are points in seconds on one timeline,
// not delays, so within a test they have to rise.
class CoinPanelTest : public PanelTest {
 protected:
  // Counts the pop-ups among the panel's direct children, closed ones included, since a closed
  // pop-up stays a child. It tells how many were made; open_check tells whether one is open.
  static int exitPopups(const coin_panal* panel) {
    int n = 0;
    for (eng::Node* child : panel->children()) n += dynamic_cast<Exit_PopUp_Ad_View*>(child) != nullptr;
    return n;
  }
  // The panel's own log lines (missing stand-in files log too).
  std::vector<std::string> panelLogLines() const {
    std::vector<std::string> out;
    for (const Stamped& s : eventsOf("log"))
      if (s.event->str("text").starts_with("coin_panal: ")) out.push_back(s.event->str("text"));
    return out;
  }
};

TEST_F(CoinPanelTest, TheCounterShowsTheStoredBalance) {
  struct Case {
    const char* name;
    bool stored;
    int balance;
    const char* shown;
  };
  const Case cases[] = {
      {"stored", true, 1234, "1234"}, {"never stored", false, 0, "0"}, {"negative", true, -50, "-50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Director::instance().reset();
    scene_ = nullptr;
    // The store is closed before its folder is removed and then opened on the empty one, so the
    // "never stored" row can't read the 1234 of the row before.
    eng::SettingsStore::instance().close();
    std::filesystem::remove_all(dataDir_);
    ASSERT_TRUE(eng::SettingsStore::instance().open(dataDir_));
    if (c.stored) storeBalance(c.balance);
    coin_panal* panel = mount();
    EXPECT_EQ(Total_Coin, c.balance);
    EXPECT_EQ(panel->Coin_Label->text(), c.shown);
    EXPECT_EQ(panel->Coin_Counter->position(), Vec2(384, 1478));  // above the screen until a scene slides it in
    EXPECT_EQ(panel->Earned_Amount, 500);
  }
}

TEST_F(CoinPanelTest, OwnButtonsActWhenTheirPressEnds) {
  struct Case {
    const char* name;
    bool asOnTheChooser;  // location button parked, home button in its place
    Vec2 at;
  };
  const Case cases[] = {{"location button", false, kLevel}, {"home button", true, {74, 966}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Director::instance().reset();
    scene_ = nullptr;
    // The checks below expect counts from zero. The first row ends with open_check at 1, which
    // would fail the second row's check for 0.
    recorder_.clear();
    routeCalls_.clear();
    open_check = 0;
    coin_panal* panel = mount();
    if (c.asOnTheChooser) {
      // Far off the screen, so that the home button alone can take the press at this corner.
      panel->Level_Button->setPosition(8100, 90);
      panel->Home_Button->setPosition(74, 966);
    }
    pressAt(c.at, 0.1);
    EXPECT_EQ(plays("button_touch.mp3"), 1);
    // The press runs from 0.1 to 0.7. Had this touch restarted it, it would end at 1.0 and the
    // checks at 0.7 would fail.
    pressAt(c.at, 0.4);  // during the press: no second press, no restart
    EXPECT_EQ(plays("button_touch.mp3"), 1);
    // One frame before the press ends, at about 0.683, nothing may have happened yet; the next
    // step lands on the end itself.
    advanceTo(0.1 + 0.6 - 1.0 / 60);
    EXPECT_EQ(open_check, 0);
    EXPECT_EQ(routeCalls_["MainScreen"], 0);
    advanceTo(0.1 + 0.6);
    if (c.asOnTheChooser) {
      EXPECT_EQ(routeCalls_["MainScreen"], 1);
      EXPECT_EQ(runningClass(), "MainScreen");
      EXPECT_EQ(open_check, 0);
    } else {
      EXPECT_EQ(open_check, 1);
      EXPECT_EQ(exitPopups(panel), 1);
    }
  }
}

TEST_F(CoinPanelTest, NextAnswersOnceThenItsTouchesFallThroughToMore) {
  coin_panal* panel = mount();
  panel->Enter_Next_Btn();
  // More is put under the point where Next is pressed, so one point tests both: the first press
  // stops at Next and sets its tag to 10, the second reaches More.
  panel->More_Button->setPosition(317, 951);
  pressAt({317, 951}, 0.1);
  EXPECT_EQ(panel->Next_Button->tag(), 10);
  EXPECT_EQ(hostCalls("moreApps"), 0);
  pressAt({317, 951}, 1.0);
  EXPECT_EQ(hostCalls("moreApps"), 1);
}

TEST_F(CoinPanelTest, TheScenesOwnListenerHearsEveryTouchToo) {
  coin_panal* panel = mount();
  int heard = 0;
  auto* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // The count is raised before the comparison, so this returns true each time: the listener claims
  // and swallows both touches, and the panel must still get them.
  listener->onTouchBegan = [&heard](eng::Touch*, eng::Event*) { return ++heard > 0; };
  eng::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer_);
  pressAt(kLevel, 0.1);  // on the location button
  pressAt({600, 500}, 0.2);  // on no button
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(panel->Touch_Pos, Vec2(600, 500));
  EXPECT_GT(panel->Level_Button->numberOfRunningActions(), 0);
}

TEST_F(CoinPanelTest, TheBackKeyIsArmedAfterOneAndAHalfSecondsThenHeldOffForTwo) {
  coin_panal* panel = mount();
  backKeyAt(1.4);
  EXPECT_EQ(open_check, 0);
  // Past the 1.5 s, so it is the key and not the timing that keeps the Menu key from opening
  // anything.
  advanceTo(1.6);
  driver_.key(eng::KeyCode::Menu);
  driver_.advance(1);
  EXPECT_EQ(open_check, 0);

  backKeyAt(1.8);
  EXPECT_EQ(open_check, 1);
  EXPECT_TRUE(eng::Director::instance().isPaused());
  EXPECT_EQ(eventsOf("pauseAll").size(), 1u);
  backKeyAt(1.9);  // open already: nothing more opens
  EXPECT_EQ(exitPopups(panel), 1);

  pressAt(kExitNo, 2.0);
  EXPECT_EQ(open_check, 0);
  // The pop-up is closed by now, but only 1.2 s have passed since the key at 1.8, so the guard
  // alone holds this one off. At 4.3 it has run out.
  backKeyAt(3.0);
  EXPECT_EQ(open_check, 0);
  backKeyAt(4.3);
  EXPECT_EQ(open_check, 1);
  EXPECT_EQ(exitPopups(panel), 2);  // a later opening makes a new pop-up beside the parked one
}

TEST_F(CoinPanelTest, WithoutAnExitPopupRouteNothingPausesAndOneLineSaysWhy) {
  routes::makeExitPopup = nullptr;
  coin_panal* panel = mount();
  backKeyAt(1.6);
  // This press ends at 2.6, so by 2.7 both ways to the pop-up, key and button, have been tried.
  pressAt(kLevel, 2.0);
  advanceTo(2.7);
  EXPECT_EQ(exitPopups(panel), 0);
  EXPECT_FALSE(eng::Director::instance().isPaused());
  EXPECT_TRUE(eventsOf("pauseAll").empty());
  int lines = 0;
  for (const Stamped& e : eventsOf("log")) lines += e.event->str("text") == "routes: no route to the exit pop-up: nothing opens";
  EXPECT_EQ(lines, 2);  // the back key's and the button's
}

TEST_F(CoinPanelTest, ABackKeyWhileThePopupIsOpenStillStartsTheGuard) {
  coin_panal* panel = mount();
  pressAt(kLevel, 1.6);
  advanceTo(2.3);
  ASSERT_EQ(open_check, 1);
  // Opening by the button leaves the guard idle, so the guard found running further down comes
  // from the back key at 2.5.
  EXPECT_EQ(panel->Debounce_Node->numberOfRunningActions(), 0);
  backKeyAt(2.5);
  EXPECT_EQ(exitPopups(panel), 1);
  EXPECT_GT(panel->Debounce_Node->numberOfRunningActions(), 0);
  pressAt(kExitNo, 2.7);
  // One second after the key at 2.5, still within the guard's 2 s; the key at 5.0 is past it.
  backKeyAt(3.5);
  EXPECT_EQ(open_check, 0);
  backKeyAt(5.0);
  EXPECT_EQ(open_check, 1);
}

TEST_F(CoinPanelTest, ThePraiseCyclesItsFivePicturesAndVoices) {
  whichChores = 7;
  coin_panal* panel = mount();
  // Six calls for five pictures: the last has call = 5, and 5 % 5 + 1 = 1 expects the first
  // picture again.
  for (int call = 0; call < 6; ++call) {
    const int n = call % 5 + 1;
    SCOPED_TRACE(call);
    mark();
    // The log is compared as a whole with a single line, so the lines of earlier rounds must be
    // gone.
    recorder_.clear();
    panel->ViewCompleteText();
    EXPECT_EQ(ViewCompleteText_Count, n);
    EXPECT_EQ(panel->Praise_Image->picture(), "ViewEndIMage_" + std::to_string(n) + "_Quasp.png");
    EXPECT_EQ(plays("ViewEndSD_" + std::to_string(n) + "_Quasp.mp3"), 1);
    EXPECT_EQ(panelLogLines(), std::vector<std::string>{"coin_panal: ViewCompleteText_Count-->" + std::to_string(n)});
    EXPECT_EQ(panel->EndName, "ProcessNumber7End");

    advanceTo(0.5);
    EXPECT_TRUE(panel->Praise_Image->isVisible());
    EXPECT_NEAR(panel->Praise_Image->scale(), 1.0f, 1e-4);
    EXPECT_EQ(panel->Praise_Dim->opacity(), 255);
    advanceTo(2.2);
    EXPECT_FALSE(panel->Praise_Image->isVisible());
    EXPECT_FLOAT_EQ(panel->Praise_Image->scale(), 0);
    EXPECT_TRUE(panel->Praise_Dim->isVisible());  // it stays shown, at opacity 0
    EXPECT_EQ(panel->Praise_Dim->opacity(), 0);
  }
}

TEST_F(CoinPanelTest, APraiseCounterOutOfRangeStartsTheCycleAgain) {
  coin_panal* panel = mount();
  // One value above the range 1 to 5 and one below. Both must give 1: limiting 9 to the nearest
  // valid number would show picture 5 instead.
  for (int stray : {9, -3}) {
    ViewCompleteText_Count = stray;
    panel->ViewCompleteText();
    EXPECT_EQ(ViewCompleteText_Count, 1) << stray;
    EXPECT_EQ(panel->Praise_Image->picture(), "ViewEndIMage_1_Quasp.png");
  }
}

}  // namespace
