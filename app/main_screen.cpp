/*
 * Plays the title screen's intro and handles its buttons. buildIntro gives the animated pictures a
 * start state and a sequence each; the sequences run side by side and are matched only through
 * their delays, so changing one duration means checking the delays that follow it. The sequence on
 * More_Button ends by setting Ready_Flag to 1, which opens Play and More to taps. Taking Play sets
 * the flag to 100, closing both while the scene change is pending.
 */
#include "app/main_screen.h"

#include "game/globals.h"
#include "app/level_screen.h"
#include "game/screen.h"
#include "services/ad_buttons.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "services/ad_sponsor.h"
#include "services/vantaro.h"

using namespace eng;

namespace {

void playOnce(const char* file) { AudioEngine::instance().play(file, false, 1.0f); }

// The sound plays when the sequence reaches this step, not when it is built. The lambda keeps the
// pointer and not the text, so the name must outlive the action; the string literals passed here
// do.
Action* soundStep(const char* file) {
  return CallFunc::create([file] { playOnce(file); });
}

// The format must take exactly one int: "sofa_05mainzes_%d.png" with 3 gives
// "sofa_05mainzes_3.png". A result longer than 95 characters is cut short.
std::string numbered(const char* format, int n) {
  char name[96];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

}  // namespace

Scene* MainScreen::createScene() { return makeScreenScene<MainScreen>("MainScreen"); }

bool MainScreen::init() {
  if (!Layer::init()) return false;
  Vantaro::removeVantaroRewardListener();
  Vantaro::hideIconAd();
  Vantaro::hideBannerAds();
  Analytics::instance().setCurrentScreen("MainScreen", "MainScreen");
  Analytics::instance().logEvent("MainScreenStart");

  buildIntro();

  Icon_Ad_Frame = AddIconAdFrame(this, Vec2(81, 90), Vec2(81, 100));
  Video_Button = AddVideoButton(this, Vec2(650, 90));
  // Bound last, because onTouchBegan uses Play_Button, More_Button and Video_Button without a null
  // check.
  BindScreenInput(this, true);
  return true;
}

// The intro: each piece's start state and its timed entrance; times are seconds after the scene starts.
void MainScreen::buildIntro() {
  // Pieces with the same z are drawn in the order they were added, so the order of the calls is
  // also the layering: the background comes first.
  auto add = [this](const std::string& file, Vec2 at, int z = 0) {
    Sprite* s = Sprite::create(file);
    s->setPosition(at);
    addChild(s, z);
    return s;
  };
  // Overshoots full size a little before settling. The target is 1 on both axes, so it serves
  // pieces that start flat in x, flat in y or at zero.
  auto backOutScale = [](float t) { return EaseBackOut::create(ScaleTo::create(t, 1.0f)); };

  add("living_room_bgmainzes.png", {384, 512});

  Sprite* curtain = add(numbered("curtain_use__5_0%dmainzes.png", 1), {-15, 863});
  // The anchor is the point that stays put while the scale changes: fixed at its left edge, this
  // piece unrolls to the right.
  curtain->setAnchorPoint({0, 0.5f});
  curtain->setScale(0, 1);
  curtain->runAction(Sequence::create(DelayTime::create(0.01f), soundStep("Cloth_Fold.mp3"), backOutScale(1)));
  const Vec2 drops[] = {{73, 885}, {255, 860}, {169, 909}, {33, 911}, {308, 848}};
  for (int n = 2; n <= 6; ++n) {
    // Pieces 2 to 6 take drops[0] to drops[4]; anchored at the top, they unfold downwards.
    Sprite* s = add(numbered("curtain_use__5_0%dmainzes.png", n), drops[n - 2]);
    s->setAnchorPoint({0.5f, 1});
    s->setScale(1, 0);
    s->runAction(Sequence::create(DelayTime::create(1.0f), backOutScale(1)));
  }

  Sprite* sofa = add(numbered("sofa_05mainzes_%d.png", 1), {220, 235});
  sofa->setAnchorPoint({0.5f, 0});
  sofa->setScale(1, 0);
  sofa->runAction(Sequence::create(DelayTime::create(0.01f), backOutScale(1)));
  // These are starting points, not resting places: the jump moves piece 2 from {364, 538} to {314,
  // 438}.
  const std::pair<int, Vec2> cushions[] = {{2, {364, 538}}, {4, {162, 502}}};
  for (auto [n, at] : cushions) {
    Sprite* s = add(numbered("sofa_05mainzes_%d.png", n), at);
    s->setVisible(false);
    s->runAction(Sequence::create(DelayTime::create(1.0f), Show::create(),
                                  JumpBy::create(1.0f, Vec2(-50, -100), 100, 1)));
  }
  const std::pair<int, Vec2> pillows[] = {{3, {316, 525}}, {5, {216, 486}}};
  for (auto [n, at] : pillows) {
    Sprite* s = add(numbered("sofa_05mainzes_%d.png", n), at);
    s->setVisible(false);
    // The jump starts at 1.2 s and lands at 2.2 s; the piece then goes wide, tall and back to
    // normal, and rests at 3.7 s.
    s->runAction(Sequence::create(DelayTime::create(1.2f), Show::create(), soundStep("open_the_popup.mp3"),
                                  JumpBy::create(1.0f, Vec2(-50, -100), 100, 1), ScaleTo::create(0.5f, 1.1f, 0.9f),
                                  ScaleTo::create(0.5f, 0.9f, 1.1f), ScaleTo::create(0.5f, 1.0f)));
  }
  Sprite* sofaBack = add(numbered("sofa_05mainzes_%d.png", 6), {94, 335});
  sofaBack->setVisible(false);
  // The sofa starts to grow at 0.01 s and takes one second, so this part appears just as it
  // reaches full size.
  sofaBack->runAction(Sequence::create(DelayTime::create(1.01f), Show::create()));

  // Four swings to the left, each a move together with a turn, with a pause between.
  Sprite* frame = add("photo_frame_05mainzes.png", {838, 754});
  frame->setRotation(25);
  // The turn is absolute but the move is relative: the angle goes 25, -25, 15, -20, 0, while x
  // drops by 50 each time, from 838 to 638.
  auto swing = [](float degrees) {
    return Spawn::create(MoveBy::create(0.5f, Vec2(-50, 0)), RotateTo::create(0.5f, degrees));
  };
  frame->runAction(Sequence::create(DelayTime::create(0.01f), swing(-25), DelayTime::create(0.5f), swing(15),
                                    DelayTime::create(0.5f), swing(-20), DelayTime::create(0.5f), swing(0)));

  Sprite* fireplace = add(numbered("fireplace_05mainzes_%d.png", 1), {640, 250});
  fireplace->setAnchorPoint({0.5f, 0});
  fireplace->setScale(1, 0);
  fireplace->runAction(Sequence::create(DelayTime::create(0.01f), backOutScale(1)));
  // Both start below the screen and rise by 1000, so piece 2 goes from y = -516 to 484. The sound
  // follows the move and marks the arrival.
  const std::tuple<int, Vec2, float> fireParts[] = {{2, {625, -516}, 1.0f}, {3, {687, -511}, 1.25f}};
  for (auto [n, at, delay] : fireParts) {
    Sprite* s = add(numbered("fireplace_05mainzes_%d.png", n), at);
    s->runAction(Sequence::create(DelayTime::create(delay), EaseBackOut::create(MoveBy::create(1.0f, Vec2(0, 1000))),
                                  soundStep("button_touch_Wood.mp3")));
  }

  Sprite* table = add(numbered("table_05mainzes_%d.png", 1), {1416, 173});
  table->runAction(Sequence::create(DelayTime::create(2.0f), soundStep("MacroTool_Come.mp3"),
                                    EaseBackInOut::create(MoveBy::create(1.0f, Vec2(-1000, 0)))));
  // Part 2 starts at 3.0 s, when the table has just finished its slide from x = 1416 to 416; the
  // parts are already placed over that final position.
  const std::tuple<int, Vec2, float> tableParts[] = {{2, {397, 256}, 3.0f}, {3, {452, 281}, 3.2f}};
  for (auto [n, at, delay] : tableParts) {
    Sprite* s = add(numbered("table_05mainzes_%d.png", n), at);
    s->setScale(0);
    s->runAction(Sequence::create(DelayTime::create(delay), soundStep("boxslipstart.mp3"), backOutScale(1)));
  }

  // Each entry leans by -20 degrees around its anchor, slides in for 1 s and is turned upright in
  // 0.2 s. The first therefore ends at 4.2 + 1.0 + 0.2 = 5.4 s, which is the second one's delay.
  const std::tuple<int, Vec2, Vec2, float> flowerTables[] = {{1, {1629, 188}, {0, 0.15f}, 4.2f},
                                                             {2, {1686, 295}, {0.4f, 0.1f}, 5.4f}};
  for (auto [n, at, anchor, delay] : flowerTables) {
    Sprite* s = add(numbered("flower_table_05mainzes_%d.png", n), at);
    s->setAnchorPoint(anchor);
    s->setRotation(-20);
    s->runAction(Sequence::create(DelayTime::create(delay), soundStep("Slip.mp3"),
                                  EaseBackOut::create(MoveBy::create(1.0f, Vec2(-1000, 0))),
                                  RotateBy::create(0.2f, 20), soundStep("button_touch_Wood.mp3")));
  }

  Sprite* chandelier = add("chandelier_05mainzes.png", {359, 1033});
  // Anchored at its top, just above the 1024 edge, so it grows downwards from where it hangs.
  chandelier->setAnchorPoint({0.5f, 1});
  chandelier->setScale(0);
  chandelier->runAction(Sequence::create(DelayTime::create(6.4f), soundStep("close_popup.mp3"), backOutScale(1)));

  Sprite* title = add("Titlemainzes.png", {405, 690});
  title->setScale(0);
  title->runAction(Sequence::create(DelayTime::create(7.4f), backOutScale(1)));

  Play_Button = add("Playmainzes.png", {407, 188});
  Play_Button->setScale(0);
  Play_Button->runAction(Sequence::create(DelayTime::create(7.4f), backOutScale(1)));

  More_Button = add("More_Button_UI.png", {407, 68}, 10);
  More_Button->setScale(0);
  // Play has the same delay and duration, so it too is at full size when the flag opens both
  // buttons, 8.4 s in.
  More_Button->runAction(Sequence::create(DelayTime::create(7.4f), backOutScale(1),
                                          CallFunc::create([this] { Ready_Flag = 1; })));
}

bool MainScreen::onTouchBegan(Touch* touch, Event*) {
  Touch_Pos = convertToNodeSpace(touch->location());
  if (Play_Button->boundingBox().containsPoint(Touch_Pos) && Ready_Flag == 1) {
    // Any value other than 1 would do. It keeps a second tap during the 0.6 s wait from queuing
    // another scene change.
    Ready_Flag = 100;
    playOnce("button_touch.mp3");
    Play_Button->runAction(JellyPress());
    // The wait lets the press animation be seen before the scene goes.
    runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([] {
                                 Director::instance().replaceScene(Level_Screen::createScene());
                               })));
  }
  // Play's branch has already changed the flag, so a touch inside both boxes counts as Play alone.
  // More leaves the flag at 1 and can be tapped again.
  if (More_Button->boundingBox().containsPoint(Touch_Pos) && Ready_Flag == 1) {
    playOnce("touch_.mp3");
    More_Button->runAction(JellyPress());
    Vantaro::showMoreApps();
  }
  // Not tied to Ready_Flag, so it answers during the intro and during the wait after Play as well.
  if (Video_Button->boundingBox().containsPoint(Touch_Pos)) {
    playOnce("bubble pop.mp3");
    Analytics::instance().logEvent("MainScreenYoutubeClick");
    AdSponsor::showVideoSponsorAds();
  }
  return true;
}

// Only the record of the finger moves on; the buttons are decided when the touch begins.
void MainScreen::onTouchMoved(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }

void MainScreen::onTouchEnded(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }
