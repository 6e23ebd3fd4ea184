// Two more item chores of the Plinder scene: 126 puts eight things on their places on a table, one at a time,
// and 131 throws seven pieces of rubbish into a bin, nudged by glows and pulses while they wait.
// Relies on the frame's pick-up, release and completion operations and the kit's carry helpers.
#include <cstdio>
#include <iterator>
#include <string>
#include <tuple>

#include "chores/kit/carry.h"
#include "chores/kit/completion.h"
#include "chores/kit/progress_panel.h"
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

constexpr int kBlinkTag = 126;

// One thing is in play at a time: the one the index names, once it has slid in (its opacity then says so).
const Drag kTableDrag = itemDrag<126>(
    [](const C& c, int k, const Sprite& item) {
      // Slot 0 of Targets_P126 stays unused, so item k is tested against Targets_P126[k], while
      // the item list starts at 0 and holds the same item at k - 1. Item 3 is therefore itemsOf[2]
      // and its place is Targets_P126[3].
      return kit::meets(item, c.Targets_P126[static_cast<std::size_t>(k)]->boundingBox());
    },
    [](const C& c, int k) {
      // All three conditions must hold: k is the current index, the item is ready, and its opacity
      // is exactly 255. Build_Table leaves items at 254, which looks the same on screen but keeps
      // them from being taken until the slide's callback has run.
      return k == c.Item_Index_P126 && readyItem<126>(c, k) &&
             itemsOf<126>(c)[static_cast<std::size_t>(k) - 1]->opacity() == 255;
    });
// Every piece shares the one bin, so the index is ignored and only the overlap with the bin's box
// counts. No extra readiness test is given, so pieces can be taken in whatever order the player
// likes.
const Drag kBinDrag = itemDrag<131>(
    [](const C& c, int, const Sprite& item) { return kit::meets(item, c.Bin_P131->boundingBox()); });

}  // namespace

// --- 126, the table

void Chores_Plinder::Build_Table(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Process_05_bg_plinder.png", kCentre);
  picture(n.layer, "cup_01_plinder.png", {733, 525});
  picture(n.layer, "cup_02_plinder.png", {665, 526});
  constexpr Vec2 places[] = {{88, 676}, {112, 337}, {547, 563}, {473, 561}, {403, 561}, {345, 576}, {263, 568}, {700, 667}};
  constexpr Vec2 items[] = {{1670, 234}, {1663, 280}, {1674, 290}, {1667, 287},
                            {1670, 295}, {1689, 275}, {1661, 290}, {1689, 275}};
  // Eight places plus the unused slot 0 must fill the array of nine exactly. Changing the number
  // of places without resizing the member fails here at compile time.
  static_assert(std::size(places) + 1 == std::tuple_size_v<decltype(Targets_P126)>);
  for (int k = 1; k <= 8; ++k) {
    Sprite* place = picture(this, numbered("Table_Shadow_%d_plinder.png", k), places[k - 1]);
    place->setVisible(false);
    Targets_P126[static_cast<std::size_t>(k)] = place;
    Sprite* item = picture(this, numbered("Use_Item_%d_plinder.png", k), items[k - 1]);
    // 254 marks an item that has not slid in yet; Open_P126 raises it to 255 on arrival.
    item->setOpacity(254);
    n.targets.push_back(item);
  }
}

