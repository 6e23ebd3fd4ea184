// The fish cutting chore 64 of the Morvask scene: the held knife's edge reaching the invisible target of the next
// cut takes over: it settles, hops and slices down, the fish shows one more cut and a slice beside it, the target
// moves on and the hint points there. Six cuts; after the sixth the knife leaves and the completion follows.
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

constexpr Chore_Row kFishCutChores[] = {
    {.chore = 64, .waiting = kWaitingM64, .drag = kHeldM64, .tool = &M::Tool_M64, .home = {645, 213},
     .background = "fish_cutting_bg_Morvask.png", .arrival_hint = {{683, 126}, {151, 512}, 1.1f},
     .build = &M::Build_Chore_64, .arrive = &M::Arrive_64, .picked = &M::Pick_Up_64, .step = &M::chores_64_process,
     .rehint = &M::Rehint_64},
};

struct Cut_Row {
  Vec2 snap, stroke_end, next_target, next_hint;
  const char* picture;  // the fish after the cut
};
constexpr Cut_Row kCuts[] = {
    {{213, 549}, {213, 439}, {277, 525}, {241, 512}, "fish_cutting_2_Morvask.png"},
    {{311, 574}, {311, 363}, {321, 530}, {329, 512}, "fish_cutting_3_Morvask.png"},
    {{407, 610}, {407, 353}, {418, 525}, {407, 511}, "fish_cutting_4_Morvask.png"},
    {{479, 613}, {479, 364}, {488, 522}, {473, 507}, "fish_cutting_5_Morvask.png"},
    {{549, 625}, {549, 363}, {560, 522}, {560, 510}, "fish_cutting_6_Morvask.png"},
    {{617, 607}, {617, 386}, {2000, 2000}, {}, "fish_cutting_7_Morvask.png"},  // no seventh cut: off the screen
};
constexpr int kCutCount = static_cast<int>(std::size(kCuts));

struct Slice_Row {
  Vec2 at;
  float scale;
};
constexpr Slice_Row kSlices[] = {{{157, 527}, 0.7f}, {{230, 521}, 0.8f}, {{319, 517}, 0.9f},
                                 {{393, 515}, 0.9f}, {{471, 518}, 0.9f}, {{542, 517}, 0.9f}};
static_assert(std::size(kSlices) == std::size(kCuts));
static_assert(kCutCount + 1 == sizeof(Chores_Morvask::Fish_Pieces_M64) / sizeof(Sprite*));

// The release hint by the cuts made so far.
struct Rehint_Row {
  int from_cuts, to_cuts;
  Hint hint;
};
constexpr Rehint_Row kRehints[] = {
    {0, 0, {{653, 96}, {136, 532}, 0.3f}},
    {1, 1, {{653, 96}, {255, 535}, 1.3f}},
    {2, 4, {{653, 96}, {369, 511}, 1.3f}},
    {5, 5, {{653, 96}, {233, 543}, 0.3f}},
};

constexpr Vec2 kKnife{-20, 50}, kEdge{-40, 100};
constexpr double kCutShare = 16.666;

}  // namespace

std::span<const Chore_Row> fishCutChores() { return kFishCutChores; }

void Chores_Morvask::Build_Chore_64(const Chore_Row&) {
  Fish_M64 = hiddenSprite(this, "fish_cutting_1_Morvask.png", {379, 540});
  Tool_M64 = hiddenSprite(this, "fish_cutter_Morvask.png", {1643, 138});
  for (int k = 1; k <= kCutCount; ++k) {
    Fish_Pieces_M64[k] = hiddenSprite(this, "fish_pisce_Morvask.png", kSlices[k - 1].at);
    Fish_Pieces_M64[k]->setScale(kSlices[k - 1].scale);
  }
}

void Chores_Morvask::Arrive_64(const Chore_Row&) {
  Fish_M64->setVisible(true);
  Tool_Probe->setPosition(122, 544);
  Tool_Probe->setScale(2);
}

void Chores_Morvask::Pick_Up_64(const Chore_Row&) { Tool_M64->setPosition(Touch_Pos + kKnife); }

void Chores_Morvask::Rehint_64(const Chore_Row&) {
  for (const Rehint_Row& r : kRehints)
    if (Done_Count >= r.from_cuts && Done_Count <= r.to_cuts)
      Overlays.hand().OneWayMove(r.hint.from, r.hint.to, 0, r.hint.delay, 1.0f, -1);
}

void Chores_Morvask::chores_64_process(const Chore_Row& chore) {
  Tool_M64->setPosition(Touch_Pos + kKnife);
  Second_Tool_Probe->setPosition(Touch_Pos + kEdge);
  if (!Second_Tool_Probe->boundingBox().intersectsRect(Tool_Probe->boundingBox())) return;
  // Past the sixth cut the stage stays busy: no later move reaches here.
  if (Done_Count >= kCutCount) return;
  const Cut_Row& cut = kCuts[Done_Count];
  const int k = Land(Tool_M64, cut.snap, kCutShare);
  const bool last = k == kCutCount;

  std::vector<Action*> knife{JumpBy::create(0.5f, {0, 0}, 50, 1), MoveTo::create(0.5f, cut.stroke_end),
                             MoveTo::create(0.2f, Tool_Home_Pos)};
  if (last)
    knife.push_back(slideWithSound(kit::kSlide));
  kit::runToolMotion(Tool_M64, Sequence::create(knife));

  if (last) Chore_Complete = true;
  const int waiting = chore.waiting;
  Fish_M64->runAction(Sequence::create(
      DelayTime::create(0.5f), kit::soundStep("maker_knife_cut.mp3"), DelayTime::create(0.5f),
      CallFunc::create([this, &cut, last] {
        Fish_M64->setPicture(cut.picture);
        Tool_Probe->setPosition(cut.next_target);
        if (last) Complete_Bar();
      }),
      DelayTime::create(0.5f), CallFunc::create([this, last, waiting] {
        if (last)
          ViewCompleteParticle(0);
        else
          Stage = waiting;
      })));
  if (!last) Overlays.hand().OneWayMove({653, 96}, cut.next_hint, 0, 1.3f, 1.0f, -1);
  Fish_Pieces_M64[k]->runAction(Sequence::create(DelayTime::create(1), Show::create()));
}
