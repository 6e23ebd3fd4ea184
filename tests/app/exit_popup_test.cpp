// The exit pop-up opened by the coin panel: what opening pauses and asks of the host, Yes (leave for the location
// chooser, logging the scene's exit event), No (resume, and bring back the icon ad or the banner), More, and its
// global z-order 100, which puts its buttons before everything else and keeps the rest of the screen still.
#include <ostream>

#include "app/exit_popup_ad_view.h"
#include "engine/actions/actions.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/draw_order.h"
#include "tests/app/exit_popup_checks.h"
#include "tests/services/panel_fixture.h"

namespace {

using eng::AudioEngine;
using eng::AudioState;
using eng::Director;
using eng::Vec2;

using namespace exit_popup_points;

class ExitPopupTest : public PanelTest {
 protected:
  // A chore scene with its music and a loop sound playing and a piece moving; the location button's press opens
  // the pop-up at 0.7 s.
  void openOverAChoreScene() {
    mountAChoreScene();
    mover_->runAction(eng::MoveBy::create(10, {1000, 0}));
    pressAt(kLevel, 0.1);
    advanceTo(0.7);
    host_->clearCalls();
    recorder_.clear();
    popup_ = nullptr;
    for (eng::Node* child : panel_->children())
      if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(child)) popup_ = p;
    ASSERT_NE(popup_, nullptr);
  }
  // The panel's scene with the music, a loop sound and a piece that a test may move.
  void mountAChoreScene() {
    panel_ = mount();
    soundbg = AudioEngine::instance().play("BG_FV_Fountain_View_Finish.mp3", true, 0.2f);
    loop_ = AudioEngine::instance().play("Wiper_Loop.mp3", true);
    mover_ = eng::Sprite::create("Sponge_Tool.png");
    layer_->addChild(mover_);
  }
  bool sceneMoves() {
    float x = mover_->position().x;
    driver_.advance(6);
    return mover_->position().x != x;
  }
  std::vector<int> argsOf(const std::string& method) const {
    for (const auto& call : host_->calls())
      if (call.method == method) return call.args;
    return {};
  }

  coin_panal* panel_ = nullptr;
  Exit_PopUp_Ad_View* popup_ = nullptr;
  eng::Sprite* mover_ = nullptr;
  int loop_ = eng::kInvalidAudioId;
};

TEST_F(ExitPopupTest, OpeningPausesTheSceneAndEverySoundAndShowsTheRectangleAd) {
  panel_ = mount();
  soundbg = AudioEngine::instance().play("BG_FV_Fountain_View_Finish.mp3", true, 0.2f);
  const int loop = AudioEngine::instance().play("Wiper_Loop.mp3", true);
  host_->clearCalls();
  pressAt(kLevel, 0.1);
  advanceTo(0.7);

  EXPECT_EQ(open_check, 1);
  EXPECT_TRUE(Director::instance().isPaused());
  EXPECT_EQ(AudioEngine::instance().state(soundbg), AudioState::kPaused);
  EXPECT_EQ(AudioEngine::instance().state(loop), AudioState::kPaused);
  EXPECT_EQ(hostMethods(), (std::vector<std::string>{"showIconAd", "hideBanner", "showRectangleBanner"}));
  EXPECT_EQ(argsOf("showIconAd"), (std::vector<int>{0, 1024, 0, 0}));  // the empty box that hides it
  EXPECT_EQ(argsOf("showRectangleBanner"), std::vector<int>{1});

  eng::Node* popup = nullptr;
  for (eng::Node* child : panel_->children())
    if (dynamic_cast<Exit_PopUp_Ad_View*>(child)) popup = child;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->localZOrder(), 100);
  // Its five nodes draw last, above the coin pop-up, the counter and the flying coins of the panel.
  std::vector<eng::Node*> order = eng::drawOrder(scene_.get());
  ASSERT_GE(order.size(), 5u);
  for (size_t k = order.size() - 5; k < order.size(); ++k) {
    EXPECT_EQ(order[k]->parent(), popup);
    EXPECT_FLOAT_EQ(order[k]->globalZOrder(), 100);
  }
}

