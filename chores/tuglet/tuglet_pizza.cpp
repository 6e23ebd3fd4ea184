// Chore 184: a raw pizza dragged onto the dish in a burning oven, then held to bake it. While it is held a needle
// climbs the heat gauge 5 units a frame up to its stop; inside the good window the bar fills 1 a frame, past it
// the pizza shows burnt. Let go, the needle falls back at 75 units a second; a new press climbs from where it is.
// The gauge is driven per frame, not per second, as the scene's frame rate sets it.
#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/squash.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

struct Gauge {
  float start = 170;
  float step = 5;  // a frame
  float stop = 600;
  float window_from = 412, window_to = 493;  // the bar fills strictly inside
  float burnt_from = 498;                    // strictly above, up to the stop itself
  float fall_speed = 75;                     // units a second
  float y = 800;
};
constexpr Gauge kGauge_T184{};
constexpr Vec2 kPizzaHome_T184{549, 91};
constexpr Vec2 kOnDish_T184{362, 322};
constexpr Vec2 kHintTo_T184{456, 279};
constexpr Rect kDropSpot_T184{368, 341, 3, 3};
const char* const kTick_T184 = "ArrowTap";

}  // namespace

void chores_Tuglet::Build_T184(int) {
  Gauge_T184 = Add_Sprite("pizza_Progress.png", {384, 820});
  Gauge_Needle_T184 = Add_Sprite("Arrow_pizza.png", {kGauge_T184.start, kGauge_T184.y});
  Stove_Fire_T184 = Add_Particles("StoveParticle_tug.plist", {384, 0});
  Dish_Base_T184 = Add_Sprite("Dish_base_tg_184.png", {379, 315});
  Dish_Top_T184 = Add_Sprite("Dish_Top_tg_184.png", {379, 315});
  Oven_Fire_T184 = Add_Particles("StoveParticle_1_QJ.plist", {380, 238});
  Pizza_T184 = Add_Sprite("Pizza_tg_184.png", kPizzaHome_T184);
  // The fire burns until the departure stops every sound.
  Loops.start(Loop_Sound_Id, "gorvel_fire_burning.mp3");
}

void chores_Tuglet::Hint_T184(int) { OneWayMove(Pizza_T184->position(), kHintTo_T184, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_184(int) {
  Touch_On(Pizza_T184, tuglet::kHeld);
}

void chores_Tuglet::choresCall_184(int) {
  if (!kit::dragStep(*this, Pizza_T184, Touch_Pos, {}, kDropSpot_T184, kit::Hit_Area::Scene_Box)) return;
  Stage_T184 = tuglet::kPlacedT184;
  Pizza_T184->setPosition(kOnDish_T184);
  toolEndParticle(Pizza_T184->position());
  runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                               TapEffect(Pizza_T184->position(), 0, 1, tuglet::kForever, 0);
                               Stage_T184 = tuglet::kPressWaitingT184;
                             })));
}

void chores_Tuglet::Release_184(int) { Send_Home(Pizza_T184, kPizzaHome_T184, nullptr); }

void chores_Tuglet::Press_184(int) {
  if (!Touch_On(Pizza_T184, tuglet::kPressedT184)) return;
  Pizza_T184->runAction(kit::squash());
  // A fall back still under way stops where the needle is: the climb goes on from there.
  Gauge_Needle_T184->stopAllActions();
  schedule([this](float dt) { ArrowTap(dt); }, kTick_T184);
}

void chores_Tuglet::Let_Go_184(int) {
  Stage_T184 = tuglet::kPressWaitingT184;
  unschedule(kTick_T184);
  ArrowRunAction();
}

void chores_Tuglet::ArrowTap(float) {
  const Gauge& g = kGauge_T184;
  Sprite* needle = Gauge_Needle_T184;
  if (needle->position().x < g.stop) needle->setPositionX(needle->position().x + g.step);
  else unschedule(kTick_T184);
  const float x = needle->position().x;
  if (x > g.window_from && x < g.window_to) {
    kit::addProgress(Progress_Bar, Percent_Label, 1);
    if (Progress_Bar->percentage() >= 100) {
      unschedule(kTick_T184);
      // Started in the tick whose departure stops every sound: the trace shows it played, then stopped.
      AudioEngine::instance().play("oven_ok.mp3", false, 1.0f);
      Pizza_T184->setPicture("Bakes_tg_184.png");
      needle->setVisible(false);
      Gauge_T184->setVisible(false);
      Stage_T184 = tuglet::kReturning;
      toolGo(static_cast<float>(whichChores));
    }
  }
  // Read afresh: a needle back below the burnt zone shows the pizza baked again.
  const float now = needle->position().x;
  Pizza_T184->setPicture(now > g.burnt_from && now <= g.stop ? "Bakes_3_tg_184.png" : "Bakes_tg_184.png");
}

void chores_Tuglet::ArrowRunAction() {
  const float x = Gauge_Needle_T184->position().x;
  Gauge_Needle_T184->runAction(
      MoveTo::create((x - kGauge_T184.start) / kGauge_T184.fall_speed, {kGauge_T184.start, kGauge_T184.y}));
}

void chores_Tuglet::Depart_T184(int) { AudioEngine::instance().stopAll(); }