// Each call brings in one more item: it advances the index, slides that item in, blinks its place
// and points the hand from one to the other. Drop_P126 leads to the next item by running toolIN
// again.
void Chores_Plinder::Open_P126(int) {
  // Filled places carry kFilled instead of kReady, so they stay hidden when a later item comes in.
  for (std::size_t k = 1; k < Targets_P126.size(); ++k)
    if (Targets_P126[k]->tag() == kReady) Targets_P126[k]->setVisible(true);
  // Stops at the eighth item; a ninth step would index past the end of Targets_P126.
  if (Item_Index_P126 >= 8) return;
  ++Item_Index_P126;
  // The lookup goes through Item_Index_P126, so the index has to be raised first.
  Sprite* item = Held_P126(126);
  Sprite* place = Targets_P126[static_cast<std::size_t>(Item_Index_P126)];
  kit::slideIn(
      item,
      [item] {
        // The item becomes takeable only here, at the end of its one-second slide.
        if (item->tag() == kReady) item->setOpacity(255);
      },
      {.by = {-1000, 0}, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out, .sound = nullptr});
  Action* blink = place->runAction(
      RepeatForever::create(Sequence::create(FadeTo::create(1.0f, 100), FadeTo::create(0.5f, 255))));
  blink->setTag(kBlinkTag);
  // The slide has only just started, so the resting point is worked out rather than read: item 1
  // is built at x 1670 and comes to rest at 670, where the hand begins.
  Hand().OneWayMove(item->position() + Vec2{-1000, 0}, place->position(), 0, 1.0f, 1.0f, -1);
}

Sprite* Chores_Plinder::Held_P126(int) { return kit::inHand(*this, kTableDrag, Item_Index_P126); }

bool Chores_Plinder::Pick_Up_126(int) {
  return P(126).layer->scale() == 1.0f && Drag_Pick_Up(kTableDrag, Item_Index_P126, Touch_Pos, true);
}

void Chores_Plinder::chores_126_process() { Drag_Move(kTableDrag, Item_Index_P126); }

// Returns false when the item missed its place, which lets Release fly it home. On true Release
// stops at once, so everything about the landed item, its tag included, has to be settled here.
bool Chores_Plinder::Drop_P126() {
  Sprite* item = Held_P126(126);
  Sprite* place = Targets_P126[static_cast<std::size_t>(Item_Index_P126)];
  if (!kTableDrag.reached(*this, Item_Index_P126, *item)) return false;
  kit::addProgress(Progress_Bar, Percent_Label, 12.5);
  // Ends the endless blink, which would otherwise go on changing the place's opacity until it is
  // hidden.
  place->stopAllActions();
  place->setTag(kFilled);
  item->setTag(kPlaced);
  kit::playOnce("rack.mp3");
  item->setPosition(item->position() + Vec2{10, -30});
  item->runAction(Spawn::create(MoveTo::create(0.5f, place->position()), ScaleTo::create(0.5f, 1), jelly()));
  // The half-second delay matches the item's move, so the position read in the callback is the
  // landing point and not the spot where the finger let go.
  place->runAction(Sequence::create(DelayTime::create(0.5f), Hide::create(),
                                    CallFunc::create([this, item] { ToolEnd(item->position()); })));
  if (Item_Index_P126 < 8) {
    // 0.9 s leaves time for the 0.5 s landing before the next item starts to slide in.
    kit::runTimedSteps(this, {{0.9f, [this] { toolIN(126); }}});
    return true;
  }
  Mark_Complete();
  Progress_Bar->setPercentage(100);
  Percent_Label->setString("100%");
  Progress_Go();
  kit::runTimedSteps(this, {{1.2f, [this] { ViewComplete(0); }}});
  return true;
}

// --- 131, the bin

void Chores_Plinder::Build_Rubbish(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Process_011_bg_plinder.png", kCentre);
  constexpr Vec2 items[] = {{212, 387}, {350, 338}, {487, 394}, {352, 411}, {656, 315}, {148, 320}, {535, 256}};
  static_assert(std::size(items) + 1 == std::tuple_size_v<decltype(Glows_P131)>);
  for (int k = 1; k <= 7; ++k) {
    Sprite* item = picture(this, numbered("garbage_0%d_plinder.png", k), items[k - 1]);
    item->setVisible(false);
    // Piece k is stored at targets[k - 1] but its glow at Glows_P131[k]; object_scalling relies on
    // this offset when it pairs the two.
    n.targets.push_back(item);
    ParticleSystem* glow = ParticleSystem::create("indication_particle.plist");
    glow->setPosition(items[k - 1]);
    glow->setScale(k <= 4 ? 0.6f : 1.0f);
    // The emitter never runs out, so each nudge only has to show and hide it.
    glow->setDuration(ParticleSystem::kDurationInfinite);
    glow->setVisible(false);
    addChild(glow, 2);
    Glows_P131[static_cast<std::size_t>(k)] = glow;
  }
  Bin_P131 = picture(this, "REcycle_bin_plinder.png", {92, 111});
  Bin_P131->setVisible(false);
  // The bin is what leaves the screen at the end.
  n.tool = Bin_P131;
}

