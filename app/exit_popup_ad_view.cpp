/*
 * Shows an exit dialog over a running scene and undoes its side effects when it goes. The set-up
 * swaps the icon ad and banner for a rectangle ad, pauses music that is still playing and builds
 * the controls. Yes and No each mark the pop-up closed and do their own clean-up; onExit cleans up
 * only when neither has run. The ads, the sounds, the director's pause and open_check are shared
 * with the rest of the game, so whichever way out is taken has to release them.
 */
#include "app/exit_popup_ad_view.h"

#include <initializer_list>

#include "game/globals.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "services/scene_routes.h"
#include "services/vantaro.h"

using namespace eng;

namespace {

constexpr Vec2 kParked{10000, 10000};

}  // namespace

bool Exit_PopUp_Ad_View::init() {
  if (!Layer::init()) return false;
  // Taken before the hide calls: afterwards the scene's own requests could no longer be told from
  // the hiding done here.
  Ads_Before = Vantaro::adsAsked();
  Vantaro::hideIconAd();
  Vantaro::hideBannerAds();
  Ads_Hidden = Vantaro::adsAsked();
  Vantaro::showRectangleBanner(Vantaro::Rectangle_Banner_Position_1);

  // The panel that opens the pop-up has paused every sound already. Pausing the music again by name would keep it
  // out of No's resume-all, so only music still playing is paused here (and woken by No).
  AudioEngine& audio = AudioEngine::instance();
  if (audio.state(soundbg) == AudioState::kPlaying) {
    audio.pause(soundbg);
    Paused_Music = true;
  }

  Win_Size = Director::instance().winSize();
  // open_check is shared with other code, while Is_Open is this instance's own record, which
  // onExit tests to learn whether Yes or No has already cleaned up.
  open_check = 1;
  Is_Open = true;

  auto place = [this](Node* node, Vec2 at) {
    node->setPosition(at);
    addChild(node, 100);
    node->setGlobalZOrder(kGlobalZ);
  };
  auto button = [](const char* picture) { return ui::Button::create(picture, picture); };

  Exit_Dim_Button = button("Black_Tras_Bg_Common_Coin.png");
  place(Exit_Dim_Button, {Win_Size.width / 2, Win_Size.height / 2});
  Exit_Panel = Sprite::create("Exit_panelzesnnn.png");
  Exit_Panel->setScale(1);
  place(Exit_Panel, {382.999146f, 105.000183f});
  Exit_Yes_Button = button("Yes_Exitzesnnn.png");
  place(Exit_Yes_Button, {131.999313f, 250.000183f});
  Exit_No_Button = button("No_Exitzesnnn.png");
  place(Exit_No_Button, {386.999176f, 250.000183f});
  Exit_More_Button = button("More_Exitzesnnn.png");
  place(Exit_More_Button, {635.999023f, 250.000183f});

  auto* touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  // Has to follow the onTouchEnded assignment, whose handler it takes over; a cancelled touch then
  // updates Touch_Pos like a lifted one.
  touches->onTouchCancelled = touches->onTouchEnded;
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

  Exit_Dim_Button->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { touchEvent(s, t); });
  Exit_Yes_Button->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { Yes_touchEvent(s, t); });
  Exit_No_Button->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { No_touchEvent(s, t); });
  Exit_More_Button->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { More_touchEvent(s, t); });
  return true;
}

// Answers true wherever the touch lands; nothing is decided here, as the buttons carry their own
// listeners.
bool Exit_PopUp_Ad_View::onTouchBegan(Touch* touch, Event*) {
  Touch_Pos = convertToNodeSpace(touch->location());
  return true;
}

void Exit_PopUp_Ad_View::onTouchMoved(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }

void Exit_PopUp_Ad_View::onTouchEnded(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }

void Exit_PopUp_Ad_View::Yes_touchEvent(Ref*, ui::TouchEventType type) {
  if (type != ui::TouchEventType::Began) return;
  open_check = 0;
  // Cleared before the scene change is requested, so the onExit that comes with it does not put
  // the old scene's ads back.
  Is_Open = false;
  Vantaro::hideRectangleBanner();
  Vantaro::removeVantaroRewardListener();
  Vantaro::showInterstitialAds();
  // A scene that never named its exit leaves no nameless event behind.
  if (ExitName.empty()) {
    logf("exit", "no exit event name set: none logged");
  } else {
    Analytics::instance().logEvent(ExitName);
  }
  // Stopping comes before resuming, so that paused sounds are not heard again on the way out. The
  // music loop goes too; GetBannerHeight starts a new one when soundbg no longer loops, on any
  // screen that runs viewScale.
  AudioEngine::instance().stopAll();
  Director::instance().resume();
  AudioEngine::instance().resumeAll();
  routes::replaceSceneWith(routes::openLocationChooser, "location chooser");
}

void Exit_PopUp_Ad_View::No_touchEvent(Ref*, ui::TouchEventType type) {
  if (type != ui::TouchEventType::Began) return;
  open_check = 0;
  Is_Open = false;
  Vantaro::hideRectangleBanner();
  // BannerCheck selects one kind of ad to bring back: when true the icon ad, or a hide request if
  // none is loaded, and when false the top banner. The snapshots from the set-up play no part
  // here.
  if (BannerCheck) {
    if (Vantaro::isIconADLoaded()) {
      Vantaro::showIconAd(StoreiconadX, StoreiconadY, 100, 100);
    } else {
      Vantaro::hideIconAd();
    }
  } else {
    Vantaro::showBannerAdsTop();
  }
  resumeWhatItPaused();
  // The pop-up stays attached to its scene. Moving the pieces to (10000, 10000), far outside the
  // 768 x 1024 design space, is what takes them out of sight and reach.
  for (Node* node : std::initializer_list<Node*>{Exit_Dim_Button, Exit_Yes_Button, Exit_No_Button,
                                                 Exit_More_Button, Exit_Panel})
    node->setPosition(kParked);
}

void Exit_PopUp_Ad_View::onExit() {
  Layer::onExit();
  // Without this test a pop-up closed earlier by No would put back old ads and resume sounds when
  // its scene finally ends.
  if (!Is_Open) return;
  Is_Open = false;
  open_check = 0;
  Vantaro::hideRectangleBanner();
  // Opened in the frame the next screen set up its own, it hid what that screen asked for.
  Vantaro::putBack(Ads_Before, Ads_Hidden);
  resumeWhatItPaused();
}

// Clearing Paused_Music makes a repeated call leave soundbg alone, while the director is resumed
// whether or not music was paused.
void Exit_PopUp_Ad_View::resumeWhatItPaused() {
  AudioEngine::instance().resumeAll();
  if (Paused_Music) {
    AudioEngine::instance().resume(soundbg);
    Paused_Music = false;
  }
  Director::instance().resume();
}

// Leaves the pop-up open: its flags, the pause and the ads stay as they are until Yes, No or the
// end of the scene.
void Exit_PopUp_Ad_View::More_touchEvent(Ref*, ui::TouchEventType type) {
  if (type != ui::TouchEventType::Began) return;
  Vantaro::showMoreApps();
}