TEST_F(ExitPopupTest, NothingOfTheSceneMovesWhileItIsOpen) {
  openOverAChoreScene();
  EXPECT_FALSE(sceneMoves());
  advanceTo(3.0);  // past the panel's key arming, which waits too
  EXPECT_FALSE(sceneMoves());
}

struct NoCase {
  const char* name;
  bool bannerCheck;
  bool iconLoaded;
  std::vector<std::string> calls;
  std::vector<int> iconArgs;
};

void PrintTo(const NoCase& c, std::ostream* os) { *os << c.name; }

class ExitPopupNoTest : public ExitPopupTest, public testing::WithParamInterface<NoCase> {};

TEST_P(ExitPopupNoTest, NoResumesTheSceneAndBringsBackTheIconAdOrTheBanner) {
  const NoCase& c = GetParam();
  BannerCheck = c.bannerCheck;
  StoreiconadX = 81;
  StoreiconadY = 100;
  auto settings = host_->settings();
  settings.iconLoaded = c.iconLoaded;
  host_->setSettings(settings);
  openOverAChoreScene();

  pressAt(kNo, 1.0);
  EXPECT_EQ(open_check, 0);
  EXPECT_EQ(hostMethods(), c.calls);
  EXPECT_EQ(argsOf("showIconAd"), c.iconArgs);
  EXPECT_FALSE(Director::instance().isPaused());
  EXPECT_EQ(AudioEngine::instance().state(soundbg), AudioState::kPlaying);
  EXPECT_EQ(AudioEngine::instance().state(loop_), AudioState::kPlaying);
  EXPECT_TRUE(sceneMoves());
  // The pop-up stays in the panel, parked.
  const eng::Node* parked[] = {popup_->Exit_Dim_Button, popup_->Exit_Panel, popup_->Exit_Yes_Button,
                               popup_->Exit_No_Button, popup_->Exit_More_Button};
  for (const eng::Node* node : parked)
    EXPECT_EQ(node->position(), Vec2(10000, 10000));
  EXPECT_EQ(popup_->parent(), panel_);
  EXPECT_EQ(runningClass(), "Chore_Scene");
}

INSTANTIATE_TEST_SUITE_P(
    BannerCheck, ExitPopupNoTest,
    testing::Values(
        // The icon back in the 100 x 100 box about (81, 100), as frame pixels from the top left.
        NoCase{"IconLoaded", true, true, {"rectangleBannerHide", "isIconLoaded", "showIconAd"}, {31, 874, 100, 100}},
        // None to show: the empty box that hides it.
        NoCase{"IconMissing", true, false, {"rectangleBannerHide", "isIconLoaded", "showIconAd"}, {0, 1024, 0, 0}},
        NoCase{"Banner", false, true, {"rectangleBannerHide", "bannerAdTop"}, {}}),
    [](const testing::TestParamInfo<NoCase>& info) { return info.param.name; });

class ProbeListener final : public VantaroRewardListener {
 public:
  void onRewardAdLoaded() override {}
  void onRewardAdFailedToLoad() override {}
  void onUserEarnedReward() override {}
};

TEST_F(ExitPopupTest, YesLogsTheExitEventStopsEverySoundAndOpensTheChooser) {
  struct Case {
    const char* exitName;
    std::vector<std::string> events;
  };
  // A scene that never named its exit logs nothing rather than an event without a name.
  const Case cases[] = {{"ProcessNumber12Exit", {"ProcessNumber12Exit"}}, {"", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exitName);
    Director::instance().reset();
    scene_ = nullptr;
    AudioEngine::instance().reset();
    routeCalls_.clear();
    ProbeListener probe;
    Vantaro::setVantaroRewardListener(&probe);
    openOverAChoreScene();
    ExitName = c.exitName;

    pressAt(kYes, 1.0);
    EXPECT_EQ(open_check, 0);
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"rectangleBannerHide", "interstitialAd"}));
    EXPECT_EQ(vantaroRewardListener, nullptr);
    EXPECT_EQ(loggedEvents(), c.events);
    EXPECT_EQ(eventsOf("stopAll").size(), 1u);
    EXPECT_TRUE(AudioEngine::instance().liveIds().empty());  // the music too
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_EQ(runningClass(), "Level_Screen");
    EXPECT_EQ(routeCalls_["Level_Screen"], 1);
  }
}

