// The scene's fixed choreography as tables: the hint patterns of OneWayHand (a fixed start and end, or the first
// item still to do), the arrival moves of ToolCome and the exit moves of ToolOut.
// Relies on the hint overlay, the kit's hints and eased moves.
#include <iterator>
#include <span>

#include "chores/kit/hints.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/ombrix/chores_ombrix.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace ombrix_stage;

namespace {

using C = Chores_ombrix;
using Items = std::span<Sprite* const>;

enum class Item_End { None, To, From };  // which end of the glide an item gives

struct Hint_Pattern {
  int k;
  Vec2 start{};
  Vec2 end{};
  Item_End item = Item_End::None;
  Items (*items)(const C&) = nullptr;
  kit::Remaining test = kit::Remaining::Not_Cleared;
  Vec2 offset{};
  // Where the chosen item's point is read, when another span than the tested one; null: the tested items.
  Items (*points)(const C&) = nullptr;
};

constexpr Vec2 kCorner{675, 70};
constexpr Vec2 kItemOffset{25, -50};

constexpr Hint_Pattern kHints[] = {
    {.k = 1, .start = kCorner, .end = {384, 512}},
    {.k = 2, .start = kCorner, .item = Item_End::To,
     .items = [](const C& c) { return kit::oneBased(c.Cracks_P41); }, .test = kit::Remaining::Fresh,
     .offset = kItemOffset},
    {.k = 3, .start = kCorner, .end = {415, 225}},
    // The crack of the first patch still without its tile, whatever the crack itself looks like.
    {.k = 4, .start = kCorner, .item = Item_End::To,
     .items = [](const C& c) { return kit::oneBased(c.Cement_Patches_P41); }, .test = kit::Remaining::Fresh,
     .offset = kItemOffset, .points = [](const C& c) { return kit::oneBased(c.Cracks_P41); }},
    {.k = 5, .start = {125, 105}, .end = {200, 105}},
    {.k = 6, .start = kCorner, .end = {395, 633}},
    {.k = 7, .start = kCorner, .item = Item_End::To,
     .items = [](const C& c) { return kit::oneBased(c.Tears_P95); }, .test = kit::Remaining::Fresh,
     .offset = kItemOffset},
    {.k = 8, .start = kCorner, .item = Item_End::To,
     .items = [](const C& c) { return kit::oneBased(c.Sofa_Dirt_P104); }, .offset = kItemOffset},
    {.k = 9, .end = {125, 75}, .item = Item_End::From,
     .items = [](const C& c) { return kit::oneBased(c.Garbage_P103); }, .offset = {75, -25}},
    {.k = 10, .start = {425, 75}, .end = {395, 433}},
    // Chores 89 and 98 share the pattern; only the built one has its marks.
    {.k = 11, .start = kCorner, .item = Item_End::To,
     .items = [](const C& c) { return c.Dirts_P89[1] ? kit::oneBased(c.Dirts_P89) : kit::oneBased(c.Dirt_Spots_P98); },
     .offset = kItemOffset},
    {.k = 12, .start = kCorner, .item = Item_End::To,
     .items = [](const C& c) { return kit::oneBased(c.Dirts_P91); }, .offset = kItemOffset},
    {.k = 13, .start = kCorner, .item = Item_End::To,
     .items = [](const C& c) { return kit::oneBased(c.Oil_Spreads_P97); }, .offset = kItemOffset},
    {.k = 14, .start = kCorner, .end = {384, 333}},
    {.k = 15, .start = kCorner, .end = {425, 512}},
    {.k = 16, .start = kCorner, .item = Item_End::To,
     .items = [](const C& c) { return kit::oneBased(c.Nails_P90); }, .offset = kItemOffset},
    {.k = 17, .start = {690, 125}, .end = {575, 450}},
    {.k = 18, .start = {160, 80}, .end = {510, 715}},
    {.k = 19, .start = {715, 433}, .end = {533, 433}},
};

struct Exit_Move {
  int k;
  Sprite* C::*nodes[2];
  Vec2 by;
};

constexpr Exit_Move kExits[] = {
    {1, {&C::Trowel_P41, nullptr}, {500, 0}},
    {2, {&C::Water_Pump_P36, nullptr}, {500, 0}},
    {3, {&C::Puzzle_Tray_P37, nullptr}, {0, -500}},
    {4, {&C::Hammer_P38, nullptr}, {500, 0}},
    {5, {&C::Vacuum_P40, nullptr}, {1250, 0}},
    {6, {&C::Leaf_Blower_P43, nullptr}, {500, 0}},
    {7, {&C::Swatter_P44, nullptr}, {500, 0}},
    {8, {&C::Spray_P45, nullptr}, {500, 0}},
    {13, {&C::Spray_P93, nullptr}, {500, 0}},
    {14, {&C::Dustbin_P103, &C::Dustbin_Front_P103}, {-500, 0}},
    {15, {&C::Napkin_P102, nullptr}, {500, 0}},
    {16, {&C::Napkin_P104, nullptr}, {500, 0}},
    {17, {&C::Basket_Back_P100, &C::Basket_Front_P100}, {1000, 0}},
    {18, {&C::Tool_Thumb_P96, nullptr}, {500, 0}},
    {19, {&C::Tissue_P89, &C::Tissue_P98}, {500, 0}},
    {20, {&C::Blower_P91, nullptr}, {500, 0}},
    {21, {&C::Sponge_P97, nullptr}, {500, 0}},
    {22, {&C::Brush_P99, nullptr}, {500, 0}},
    {23, {&C::Tool_Thumb_P94, nullptr}, {500, 0}},
    {24, {&C::Needle_P95, nullptr}, {500, 0}},
    {25, {&C::Tool_Thumb_P101, nullptr}, {500, 0}},
    {26, {&C::Nail_File_P90, nullptr}, {500, 0}},
    {27, {&C::Cheese_P92, nullptr}, {500, 0}},
    {28, {&C::Shovel_P39, nullptr}, {-500, 0}},
};

// An arrival: what slides in, by how much over 0.5 s, and the follow-up the layer runs after its delay.
struct Arrival {
  int k;
  Items (*nodes)(const C&);
  Vec2 by;
  float follow_after;
  void (*follow)(C&);
};

// A piece of chore 96 has slid in: the hint, and the child may take it.
void pieceIn(C& c) {
  c.OneWayHand(17);
  c.Busy_Flag = 0;
}

const Arrival kArrivals[] = {
    {1, [](const C& c) { return Items(&c.Puzzle_Tray_P37, 1); }, {0, 500}, 1.1f,
     [](C& c) { c.random_puzzle_method(); }},
    {2, [](const C& c) { return kit::oneBased(c.Loose_Pieces_P37); }, {0, 500}, 1.1f,
     [](C& c) {
       c.Busy_Flag = 0;
       c.Stage = kWaiting;
     }},
    {3, [](const C& c) { return Items(&c.New_Tile_P41, 1); }, {-500, 0}, 0.6f,
     [](C& c) {
       c.OneWayHand(4);
       c.Busy_Flag = 0;
     }},
    {4, [](const C& c) { return Items(&c.Piece_Thumbs_P96[1], 1); }, {-500, 0}, 0.6f, pieceIn},
    {5, [](const C& c) { return Items(&c.Piece_Thumbs_P96[2], 1); }, {-500, 0}, 0.6f, pieceIn},
};

}  // namespace

