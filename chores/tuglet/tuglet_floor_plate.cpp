// Chores 11 and 12: a mop rubbed over dirty water until it has faded (with the progress panel), and a plate dragged
// under a tap that is tapped on, left to wash, and tapped off.
#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rub_fade.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

// A tool rubbed over one target: the values of a rub chore.
struct Rub_Row {
  Vec2 probe_offset;  // from the finger to the tool's working end
  kit::Rub_Fade rule;
  double share;  // of the bar per step
  const char* sound;
  float hold;  // the throttle's delay
  Vec2 home;
};

// 254 rubs from 255 down to 1; the bar then stands at 99.59.
constexpr Rub_Row kMop_T11{.probe_offset = {-10, -143},
                           .rule = {.delta = -1, .live = 2, .done = 1, .snap = false},
                           .share = 0.3921,
                           .sound = "mop.mp3",
                           .hold = 0.79f,
                           .home = {591, 217}};
constexpr Vec2 kWater_T11{388, 510};
constexpr Vec2 kMopHint_T11[2] = {{684, 198}, {376, 545}};

constexpr Vec2 kPlateHome_T12{181, 289};
constexpr Vec2 kTap_T12{394, 631};
constexpr Vec2 kUnderTap_T12{397, 516};
constexpr float kWash_T12 = 3.6f;

// The node shaken sideways around where it stands, 3 times 0.6 s each way.
Action* shake(Node* node) {
  const Vec2 at = node->position();
  return Repeat::create(Sequence::create(MoveTo::create(0.6f, {at.x - 20, at.y}), MoveTo::create(0.6f, {at.x + 20, at.y})),
                        3);
}

}  // namespace

void chores_Tuglet::Build_T11(int) {
  Dust_T11 = kit::sprite("water_dust_tg.png", kWater_T11);
  addChild(Dust_T11, 0);
  Mop_T11 = kit::sprite("Mop_Handle_1_tg.png", kMop_T11.home + Vec2{1000, 0});
  addChild(Mop_T11, 0);
}

void chores_Tuglet::Hint_T11(int) { OneWayMove(kMopHint_T11[0], kMopHint_T11[1], 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_T11(int) {
  if (!Mop_T11->boundingBox().containsPoint(Touch_Pos)) return;
  Stage_T11 = tuglet::kHeld;
  TapSound();
  Mop_T11->runAction(
      RepeatForever::create(Animate::create({"Mop_Handle_1_tg.png", "Mop_Handle_2_tg.png"}, 0.5f)));
}

void chores_Tuglet::choresCall_11(int) {
  Mop_T11->setPosition(Touch_Pos);
  const Rect probe = Probe_At(kMop_T11.probe_offset);
  Sprite* const water[] = {Dust_T11};
  kit::rubStep(water, kMop_T11.rule,
               {.hit = [&](Sprite* target, int) { return probe.intersectsRect(target->boundingBox()); },
                .stepped =
                    [this](Sprite*, int) {
                      kit::addProgress(Progress_Bar, Percent_Label, kMop_T11.share);
                      kit::throttledSound(Tool_Probe, Rub_Sound_Id, kMop_T11.sound, kMop_T11.hold);
                    },
                .finished =
                    [this](Sprite* target, int) {
                      Stage_T11 = tuglet::kDoneT11;
                      toolEndParticle(target->position());
                      Mop_T11->runAction(Sequence::create(MoveTo::create(0.5f, kMop_T11.home), CallFunc::create([this] {
                                                            Mop_T11->stopAllActions();
                                                            toolGo(static_cast<float>(whichChores));
                                                          })));
                    }},
               Done_Count);
}

void chores_Tuglet::Release_T11(int) {
  Send_Home(Mop_T11, kMop_T11.home, [this] { Mop_T11->stopAllActions(); });
}

void chores_Tuglet::Build_T12(int) {
  Tap_Water_Particle = kit::particles("waternul_particle.plist", {393, 582});
  Tap_Water_Particle->setVisible(false);
  addChild(Tap_Water_Particle, 0);
  Tap_T12 = kit::sprite("water_nal_tg.png", kTap_T12);
  addChild(Tap_T12, 0);
  Plate_T12 = kit::sprite("plate_tg.png", kPlateHome_T12);
  addChild(Plate_T12, 0);
  Plate_Dust_T12 = kit::sprite("plate_dust_tg.png", kPlateHome_T12);
  addChild(Plate_Dust_T12, 0);
}

void chores_Tuglet::Hint_T12(int) { OneWayMove(kPlateHome_T12, kTap_T12, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_T12(int) {
  if (!Plate_T12->boundingBox().containsPoint(Touch_Pos)) return;
  Stage_T12 = tuglet::kHeld;
  TapSound();
}

void chores_Tuglet::choresCall_12(int) {
  Plate_T12->setPosition(Touch_Pos);
  Plate_Dust_T12->setPosition(Touch_Pos);
  if (!Plate_T12->boundingBox().intersectsRect(Tap_T12->boundingBox())) return;
  Stage_T12 = tuglet::kPlacedT12;
  Plate_T12->setPosition(kUnderTap_T12);
  Plate_Dust_T12->setPosition(kUnderTap_T12);
  Tap_T12->setGlobalZOrder(2);
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                               TapEffect(Tap_T12->position(), 0, 1, tuglet::kForever, 0);
                               Stage_T12 = tuglet::kFirstTapWaitingT12;
                             })));
}

void chores_Tuglet::First_Tap_T12(int) {
  if (!Tap_T12->boundingBox().containsPoint(Touch_Pos)) return;
  Stage_T12 = tuglet::kWashingT12;
  TapSound();
  Tap_T12->setGlobalZOrder(2);
  Tap_Water_Particle->setVisible(true);
  Tap_Water_Particle->setGlobalZOrder(1);
  Loops.start(Shower_Sound_Id, "CR_Shower.mp3");
  Plate_Dust_T12->runAction(FadeTo::create(kWash_T12, 0));
  Plate_T12->setGlobalZOrder(0);
  Plate_Dust_T12->setGlobalZOrder(0);
  Plate_T12->runAction(shake(Plate_T12));
  Plate_Dust_T12->runAction(shake(Plate_Dust_T12));
  runAction(Sequence::create(DelayTime::create(kWash_T12), CallFunc::create([this] {
                               toolEndParticle(Plate_Dust_T12->position());
                               TapEffect(Tap_T12->position(), 0, 1, tuglet::kForever, 0);
                               Stage_T12 = tuglet::kSecondTapWaitingT12;
                             })));
}

void chores_Tuglet::Second_Tap_T12(int) {
  if (!Tap_T12->boundingBox().containsPoint(Touch_Pos)) return;
  Stage_T12 = tuglet::kDoneT12;
  TapSound();
  toolEndParticle(Tap_T12->position());
  // Every sound stops here, the sparkle's just started ones too; the music comes back with the banner check.
  kit::Loop_Sounds::stop(Shower_Sound_Id);
  AudioEngine::instance().stopAll();
  Tap_Water_Particle->setVisible(false);
  Plate_T12->runAction(Sequence::create(MoveTo::create(0.5f, kPlateHome_T12), CallFunc::create([this] {
                                          Tap_T12->setGlobalZOrder(0);
                                          Tap_Water_Particle->setGlobalZOrder(0);
                                          toolGo(static_cast<float>(whichChores));
                                        })));
}

void chores_Tuglet::Release_T12(int) {
  Plate_T12->runAction(MoveTo::create(0.5f, kPlateHome_T12));
  Send_Home(Plate_Dust_T12, kPlateHome_T12, nullptr);
}
