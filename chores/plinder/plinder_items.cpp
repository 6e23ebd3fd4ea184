// The drag and item chores of the Plinder scene: 122 (a hammer over four pins), 127 (seven shoes carried one at a
// time to their places) and 129 (four keys onto their hooks). An item's tag is its stage; an index names the
// item in play and is checked before it picks an item.
// Relies on the frame's pick-up, release and completion operations and the kit's carry helpers.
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
#include "engine/actions/animate.h"

using namespace eng;
using namespace plinder_tag;
using namespace plinder;

namespace {

constexpr Vec2 kPins[] = {{215, 384}, {547, 463}, {228, 658}, {530, 779}};
constexpr Vec2 kPinArrows[] = {{191, 393}, {524, 471}, {215, 671}, {521, 790}};
constexpr Vec2 kHammerAt[] = {{345, 388}, {676, 465}, {353, 669}, {662, 780}};

bool meetsPlace(const Sprite& item, const Sprite* place) { return kit::meets(item, place->boundingBox()); }

// One shoe is in play at a time: the one the index names, once it has slid in.
const Drag kShoeDrag = itemDrag<127>(
    [](const C& c, int k, const Sprite& shoe) { return meetsPlace(shoe, c.Targets_P127[static_cast<std::size_t>(k)]); },
    [](const C& c, int k) { return k == c.Item_Index_P127 && readyItem<127>(c, k); });
const Drag kKeyDrag = itemDrag<129>(
    [](const C& c, int k, const Sprite& key) {
      return meetsPlace(key, c.Key_Places_P129[static_cast<std::size_t>(k)]);
    });

}  // namespace

// --- 122, the hammer

void Chores_Plinder::Build_Hammer(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Process_01_bg_plinder.png", kCentre);
  constexpr Vec2 frames[] = {{197, 186}, {533, 295}, {209, 539}, {512, 650}};
  for (int k = 1; k <= 4; ++k) picture(n.layer, numbered("frame_0%d_plinder.png", k), frames[k - 1]);
  for (Vec2 at : kPins) n.targets.push_back(picture(n.layer, "pin_01_plinder.png", at));
  n.tool = picture(this, "hammer_01_plinder.png", {1652, 134});
  n.tool->setTag(kArriving);
}

void Chores_Plinder::Pick_Up_122(int) {
  if (Arrows_Shown_P122 != 0) return;
  Arrows_Shown_P122 = 1;
  for (int k = 1; k <= 4; ++k)
    if (P(122).targets[static_cast<std::size_t>(k - 1)]->opacity() == 255)
      Hand().Arrow2Indi(kPinArrows[k - 1], 0, 1, -1, k);
}

void Chores_Plinder::chores_122_process() {
  Chore_Nodes& n = P(122);
  Sprite* hammer = n.tool;
  // Every pin still up under the head's probe is hit; the pins change their pictures, so their boxes as they
  // stand are what the probe meets.
  kit::carryEvery(*this, hammer, Tool_Probe, Touch_Pos, n.targets,
                  {.probe_offset = {-97, 19}, .area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Taken}, [&](int k) {
    Sprite* pin = n.targets[static_cast<std::size_t>(k - 1)];
    Hand().HideArrow2(k);
    kit::playOnce("hammer.mp3");
    ++Done_Count;
    hammer->setPosition(kHammerAt[k - 1]);
    hammer->runAction(Sequence::create(RotateTo::create(0.5f, -30), RotateTo::create(0.1f, 0)));
    const Vec2 at = pin->position();
    pin->runAction(Sequence::create(
        Animate::create({"pin_02_plinder.png", "pin_03_plinder.png", "pin_04_plinder.png"}, 0.2f),
        CallFunc::create([this, at] { ToolEnd(at); })));
    // Back and ready 1.1 s later; after the fourth pin the chore's end value wins over this re-arm. Two pins
    // under the head in one move send it back once: a second return would add up to a flight past home.
    kit::runToolMotion(hammer, Sequence::create(DelayTime::create(0.6f), MoveTo::create(0.5f, Tool_Home_Pos),
                                                kit::unlessComplete(Chore_Complete, [hammer] {
                                                  hammer->setTag(kReady);
                                                })));
    if (Done_Count == 4) {
      Mark_Complete();
      Done_Count = 100;
      Tool_Out_Flag = 1;
      kit::runTimedSteps(this, {{1.1f, [hammer] { hammer->setTag(kFinished); }},
                                {1.1f, [this] { ToolOut(0); }},
                                {1.3f, [this] { ViewComplete(0); }}});
    }
    hammer->setTag(kReturning);
  });
}

void Chores_Plinder::Release_122() {
  Arrows_Shown_P122 = 0;
  for (int k = 1; k <= 4; ++k) Hand().HideArrow2(k);
}

// --- 127, the shoes

