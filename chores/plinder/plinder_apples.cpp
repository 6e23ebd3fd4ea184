// Chore 123 of the Plinder scene: ten apples carried into a bowl, each jumping in once it touches the bowl. The
// bowl's opacity gates the pick-up: 255 ready, 254 while an apple goes back, 253 once all ten are in.
// Relies on the frame's pick-up, release and completion operations and the kit's carry and travel helpers.
#include <cstdio>
#include <iterator>
#include <string>
#include <tuple>

#include "chores/kit/carry.h"
#include "chores/kit/completion.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_build.h"
#include "chores/plinder/plinder_drag.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace plinder_tag;
using namespace plinder;

namespace {

constexpr uint8_t kBowlReady = 255, kBowlWaiting = 254, kBowlFull = 253;

// An apple jumps in once it touches the bowl; the one taken is drawn above the others.
const Drag kAppleDrag = itemDrag<123>(
    [](const C& c, int, const Sprite& apple) { return apple.boundingBox().intersectsRect(c.Bowl_P123->boundingBox()); },
    readyItem<123>, [](C& c, int k) { c.P(123).targets[static_cast<std::size_t>(k) - 1]->setLocalZOrder(1); });

}  // namespace

void Chores_Plinder::Build_Apples(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Process_02_bg_plinder.png", {384, 512});
  Bowl_Back_P123 = picture(this, "bowl_back_plinder.png", {1392, 76});
  Bowl_Back_P123->setTag(kArriving);
  Bowl_P123 = picture(this, "bowl_plinder.png", {1391, 76});
  constexpr Vec2 loose[] = {{29, 630},  {326, 837}, {568, 788}, {705, 673}, {509, 612},
                            {327, 617}, {539, 945}, {443, 849}, {163, 853}, {182, 932}};
  constexpr Vec2 inBowl[] = {{349, 83}, {395, 69}, {443, 75}, {409, 98}, {368, 109},
                             {454, 92}, {337, 91}, {374, 76}, {435, 108}, {394, 99}};
  static_assert(std::size(inBowl) + 1 == std::tuple_size_v<decltype(Bowl_Apples_P123)>);
  for (int k = 1; k <= 10; ++k) {
    Sprite* a = picture(this, numbered("apple_0%d_plinder.png", k), loose[k - 1]);
    a->setVisible(false);
    n.targets.push_back(a);
  }
  for (int k = 1; k <= 10; ++k) {
    Sprite* a = picture(this, numbered("apple_0%d_plinder.png", k), inBowl[k - 1]);
    a->setVisible(false);
    Bowl_Apples_P123[static_cast<std::size_t>(k)] = a;
  }
  Bowl_Top_P123 = picture(this, "bowl_top_plinder.png", {1391, 75}, 2);
}

void Chores_Plinder::Open_P123(int) {
  for (Sprite* a : P(123).targets) a->setVisible(true);
  for (Sprite* bowl : {Bowl_Back_P123, Bowl_Top_P123, Bowl_P123})
    kit::slideIn(bowl, nullptr, {.by = {-1000, 0}, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out, .sound = nullptr});
}

Sprite* Chores_Plinder::Held_P123(int) { return kit::inHand(*this, kAppleDrag, Dragged_Index); }

// The index is checked before any apple is taken; no apple is taken while one goes back or once all are in.
bool Chores_Plinder::Pick_Up_123(int) {
  if (!kit::inRange(Dragged_Index, 10) || P(123).layer->scale() != 1.0f || Bowl_P123->opacity() != kBowlReady)
    return false;
  return Drag_Pick_Up(kAppleDrag, Dragged_Index, Touch_Pos, false);
}

void Chores_Plinder::chores_123_process() {
  if (!Drag_Move(kAppleDrag, Dragged_Index)) return;
  Sprite* a = Held_P123(123);
  a->setTag(kPlaced);
  kit::playOnce("BubblePop.mp3");
  Sprite* lying = Bowl_Apples_P123[static_cast<std::size_t>(Dragged_Index)];
  a->runAction(Sequence::create(JumpTo::create(0.5f, lying->position(), 130, 1), Hide::create(),
                                CallFunc::create([this, lying] {
                                  lying->setVisible(true);
                                  ToolEnd(lying->position());
                                })));
  lying->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.1f, 0.8f, 1.0f),
                                    ScaleTo::create(0.1f, 1.0f, 0.8f), ScaleTo::create(0.1f, 1.0f, 1.0f),
                                    ScaleTo::create(0.1f, 1.1f, 0.9f), ScaleTo::create(0.1f, 0.9f, 1.0f),
                                    ScaleTo::create(0.1f, 1.0f, 1.0f)));
  if (++Done_Count != 10) return;
  Mark_Complete();
  Bowl_P123->setOpacity(kBowlFull);
  Tool_Out_Flag = 1;
  kit::runTimedSteps(this, {{0.6f, [this] { ToolOut(0); }}, {1.0f, [this] { ViewComplete(0); }}});
}

// No other apple can be taken while this one goes back.
void Chores_Plinder::Release_123() { Bowl_P123->setOpacity(kBowlWaiting); }
void Chores_Plinder::Rearmed_P123() { Bowl_P123->setOpacity(kBowlReady); }

void Chores_Plinder::Exit_P123() {
  auto away = [](Node* node) { node->runAction(EaseBackInOut::create(MoveBy::create(1.0f, {1000, 0}))); };
  for (Sprite* bowl : {Bowl_P123, Bowl_Top_P123, Bowl_Back_P123}) away(bowl);
  for (std::size_t k = 1; k < Bowl_Apples_P123.size(); ++k) away(Bowl_Apples_P123[k]);
}
