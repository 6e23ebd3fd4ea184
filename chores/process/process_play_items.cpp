// The play of the item chores: an item is picked up, follows the finger and lands as soon as it touches its
// target; let go early it flies home. Toys into the box (1), keys onto their hooks (2), cards into the wallet (9),
// waste into the right bin (111), garbage into the dustbin (113), running rats into their box (182). Item state
// is its opacity: 255 free, 254 in the hand, 253 or 250 placed. One drag row per chore and one pick-up and
// release read them; each chore's own step lands its item. Relies on process_play.cpp, the kit's drag row, the
// layouts of the items and RatRunAction (process_pulses.cpp).
#include "chores/process/chores_process.h"
#include "chores/process/process_drag.h"
#include "chores/process/process_play_kit.h"
#include "chores/kit/layout.h"
#include "chores/kit/opacity_states.h"
#include "chores/kit/rows.h"
#include "chores/kit/tool_travel.h"
#include "chores/process/process_layouts.h"
#include "chores/process/process_stages.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "services/hand_indication.h"

using namespace eng;
using kit::Mark;
using kit::oneBased;
using kit::setMark;
using namespace process_stage;
using namespace process_play;

namespace {

constexpr int kToyBoxFrontZ = 2;
constexpr int kRats = 5;
constexpr Vec2 kBoxTop{374, 247};     // where a landed rat jumps before it spins into its place
constexpr Vec2 kArrowOverBox{0, 50};  // the bouncing arrow stands this far above the box's hit area


// The shake of the toy box and the dustbin.
Action* shake() {
  return Sequence::create(Spawn::create(ScaleTo::create(0.2f, 1.0f, 1.1f), RotateTo::create(0.2f, -2)),
                          Spawn::create(ScaleTo::create(0.2f, 1.0f, 1.2f), RotateTo::create(0.2f, 0)),
                          Spawn::create(ScaleTo::create(0.2f, 1.0f, 1.1f), RotateTo::create(0.2f, 2)),
                          Spawn::create(ScaleTo::create(0.2f, 1.0f, 1.0f), RotateTo::create(0.2f, 0)));
}

// The fall into a bin: a hop, a full turn, down and shrinking to nothing.
Action* fallInto(Vec2 hop, Vec2 bottom) {
  return Sequence::create(Spawn::create(JumpTo::create(0.8f, hop, 100, 1), RotateBy::create(0.8f, 360),
                                        MoveTo::create(0.8f, bottom), ScaleTo::create(0.8f, 0),
                                        sound("item_dust.mp3")),
                          Hide::create());
}

using P = Chores_Process;

// A toy rides above the finger and lands when its picture meets the probe over the box.
constexpr kit::Drag_Row<P> kToyDrag{
    .items = [](const P& p) { return oneBased(p.Toys_P1); },
    .offset = {0, 80},
    .to_finger = false,
    .home = [](const P&, int k) { return Toy_Home_P1[k]; },
    .reached = [](const P& p, int, const Sprite& toy) { return pictureMeetsProbe(p, toy); },
    .picked = [](P& p, int k) {
      hand().HideAllArrow2(6);
      setMark(p.Toys_P1[k], Mark::Taken);
      p.Toy_Shadows_P1[k]->setVisible(false);
      p.Toys_P1[k]->setLocalZOrder(kToyBoxFrontZ + 1);
      if (p.Done_Count == 0) hand().Arrow1Indi(p.Tool_Probe->position() + Vec2(0, 50), 0.0f, 1.0f, -1);
      AudioEngine::instance().stop(p.Magic_Sound_Id);
      p.unschedule("object_scalling");
      for (int i = 1; i <= 6; ++i) p.Toy_Sparkles_P1[i]->setVisible(false);
    }};

// A key rides right of the finger; only its own hook, where the probe goes, takes it.
constexpr kit::Drag_Row<P> kKeyDrag{
    .items = [](const P& p) { return oneBased(p.Keys_P2); },
    .offset = {110, 0},
    .to_finger = false,
    .home = [](const P&, int k) { return Key_Home_P2[k]; },
    .reached = [](const P& p, int, const Sprite& key) { return pictureMeetsProbe(p, key); },
    .picked = [](P& p, int k) {
      p.AllArrowHide(7);
      setMark(p.Keys_P2[k], Mark::Taken);
      p.Keys_P2[k]->setLocalZOrder(2);
      p.Tool_Probe->setPosition(Hook_Pos_P2[k]);
      p.ArrowEffect(Hook_Pos_P2[k] + Vec2(30, 0), 90, 0.0f, 1.0f, -1, 1);
    }};

// A card rides above the finger; the finger itself (the second probe) has to reach the slot being filled.
constexpr kit::Drag_Row<P, ProgressSprite> kCardDrag{
    .items = [](const P& p) { return oneBased(p.Cards_P9); },
    .offset = {0, 100},
    .to_finger = false,
    .home = [](const P&, int k) { return Card_Home_P9[k]; },
    .reached = [](const P& p, int, const ProgressSprite&) {
      return kit::meets(*p.Second_Tool_Probe, p.Tool_Probe->boundingBox());
    },
    .picked = [](P& p, int k) {
      hand().HideHand();
      setMark(p.Cards_P9[k], Mark::Taken);
      p.Cards_P9[k]->setLocalZOrder(2);
      static constexpr Vec2 kSlotProbe[4] = {{}, {324, 811}, {324, 773}, {324, 735}};
      if (kit::inRange(p.Done_Count, oneBased(p.Cards_P9).size())) p.Tool_Probe->setPosition(kSlotProbe[p.Done_Count]);
      hand().Arrow1Indi(p.Tool_Probe->position() + Vec2(0, 65), 0.0f, 1.0f, -1);
    }};

// Chore 111: an item's tag names its bin; the bin it lands in (the other one's box is the wrong bin), the x it
// falls at and the back whose burst answers it.
struct Bin_111 {
  int tag = 0;
  int bin = 0;
  float x = 0;
};
constexpr Bin_111 kBins111[] = {{.tag = 1, .bin = 2, .x = 442}, {.tag = 2, .bin = 1, .x = 652}};

// The bin `item` has reached that takes it; null: none.
const Bin_111* binReached(const P& p, const Sprite& item) {
  for (const Bin_111& b : kBins111)
    if (item.tag() == b.tag && item.boundingBox().intersectsRect(p.Bins_P111[b.bin]->boundingBox())) return &b;
  return nullptr;
}

// A thumb is taken and its in-use picture, in its place, rides above the finger into its bin.
constexpr kit::Drag_Row<P> kWasteDrag{
    .items = [](const P& p) { return oneBased(p.Item_Thumbs_P111); },
    .held = [](const P& p, int k) { return p.Item_Uses_P111[k]; },
    .offset = {0, 100},
    .to_finger = false,
    .home = [](const P& p, int k) { return p.Item_Thumbs_P111[k]->position(); },
    .reached = [](const P& p, int, const Sprite& item) { return binReached(p, item) != nullptr; },
    .picked = [](P& p, int k) {
      hand().HideHand();
      setMark(p.Item_Thumbs_P111[k], Mark::Taken);
      p.Stop_Pulse(p.Item_Thumbs_P111[k]);
      p.Item_Thumbs_P111[k]->setVisible(false);
      p.Item_Uses_P111[k]->setPosition(p.Item_Thumbs_P111[k]->position());
      p.Item_Uses_P111[k]->setVisible(true);
      for (int i = 1; i <= 10; ++i) p.Item_Sparkles_P111[i]->setVisible(false);
      p.unschedule("object_scalling2");
      AudioEngine::instance().stop(p.Magic_Sound_Id);
    }};

// Garbage rides above the finger into the dustbin.
constexpr kit::Drag_Row<P> kGarbageDrag{
    .items = [](const P& p) { return oneBased(p.Garbage_P113); },
    .offset = {0, 100},
    .to_finger = false,
    .home = [](const P&, int k) { return Garbage_Home_P113[k]; },
    .reached = [](const P& p, int, const Sprite& garbage) {
      return kit::pictureRect(p, &garbage).intersectsRect(p.Dustbin_P113->boundingBox());
    },
    .picked = [](P& p, int k) {
      hand().HideHand();
      setMark(p.Garbage_P113[k], Mark::Taken);
      p.Stop_Pulse(p.Garbage_P113[k]);
      for (int i = 1; i <= 11; ++i) p.Garbage_Sparkles_P113[i]->setVisible(false);
      p.unschedule("object_scalling3");
      AudioEngine::instance().stop(p.Magic_Sound_Id);
    }};

// A caught rat stops running where it is and rides above the finger, over the box front, until its picture
// meets the probe over the box.
constexpr kit::Drag_Row<P> kRatDrag{
    .items = [](const P& p) { return oneBased(p.Rats_P182); },
    .offset = {0, 80},  // the rat rides just above the finger
    .to_finger = false,
    .home = [](const P&, int k) { return Rat_Home_P182[k]; },
    .reached = [](const P& p, int, const Sprite& rat) { return pictureMeetsProbe(p, rat); },
    .picked = [](P& p, int k) {
      hand().HideHand();
      Sprite* rat = p.Rats_P182[k];
      rat->stopAllActions();  // its run ends where it was caught
      setMark(rat, Mark::Taken);
      rat->setLocalZOrder(p.Box_Front_P182->localZOrder() + 1);
      if (p.Done_Count == 0) hand().Arrow1Indi(p.Tool_Probe->position() + kArrowOverBox, 0.0f, 1.0f, -1);
    }};

// The family's pick-up and release of each chore's drag row, the same for every item type.
template <const auto& Row>
int pickWith(P& p, const kit::Drag_Frame& f) {
  return kit::dragPick(p, Row, f);
}
template <const auto& Row>
Node* inHandOf(const P& p, int k) {
  return kit::inHand(p, Row, k);
}
template <const auto& Row>
Node* itemOf(const P& p, int k) {
  return Row.items(p)[static_cast<std::size_t>(k) - 1];
}

// An item chore: its drag row (through the three steps above), the members of its item in hand and its touch
// point, and what the chore does when an item is let go short of its place. Its stages are its block's.
struct Item_Chore {
  int chore;
  int (*pick)(P&, const kit::Drag_Frame&);
  Node* (*in_hand)(const P&, int k);
  Node* (*item)(const P&, int k);  // the item that is free again once the held one is home
  int P::*dragged;
  Vec2 P::*touch;
  void (*letting_go)(P&, const Node& held) = nullptr;  // before the flight home; null: nothing
  void (*home)(P&, int k) = nullptr;                   // once home and free again; null: nothing
  bool hide_at_home = false;                           // the held item is a separate picture that hides there
  void (*after)(P&) = nullptr;                         // once the flight has started; null: nothing
};

void hideArrow(P&, const Node&) { hand().HideArrow1(); }

// Chore 111: a wrong bin is answered only here, at the release.
void wrongBinP111(P& p, const Node& item) {
  const Rect box = item.boundingBox();
  if (box.intersectsRect(p.Bins_P111[1]->boundingBox()) && item.tag() == 1) p.random_sound();
  if (box.intersectsRect(p.Bins_P111[2]->boundingBox()) && item.tag() == 2) p.random_sound();
}

constexpr Item_Chore kItemChores[] = {
    {.chore = 1, .pick = pickWith<kToyDrag>, .in_hand = inHandOf<kToyDrag>, .item = itemOf<kToyDrag>,
     .dragged = &P::Dragged_Index_P1, .touch = &P::Touch_Pos_P1, .letting_go = hideArrow,
     .home = [](P& p, int k) {
       p.Toy_Shadows_P1[k]->setVisible(true);
       p.Toys_P1[k]->setLocalZOrder(kToyBoxFrontZ - 1);
     },
     .after = [](P& p) { p.scheduleOnce([&p](float dt) { p.object_scalling(dt); }, 3.0f, "object_scalling"); }},
    {.chore = 2, .pick = pickWith<kKeyDrag>, .in_hand = inHandOf<kKeyDrag>, .item = itemOf<kKeyDrag>,
     .dragged = &P::Dragged_Index_P2, .touch = &P::Touch_Pos_P2,
     .letting_go = [](P& p, const Node&) { p.ArrowHide(); },
     .home = [](P& p, int k) {
       p.Keys_P2[k]->setLocalZOrder(0);
       p.HandMethod(2);
     }},
    {.chore = 9, .pick = pickWith<kCardDrag>, .in_hand = inHandOf<kCardDrag>, .item = itemOf<kCardDrag>,
     .dragged = &P::Dragged_Index_P9, .touch = &P::Touch_Pos_P9, .letting_go = hideArrow,
     .home = [](P& p, int k) {
       p.Cards_P9[k]->setLocalZOrder(0);
       p.HandMethod(7);
     }},
    {.chore = 111, .pick = pickWith<kWasteDrag>, .in_hand = inHandOf<kWasteDrag>, .item = itemOf<kWasteDrag>,
     .dragged = &P::Dragged_Index_P111, .touch = &P::Touch_Pos_P111, .letting_go = wrongBinP111,
     .home = [](P& p, int k) { p.Item_Thumbs_P111[k]->setVisible(true); }, .hide_at_home = true,
     .after = [](P& p) {
       p.scheduleOnce([&p](float dt) { p.object_scalling2(dt); }, 3.0f, "object_scalling2");
       if (p.Done_Count == 0) hand().OneWayMove({450, 500}, {510, 180}, 0, 0.5f, 1.0f, -1);
     }},
    {.chore = 113, .pick = pickWith<kGarbageDrag>, .in_hand = inHandOf<kGarbageDrag>,
     .item = itemOf<kGarbageDrag>, .dragged = &P::Dragged_Index_P113, .touch = &P::Touch_Pos_P113,
     .after = [](P& p) {
       p.scheduleOnce([&p](float dt) { p.object_scalling3(dt); }, 3.0f, "object_scalling3");
       if (p.Done_Count == 0) hand().OneWayMove({440, 490}, {715, 100}, 0, 0.5f, 1.0f, -1);
     }},
    // Home, not where it was caught; the new run draws fresh leg times.
    {.chore = 182, .pick = pickWith<kRatDrag>, .in_hand = inHandOf<kRatDrag>, .item = itemOf<kRatDrag>,
     .dragged = &P::Dragged_Index_P182, .touch = &P::Touch_Pos_P182, .letting_go = hideArrow,
     .home = [](P& p, int k) {
       p.RatRunAction(k);
       p.Rats_P182[k]->setLocalZOrder(0);
     }},
};

const Item_Chore* itemChore(int chore) { return kit::rowOf(kItemChores, chore); }

}  // namespace

