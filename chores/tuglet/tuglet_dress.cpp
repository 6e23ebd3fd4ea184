// Chore 25: a perfume bottle sprayed over a dress; every move over it shrinks the smell's particles by one size
// unit, and the chore ends when they have shrunk to nothing.
#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/tool_travel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

constexpr Vec2 kDress_T25{385, 502};
constexpr Vec2 kBottleHome_T25{667, 141};
constexpr Vec2 kSprayAbove_T25{0, 71};
constexpr Vec2 kSprayParked_T25{-200, 100};
constexpr float kShrink_T25 = 1.0f;

}  // namespace

void chores_Tuglet::Build_T25(int) {
  Dress_T25 = Add_Sprite("dress_tg.png", kDress_T25);
  Smell_Particle_T25 = Add_Particles("dress_smell_particle1.plist", {372, 394});
  Perfume_T25 = Add_Sprite("parfum_spray_tg.png", {660, 144});
  Spray_Particle_T25 = Add_Particles("TV_Spray.plist", kSprayParked_T25);
}

void chores_Tuglet::Hint_T25(int) { OneWayMove(Perfume_T25->position(), kDress_T25, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_25(int) {
  if (!Touch_On(Perfume_T25, tuglet::kHeld)) return;
  Tool_Probe->setPosition(Touch_Pos + kSprayAbove_T25);
  Spray_Particle_T25->setPosition(Touch_Pos + kSprayAbove_T25);
  Loops.start(Spray_Sound_Id, "cleaningSpray.mp3");
}

void chores_Tuglet::choresCall_25(int) {
  Perfume_T25->setPosition(Touch_Pos);
  Tool_Probe->setPosition(Touch_Pos + kSprayAbove_T25);
  Spray_Particle_T25->setPosition(Touch_Pos + kSprayAbove_T25);
  if (!Perfume_T25->boundingBox().intersectsRect(Dress_T25->boundingBox())) return;
  // A smell that starts at 1 or less (a description's small end size) is gone at the first spray, not never.
  if (Smell_Particle_T25->endSize() > 1) Smell_Particle_T25->setEndSize(Smell_Particle_T25->endSize() - kShrink_T25);
  if (Smell_Particle_T25->endSize() > 1) return;
  Stage_T25 = tuglet::kDoneT25;
  Smell_Particle_T25->setVisible(false);
  Spray_Particle_T25->setPosition(kSprayParked_T25);
  kit::Loop_Sounds::stop(Spray_Sound_Id);
  AudioEngine::instance().stopAll();
  toolEndParticle(kDress_T25);
  Fly_Home_Then_Go(Perfume_T25, kBottleHome_T25);
}

void chores_Tuglet::Release_25(int) {
  Spray_Particle_T25->setPosition(kSprayParked_T25);
  kit::Loop_Sounds::stop(Spray_Sound_Id);
  AudioEngine::instance().stopAll();
  Send_Home(Perfume_T25, kBottleHome_T25, nullptr);
}