void Chores_Plinder::Open_P131(int) {
  for (Sprite* item : P(131).targets) item->setVisible(true);
  Bin_P131->setVisible(true);
  // object_scalling schedules itself again every 7 s under this same key, so one unschedule with
  // the key breaks the whole chain.
  scheduleOnce([this](float dt) { object_scalling(dt); }, 1.1f, "object_scalling");
}

Sprite* Chores_Plinder::Held_P131(int) { return kit::inHand(*this, kBinDrag, Dragged_Index_P131); }

// A taken piece stops the nudges until it lands.
bool Chores_Plinder::Pick_Up_131(int) {
  if (P(131).layer->scale() != 1.0f || Bin_P131->opacity() != 255) return false;
  if (!Drag_Pick_Up(kBinDrag, Dragged_Index_P131, Touch_Pos, false)) return false;
  // Comes after the successful pick, so a touch that misses leaves the nudges running. It cancels
  // the next round, not the pulses already running on the pieces.
  unschedule("object_scalling");
  return true;
}

// The piece in hand is drawn above the others.
void Chores_Plinder::chores_131_process() {
  if (Sprite* item = Held_P131(131)) item->setLocalZOrder(1);
  Drag_Move(kBinDrag, Dragged_Index_P131);
}

bool Chores_Plinder::Drop_P131() {
  Sprite* item = Held_P131(131);
  if (!kBinDrag.reached(*this, Dragged_Index_P131, *item)) return false;
  // Seven shares of 14.2 add up to 99.4, which is why the bar and label are set to 100 outright
  // after the last piece.
  kit::addProgress(Progress_Bar, Percent_Label, 14.2);
  item->setTag(kFinished);
  // A nudged piece may still carry its endless pulse, which would fight the shrink to 0.6 below.
  item->stopAllActions();
  ++Done_Count;
  item->setPosition(164, 248);
  // The spawn lasts as long as its longest part, 0.6 s, and the fall takes 0.5 s, so the landing
  // sound comes 1.1 s after the drop. ToolOut after the last piece is timed to the same 1.1 s.
  item->runAction(Sequence::create(
      Spawn::create(RotateBy::create(0.6f, 360), ScaleTo::create(0.1f, 0.6f), kit::soundStep("item_dust.mp3")),
      MoveTo::create(0.5f, {164, 213}), CallFunc::create([this] {
        kit::playOnce("drop_plinder.mp3");
        ToolEnd({164, 223});
      }),
      Hide::create()));
  Bin_P131->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 1.1f)), ScaleTo::create(0.2f, 1)));
  // Scheduled before the count is tested, so the completing drop has to cancel it again below.
  scheduleOnce([this](float dt) { object_scalling(dt); }, 3.0f, "object_scalling");
  if (Done_Count != 7) return true;
  Mark_Complete();
  Progress_Bar->setPercentage(100);
  Percent_Label->setString("100%");
  Done_Count = 10;
  unschedule("object_scalling");
  Tool_Out_Flag = 1;
  kit::runTimedSteps(this, {{1.1f, [this] { ToolOut(0); }},
                            {2.1f, [this] { ViewComplete(0); }},
                            {3.1f, [this] { unschedule("object_scalling"); }}});
  return true;
}