void Chores_Process::BoxAction() {
  Toy_Box_Back_P1->runAction(shake());
  Toy_Box_Front_P1->runAction(shake());
}

void Chores_Process::random_sound() {
  static const char* const kVoices[] = {"Noo.mp3", "Oho.mp3", "no.mp3"};
  playOnce(kVoices[randomU32() % 3]);
}

// --- chore 1, toys into the box

void Chores_Process::Process_One_Move(int) {
  const int k = kit::dragMove(*this, kToyDrag, moveFrame(*this, Dragged_Index_P1));
  if (k == 0) return;
  Sprite* toy = Toys_P1[k];
  landInBox(*this, toy,
            {.done = kDoneP1, .top = {367, 447}, .slot = Box_Slot_P1[k],
             .behind =
                 [this, toy] {
                   BoxAction();
                   toy->setLocalZOrder(kToyBoxFrontZ - 1);
                 },
             .items = 6,
             .last =
                 [this] {
                   for (int i = 1; i <= 6; ++i) Toy_Sparkles_P1[i]->setVisible(false);
                   unschedule("object_scalling");
                   AudioEngine::instance().stop(Magic_Sound_Id);
                 },
             .waiting = kWaitingP1,
             .next = [this] { scheduleOnce([this](float dt) { object_scalling(dt); }, 2.0f, "object_scalling"); }});
}

