// Chore 138: a cutter rubbed over five extra pieces of a chair takes one step of opacity off each piece under it
// per move; a piece worn down to its cut-off value drops away. Chore 139: ten items are dragged one by one into
// the mouth of a bag, four thumbnails at a time rising into the panel.
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/kit/squash.h"
#include "chores/tuglet/chores_tuglet.h"
#include "chores/tuglet/tuglet_rub.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace {

constexpr Vec2 kChair_T138{358, 513};
constexpr Vec2 kWood_T138[] = {{324, 910}, {447, 910}, {559, 844}, {592, 765}, {437, 415}};
constexpr int kWoodCount_T138 = static_cast<int>(std::size(kWood_T138));
static_assert(kWoodCount_T138 == std::extent_v<decltype(chores_Tuglet::Wood_Pieces_T138)>);
constexpr Vec2 kToolRest_T138{531, 114};
// A piece stays on while at 151 or more; the move that brings it to 150 cuts it off (105 moves from 255).
constexpr float kProbeTall_T138 = 2.0f;
// The cutter's probe, stretched tall, stands on the finger with the cutting dust on it; the chore has no bar.
constexpr tuglet::Rub kCutter_T138{
    .row = {.tool = &chores_Tuglet::Tool_Use_T138, .probe = &chores_Tuglet::Tool_Probe,
            .targets = [](const chores_Tuglet& t) { return tuglet::Targets(t.Wood_Pieces_T138); },
            .fade = {.delta = -1, .live = 151, .done = 150, .snap = false},
            .placed =
                [](chores_Tuglet& t) {
                  t.Tool_Probe->setScaleY(kProbeTall_T138);
                  t.Cut_Particle_T138->setPosition(t.Touch_Pos);
                },
            .stepped = [](chores_Tuglet& t, int) { t.Cut_Particle_T138->setVisible(true); }},
    .sound = "woodCutting1.mp3",
    .hold = 1.18f};
constexpr Vec2 kProbeParked_T138{-200, 174};
constexpr Vec2 kDustParked_T138{-200, 100};

constexpr Vec2 kBag_T139{384, 562};
constexpr Vec2 kPanel_T139{384, 110};
constexpr int kItemCount_T139 = std::extent_v<decltype(chores_Tuglet::Item_Thumbs_T139)>;
constexpr int kPanelSlots_T139 = 4;
// The panel's row, and the same row below the screen where the later thumbnails wait.
constexpr Vec2 panelSlot(int k, float y = 115) { return {100 + 180 * static_cast<float>(k), y}; }
constexpr Rect kMouth_T139{367, 782, 3, 3};
constexpr Vec2 kHintTo_T139{438, 727};
constexpr Vec2 kIntoBag_T139{367, 434};
constexpr Vec2 kSparkle_T139{372, 768};

// A shown thumbnail is taken; the held picture shows its item and goes into the bag's mouth, once.
constexpr kit::Drag_Row<chores_Tuglet> kItems_T139{
    .items = [](const chores_Tuglet& t) { return std::span<Sprite* const>(t.Item_Thumbs_T139); },
    .free = kit::Free_When::Shown,
    .held = [](const chores_Tuglet& t, int) { return t.Held_Item_T139; },
    // An item already on its way into the bag is not dropped twice.
    .reached = [](const chores_Tuglet&, int, const Sprite& held) {
      return kit::meets(held, kMouth_T139) && held.scale() == 1.0f;
    },
    .picked = [](chores_Tuglet& t, int k) {
      t.Item_Thumbs_T139[k - 1]->setVisible(false);
      Sprite* held = t.Held_Item_T139;
      held->setScale(1);
      held->setVisible(true);
      held->setPicture(kit::numbered("O_Use_%d_tg_139.png", k));
      held->setGlobalZOrder(1);
    }};

}  // namespace

void chores_Tuglet::Build_T138(int) {
  Chair_T138 = Add_Sprite("Chair_tg_138.png", kChair_T138);
  for (int i = 0; i < kWoodCount_T138; ++i) {
    Wood_Pieces_T138[i] = Add_Sprite(kit::numbered("Wood_Exra_%d_tg_138.png", i + 1), kWood_T138[i]);
  }
  Tool_Thumb_T138 = Add_Sprite("Tool_Use_2_tg_138.png", kToolRest_T138);
  Tool_Use_T138 = Add_In_Hand("Tool_Use_2_tg_138.png");
  Cut_Particle_T138 = Add_Particles("scisser_cutting_particle.plist", {-267, 614});
}

