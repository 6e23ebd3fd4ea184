// Chores 11 and 12: a mop rubbed over dirty water until it has faded (with the progress panel), and a plate dragged
// under a tap that is tapped on, left to wash, and tapped off.
#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "chores/tuglet/tuglet_rub.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

using T = chores_Tuglet;

// 254 rubs from 255 down to 1; the bar then stands at 99.59. The probe is the mop's working end.
constexpr tuglet::Rub kMop_T11{
    .row = {.tool = &T::Mop_T11, .probe = &T::Tool_Probe, .probe_offset = {-10, -143},
            .targets = [](const T& t) { return tuglet::Targets(&t.Dust_T11, 1); },
            .fade = {.delta = -1, .live = 2, .done = 1, .snap = false}, .share = 0.3921},
    .sound = "mop.mp3",
    .hold = 0.79f};
constexpr Vec2 kMopHome_T11{591, 217};
constexpr Vec2 kWater_T11{388, 510};
// The hint hand slides from the first point to the second, then starts over.
constexpr Vec2 kMopHint_T11[2] = {{684, 198}, {376, 545}};

constexpr Vec2 kPlateHome_T12{181, 289};
constexpr Vec2 kTap_T12{394, 631};
constexpr Vec2 kUnderTap_T12{397, 516};
// Equals the full length of shake, 3 x (0.6 + 0.6) s, so the fade, the shaking and the prompt for
// the second tap end together. Change one and the others must follow.
constexpr float kWash_T12 = 3.6f;

// The node shaken sideways around where it stands, 3 times 0.6 s each way.
Action* shake(Node* node) {
  // The position is read once, when the action is built, so all three rounds use the same two end
  // points and do not drift. A node at x 397 swings between 377 and 417 and comes to rest at 417,
  // not back at 397.
  const Vec2 at = node->position();
  return Repeat::create(Sequence::create(MoveTo::create(0.6f, {at.x - 20, at.y}), MoveTo::create(0.6f, {at.x + 20, at.y})),
                        3);
}

}  // namespace

void chores_Tuglet::Build_T11(int) {
  Dust_T11 = Add_Sprite("water_dust_tg.png", kWater_T11);
  // Built 1000 to the right of its home, at x 1591, so that the arrival slide of -1000 in toolCome
  // ends exactly at 591.
  Mop_T11 = Add_Sprite("Mop_Handle_1_tg.png", kMopHome_T11 + Vec2{1000, 0});
}

void chores_Tuglet::Hint_T11(int) { OneWayMove(kMopHint_T11[0], kMopHint_T11[1], 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_11(int) {
  if (!Touch_On(Mop_T11, tuglet::kHeld)) return;
  // The two pictures alternate until stopped. Both ways home, after the last rub and after a
  // release, stop them on landing, so a new pick-up does not stack a second animation.
  Mop_T11->runAction(
      RepeatForever::create(Animate::create({"Mop_Handle_1_tg.png", "Mop_Handle_2_tg.png"}, 0.5f)));
}

void chores_Tuglet::choresCall_11(int) {
  kit::Rub_Frame frame = tuglet::rubFrame(*this, kMop_T11);
  frame.finished = [this](int) {
    Stage_T11 = tuglet::kDoneT11;
    toolEndParticle(Dust_T11->position());
    kit::flyHome(Mop_T11, {.home = kMopHome_T11, .ease = kit::Ease::None, .sound = nullptr}, [this] {
      // Stopped before toolGo, because a departure slide may start on this same mop and must not
      // be cancelled along with the animation.
      Mop_T11->stopAllActions();
      toolGo(static_cast<float>(whichChores));
    });
  };
  kit::rubMove(*this, kMop_T11.row, frame, Done_Count);
}

void chores_Tuglet::Release_11(int) {
  Send_Home(Mop_T11, kMopHome_T11, [this] { Mop_T11->stopAllActions(); });
}

void chores_Tuglet::Build_T12(int) {
  Tap_Water_Particle = kit::particles("waternul_particle.plist", {393, 582});
  Tap_Water_Particle->setVisible(false);
  addChild(Tap_Water_Particle, 0);
  Tap_T12 = Add_Sprite("water_nal_tg.png", kTap_T12);
  Plate_T12 = Add_Sprite("plate_tg.png", kPlateHome_T12);
  // The dust is a sprite of its own on the same spot as the plate, so it can fade alone. It is no
  // child of the plate, so each move of the plate has to be repeated for it.
  Plate_Dust_T12 = Add_Sprite("plate_dust_tg.png", kPlateHome_T12);
}

void chores_Tuglet::Hint_T12(int) { OneWayMove(kPlateHome_T12, kTap_T12, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_12(int) {
  Touch_On(Plate_T12, tuglet::kHeld);
}

void chores_Tuglet::choresCall_12(int) {
  // Done before the early return below, so the dust keeps up with the finger on every move, not
  // just on the one that reaches the tap.
  Plate_Dust_T12->setPosition(Touch_Pos);
  if (!kit::dragStep(*this, Plate_T12, Touch_Pos, {}, Tap_T12->boundingBox(), kit::Hit_Area::Scene_Box)) return;
  Stage_T12 = tuglet::kPlacedT12;
  Plate_T12->setPosition(kUnderTap_T12);
  Plate_Dust_T12->setPosition(kUnderTap_T12);
  Tap_T12->setGlobalZOrder(2);
  // The hint on the tap and the stage that waits for it come together, half a second after the
  // plate has snapped into place.
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                               TapEffect(Tap_T12->position(), 0, 1, tuglet::kForever, 0);
                               Stage_T12 = tuglet::kFirstTapWaitingT12;
                             })));
}