// --- chore 2, keys onto their own hooks

void Chores_Process::Process_Two_Move(int) {
  const int k = kit::dragMove(*this, kKeyDrag, moveFrame(*this, Dragged_Index_P2));
  if (k == 0) return;
  Sprite* key = Keys_P2[k];

  Stage = kDoneP2;
  ++Done_Count;
  ArrowHide();
  Intersects_Sound();
  setMark(key, Mark::Placed);
  const Vec2 hook = Hook_Pos_P2[k];
  key->runAction(Sequence::create(
      JumpTo::create(0.3f, hook + Vec2(100, 0), 0, 1), JumpTo::create(0.2f, hook, 0, 1), sound("key_press.mp3"),
      ScaleTo::create(0.1f, 0.8f, 1.0f), ScaleTo::create(0.1f, 1.0f, 0.8f), ScaleTo::create(0.1f, 1.0f, 1.0f),
      ScaleTo::create(0.1f, 1.1f, 0.9f), ScaleTo::create(0.1f, 0.9f, 1.0f), ScaleTo::create(0.1f, 1.0f, 1.0f),
      CallFunc::create([this] { hand().Particle(Tool_Probe->position(), 1.0f, 0.0f, "buttonShine.plist"); }),
      DelayTime::create(1.0f), CallFunc::create([this] {
        if (Done_Count >= 7) {
          Complete_Chore();
          return;
        }
        Busy_Flag = 0;
        Stage = kWaitingP2;
        HandMethod(2);
      })));
}

