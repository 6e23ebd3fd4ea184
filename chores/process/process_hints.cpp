// The hints of the Process chore scene: HandMethod looks at a chore's targets and points at those still left
// (the hand at the first, or arrows, rings or taps over every one) through the kit's hints, and the scene's own
// arrows of chore 2.
#include <span>
#include <vector>

#include "chores/kit/hints.h"
#include "chores/kit/layout.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_play;

namespace {

using kit::kParked;

// Which targets still count, read from their opacity, scale or percentage: the keys of chore 2 and the nuts of
// chore 7 while Fresh; most dirts, hairs, wicks and cloths until Cleared; chore 107's until Cleared with Fresh
// locking one; chore 109's parts fade in to Fresh; fixed cracks and turned nuts stand at Taken; chore 8's tea
// grows past half; chore 9's cards show most of themselves until they are in the wallet.
using Left_Test = kit::Remaining;

enum class Hint_Shape {
  Hand_To_First,     // the overlay's hand from `from` to the first target + offset
  Arrows_Over_All,   // the overlay's numbered arrow i over target i + offset
  Rings_Over_All,    // ring i at target i
  Taps_Over_All,     // the overlay's numbered arrow i jumping at target i + offset
  Own_Arrows_Over_All,  // the scene's arrow i, turned 90, beside target i + offset (chore 2)
};

enum class Hand_Start { Fixed, From_Tool_P8, From_Target };

using Targets = std::vector<Node*>;

// Elements 1..N-1 of a one-based member array, as plain nodes.
template <class T, std::size_t N>
std::vector<Node*> oneBased(T* const (&array)[N]) {
  const auto span = kit::oneBased(array);
  return std::vector<Node*>(span.begin(), span.end());
}

struct Hint_Row {
  int id;
  Left_Test test;
  Hint_Shape show;
  Vec2 offset;
  Targets (*targets)(const Chores_Process&);
  Hand_Start start = Hand_Start::Fixed;
  Vec2 from{};
};

using C = Chores_Process;

constexpr Hint_Row kHints[] = {
    {.id = 2, .test = Left_Test::Fresh, .show = Hint_Shape::Own_Arrows_Over_All, .offset = {50, 0},
     .targets = [](const C& c) { return oneBased(c.Keys_P2); }},
    {.id = 3, .test = Left_Test::Fresh, .show = Hint_Shape::Hand_To_First, .offset = {55, -10},
     .targets = [](const C& c) { return oneBased(c.Nut_Bolts_2_P7); }, .from = {690, 100}},
    {.id = 4, .test = Left_Test::Fresh, .show = Hint_Shape::Rings_Over_All, .offset = {0, 0},
     .targets = [](const C& c) { return oneBased(c.Nut_Bolts_2_P7); }},
    {.id = 5, .test = Left_Test::Scale_Below_Half, .show = Hint_Shape::Hand_To_First, .offset = {60, -10},
     .targets = [](const C& c) { return oneBased(c.Tea_Cups_P8); }, .start = Hand_Start::From_Tool_P8},
    {.id = 6, .test = Left_Test::Scale_Below_Half, .show = Hint_Shape::Taps_Over_All, .offset = {0, 5},
     .targets = [](const C& c) { return oneBased(c.Tea_Cups_P8); }},
    {.id = 7, .test = Left_Test::Percent_Above_90, .show = Hint_Shape::Hand_To_First, .offset = {},
     .targets = [](const C& c) { return oneBased(c.Cards_P9); }, .start = Hand_Start::From_Target},
    {.id = 8, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Hand_To_First, .offset = {40, -10},
     .targets = [](const C& c) { return oneBased(c.Dirts_P106); }, .from = {690, 100}},
    {.id = 9, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Arrows_Over_All, .offset = {0, -15},
     .targets = [](const C& c) { return oneBased(c.Dirts_P106); }},
    {.id = 10, .test = Left_Test::Neither_Fresh_Nor_Cleared, .show = Hint_Shape::Hand_To_First, .offset = {40, -30},
     .targets = [](const C& c) { return oneBased(c.Dirts_P107); }, .from = {690, 100}},
    {.id = 11, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Arrows_Over_All, .offset = {0, 50},
     .targets = [](const C& c) { return oneBased(c.Dirts_P107); }},
    {.id = 12, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Hand_To_First, .offset = {40, 15},
     .targets = [](const C& c) { return oneBased(c.Dirts_P112); }, .from = {690, 100}},
    {.id = 13, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Arrows_Over_All, .offset = {0, 10},
     .targets = [](const C& c) { return oneBased(c.Dirts_P112); }},
    {.id = 14, .test = Left_Test::Not_Fresh, .show = Hint_Shape::Hand_To_First, .offset = {40, 15},
     .targets = [](const C& c) { return oneBased(c.Ro_Parts_P109); }, .from = {690, 100}},
    {.id = 15, .test = Left_Test::Not_Fresh, .show = Hint_Shape::Arrows_Over_All, .offset = {0, 20},
     .targets = [](const C& c) { return oneBased(c.Ro_Parts_P109); }},
    {.id = 16, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Hand_To_First, .offset = {40, 15},
     .targets = [](const C& c) { return oneBased(c.Hairs_P114); }, .from = {690, 100}},
    {.id = 17, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Arrows_Over_All, .offset = {0, 20},
     .targets = [](const C& c) { return oneBased(c.Hairs_P114); }},
    {.id = 18, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Hand_To_First, .offset = {40, 5},
     .targets = [](const C& c) { return oneBased(c.Wicks_P116); }, .from = {710, 190}},
    {.id = 19, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Arrows_Over_All, .offset = {0, 10},
     .targets = [](const C& c) { return oneBased(c.Wicks_P116); }},
    {.id = 20, .test = Left_Test::Not_Taken, .show = Hint_Shape::Hand_To_First, .offset = {40, 5},
     .targets = [](const C& c) { return oneBased(c.Cracks_P172); }, .from = {710, 110}},
    {.id = 21, .test = Left_Test::Not_Taken, .show = Hint_Shape::Hand_To_First, .offset = {55, 20},
     .targets = [](const C& c) { return oneBased(c.Nuts_P179); }, .from = {710, 80}},
    {.id = 22, .test = Left_Test::Not_Taken, .show = Hint_Shape::Arrows_Over_All, .offset = {0, 10},
     .targets = [](const C& c) { return oneBased(c.Nuts_P179); }},
    {.id = 23, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Hand_To_First, .offset = {55, 20},
     .targets = [](const C& c) { return oneBased(c.Cloths_P181); }, .from = {710, 80}},
    {.id = 24, .test = Left_Test::Not_Cleared, .show = Hint_Shape::Arrows_Over_All, .offset = {0, 10},
     .targets = [](const C& c) { return oneBased(c.Cloths_P181); }},
};

}  // namespace

