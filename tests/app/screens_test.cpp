/*
 * Drives the loading, title and chooser screens through a simulated host in sixtieth-of-a-second
 * frames, checking their timing and how they treat early, doubled and simultaneous taps. A test
 * launches the game, or swaps in the screen it wants, advances the clock, injects touches, then
 * reads the running screen's fields, the calls made to the host and the recorded events. Events
 * and host calls pile up until cleared, so tests that look at the first, last or number of entries
 * depend on where the clearing happens.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "app/level_screen.h"
#include "app/loading_screen.h"
#include "app/main_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/log_lines.h"

namespace {

using eng::Director;
using eng::Vec2;

// One frame in seconds; timing checks allow one or two of these because things can only happen on
// frame boundaries.
constexpr double kFrame = 1.0 / 60;

// Takes the first child of the running scene as the screen. Gives null when no scene runs, the
// scene is empty or the child is of another class, so callers assert on it before use.
template <class T>
T* screenOf() {
  eng::Scene* scene = Director::instance().runningScene();
  return scene && !scene->children().empty() ? dynamic_cast<T*>(scene->children().front()) : nullptr;
}

// Keeps the order of the calls, so front and back are the first and last since the list was last
// cleared. Neither may be used on an empty list.
std::vector<std::string> hostMethods(const eng::host::DesktopHost& host) {
  std::vector<std::string> out;
  for (const auto& call : host.calls()) out.push_back(call.method);
  return out;
}

// Tick n falls at 2.5 + 0.1n seconds and shows 2n percent: tick 49 at 7.4 s gives 98, tick 50 at
// 7.5 s gives 100. The checks sit 0.05 s away from a tick, so a frame of rounding cannot change
// the number read.
TEST_F(AppTest, LoadingBarCountsTwoToHundredThenTheButtonsSlideIn) {
  launch();
  auto* screen = screenOf<Loding_Screen_Brightloft>();
  ASSERT_NE(screen, nullptr);
  driver_.advanceSeconds(2.55);
  EXPECT_FLOAT_EQ(screen->Percent_Label->scale(), 0);
  driver_.advanceSeconds(0.1);  // 2.65 s: the first tick at 2.6 s
  EXPECT_EQ(screen->Percent_Label->text(), "2");
  EXPECT_FLOAT_EQ(screen->Progress_Bar->percentage(), 2);
  driver_.advanceSeconds(7.45 - 2.65);
  EXPECT_EQ(screen->Percent_Label->text(), "98");
  driver_.advanceSeconds(0.1);  // 7.55 s: tick 50
  EXPECT_EQ(screen->Percent_Label->text(), "100");
  EXPECT_FLOAT_EQ(screen->Progress_Bar->percentage(), 100);
  EXPECT_TRUE(screen->Percent_Label->isVisible());
  driver_.advanceSeconds(0.1);  // 7.65 s: tick 51 ends the ticker
  EXPECT_FALSE(screen->Percent_Label->isVisible());
  EXPECT_FALSE(screen->isScheduled("progress_done"));
  driver_.advanceSeconds(8.65 - 7.65);
  EXPECT_EQ(screen->Play_Button->position(), Vec2(367, 118.200226f));
  EXPECT_EQ(screen->More_Games_Button->position(), Vec2(641.619812f, 118.600197f));
}

TEST_F(AppTest, LoadingPlayOnlyAnswersOnceItHasArrived) {
  launch();
  driver_.advanceSeconds(5.0);
  driver_.tap({367, 118});
  driver_.advance(2);
  EXPECT_EQ(runningClass(), "Loding_Screen_Brightloft");
  // The empty check must come first, since a launch may have made no host call and back would then
  // be undefined.
  EXPECT_TRUE(host_.calls().empty() || hostMethods(host_).back() != "ShowAlertAD");

  driver_.advanceSeconds(4.0);
  host_.clearCalls();
  driver_.tap({367, 118});
  driver_.advance(2);
  EXPECT_EQ(runningClass(), "MainScreen");
  // The first call since the clearing is the tap's own; the title screen has opened by now and may
  // have added calls after it.
  EXPECT_EQ(hostMethods(host_).front(), "ShowAlertAD");
  ASSERT_FALSE(recorder_.eventsOf("effect").empty());
  EXPECT_EQ(recorder_.eventsOf("effect").back().str("file"), "button_sound.mp3");
}

TEST_F(AppTest, LoadingPlayActsOnceForTwoTapsInOneFrame) {
  launch();
  driver_.advanceSeconds(9.0);
  host_.clearCalls();
  // Both fingers arrive in a single touch event, a few units apart on the same button, so the
  // second lands before any frame could have replaced the screen.
  driver_.touches(eng::TouchPhase::Began, {{0, {367, 118}}, {1, {370, 120}}});
  driver_.advance(1);
  std::vector<std::string> methods = hostMethods(host_);
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "ShowAlertAD"), 1);
  EXPECT_EQ(recorder_.eventsOf("effect").size(), 1u);
  EXPECT_EQ(runningClass(), "MainScreen");
}

TEST_F(AppTest, LoadingMoreGamesAsksForTheMoreAppsPageAndAnyKeyQuits) {
  launch();
  driver_.advanceSeconds(9.0);
  driver_.tap({641, 118});
  driver_.advance(2);
  EXPECT_EQ(hostMethods(host_).back(), "moreApps");
  EXPECT_EQ(runningClass(), "Loding_Screen_Brightloft");
  EXPECT_FALSE(Director::instance().hasEnded());
  driver_.key(eng::KeyCode::Back);
  driver_.advance(2);
  EXPECT_TRUE(Director::instance().hasEnded());
  EXPECT_EQ(recorder_.eventsOf("quit").size(), 1u);
}

// Starts each test on the title screen. The clearing comes after the launch and before the
// replacement, so the loading screen's events are dropped and the title's own are kept; times are
// measured from just before the replacement.
class TitleTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    launch();
    recorder_.clear();
    host_.clearCalls();
    start_ = driver_.time();
    Director::instance().replaceScene(MainScreen::createScene());
    driver_.advance(1);
  }
  double since(double t) const { return t - start_; }
  double start_ = 0;
};

TEST_F(TitleTest, IntroCuesPlayAtTheirTimes) {
  driver_.advanceSeconds(9.0);
  // Equal keys keep their insertion order, so each file's times come out in the order played, and
  // two plays at the same moment count as two. Sounds missing from the expected table are not
  // checked.
  std::multimap<std::string, double> heard;
  for (const eng::TraceEvent& e : recorder_.eventsOf("play")) heard.emplace(e.str("file"), since(e.t));
  const std::pair<const char*, std::vector<double>> expected[] = {
      {"Cloth_Fold.mp3", {0.01}},
      {"open_the_popup.mp3", {1.2, 1.2}},
      {"button_touch_Wood.mp3", {2.0, 2.25, 5.4, 6.6}},
      {"MacroTool_Come.mp3", {2.0}},
      {"boxslipstart.mp3", {3.0, 3.2}},
      {"Slip.mp3", {4.2, 5.4}},
      {"close_popup.mp3", {6.4}},
  };
  for (const auto& [file, times] : expected) {
    auto [from, to] = heard.equal_range(file);
    std::vector<double> got;
    for (auto it = from; it != to; ++it) got.push_back(it->second);
    ASSERT_EQ(got.size(), times.size()) << file;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], times[i], kFrame + 1e-6) << file;
  }
  EXPECT_EQ(fieldsOf("screen", "name"), std::vector<std::string>{"MainScreen"});
  EXPECT_EQ(fieldsOf("event", "name"), std::vector<std::string>{"MainScreenStart"});
}

TEST_F(TitleTest, PlayIsIgnoredDuringTheIntroAndOpensTheChooserSixTenthsAfterTheTap) {
  auto* screen = screenOf<MainScreen>();
  ASSERT_NE(screen, nullptr);
  driver_.advanceSeconds(5.0);
  driver_.tap({407, 188});
  driver_.advance(1);
  EXPECT_EQ(screen->Ready_Flag, 0);
  // The video button answers during the intro.
  driver_.tap({650, 90});
  driver_.advance(1);
  EXPECT_EQ(fieldsOf("event", "name").back(), "MainScreenYoutubeClick");
  EXPECT_EQ(hostMethods(host_).back(), "showVideoSponsorAdsMethod");

  // Subtracts the time already spent, including the frames used by the earlier taps, so the wait
  // ends 8.45 s after the start.
  driver_.advanceSeconds(8.45 - since(driver_.time()));
  ASSERT_EQ(screen->Ready_Flag, 1);
  // Press and release are split so that the time is taken right after the frame that handles the
  // press; the 0.6 s is counted from there.
  driver_.touchBegan(0, {407, 188});
  driver_.advance(1);
  double tap = driver_.time();
  EXPECT_EQ(screen->Ready_Flag, 100);
  driver_.touchEnded(0, {407, 188});
  driver_.tap({407, 188});  // a second tap is ignored
  driver_.tap({407, 68});   // and so is More
  driver_.advance(1);
  EXPECT_NE(hostMethods(host_).back(), "moreApps");
  while (runningClass() == "MainScreen" && driver_.time() - tap < 1.0) driver_.advance(1);
  EXPECT_EQ(runningClass(), "Level_Screen");
  EXPECT_NEAR(driver_.time() - tap, 0.6, 2 * kFrame + 1e-6);
}

void ownOptions(const std::vector<std::tuple<int, int, int, int>>& keys) {
  char key[32];
  for (auto [location, item, option, value] : keys) {
    std::snprintf(key, sizeof key, "ToolUnlock_%d_%d_%d", location, item, option);
    eng::SettingsStore::instance().setInt(key, value);
  }
}

TEST_F(AppTest, ChooserShowsFourteenPerOwnedItemAndHundredAtSeven) {
  launch();
  // Location 1: every item; 2: six; 3: one item with all five options; 4, 5, 6: one item each whose value no
  // purchase writes (2, -1, the largest int), read as owned, as the shop and the restore read them.
  std::vector<std::tuple<int, int, int, int>> keys;
  // Items 1 to 7 get options 2, 3, 4, 5, 1, 2, 3, so ownership is tried through every option
  // number.
  for (int item = 1; item <= 7; ++item) keys.emplace_back(1, item, 1 + item % 5, 1);
  for (int item = 1; item <= 6; ++item) keys.emplace_back(2, item, 2, 1);
  for (int option = 1; option <= 5; ++option) keys.emplace_back(3, 4, option, 1);
  keys.emplace_back(4, 1, 1, 2);
  keys.emplace_back(5, 2, 3, -1);
  keys.emplace_back(6, 7, 5, 2147483647);
  ownOptions(keys);
  // Must precede the chooser's creation, so that warnings already given in this process do not
  // keep the three expected lines from appearing.
  eng::forgetLoggedOnce();
  Director::instance().replaceScene(Level_Screen::createScene());
  driver_.advance(1);
  auto* screen = screenOf<Level_Screen>();
  ASSERT_NE(screen, nullptr);
  // Six items give 6 x 14 = 84, and five options of one item still count once, giving 14.
  const int expected[6] = {100, 84, 14, 14, 14, 14};
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(screen->Location_Labels[n]->text(), std::to_string(expected[n])) << n + 1;
    EXPECT_FLOAT_EQ(screen->Location_Bars[n]->percentage(), static_cast<float>(expected[n])) << n + 1;
  }
  EXPECT_EQ(logLines(recorder_, "not 0 or 1").size(), 3u) << "one line for each odd value";
  EXPECT_FALSE(BannerCheck);
  EXPECT_EQ(fieldsOf("screen", "name").back(), "LevelScreen");
  EXPECT_EQ(fieldsOf("event", "name").back(), "LevelScreenStart");
}

TEST_F(AppTest, ChooserTakesOneLocationPerVisit) {
  launch();
  Director::instance().replaceScene(Level_Screen::createScene());
  driver_.advance(1);
  // Kept alive: the tap opens the decoration screen, which replaces the chooser at the end of the frame.
  eng::RefPtr<Level_Screen> screen(screenOf<Level_Screen>());
  ASSERT_NE(screen.get(), nullptr);
  host_.clearCalls();
  // Two fingers in one frame, both while the chooser still runs: only the first location counts.
  driver_.touchBegan(0, {569, 431});  // location 4
  driver_.touchBegan(1, {219, 152});  // location 5: ignored
  driver_.advance(1);
  EXPECT_EQ(LEVELNO, 4);
  EXPECT_EQ(screen->Tap_Lock, 100);
  EXPECT_EQ(fieldsOf("play", "file").back(), "button_touch.mp3");
  EXPECT_EQ(hostMethods(host_).back(), "interstitialAd");
  EXPECT_EQ(runningClass(), "Upgrade_Screen");
}

// Seven items would give 98 by multiplication, so the full set is a case of its own.
TEST(LocationPercentTest, FourteenPerItemUpToSixThenHundred) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 14}, {6, 84}, {7, 100}};
  for (auto [items, percent] : cases) EXPECT_EQ(LocationPercent(items), percent) << items;
}

}  // namespace