TEST_F(ExitPopupTest, MoreAsksForMoreAppsAndLeavesEverythingPaused) {
  openOverAChoreScene();
  pressAt(kMore, 1.0);
  EXPECT_EQ(hostMethods(), std::vector<std::string>{"moreApps"});
  EXPECT_EQ(open_check, 1);
  EXPECT_TRUE(Director::instance().isPaused());
  EXPECT_EQ(AudioEngine::instance().state(soundbg), AudioState::kPaused);
  EXPECT_FALSE(sceneMoves());
}

TEST_F(ExitPopupTest, ItsButtonsTakeTouchesFirstAndTheBackdropKeepsTheRestFromTheScene) {
  panel_ = mount();
  // Scene pieces that would otherwise be on top of the panel: a button under Yes and a swallowing listener.
  int sceneButton = 0, sceneTouches = 0;
  eng::ui::Button* button = eng::ui::Button::create("Chore_Button.png");
  button->setPosition(kYes);
  button->addTouchEventListener([&sceneButton](eng::Ref*, eng::ui::TouchEventType) { ++sceneButton; });
  layer_->addChild(button, 5000);
  auto* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [&sceneTouches](eng::Touch*, eng::Event*) { return ++sceneTouches > 0; };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer_);

  panel_->CoinPopupOpen();
  backKeyAt(1.6);
  ASSERT_EQ(open_check, 1);
  releaseAt({570, 665}, 2.0);  // the coin pop-up's Close, under the backdrop
  pressAt({700, 900}, 2.2);    // nothing but the backdrop
  pressAt(kLevel, 2.4);        // the panel's location button
  EXPECT_EQ(panel_->Close_Button->tag(), coin_panal::kCloseArmed);
  EXPECT_EQ(panel_->Last_Tag, 0);
  EXPECT_EQ(panel_->Level_Button->numberOfRunningActions(), 0);
  EXPECT_EQ(sceneTouches, 0);

  pressAt(kYes, 2.6);
  EXPECT_EQ(sceneButton, 0);
  EXPECT_EQ(runningClass(), "Level_Screen");
}

}  // namespace

// A screen replaced while the exit pop-up is open, or in the frame it opens, takes the pop-up's pause with it: the
// next screen runs, no sound stays paused, open_check is 0 and the rectangle ad is gone. Every way a scene can be
// replaced in that frame is combined with both ways the pop-up opens, in either order within the frame: a touch
// released on a scene button (input, as the shop's Chores button), an action's last step (as the coin pop-up's
// close) or a timer (both run after the input, with the location button's press ending among the actions), and
// the pop-up's own Yes with a second pop-up opened in its frame.
class ExitPopupReplacedTest : public ExitPopupTest {
 protected:
  static constexpr Vec2 kSceneButton{600, 600};
  static constexpr double kOpens = 0.7;  // the location button pressed at 0.1 opens the pop-up here

  void replaceNow() { routes::replaceSceneWith(routes::openDecorationScreen, "decoration screen"); }
  // A scene listener that replaces the scene when a finger lifts on it.
  void sceneButtonReplaces() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](eng::Touch* t, eng::Event*) { return t->location().distance(kSceneButton) < 50; };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { replaceNow(); };
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer_);
  }
  void startReplacingAction(double after) {
    mover_->runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(after)),
                                            eng::CallFunc::create([this] { replaceNow(); })));
  }
  void startReplacingTimer(double after) {
    layer_->scheduleOnce([this](float) { replaceNow(); }, static_cast<float>(after), "replace");
  }

  // The property, checked once the frame that opened the pop-up and replaced the scene has switched.
  void expectTheNextScreenPlays(const char* nextClass) {
    ASSERT_EQ(runningClass(), nextClass);
    ExpectNoPopupsPauseLeft();
    EXPECT_EQ(hostCalls("showRectangleBanner"), hostCalls("rectangleBannerHide"));
    bool ticked = false;
    Director::instance().runningScene()->scheduleOnce([&ticked](float) { ticked = true; }, 0.1f, "probe");
    driver_.advance(10);
    EXPECT_TRUE(ticked);
  }

};