void chores_Tuglet::Hint_T138(int) {
  OneWayMove(Tool_Thumb_T138->position(), Wood_Pieces_T138[0]->position(), 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Pick_Up_138(int) { Take_Thumb(Tool_Thumb_T138, Tool_Use_T138); }

void chores_Tuglet::choresCall_138(int) {
  kit::Rub_Frame frame = tuglet::rubFrame(*this, kCutter_T138);
  frame.finished = [this](int k) {
    ++Done_Count;
    Sprite* piece = Wood_Pieces_T138[k - 1];
    piece->runAction(Sequence::create(JumpTo::create(0.5f, {piece->position().x, -200}, 180, 1),
                                      kit::soundStep("plucker_pick.mp3")));
    if (Done_Count != kWoodCount_T138) return;
    Stage_T138 = tuglet::kDoneT138;
    Cut_Particle_T138->setVisible(false);
    // The thumb shows again as the chore leaves, when the cutter reaches it.
    Thumb_Finish(Tool_Use_T138, Tool_Thumb_T138);
  };
  kit::rubMove(*this, kCutter_T138.row, frame, Done_Count);
}

void chores_Tuglet::Release_138(int) {
  Cut_Particle_T138->setVisible(false);
  Tool_Probe->setPosition(kProbeParked_T138);
  Cut_Particle_T138->setPosition(kDustParked_T138);
  // The pieces keep what was cut; after a release the hint points at the chair.
  Send_Thumb_Home(Tool_Use_T138, Tool_Thumb_T138, /*rehint=*/false, [this] {
    OneWayMove(Tool_Thumb_T138->position(), Chair_T138->position(), 0, 0, 1, tuglet::kForever);
  });
}

void chores_Tuglet::Build_T139(int) {
  for (int k = 0; k < 2; ++k) {
    Bags_T139[k] = Add_Sprite(kit::numbered("Bag_%d_tg_139.png", k + 1), kBag_T139);
  }
  Item_Panel_T139 = Add_Sprite("Panal_tg_139.png", kPanel_T139);
  for (int i = 0; i < kItemCount_T139; ++i) {
    Item_Thumbs_T139[i] = Add_Sprite(kit::numbered("O_THumb_%d_tg_139.png", i + 1), {});
  }
  for (int i = 0; i < kItemCount_T139; ++i)
    Item_Thumbs_T139[i]->setPosition(panelSlot(i % kPanelSlots_T139, i < kPanelSlots_T139 ? 115 : -115));
  Held_Item_T139 = kit::sprite("Panal_tg_139.png", {});
  Held_Item_T139->setVisible(false);
  addChild(Held_Item_T139, 0);
}

void chores_Tuglet::Hint_T139(int) {
  OneWayMove(Item_Thumbs_T139[0]->position(), kHintTo_T139, 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Pick_Up_139(int) {
  kit::dragPick(*this, kItems_T139, Drag_Touch());
}

void chores_Tuglet::choresCall_139(int) {
  if (kit::dragMove(*this, kItems_T139, Drag_Touch()) == 0) return;
  Stage_T139 = tuglet::kBusyT139;
  ++Done_Count;
  for (Sprite* bag : Bags_T139) bag->runAction(kit::squash());
  // In front of the bag's back, behind its front.
  Held_Item_T139->setGlobalZOrder(2);
  Bags_T139[1]->setGlobalZOrder(3);
  Held_Item_T139->runAction(Spawn::create(MoveTo::create(0.5f, kIntoBag_T139), ScaleTo::create(0.5f, 0),
                                          CallFunc::create([this] {
                                            kit::playOnce("Puzzle_Put.mp3");
                                            toolEndParticle(kSparkle_T139);
                                          })));
  // The next thumbnails rise into the panel, 0.2 s apart, after the fourth and the eighth item.
  if (Done_Count % kPanelSlots_T139 == 0 && Done_Count < kItemCount_T139) {
    for (int k = 0; k < kPanelSlots_T139 && Done_Count + k < kItemCount_T139; ++k)
      Item_Thumbs_T139[Done_Count + k]->runAction(Sequence::create(
          MoveTo::create(0.2f * static_cast<float>(k), panelSlot(k)), kit::soundStep("button_touch.mp3")));
  }
  const bool last = Done_Count == kItemCount_T139;
  runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, last] {
                               Bags_T139[1]->setGlobalZOrder(0);
                               Held_Item_T139->setGlobalZOrder(0);
                               if (last) {
                                 toolGo(static_cast<float>(whichChores));
                               } else {
                                 Stage_T139 = tuglet::kWaiting;
                               }
                             })));
}

void chores_Tuglet::Release_139(int) {
  if (!kit::inRange(Dragged_Index, kItemCount_T139)) return;
  Sprite* thumb = Item_Thumbs_T139[Dragged_Index - 1];
  Send_Thumb_Home(Held_Item_T139, thumb, /*rehint=*/false,
                  [this, thumb] { OneWayMove(thumb->position(), kHintTo_T139, 0, 0, 1, tuglet::kForever); });
}