// --- chore 9, cards into the wallet; Done_Count numbers the slot being filled

void Chores_Process::Process_Nine_Move(int) {
  Second_Tool_Probe->setPosition(Touch_Pos);
  const int k = kit::dragMove(*this, kCardDrag, moveFrame(*this, Dragged_Index_P9));
  if (k == 0) return;
  ProgressSprite* card = Cards_P9[k];
  const int n = Done_Count;
  if (!kit::inRange(n, oneBased(Cards_P9).size())) return;

  Stage = kDoneP9;
  setMark(card, Mark::Placed);
  hand().HideArrow1();
  Intersects_Sound();
  card->runAction(Sequence::create(
      JumpTo::create(0.5f, Card_Jump_P9[n], 100, 1),
      Spawn::create(MoveTo::create(0.5f, Card_Slot_P9[n]), ProgressTo::create(0.5f, 15),
                    sound("towel_pick_Quasp.mp3")),
      CallFunc::create([this] {
        hand().Particle(Tool_Probe->position(), 1.0f, 0.0f, "Gen_Par.plist");
        if (Done_Count >= 3) {
          Complete_Chore();
          return;
        }
        ++Done_Count;
        HandMethod(7);
        Busy_Flag = 0;
        Stage = kWaitingP9;
      })));
}