void Chores_Process::HandMethod(int id) {
  const Hint_Row* row = nullptr;
  for (const Hint_Row& r : kHints)
    if (r.id == id) row = &r;
  if (!row) return;

  const Targets targets = row->targets(*this);
  // Chore 2's arrows only show until the first key is hung.
  if (id == 2 && Done_Count != 0) return;

  if (row->show == Hint_Shape::Hand_To_First) {
    const int k = kit::firstRemaining(std::span<Node* const>(targets), row->test);
    if (k == 0) return;
    Node* target = targets[k - 1];
    Vec2 from = row->from;
    if (row->start == Hand_Start::From_Tool_P8) from = Tool_P8->position();
    if (row->start == Hand_Start::From_Target) from = target->position();
    // Chore 9's hand goes from the card to the wallet, not to the card.
    const Vec2 to = id == 7 ? Vec2(374, 779) : target->position() + row->offset;
    hand().OneWayMove(from, to, 0, 0.0f, 1.0f, -1);
    return;
  }
  kit::forEachRemaining(std::span<Node* const>(targets), row->test, [&](Node* target, int k) {
    const Vec2 at = target->position() + row->offset;
    switch (row->show) {
      case Hint_Shape::Hand_To_First: break;
      case Hint_Shape::Arrows_Over_All: hand().Arrow2Indi(at, 0.0f, 1.0f, -1, k); break;
      case Hint_Shape::Rings_Over_All: hand().Round1Indi1(at, 0.0f, 0.3f, -1, k, 0); break;
      case Hint_Shape::Taps_Over_All: hand().MultiTapEffect(at, 0.0f, 1.0f, -1, k); break;
      case Hint_Shape::Own_Arrows_Over_All: ArrowEffect(at, 90, 0.0f, 0.0f, -1, k); break;
    }
  });
}

void Chores_Process::ArrowEffect(Vec2 pos, float rotation, float delay, float, int repeat, int k) {
  if (k < 1 || k > 15 || !Hint_Arrows[k]) return;
  Sprite* arrow = Hint_Arrows[k];
  // An arrow started again replaces its previous bob instead of running a second one beside it.
  arrow->stopAllActions();
  arrow->setPosition(pos);
  arrow->setOpacity(255);
  arrow->setVisible(true);
  arrow->setRotation(rotation);
  // The bob is along the screen's x axis whatever the arrow's turn.
  Action* bob = Sequence::create(MoveBy::create(0.2f, {10, 0}), MoveBy::create(0.2f, {-10, 0}));
  Action* bobs = repeat < 0 ? static_cast<Action*>(RepeatForever::create(bob))
                            : static_cast<Action*>(Repeat::create(bob, static_cast<unsigned>(repeat)));
  arrow->runAction(Sequence::create(DelayTime::create(delay), Show::create(), bobs));
}

void Chores_Process::AllArrowHide(int n) {
  for (int k = 1; k <= n && k <= 15; ++k) {
    if (!Hint_Arrows[k]) continue;
    Hint_Arrows[k]->stopAllActions();
    Hint_Arrows[k]->setVisible(false);
    Hint_Arrows[k]->setPosition(kParked);
  }
}

void Chores_Process::ArrowHide() { AllArrowHide(1); }