TEST_F(ExitPopupReplacedTest, AReplacementInTheFrameThePopupOpensTakesItsPauseAlong) {
  enum class Opener { BackKey, LocationButton };
  enum class Replacer { SceneButton, Action, Timer };
  struct Case {
    const char* name;
    Opener opener;
    Replacer replacer;
    bool replacerFirst;  // queued or started before the opener
  };
  // A back key pauses the frame's actions and timers before they run, so with it only input replaces, and only
  // input before it: the opening lets go of every finger the scene holds. Input comes before the actions, in which
  // the location button's press ends.
  const Case cases[] = {
      {"a scene button, then the back key", Opener::BackKey, Replacer::SceneButton, true},
      {"a scene button, then the location button", Opener::LocationButton, Replacer::SceneButton, true},
      {"the location button, then an action", Opener::LocationButton, Replacer::Action, false},
      {"an action, then the location button", Opener::LocationButton, Replacer::Action, true},
      {"the location button, then a timer", Opener::LocationButton, Replacer::Timer, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Director::instance().reset();
    AudioEngine::instance().reset();
    open_check = 0;
    mountAChoreScene();
    if (c.replacer == Replacer::SceneButton) sceneButtonReplaces();
    if (c.opener == Opener::BackKey) {
      advanceTo(2.0);  // the back key is armed from 1.5 s
      host_->clearCalls();
      driver_.touchBegan(1, kSceneButton);
      driver_.advance(1);
      driver_.touchEnded(1, kSceneButton);
      driver_.keyPressed(eng::KeyCode::Back);
      driver_.keyReleased(eng::KeyCode::Back);
      driver_.advance(1);
    } else {
      host_->clearCalls();
      // Started between frames, an action or timer counts from the frame before the press; started after it,
      // from the press's own frame: either way its end falls in the frame in which the press ends.
      advanceTo(0.1 - kFrame);
      if (c.replacer == Replacer::Action && c.replacerFirst) startReplacingAction(kOpens - 0.1 + kFrame);
      if (c.replacer == Replacer::SceneButton) driver_.touchBegan(1, kSceneButton);
      driver_.touchBegan(0, kLevel);
      driver_.advance(1);
      driver_.touchEnded(0, kLevel);
      if (c.replacer == Replacer::Action && !c.replacerFirst) startReplacingAction(kOpens - 0.1);
      if (c.replacer == Replacer::Timer) startReplacingTimer(kOpens - 0.1);
      advanceTo(kOpens - kFrame);
      ASSERT_EQ(runningClass(), "Chore_Scene");
      if (c.replacer == Replacer::SceneButton) driver_.touchEnded(1, kSceneButton);
      driver_.advance(1);
    }
    EXPECT_EQ(hostCalls("showRectangleBanner"), 1) << "the pop-up opened in the frame of the replacement";
    expectTheNextScreenPlays("Upgrade_Screen");
  }
}

// Yes replaces the scene, and a second pop-up opens in its frame: by the back key, or by the location button's
// press that the first pop-up's pause held one frame short of its end.
TEST_F(ExitPopupReplacedTest, ASecondPopupOpenedInTheFrameOfYesGoesWithTheScene) {
  for (bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "back key" : "location button");
    Director::instance().reset();
    AudioEngine::instance().reset();
    open_check = 0;
    host_->clearCalls();
    mountAChoreScene();
    if (byBackKey) {
      pressAt(kLevel, 1.6);  // after 1.5 s, when the back key is armed: the pause would hold its arming
      advanceTo(2.5 - kFrame);
      ASSERT_EQ(open_check, 1);
      driver_.touchBegan(0, kYes);
      driver_.keyPressed(eng::KeyCode::Back);
      driver_.keyReleased(eng::KeyCode::Back);
      driver_.advance(1);
      driver_.touchEnded(0, kYes);
    } else {
      pressAt(kLevel, 2.0);
      backKeyAt(2.6);  // in the frame the press would end: it stands still one frame short
      ASSERT_EQ(open_check, 1);
      pressAt(kYes, 3.0);
    }
    EXPECT_EQ(hostCalls("showRectangleBanner"), 2) << "a second pop-up opened";
    expectTheNextScreenPlays("Level_Screen");
  }
}
