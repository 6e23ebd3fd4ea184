// Chore 14: a swinging sickle swept over a swaying field cuts one stalk a move until all 80 are cut. Chore 18: an
// oil bottle brought over the pan tips into its pouring picture and the pan fills by itself.
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

// Eleven uneven rows; stalks 75-79 fill gaps in the upper rows.
constexpr Vec2 kWheat_T14[] = {
    {81, 732},  {218, 735}, {355, 732}, {490, 735}, {638, 736}, {106, 686}, {251, 689}, {389, 689}, {532, 689},
    {674, 691}, {59, 639},  {208, 641}, {358, 642}, {437, 642}, {580, 641}, {721, 642}, {165, 588}, {311, 590},
    {466, 590}, {615, 588}, {761, 587}, {34, 533},  {108, 534}, {188, 534}, {345, 533}, {503, 535}, {654, 537},
    {67, 480},  {230, 481}, {307, 482}, {386, 479}, {469, 493}, {552, 483}, {627, 484}, {706, 484}, {81, 431},
    {154, 434}, {214, 435}, {356, 432}, {494, 434}, {562, 432}, {636, 432}, {707, 435}, {103, 384}, {174, 385},
    {246, 390}, {318, 388}, {388, 388}, {460, 388}, {534, 388}, {607, 389}, {672, 387}, {55, 338},  {211, 339},
    {362, 341}, {510, 345}, {653, 342}, {87, 289},  {162, 289}, {240, 289}, {316, 290}, {388, 288}, {465, 292},
    {537, 293}, {615, 286}, {689, 289}, {111, 234}, {184, 233}, {269, 233}, {342, 234}, {428, 233}, {498, 234},
    {581, 234}, {655, 236}, {726, 236}, {172, 685}, {318, 689}, {276, 639}, {127, 641}, {562, 738},
};
// Build_T14 uses one index, from 0, for both this table and the member array, so the sizes must
// agree: a longer table would write past the array, and a shorter one would leave entries at its
// end unset.
static_assert(std::size(kWheat_T14) == std::extent_v<decltype(chores_Tuglet::Wheat_T14)>);
// This count is also the finish line in choresCall_14, so adding or removing a stalk moves the end
// of the chore with it.
constexpr int kStalks_T14 = static_cast<int>(std::size(kWheat_T14));
constexpr Vec2 kSickleHome_T14{642, 94};
// Used both at pick-up and in the carry settings, so the probe keeps the same offset from the
// finger: a touch at (300, 400) puts it at (307, 440).
constexpr Vec2 kSickleEdge_T14{7, 40};
// The edge carries the probe; a cut stalk keeps opacity 250: it is what marks it cut.
constexpr kit::Carry kSickle_T14{
    .probe_offset = kSickleEdge_T14, .area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Binned};
constexpr float kCutterHold_T14 = 0.44f;

// The sway of a stalk, its delay part of every round so the field sways out of step.
Action* sway(int i) {
  // Stalk 0 waits 0.1 s and stalk 79 waits 8.0 s before 0.6 s of scaling, so their rounds last 0.7
  // s and 8.6 s. With a different period for each stalk, neighbours drift apart and do not merely
  // start late.
  return RepeatForever::create(Sequence::create(
      DelayTime::create(static_cast<float>(i + 1) * 0.1f), ScaleTo::create(0.1f, 0.8f, 1.0f),
      ScaleTo::create(0.1f, 1.0f, 0.8f), ScaleTo::create(0.1f, 1.0f, 1.0f), ScaleTo::create(0.1f, 1.1f, 0.9f),
      ScaleTo::create(0.1f, 0.9f, 1.0f), ScaleTo::create(0.1f, 1.0f, 1.0f)));
}

constexpr Vec2 kOilSpot_T18{251, 527};
constexpr Vec2 kPouring_T18{325, 643};
constexpr Vec2 kOilHint_T18{278, 511};
// One duration drives the bar, the label and the oil's growth, so all three end together. The
// bottle's wait of 4.0 s in choresCall_18 is a separate number and has to stay longer than this,
// or the bottle leaves while still pouring.
constexpr float kPour_T18 = 3.96f;

}  // namespace

void chores_Tuglet::Build_T14(int) {
  for (int i = 0; i < kStalks_T14; ++i) {
    Sprite* stalk = kit::sprite("wheat_tg.png", kWheat_T14[i]);
    stalk->runAction(sway(i));
    addChild(stalk, 0);
    Wheat_T14[i] = stalk;
  }
  // It starts at x = 1642, 1000 to the right of its resting place.
  Sickle_T14 = Add_Sprite("sickle_tg.png", kSickleHome_T14 + Vec2{1000, 0});
}

// The arrow starts from wherever the sickle is at the call, so call this once the sickle is at
// rest at its home.
void chores_Tuglet::Hint_T14(int) { OneWayMove(Sickle_T14->position(), {366, 514}, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_14(int) {
  if (!Touch_On(Sickle_T14, tuglet::kHeld)) return;
  // The angles are absolute, not added on: a sickle let go at 30 degrees still swings to 50 and
  // back to 0 at the next pick-up, so no tilt builds up.
  Sickle_T14->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.2f, 50), RotateTo::create(0.2f, 0))));
  Tool_Probe->setPosition(Touch_Pos + kSickleEdge_T14);
}

