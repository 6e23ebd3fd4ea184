// Chore 147: a spice shaker moved over a dish lays the spice on step by step (a rub that fades its target in),
// with powder falling under it while it is over the dish.
#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "chores/tuglet/tuglet_rub.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

// 255 steps from nothing to the whole layer; the bar then stands at 99.985.
constexpr Vec2 kPowder_T147{-79, -65};
constexpr Vec2 kPowderParked_T147{-200, 100};
// The probe is the box's mouth; the powder pours beside it while it is over the dish.
constexpr tuglet::Rub kShaker_T147{
    .row = {.tool = &chores_Tuglet::Tool_Use_T147, .probe = &chores_Tuglet::Tool_Probe, .probe_offset = {-139, -125},
            .targets = [](const chores_Tuglet& t) { return tuglet::Targets(&t.Spice_Layer_T147, 1); },
            .fade = {.delta = 1, .live = 254, .done = 255, .snap = false}, .share = 0.3921,
            .stepped =
                [](chores_Tuglet& t, int) {
                  t.Powder_Particle_T147->setPosition(t.Touch_Pos + kPowder_T147);
                  t.Powder_Particle_T147->setVisible(true);
                }},
    .sound = "SaltSound.mp3",
    .hold = 1.43f};

}  // namespace

void chores_Tuglet::Build_T147(int) {
  Spice_Layer_T147 = kit::sprite("Masala_Use_tg_147.png", {367, 542});
  Spice_Layer_T147->setOpacity(0);
  addChild(Spice_Layer_T147, 0);
  Tool_Thumb_T147 = Add_Sprite("Masala_Box_Use_tg_147.png", {670, 130});
  Powder_Particle_T147 = kit::particles("powder_particle_chores.plist", {494, 726});
  Powder_Particle_T147->setVisible(false);
  addChild(Powder_Particle_T147, 0);
  Tool_Use_T147 = Add_In_Hand("Masala_Box_Use_tg_147.png");
}

void chores_Tuglet::Hint_T147(int) {
  OneWayMove(Tool_Thumb_T147->position(), Spice_Layer_T147->position(), 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Pick_Up_147(int) {
  if (Take_Thumb(Tool_Thumb_T147, Tool_Use_T147)) Tool_Use_T147->setRotation(-130);
}

void chores_Tuglet::choresCall_147(int) {
  kit::Rub_Frame frame = tuglet::rubFrame(*this, kShaker_T147);
  frame.finished = [this](int) {
    Stage_T147 = tuglet::kDoneT147;
    AudioEngine::instance().stopAll();
    toolEndParticle(Spice_Layer_T147->position());
    Powder_Particle_T147->setVisible(false);
    Tool_Use_T147->setRotation(0);
    Thumb_Finish(Tool_Use_T147, Tool_Thumb_T147);
  };
  const kit::Rub_Result r = kit::rubMove(*this, kShaker_T147.row, frame, Done_Count);
  // Off the dish, or once it is complete, the powder is parked out of sight.
  if (!r.hit_any) Powder_Particle_T147->setPosition(kPowderParked_T147);
}

void chores_Tuglet::Release_147(int) {
  Powder_Particle_T147->setPosition(kPowderParked_T147);
  Send_Thumb_Home(Tool_Use_T147, Tool_Thumb_T147, true);
}