void chores_Tuglet::First_Tap_12(int) {
  if (!Touch_On(Tap_T12, tuglet::kWashingT12)) return;
  // Global order during the wash: tap 2, water 1, plate and dust 0. The water thus falls in front
  // of the plate and comes out from behind the tap.
  Tap_T12->setGlobalZOrder(2);
  Tap_Water_Particle->setVisible(true);
  Tap_Water_Particle->setGlobalZOrder(1);
  Loops.start(Shower_Sound_Id, "CR_Shower.mp3");
  Plate_Dust_T12->runAction(FadeTo::create(kWash_T12, 0));
  Plate_T12->setGlobalZOrder(0);
  Plate_Dust_T12->setGlobalZOrder(0);
  Plate_T12->runAction(shake(Plate_T12));
  // Same start, distance and timing as the plate's own shake, so the two swing as one.
  Plate_Dust_T12->runAction(shake(Plate_Dust_T12));
  runAction(Sequence::create(DelayTime::create(kWash_T12), CallFunc::create([this] {
                               toolEndParticle(Plate_Dust_T12->position());
                               TapEffect(Tap_T12->position(), 0, 1, tuglet::kForever, 0);
                               Stage_T12 = tuglet::kSecondTapWaitingT12;
                             })));
}

void chores_Tuglet::Second_Tap_12(int) {
  if (!Touch_On(Tap_T12, tuglet::kDoneT12)) return;
  toolEndParticle(Tap_T12->position());
  // Every sound stops here, the sparkle's just started ones too; the music comes back with the banner check.
  kit::Loop_Sounds::stop(Shower_Sound_Id);
  AudioEngine::instance().stopAll();
  Tap_Water_Particle->setVisible(false);
  // Only the plate flies. The dust stays under the tap, already faded to opacity 0.
  kit::flyHome(Plate_T12, {.home = kPlateHome_T12, .ease = kit::Ease::None, .sound = nullptr}, [this] {
    Tap_T12->setGlobalZOrder(0);
    Tap_Water_Particle->setGlobalZOrder(0);
    toolGo(static_cast<float>(whichChores));
  });
}

void chores_Tuglet::Release_12(int) {
  // The plate flies silently beside the dust. Only the dust goes through Send_Home, so the stage
  // change and the return sound happen once for the pair.
  kit::flyHome(Plate_T12, {.home = kPlateHome_T12, .ease = kit::Ease::None, .sound = nullptr});
  Send_Home(Plate_Dust_T12, kPlateHome_T12, nullptr);
}
