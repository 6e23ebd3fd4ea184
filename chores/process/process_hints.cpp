// The hints of the Process chore scene: HandMethod looks at a chore's targets and points at those still left
// (the hand at the first, or arrows, rings or taps over every one), and the scene's own arrows of chore 2.
#include <vector>

#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_play;

namespace {

constexpr Vec2 kParked{10000, 10000};

// Which targets still count, read from their opacity, scale or percentage.
enum class Left_Test {
  Opacity_255,         // the keys of chore 2, the nuts of chore 7
  Opacity_Not_0,       // most dirts, hairs, wicks and cloths
  Opacity_Not_255_Or_0,  // chore 107: 255 locks a dirt, 0 is cleaned
  Opacity_Not_255,     // chore 109's parts fade in
  Opacity_Not_254,     // fixed cracks and turned nuts stand at 254
  Scale_Below_Half,    // chore 8's tea still to pour
  Percent_Above_90,    // chore 9's cards not yet in the wallet
};

enum class Hint_Shape {
  Hand_To_First,     // the overlay's hand from `from` to the first target + offset
  Arrows_Over_All,   // the overlay's numbered arrow i over target i + offset
  Rings_Over_All,    // ring i at target i
  Taps_Over_All,     // the overlay's numbered arrow i jumping at target i + offset
  Own_Arrows_Over_All,  // the scene's arrow i, turned 90, beside target i + offset (chore 2)
};

enum class Hand_Start { Fixed, From_Tool_P8, From_Target };

struct Hint_Row {
  int id;
  Left_Test test;
  Hint_Shape show;
  Vec2 offset;
  Hand_Start start = Hand_Start::Fixed;
  Vec2 from{};
};

constexpr Hint_Row kHints[] = {
    {2, Left_Test::Opacity_255, Hint_Shape::Own_Arrows_Over_All, {50, 0}},
    {3, Left_Test::Opacity_255, Hint_Shape::Hand_To_First, {55, -10}, Hand_Start::Fixed, {690, 100}},
    {4, Left_Test::Opacity_255, Hint_Shape::Rings_Over_All, {0, 0}},
    {5, Left_Test::Scale_Below_Half, Hint_Shape::Hand_To_First, {60, -10}, Hand_Start::From_Tool_P8},
    {6, Left_Test::Scale_Below_Half, Hint_Shape::Taps_Over_All, {0, 5}},
    {7, Left_Test::Percent_Above_90, Hint_Shape::Hand_To_First, {}, Hand_Start::From_Target},
    {8, Left_Test::Opacity_Not_0, Hint_Shape::Hand_To_First, {40, -10}, Hand_Start::Fixed, {690, 100}},
    {9, Left_Test::Opacity_Not_0, Hint_Shape::Arrows_Over_All, {0, -15}},
    {10, Left_Test::Opacity_Not_255_Or_0, Hint_Shape::Hand_To_First, {40, -30}, Hand_Start::Fixed, {690, 100}},
    {11, Left_Test::Opacity_Not_0, Hint_Shape::Arrows_Over_All, {0, 50}},
    {12, Left_Test::Opacity_Not_0, Hint_Shape::Hand_To_First, {40, 15}, Hand_Start::Fixed, {690, 100}},
    {13, Left_Test::Opacity_Not_0, Hint_Shape::Arrows_Over_All, {0, 10}},
    {14, Left_Test::Opacity_Not_255, Hint_Shape::Hand_To_First, {40, 15}, Hand_Start::Fixed, {690, 100}},
    {15, Left_Test::Opacity_Not_255, Hint_Shape::Arrows_Over_All, {0, 20}},
    {16, Left_Test::Opacity_Not_0, Hint_Shape::Hand_To_First, {40, 15}, Hand_Start::Fixed, {690, 100}},
    {17, Left_Test::Opacity_Not_0, Hint_Shape::Arrows_Over_All, {0, 20}},
    {18, Left_Test::Opacity_Not_0, Hint_Shape::Hand_To_First, {40, 5}, Hand_Start::Fixed, {710, 190}},
    {19, Left_Test::Opacity_Not_0, Hint_Shape::Arrows_Over_All, {0, 10}},
    {20, Left_Test::Opacity_Not_254, Hint_Shape::Hand_To_First, {40, 5}, Hand_Start::Fixed, {710, 110}},
    {21, Left_Test::Opacity_Not_254, Hint_Shape::Hand_To_First, {55, 20}, Hand_Start::Fixed, {710, 80}},
    {22, Left_Test::Opacity_Not_254, Hint_Shape::Arrows_Over_All, {0, 10}},
    {23, Left_Test::Opacity_Not_0, Hint_Shape::Hand_To_First, {55, 20}, Hand_Start::Fixed, {710, 80}},
    {24, Left_Test::Opacity_Not_0, Hint_Shape::Arrows_Over_All, {0, 10}},
};

// Elements 1..N-1 of a one-based member array, as plain nodes.
template <class T, std::size_t N>
std::vector<Node*> oneBased(T* (&array)[N]) {
  return std::vector<Node*>(array + 1, array + N);
}

bool stillLeft(const Node& target, Left_Test test) {
  const int o = target.opacity();
  switch (test) {
    case Left_Test::Opacity_255: return o == 255;
    case Left_Test::Opacity_Not_0: return o != 0;
    case Left_Test::Opacity_Not_255_Or_0: return o != 255 && o != 0;
    case Left_Test::Opacity_Not_255: return o != 255;
    case Left_Test::Opacity_Not_254: return o != 254;
    case Left_Test::Scale_Below_Half: return target.scale() < 0.5f;
    case Left_Test::Percent_Above_90: return target.percentage() > 90;
  }
  return false;
}


}  // namespace