void chores_Tuglet::choresCall_14(int) {
  // One stalk a move.
  const int k = kit::carryStep(*this, Sickle_T14, Tool_Probe, Touch_Pos, std::span(Wheat_T14), kSickle_T14);
  // The step counts stalks from 1 and keeps 0 for no cut, hence the k - 1 below: k = 80 is
  // Wheat_T14[79].
  if (k == 0) return;
  Sprite* stalk = Wheat_T14[k - 1];
  ++Done_Count;
  stalk->setPicture("wheat_cut_tg.png");
  // The hop ends the sway: the stalk keeps the scale it had reached.
  stalk->runAction(Sequence::create(JumpBy::create(0.5f, {0, 0}, 160, 1),
                                    CallFunc::create([stalk] { stalk->stopAllActions(); })));
  kit::throttledSound(Tool_Probe, Rub_Sound_Id, "farm_cutter1.mp3", kCutterHold_T14);
  if (Done_Count < kStalks_T14) return;
  // The rub chores of this class count in the same member, so it is cleared once the field is
  // done.
  Done_Count = 0;
  Stage_T14 = tuglet::kDoneT14;
  toolEndParticle({384, 512});
  // The swing repeats forever and has to be stopped by hand. This comes before the flight home,
  // because stopAllActions would also drop any action the flight had put on the sickle.
  Sickle_T14->stopAllActions();
  kit::playOnce("ToolsBack.mp3");
  Fly_Home_Then_Go(Sickle_T14, kSickleHome_T14);
}

void chores_Tuglet::Release_14(int) {
  // The swing stops at whatever angle it had reached.
  Sickle_T14->stopAllActions();
  Send_Home(Sickle_T14, kSickleHome_T14, nullptr);
}

void chores_Tuglet::Build_T18(int) {
  Pan_T18 = Add_Sprite("Pan_tg.png", {295, 524});
  Oil_T18 = kit::sprite("Oil_01_tg.png", kOilSpot_T18);
  // The pour grows the oil from here to full size; until then it cannot be seen, though its two
  // pictures already alternate.
  Oil_T18->setScale(0);
  Oil_T18->runAction(RepeatForever::create(Animate::create({"Oil_01_tg.png", "Oil_02_tg.png"}, 0.2f)));
  addChild(Oil_T18, 0);
  Tool_Thumb_T18 = Add_Sprite("Oil_Thumb_tg.png", {710, 510});
  Tool_Use_T18 = Add_In_Hand("Oil_Thumb_use_tg.png");
  Oil_Particle_T18 = kit::particles("oil_particle_chores.plist", {267, 614});
  Oil_Particle_T18->setVisible(false);
  addChild(Oil_Particle_T18, 0);
}

void chores_Tuglet::Hint_T18(int) { OneWayMove(Tool_Thumb_T18->position(), kOilHint_T18, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_18(int) {
  Take_Thumb(Tool_Thumb_T18, Tool_Use_T18);
}

void chores_Tuglet::choresCall_18(int) {
  Tool_Use_T18->setPosition(Touch_Pos);
  // At scale 0 the oil's box is the single point of the oil spot: the bottle must cover it.
  if (!Tool_Use_T18->boundingBox().intersectsRect(Oil_T18->boundingBox())) return;
  Stage_T18 = tuglet::kPouringT18;
  Progress_Bar->runAction(ProgressTo::create(kPour_T18, 100));
  // Each label step is its own timer on the layer: step 50 fires at 50 * 3.96 / 100 = 1.98 s, in
  // time with a bar that fills evenly from 0.
  for (int i = 1; i <= 100; ++i)
    runAction(Sequence::create(DelayTime::create(static_cast<float>(i) * kPour_T18 / 100),
                               CallFunc::create([this, i] { kit::writePercent(Percent_Label, static_cast<float>(i)); })));
  // From here the bottle leaves the finger and stands at a fixed spot in its tipped picture.
  Tool_Use_T18->setPosition(kPouring_T18);
  Tool_Use_T18->setPicture("Oil_Use_tg.png");
  Oil_Particle_T18->setVisible(true);
  Loops.start(Pour_Sound_Id, "pour_oil.mp3");
  Oil_T18->runAction(Sequence::create(ScaleTo::create(kPour_T18, 1.0f), CallFunc::create([this] {
                                        Oil_Particle_T18->setVisible(false);
                                        kit::Loop_Sounds::stop(Pour_Sound_Id);
                                        AudioEngine::instance().stopAll();
                                        toolEndParticle(Oil_T18->position());
                                      })));
  // The bottle starts back 0.04 s after the pour ends and toolGo follows at 4.5 s. The home
  // position is read now, when the pour begins, not when the bottle leaves.
  Tool_Use_T18->runAction(Sequence::create(DelayTime::create(4.0f), MoveTo::create(0.5f, Tool_Thumb_T18->position()),
                                           Hide::create(), CallFunc::create([this] {
                                             toolGo(static_cast<float>(whichChores));
                                           })));
}

void chores_Tuglet::Release_18(int) {
  // The stage stays at returning during the flight; only the callback at home brings back the hint
  // and the waiting stage.
  Stage_T18 = tuglet::kReturning;
  kit::sendHome(Tool_Use_T18,
                {.home = Tool_Thumb_T18->position(), .ease = kit::Ease::None, .sound = nullptr, .hide_at_home = true},
                Chore_Complete, [this] {
                  Hint_T18(18);
                  Stage_T18 = tuglet::kWaiting;
                });
  Tool_Thumb_T18->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
}
