// Chore 33 of the Plinder scene: 40 pairs of fallen leaves gathered with a leaf cleaner, each pair counted once
// (opacity 254) and flown onto a pile; the progress panel stays hidden for the whole chore. The gathering is a rub
// row (plinder_rub.cpp) whose finished hook is here.
// Relies on the frame's completion operations and the rub row.
#include <iterator>

#include "chores/kit/completion.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sound_throttle.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_rub.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace plinder_tag;

namespace {

// One pair in the layer's coordinates. Only `first` is tested against the cleaner; `second` goes
// along when its partner is hit.
struct Leaf_Pair {
  Vec2 first, second;
};

constexpr Leaf_Pair kPairs[] = {
    {{443, 727}, {455, 765}}, {{356, 741}, {407, 751}}, {{407, 788}, {550, 777}}, {{502, 783}, {495, 850}},
    {{562, 732}, {596, 734}}, {{507, 726}, {617, 786}}, {{610, 687}, {459, 810}}, {{632, 740}, {490, 730}},
    {{571, 794}, {567, 695}}, {{385, 687}, {698, 702}}, {{467, 830}, {653, 662}}, {{667, 702}, {694, 662}},
    {{537, 833}, {404, 810}}, {{641, 614}, {664, 747}}, {{703, 629}, {655, 567}}, {{687, 573}, {692, 535}},
    {{652, 533}, {728, 565}}, {{723, 531}, {657, 458}}, {{637, 476}, {633, 428}}, {{699, 475}, {577, 379}},
    {{592, 420}, {563, 353}}, {{662, 412}, {652, 381}}, {{616, 374}, {723, 419}}, {{538, 391}, {565, 307}},
    {{458, 385}, {485, 334}}, {{514, 337}, {423, 372}}, {{584, 334}, {351, 411}}, {{387, 403}, {377, 370}},
    {{421, 340}, {448, 303}}, {{481, 289}, {352, 450}}, {{309, 686}, {345, 703}}, {{316, 628}, {263, 681}},
    {{262, 644}, {275, 614}}, {{255, 579}, {219, 614}}, {{309, 554}, {219, 569}}, {{332, 433}, {272, 546}},
    {{280, 480}, {212, 503}}, {{241, 524}, {236, 472}}, {{326, 493}, {325, 593}}, {{193, 549}, {343, 667}},
};
// Build_Leaves indexes this table up to 40 and gatherLeaves completes the chore at a count of
// exactly 40, so a pair added or removed here means changing those numbers too.
static_assert(std::size(kPairs) == 40);

// Rotations in degrees by ranges of pairs.
struct Turn {
  // Both ends are inclusive and count pairs from 1, not from the table's index 0.
  int from, to;
  float first, second;
};
// The ranges cover 1 to 40 without a gap or overlap. Pair 15 has a row of its own: its first leaf
// is turned by 60 and its second by -120.
constexpr Turn kTurns[] = {{1, 4, 0, 0},       {5, 10, 60, 60},     {11, 14, 60, -320},  {15, 15, 60, -120},
                           {16, 19, 0, -120},  {20, 25, -390, -180}, {26, 29, -390, 0},  {30, 39, -200, 0},
                           {40, 40, -240, 0}};

// Where each range of pairs flies: a jump of 0.3 s, then (for two ranges) a move of 0.3 s.
struct Flight {
  int from, to;
  Vec2 jump_first, jump_second;
  bool then_move;
  Vec2 move_first, move_second;
  float second_scale;  // 0: unchanged
};
// Each pair falls in exactly one range. Pair 12, for example, jumps to (674, 703) and (679, 708),
// then both leaves move to (667, 361) and the second ends at scale 1.1; pair 20 only jumps.
constexpr Flight kFlights[] = {
    {1, 14, {674, 703}, {679, 708}, true, {667, 361}, {667, 361}, 1.1f},
    {15, 30, {650, 347}, {655, 352}, false, {}, {}, 0},
    {31, 40, {247, 407}, {252, 412}, true, {667, 361}, {687, 371}, 0},
};

// The steps run one after another, so a flight lasts 0.3 s, or 0.6 s with the move. The scale step
// takes no time and comes last, so the leaf changes size only on landing.
Action* fly(Vec2 jump, float height, bool then_move, Vec2 to, float scale) {
  std::vector<Action*> steps{JumpTo::create(0.3f, jump, height, 1)};
  if (then_move) steps.push_back(MoveTo::create(0.3f, to));
  if (scale > 0) steps.push_back(ScaleTo::create(0, scale));
  return Sequence::create(steps);
}

}  // namespace