void Chores_Process::HandMethod(int id) {
  const Hint_Row* row = nullptr;
  for (const Hint_Row& r : kHints)
    if (r.id == id) row = &r;
  if (!row) return;

  std::vector<Node*> targets;
  switch (id) {
    case 2: targets = oneBased(Keys_P2); break;
    case 3: case 4: targets = oneBased(Nut_Bolts_2_P7); break;
    case 5: case 6: targets = oneBased(Tea_Cups_P8); break;
    case 7: targets = oneBased(Cards_P9); break;
    case 8: case 9: targets = oneBased(Dirts_P106); break;
    case 10: case 11: targets = oneBased(Dirts_P107); break;
    case 12: case 13: targets = oneBased(Dirts_P112); break;
    case 14: case 15: targets = oneBased(Ro_Parts_P109); break;
    case 16: case 17: targets = oneBased(Hairs_P114); break;
    case 18: case 19: targets = oneBased(Wicks_P116); break;
    case 20: targets = oneBased(Cracks_P172); break;
    case 21: case 22: targets = oneBased(Nuts_P179); break;
    case 23: case 24: targets = oneBased(Cloths_P181); break;
  }
  // Chore 2's arrows only show until the first key is hung.
  if (id == 2 && Done_Count != 0) return;

  for (std::size_t i = 0; i < targets.size(); ++i) {
    Node* target = targets[i];
    if (!target || !stillLeft(*target, row->test)) continue;
    const int k = static_cast<int>(i) + 1;
    const Vec2 at = target->position() + row->offset;
    switch (row->show) {
      case Hint_Shape::Hand_To_First: {
        Vec2 from = row->from;
        if (row->start == Hand_Start::From_Tool_P8) from = Tool_P8->position();
        if (row->start == Hand_Start::From_Target) from = target->position();
        // Chore 9's hand goes from the card to the wallet, not to the card.
        const Vec2 to = id == 7 ? Vec2(374, 779) : at;
        hand().OneWayMove(from, to, 0, 0.0f, 1.0f, -1);
        return;
      }
      case Hint_Shape::Arrows_Over_All: hand().Arrow2Indi(at, 0.0f, 1.0f, -1, k); break;
      case Hint_Shape::Rings_Over_All: hand().Round1Indi1(at, 0.0f, 0.3f, -1, k, 0); break;
      case Hint_Shape::Taps_Over_All: hand().MultiTapEffect(at, 0.0f, 1.0f, -1, k); break;
      case Hint_Shape::Own_Arrows_Over_All: ArrowEffect(at, 90, 0.0f, 0.0f, -1, k); break;
    }
  }
}

void Chores_Process::ArrowEffect(Vec2 pos, float rotation, float delay, float, int repeat, int k) {
  if (k < 1 || k > 15 || !Hint_Arrows[k]) return;
  Sprite* arrow = Hint_Arrows[k];
  // Mend: an arrow started again replaces its previous bob instead of running a second one beside it.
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
