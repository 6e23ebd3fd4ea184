/*
 * Runs the opening screen as a chain of timed steps. The title's animation ends by scheduling
 * progress_done, whose ticks move the bar and the label and whose last tick brings in the two
 * buttons. The percentage comes from the timer alone and measures no real work. The touch handler
 * tests where the buttons currently are, not how far the count has come. Play leaves by replacing
 * the scene, a key by ending the director.
 */
#include "app/loading_screen.h"

#include <cstdio>

#include "app/main_screen.h"
#include "game/screen.h"
#include "engine/audio/simple_audio.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "services/vantaro.h"

using namespace eng;

Scene* Loding_Screen_Brightloft::createScene() {
  return makeScreenScene<Loding_Screen_Brightloft>("Loding_Screen_Brightloft");
}

bool Loding_Screen_Brightloft::init() {
  if (!Layer::init()) return false;
  Win_Size = Director::instance().winSize();

  Background = Sprite::create("Loding_Screen_Portrait_Bg.png");
  Background->setPosition(384, 512);
  addChild(Background, 0);

  Title_Sprite = Sprite::create("Loding_Screen_Title.png");
  Title_Sprite->setPosition(381.070435f, 573.000366f);
  addChild(Title_Sprite, 0);
  // The title flips edge-on and back; the bar starts when it is done, 2.5 s in.
  Title_Sprite->runAction(Sequence::create(
      DelayTime::create(1.0f), ScaleTo::create(0.5f, 1.0f), ScaleTo::create(0.5f, 0.0f, 1.0f),
      ScaleTo::create(0.5f, 1.0f, 1.0f), CallFunc::create([this] {
        schedule([this](float dt) { progress_done(dt); }, "progress_done", 0.1f);
      })));

  Progress_Back = Sprite::create("Loding_Screen_Progress_2.png");
  // With a width of 768 this is x = -384, half a screen left of the edge, from where the bar's
  // backing slides to the centre.
  Progress_Back->setPosition(-Win_Size.width * 512 / 1024, 346);
  addChild(Progress_Back, 0);
  Progress_Back->runAction(EaseBackInOut::create(MoveTo::create(0.5f, Vec2(384, 346))));

  Progress_Bar = ProgressSprite::create(Sprite::create("Loding_Screen_Progress_1.png"));
  Progress_Bar->setType(ProgressType::Bar);
  Progress_Bar->setPosition(384, 346);
  // The left edge stays fixed and only the width changes, so the bar fills from left to right.
  Progress_Bar->setMidpoint({0, 0.5f});
  Progress_Bar->setBarChangeRate({1, 0});
  Progress_Bar->setPercentage(0);
  addChild(Progress_Bar, 0);

  Percent_Label = Label::create("0", "fonts/arial.ttf", 40);
  Percent_Label->setHorizontalAlignment(TextHAlignment::Center);
  Percent_Label->setVerticalAlignment(TextVAlignment::Top);
  Percent_Label->setPosition(397.394379f, 265);
  // Zero scale hides the label until the first tick of progress_done, which also replaces the "0",
  // so that text is not seen.
  Percent_Label->setScale(0);
  Percent_Label->setColor(Color3B::white());
  addChild(Percent_Label, 0);

  Play_Button = Sprite::create("play.png");
  Play_Button->setPosition(367, -200);
  addChild(Play_Button, 0);

  More_Games_Button = Sprite::create("more-games.png");
  More_Games_Button->setPosition(1000, 118);
  More_Games_Button->setScale(1.2f);
  addChild(More_Games_Button, 0);

  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

  auto* touches = EventListenerTouchOneByOne::create();
  // onTouchBegan answers true for every touch, so swallowing would keep them all from the
  // listeners after this one.
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchesMoved(t, e); };
  touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchesEnded(t, e); };
  touches->onTouchCancelled = touches->onTouchEnded;
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
  return true;
}

// Each tick adds 2 to the bar and to the count, and the end test comes before the count's step.
// Tick 50 brings both to 100; tick 51 finds the count above 99 and finishes. The label therefore
// shows 100 for one interval before it disappears.
void Loding_Screen_Brightloft::progress_done(float) {
  if (Progress_Bar->percentage() < 100) Progress_Bar->setPercentage(Progress_Bar->percentage() + 2);
  if (Percent_Count > 99) {
    // Without this, each further tick would start the buttons' slide again.
    unschedule("progress_done");
    Percent_Label->setVisible(false);
    Play_Button->runAction(EaseBackOut::create(MoveTo::create(1.0f, Vec2(367, 118.200226f))));
    More_Games_Button->runAction(EaseBackOut::create(MoveTo::create(1.0f, Vec2(641.619812f, 118.600197f))));
    return;
  }
  Percent_Label->setScale(1);
  Percent_Count += 2;
  char text[16];
  std::snprintf(text, sizeof text, "%d", Percent_Count);
  Percent_Label->setString(text);
}

bool Loding_Screen_Brightloft::onTouchBegan(Touch* touch, Event*) {
  Vec2 p = convertToNodeSpace(touch->location());
  if (!Play_Taken && Play_Button->boundingBox().containsPoint(p)) {
    // Set before the scene change is requested, since this layer can still receive touches until
    // the change happens.
    Play_Taken = true;
    Vantaro::ShowOverlayAD();
    SimpleAudio::playEffect("button_sound.mp3", 1, 0, 1);
    Director::instance().replaceScene(MainScreen::createScene());
  }
  // No flag guards this button, so each tap on it asks for the page again.
  if (More_Games_Button->boundingBox().containsPoint(p)) {
    SimpleAudio::playEffect("button_sound.mp3", 1, 0, 1);
    Vantaro::showMoreApps();
  }
  return true;
}

// The converted position is thrown away: on this screen a touch acts only when it begins.
void Loding_Screen_Brightloft::onTouchesMoved(Touch* touch, Event*) { (void)convertToNodeSpace(touch->location()); }

void Loding_Screen_Brightloft::onTouchesEnded(Touch* touch, Event*) { (void)convertToNodeSpace(touch->location()); }

// Does not look at which key was released, and ends the game without asking first.
void Loding_Screen_Brightloft::onKeyReleased(KeyCode, Event*) { Director::instance().end(); }
