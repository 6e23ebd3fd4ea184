// Chore 23: tweezers pick eight dust specks off a picture one pick-up at a time; then the water is tapped on, the
// dusty picture rinses away, and a second tap turns it off.
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

// Specks 6-8 lie on the spots of 1-3 and draw above them.
constexpr Vec2 kDust_T23[] = {{406, 408}, {398, 385}, {357, 391}, {361, 415},
                              {384, 428}, {406, 408}, {398, 385}, {357, 391}};
// Dust_T23 has one slot more than there are specks: slot 0 stays unused, so a 0 from
// kit::carryStep can mean that no speck was picked.
static_assert(std::size(kDust_T23) + 1 == std::extent_v<decltype(chores_Tuglet::Dust_T23)>);
constexpr int kSpecks_T23 = static_cast<int>(std::size(kDust_T23));
constexpr Vec2 kTapTarget_T23{387, 705};
constexpr Vec2 kTweezersRest_T23{660, 144};
// An early release ends here; after a pick the tweezers go back to kTweezersRest_T23 instead.
constexpr Vec2 kTweezersHome_T23{667, 141};
// The tip carries the probe; a picked speck keeps opacity 250, so it never counts again.
constexpr kit::Carry kTweezers_T23{
    .probe_offset = {-68, -24}, .area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Binned};

}  // namespace

void chores_Tuglet::Build_T23(int) {
  Checkpoint_Markers[0]->setPosition(kTapTarget_T23);
  Checkpoint_Markers[0]->setScale(2);
  Dusty_Background_T23 = Add_Sprite("process_23_bg_dust_tg.png", {383, 401});
  for (int k = 1; k <= kSpecks_T23; ++k) {
    Dust_T23[k] = Sprite::create(kit::numbered("dust_0%d_tg_23.png", k));
    Dust_T23[k]->setScale(1);
    addChild(Dust_T23[k], 0);
  }
  for (int k = 1; k <= kSpecks_T23; ++k) Dust_T23[k]->setPosition(kDust_T23[k - 1]);
  Tap_Water_Particle = kit::particles("waternul_particle.plist", {392, 551});
  Tap_Water_Particle->setVisible(false);
  addChild(Tap_Water_Particle, 0);
  Tweezers_T23 = Add_Sprite("tweezers_open_tg.png", kTweezersRest_T23);
}

void chores_Tuglet::Hint_T23(int) { OneWayMove(Tweezers_T23->position(), {450, 327}, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_23(int) {
  Touch_On(Tweezers_T23, tuglet::kHeld);
}

void chores_Tuglet::choresCall_23(int) {
  const int k = kit::carryStep(*this, Tweezers_T23, Tool_Probe, Touch_Pos, kit::oneBased(Dust_T23), kTweezers_T23);
  if (k == 0) return;
  Sprite* speck = Dust_T23[k];
  // Leaving the held stage ends the carrying at once: further moves and the lift of the finger
  // find no route, so Release_23 does not pull on the tweezers while the sequence below moves
  // them.
  Stage_T23 = tuglet::kPlacedT23;
  ++Done_Count;
  kit::playOnce("plucker_pick.mp3");
  toolEndParticle({385, 412});
  // 0.5 + 0.5 + 0.5 = 1.5 s, the same as the delay before the stage goes back to waiting below, so
  // the tweezers are at rest when they can be picked up again. The speck is done sooner, after 1.3
  // s.
  Tweezers_T23->runAction(Sequence::create(MoveTo::create(0.5f, {615, 524}), DelayTime::create(0.5f),
                                           MoveTo::create(0.5f, kTweezersRest_T23)));
  speck->runAction(Sequence::create(MoveTo::create(0.5f, {547, 500}), DelayTime::create(0.3f),
                                    MoveTo::create(0.5f, {547, -548})));
  if (Done_Count < kSpecks_T23) {
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { Stage_T23 = tuglet::kWaiting; })));
    return;
  }
  // This runs beside the sequence started above on the same sprite. Its 1.5 s delay lets that one
  // finish first; otherwise both would move the tweezers at the same time. They then leave to the
  // right, and the water can be tapped 2 s after the last pick.
  Tweezers_T23->runAction(Sequence::create(DelayTime::create(1.5f), MoveTo::create(0.5f, {1660, 144}),
                                           CallFunc::create([this] {
                                             TapEffect(Checkpoint_Markers[0]->position(), 0, 1, tuglet::kForever, 0);
                                             Stage_T23 = tuglet::kFirstTapWaitingT23;
                                           })));
}

void chores_Tuglet::First_Tap_23(int) {
  // While the picture fades the stage is the running one, and the next tap counts only once the
  // fade's callback sets the second waiting stage after 2.64 s.
  if (!Touch_On(Checkpoint_Markers[0], tuglet::kFirstTapRunningT23)) return;
  Loops.start(Shower_Sound_Id, "CR_Shower.mp3");
  Tap_Water_Particle->setVisible(true);
  Dusty_Background_T23->runAction(Sequence::create(FadeTo::create(2.64f, 0), CallFunc::create([this] {
                                                     TapEffect(Checkpoint_Markers[0]->position(), 0, 1,
                                                               tuglet::kForever, 0);
                                                     Stage_T23 = tuglet::kSecondTapWaitingT23;
                                                   })));
}

void chores_Tuglet::Second_Tap_23(int) {
  if (!Touch_On(Checkpoint_Markers[0], tuglet::kDoneT23)) return;
  kit::Loop_Sounds::stop(Shower_Sound_Id);
  AudioEngine::instance().stopAll();
  Tap_Water_Particle->setVisible(false);
  toolEndParticle(Checkpoint_Markers[0]->position());
  runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                               toolGo(static_cast<float>(whichChores));
                             })));
}

// Runs when the finger lifts with no speck picked, as a pick has already left the held stage.
void chores_Tuglet::Release_23(int) { Send_Home(Tweezers_T23, kTweezersHome_T23, nullptr); }