// --- chore 111, waste sorted into two bins; the item's tag names its bin

void Chores_Process::Process_11One_Move(int) {
  Sprite* item = kit::inHand(*this, kWasteDrag, Dragged_Index_P111);
  if (!item) return;
  const int k = kit::dragMove(*this, kWasteDrag, moveFrame(*this, Dragged_Index_P111));
  if (const Bin_111* bin = k ? binReached(*this, *item) : nullptr) {
    const float x = bin->x;
    Sprite* back = Bins_Back_P111[bin->tag];
    Stage = kDoneP111;
    ++Done_Count;
    setMark(Item_Thumbs_P111[k], Mark::Binned);
    item->setPosition({x, 200});
    item->runAction(fallInto({x, 200}, {x, 110}));
    scheduleOnce([this](float dt) { object_scalling2(dt); }, 2.5f, "object_scalling2");
    hand().Particle(back->position(), 0.8f, 0.5f, "Gen_Par.plist");
    Sound_Throttle_Node->runAction(Sequence::create(DelayTime::create(0.9f), Unless_Complete([this] {
                                                      Busy_Flag = 0;
                                                      Stage = kWaitingP111;
                                                    })));
  }
  if (Done_Count < 10 || Chore_Complete) return;

  Stage = kDoneP111;
  Done_Count = 0;
  Chore_Complete = true;
  for (int i = 1; i <= 10; ++i) Item_Sparkles_P111[i]->setVisible(false);
  unschedule("object_scalling2");
  AudioEngine::instance().stop(Magic_Sound_Id);
  hand().Particle({564, 125}, 1.0f, 0.0f, "All_tool_final_pa.plist");
  for (Sprite* bin : {Bins_Back_P111[1], Bins_Back_P111[2], Bins_P111[1]})
    bin->runAction(Sequence::create(DelayTime::create(1.0f), EaseBackIn::create(MoveBy::create(1.0f, {1000, 0}))));
  kit::toolExit(Bins_P111[2], {.home_wait = 1.0f, .then = [this] { Complete_Chore(); }});
}