// Pairs are numbered from 1 here and in the two arrays, while kPairs starts at 0, hence the k - 1.
// Slot 0 of both arrays is left unfilled.
void Chores_Plinder::Build_Leaves(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = Sprite::create("leaf_Cleaning_bg_plinder.png");
  n.background->setPosition(384, 512);
  n.layer->addChild(n.background);
  for (int k = 1; k <= 40; ++k) {
    const Leaf_Pair& pair = kPairs[k - 1];
    float first = 0, second = 0;
    for (const Turn& t : kTurns)
      if (k >= t.from && k <= t.to) first = t.first, second = t.second;
    Sprite* a = Sprite::create("leaf_1_plinder.png");
    a->setPosition(pair.first);
    a->setRotation(first);
    n.layer->addChild(a);
    Sprite* b = Sprite::create("leaf_2_plinder.png");
    b->setPosition(pair.second);
    b->setRotation(second);
    n.layer->addChild(b);
    Leaves_1_P33[static_cast<std::size_t>(k)] = a;
    Leaves_2_P33[static_cast<std::size_t>(k)] = b;
  }
  n.tool = Sprite::create("Leaf_Cleaner_plinder.png");
  n.tool->setPosition(1669, 162);
  n.tool->setTag(kArriving);
  // The tool is a child of the scene, not of the chore's layer that holds the leaves.
  addChild(n.tool);
}

namespace plinder {

// Dropping the empty slot 0 makes the span's first element pair 1, so the rub's one-based number k
// is also the array index in gatherLeaves.
std::span<Sprite* const> leavesOf(const Chores_Plinder& c) {
  return std::span<Sprite* const>(c.Leaves_1_P33).subspan(1);
}

void gatherLeaves(Chores_Plinder& c, int k) {
  Sprite* a = c.Leaves_1_P33[static_cast<std::size_t>(k)];
  Sprite* b = c.Leaves_2_P33[static_cast<std::size_t>(k)];
  // The rub has already brought the first leaf from 255 to its done value of 254; the second is no
  // target, so it is set to match by hand.
  b->setOpacity(254);
  for (const Flight& f : kFlights) {
    if (k < f.from || k > f.to) continue;
    a->runAction(fly(f.jump_first, 10, f.then_move, f.move_first, 0));
    b->runAction(fly(f.jump_second, 20, f.then_move, f.move_second, f.second_scale));
  }
  // The count is raised once per gathered pair, and only the fortieth goes on to the ending.
  if (++c.Leaf_Count_P33 != 40) return;
  for (std::size_t j = 1; j < c.Leaves_1_P33.size(); ++j) {
    Sprite* first = c.Leaves_1_P33[j];
    Sprite* second = c.Leaves_2_P33[j];
    // The destination is worked out at once, from where the leaf stands now, and not after the 0.4
    // s wait.
    first->runAction(
        Sequence::create(DelayTime::create(0.4f), MoveTo::create(0.5f, first->position() + Vec2{1000, 0})));
    second->runAction(
        Sequence::create(DelayTime::create(0.4f), MoveTo::create(0.5f, second->position() + Vec2{10000, 0})));
  }
  c.Progress_Bar->setPercentage(100);
  // Moving the count past 40 keeps the equality test above from holding a second time.
  c.Leaf_Count_P33 = 100;
  c.Complete_Chore({.tool = c.P(33).tool, .panel_go = false});
}

}  // namespace plinder