void Chores_ombrix::OneWayHand(int k) {
  for (const Hint_Pattern& p : kHints) {
    if (p.k != k) continue;
    Vec2 start = p.start, end = p.end;
    if (p.item != Item_End::None) {
      const Items items = p.items(*this);
      const int i = kit::firstRemaining(items, p.test);
      if (i == 0) return;  // every item done: no hint
      const Items points = p.points ? p.points(*this) : items;
      (p.item == Item_End::To ? end : start) = points[i - 1]->position() + p.offset;
    }
    Overlays.hand().OneWayMove(start, end, 0, 0.0f, 1.0f, -1);
    return;
  }
}

void Chores_ombrix::ToolCome(int k) {
  kit::playOnce("tool_come.mp3");
  for (const Arrival& arrival : kArrivals) {
    if (arrival.k != k) continue;
    for (Sprite* node : arrival.nodes(*this))
      if (node) node->runAction(kit::eased(MoveBy::create(0.5f, arrival.by), kit::Ease::Back_In_Out));
    runAction(Sequence::create(DelayTime::create(arrival.follow_after),
                               CallFunc::create([this, follow = arrival.follow] { follow(*this); })));
  }
}

void Chores_ombrix::ToolOut(int k) {
  kit::playOnce("tool_back.mp3");
  for (const Exit_Move& move : kExits) {
    if (move.k != k) continue;
    for (Sprite* C::*member : move.nodes)
      if (member && this->*member)
        (this->*member)->runAction(kit::eased(MoveBy::create(0.5f, move.by), kit::Ease::Back_In_Out));
  }
}
