// Chore 40: a vacuum cleaner steered by the kit's joystick inside a fixed box of the floor; every piece of dust
// it touches jumps into it and shrinks away (opacity 254), and the fifteenth ends the chore at once, even with
// the knob still held. The progress panel never shows.
// Relies on the kit's joystick and loop sounds, and the frame's pick-up, release and completion steps.
#include <iterator>
#include <type_traits>

#include "chores/kit/carry.h"
#include "chores/kit/joystick.h"
#include "chores/kit/layout.h"
#include "chores/kit/opacity_states.h"
#include "chores/ombrix/chores_ombrix.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace ombrix_stage;

namespace {

constexpr Vec2 kStickCentre{100, 100};
constexpr Vec2 kDust[] = {{264, 480}, {660, 561}, {547, 227}, {324, 599}, {302, 260}, {525, 466}, {424, 343}, {106, 585},
                          {407, 484}, {695, 274}, {129, 401}, {687, 392}, {544, 645}, {67, 243},  {66, 496}};
static_assert(std::size(kDust) + 1 == std::extent_v<decltype(Chores_ombrix::Dust_P40)>);
constexpr int kDustTotal = static_cast<int>(std::size(kDust));
constexpr int kStickHint = 5;
constexpr int kVacuumOut = 5;

// The floor the vacuum drives on, both bounds excluded.
constexpr float kLeft = 80, kRight = 690, kBottom = 260, kTop = 595;

}  // namespace

void Chores_ombrix::Vacuum_Build(int) {
  Joystick_Base_P40 = kit::sprite("Button_1_p40.png", kStickCentre);
  addChild(Joystick_Base_P40);
  Joystick_Knob_P40 = kit::sprite("Button_2_p40.png", kStickCentre);
  addChild(Joystick_Knob_P40);
  for (std::size_t k = 0; k < std::size(kDust); ++k) {
    Dust_P40[k + 1] = kit::sprite(kit::numbered("dust_%d_p40.png", static_cast<int>(k) + 1), kDust[k]);
    addChild(Dust_P40[k + 1]);
  }
  Vacuum_P40 = kit::sprite("Vaccume_p40.png", {591, 307});
  addChild(Vacuum_P40);
  OneWayHand(kStickHint);
}

void Chores_ombrix::Vacuum_Pick_Up(int) {
  if (!Pick_Up(Joystick_Knob_P40, /*panel=*/false)) return;
  Loops.start(Rub_Sound_Id, "SC_Vaccume.mp3");
}

void Chores_ombrix::Vacuum_Move(int) {
  if (Stage == kHeld) chores_process_40_move();
}

void Chores_ombrix::chores_process_40_move() {
  const kit::Joystick stick{.base = Joystick_Base_P40, .knob = Joystick_Knob_P40, .centre = kStickCentre};
  kit::steer(stick, Touch_Pos, Knob_Offset_P40, [this](Vec2 travel) {
    const Vec2 at = Vacuum_P40->position();
    if (at.x > kLeft && at.x < kRight && at.y > kBottom && at.y < kTop) {
      Vacuum_P40->setPosition(at + travel);
    } else if (at.y <= kBottom) {
      // Pushed back on one axis instead of a drive.
      Vacuum_P40->setPosition(at.x, 265);
    } else if (at.x <= kLeft) {
      Vacuum_P40->setPosition(85, at.y);
    } else if (at.x >= kRight) {
      Vacuum_P40->setPosition(685, at.y);
    } else {
      Vacuum_P40->setPosition(at.x, 590);
    }
    kit::takeEvery(*this, Vacuum_P40->boundingBox(), kit::oneBased(Dust_P40), {.area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Taken},
                   [this](int k) {
      ++Dust_Count_P40;
      Dust_P40[k]->runAction(
          Spawn::create(JumpTo::create(0.5f, Vacuum_P40->position(), 25, 1), ScaleTo::create(0.5f, 0)));
      if (Dust_Count_P40 != kDustTotal) return;
      // One past the total, so the count never reads the total again.
      Dust_Count_P40 = kDustTotal + 1;
      Stage = kDone;
      Chore_Complete = true;
      Joystick_Knob_P40->setPosition(Tool_Home_Pos);
      kit::Loop_Sounds::stop(Rub_Sound_Id);
      Finish_After(0.1f, kVacuumOut, /*panel=*/true);
    });
  });
}

void Chores_ombrix::Vacuum_Release(int) {
  if (Stage != kHeld || Busy_Flag != 1) return;
  kit::Loop_Sounds::stop(Rub_Sound_Id);
  // The knob glides home alone: the vacuum stays where it stopped and no hint follows.
  Send_Home(Joystick_Knob_P40, /*hint=*/0);
}