void Chores_Plinder::Build_Shoes(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Process_06_bg_plinder.png", kCentre);
  constexpr Vec2 floor[] = {{243, 919}, {513, 908}, {100, 532}, {311, 514}, {515, 523}, {212, 215}, {493, 213}};
  constexpr Vec2 places[] = {{193, 885}, {488, 877}, {142, 511}, {343, 490}, {544, 500}, {140, 187}, {452, 183}};
  static_assert(std::size(places) + 1 == std::tuple_size_v<decltype(Targets_P127)>);
  for (int k = 1; k <= 7; ++k) {
    const std::string shoe = numbered("shoes_0%d_plinder.png", k);
    picture(n.layer, shoe, floor[k - 1]);
    Sprite* place = picture(this, shoe, places[k - 1]);
    place->setVisible(false);
    Targets_P127[static_cast<std::size_t>(k)] = place;
    Sprite* item = picture(this, shoe, {1637, 90}, 1);
    item->setScale(0.8f);
    item->setTag(kArriving);
    n.targets.push_back(item);
  }
}

void Chores_Plinder::Open_P127(int) {
  if (Item_Index_P127 > 6) return;
  ++Item_Index_P127;
  Sprite* shoe = Held_P127(127);
  kit::slideIn(
      shoe,
      [shoe] {
        if (shoe->tag() == kArriving) shoe->setTag(kReady);
      },
      {.by = {-1000, 0}, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out, .sound = nullptr});
  Hand().OneWayMove(shoe->position() + Vec2{-1000, 0}, Targets_P127[static_cast<std::size_t>(Item_Index_P127)]->position(),
                    0, 1.0f, 1.0f, -1);
}

// The pick-up and dispatch accept an index up to 8 over seven shoes: it is checked before it names one.
Sprite* Chores_Plinder::Held_P127(int) { return kit::inHand(*this, kShoeDrag, Item_Index_P127); }

bool Chores_Plinder::Pick_Up_127(int) {
  return P(127).layer->scale() == 1.0f && Drag_Pick_Up(kShoeDrag, Item_Index_P127, Touch_Pos, false);
}

void Chores_Plinder::chores_127_process() { Drag_Move(kShoeDrag, Item_Index_P127); }

bool Chores_Plinder::Drop_P127() {
  Sprite* shoe = Held_P127(127);
  const Sprite* place = Targets_P127[static_cast<std::size_t>(Item_Index_P127)];
  if (!kShoeDrag.reached(*this, Item_Index_P127, *shoe)) return false;
  shoe->setTag(kPlaced);
  kit::playOnce("rack.mp3");
  shoe->setPosition(place->position() + Vec2{10, -30});
  shoe->runAction(snapOnto(place->position()));
  shoe->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, shoe] { ToolEnd(shoe->position()); })));
  if (Item_Index_P127 < 7) {
    kit::runTimedSteps(this, {{0.8f, [this] { toolIN(127); }}});
  } else {
    Mark_Complete();
    kit::runTimedSteps(this, {{1.2f, [this] { ViewComplete(0); }}});
  }
  return true;
}

// --- 129, the keys

void Chores_Plinder::Build_Keys(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Process_08_bg_plinder.png", kCentre);
  constexpr Vec2 keys[] = {{123, 109}, {296, 112}, {482, 109}, {663, 109}};
  constexpr Vec2 places[] = {{265, 734}, {509, 596}, {387, 456}, {512, 312}};
  static_assert(std::size(places) + 1 == std::tuple_size_v<decltype(Key_Places_P129)>);
  for (int k = 1; k <= 4; ++k) {
    n.targets.push_back(picture(n.layer, numbered("Key_%d_plinder.png", k), keys[k - 1]));
    Sprite* place = picture(this, numbered("Key_%d_plinder.png", k), places[k - 1]);
    place->setVisible(false);
    Key_Places_P129[static_cast<std::size_t>(k)] = place;
  }
}

Sprite* Chores_Plinder::Held_P129(int) { return kit::inHand(*this, kKeyDrag, Dragged_Index_P129); }

// The keys hang in their chore layer: they are taken at the touch in its space.
bool Chores_Plinder::Pick_Up_129(int) {
  return Drag_Pick_Up(kKeyDrag, Dragged_Index_P129, Layer_Touch_Pos_P129, false);
}

void Chores_Plinder::chores_129_process() {
  if (!Drag_Move(kKeyDrag, Dragged_Index_P129)) return;
  Sprite* key = Held_P129(129);
  const Sprite* place = Key_Places_P129[static_cast<std::size_t>(Dragged_Index_P129)];
  kit::playOnce("intersect.mp3");
  ++Done_Count;
  key->setTag(kFinished);
  key->runAction(snapOnto(place->position()));
  key->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, key] { ToolEnd(key->position()); })));
  if (Done_Count != 4) return;
  Mark_Complete();
  Done_Count = 1000;
  kit::runTimedSteps(this, {{1.0f, [this] { ViewComplete(0); }}});
}