// --- chore 113, garbage into the dustbin

void Chores_Process::Process_11Three_Move(int) {
  Sprite* garbage = kit::inHand(*this, kGarbageDrag, Dragged_Index_P113);
  if (!garbage) return;
  if (kit::dragMove(*this, kGarbageDrag, moveFrame(*this, Dragged_Index_P113))) {
    Stage = kDoneP113;
    ++Done_Count;
    setMark(garbage, Mark::Binned);
    garbage->setPosition({650, 215});
    garbage->runAction(Sequence::create(fallInto({650, 180}, {650, 70}), Unless_Complete([this] {
                                          Busy_Flag = 0;
                                          Stage = kWaitingP113;
                                        })));
    Dustbin_P113->runAction(shake());
    scheduleOnce([this](float dt) { object_scalling3(dt); }, 2.5f, "object_scalling3");
    hand().Particle(Dustbin_P113->position(), 0.8f, 0.5f, "Gen_Par.plist");
  }
  if (Done_Count < 11 || Chore_Complete) return;

  Stage = kDoneP113;
  Done_Count = 0;
  Chore_Complete = true;
  for (int i = 1; i <= 11; ++i) Garbage_Sparkles_P113[i]->setVisible(false);
  unschedule("object_scalling3");
  AudioEngine::instance().stop(Magic_Sound_Id);
  hand().Particle(Dustbin_P113->position(), 1.0f, 0.0f, "All_tool_final_pa.plist");
  kit::toolExit(Dustbin_P113, {.home_wait = 1.0f, .then = [this] { Complete_Chore(); }});
}

// --- chore 182, running rats caught

void Chores_Process::Process_18Two_Move(int) {
  const int k = kit::dragMove(*this, kRatDrag, moveFrame(*this, Dragged_Index_P182));
  if (k == 0) return;
  Sprite* rat = Rats_P182[k];
  landInBox(*this, rat,
            {.done = kDoneP182, .top = kBoxTop, .slot = Rat_Slot_P182[k], .sound = "rat.mp3",
             .behind = [this, rat] { rat->setLocalZOrder(Box_Front_P182->localZOrder() - 1); }, .items = kRats,
             .last = [this] { kit::Loop_Sounds::stop(Loop_Sound_Id_P182); }, .waiting = kWaitingP182});
}

// --- the family's pick-up and release

void Chores_Process::Items_Pick_Up(int chore) {
  const Item_Chore* row = itemChore(chore);
  if (!row) return;
  row->pick(*this, pickFrame(*this, stagesOf(chore).held, this->*row->dragged, this->*row->touch));
}

void Chores_Process::Items_Release(int chore) {
  const Item_Chore* row = itemChore(chore);
  if (!row) return;
  const int k = this->*row->dragged;
  Node* held = row->in_hand(*this, k);
  if (!held) return;
  if (row->letting_go) row->letting_go(*this, *held);
  Send_Home(
      held, stagesOf(chore).waiting,
      [this, row, k] {
        setMark(row->item(*this, k), Mark::Fresh);
        if (row->home) row->home(*this, k);
      },
      row->hide_at_home);
  if (row->after) row->after(*this);
}
