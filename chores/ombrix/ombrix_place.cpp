// The placing family's steps (take, carry, land, send home) for its four chores, and two of them: chore 37, a
// 25-piece jigsaw whose pieces rise into a tray in five random batches of five and snap onto their board
// pictures; chore 42, ten pieces of produce sorted into two baskets, vegetables (odd numbers) right and fruits
// (even numbers) left. The drop chores' rows are in ombrix_drop.cpp.
// Relies on the placing family's row, the kit's drag row and home flights, and the frame's sounds and completion.
#include <iterator>
#include <vector>

#include "chores/kit/completion.h"
#include "chores/kit/drag_row.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/ombrix/chores_ombrix.h"
#include "chores/ombrix/ombrix_place_rows.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"

using namespace eng;
using namespace ombrix_stage;
using ombrix_place::Place_Chore;
using ombrix_place::dropOf;

namespace {

using C = Chores_ombrix;

// --- chore 37
constexpr Vec2 kBoardP37[] = {
    {109, 821}, {250, 807}, {397, 823}, {528, 805}, {659, 823},  //
    {90, 693},  {225, 664}, {382, 682}, {542, 664}, {671, 696},  //
    {106, 547}, {237, 533}, {371, 520}, {533, 531}, {671, 546},  //
    {109, 384}, {250, 399}, {399, 371}, {530, 383}, {661, 384},  //
    {93, 243},  {221, 257}, {383, 243}, {529, 245}, {658, 242},
};
constexpr int kPiecesP37 = static_cast<int>(std::size(kBoardP37));
static_assert(kPiecesP37 + 1 == sizeof(C::Board_Pieces_P37) / sizeof(Sprite*));
constexpr int kBatchP37 = static_cast<int>(sizeof(C::Tray_Slots_P37) / sizeof(Vec2));
constexpr float kTrayY = 60;
constexpr float kRise = 500;
constexpr int kTrayOut = 3;
// Where a placed batch waits, out of every touch and sight.
constexpr Vec2 kSpentP37{100000000, 10000000};

// --- chore 42
struct Produce {
  const char* picture;
  Vec2 start;
  Vec2 spot;  // where it lands in its basket
};
constexpr Produce kProduceP42[] = {
    {"vegetable_1_p42.png", {428, 797}, {613, 294}}, {"fruit_1_p42.png", {445, 722}, {227, 295}},
    {"vegetable_2_p42.png", {456, 657}, {515, 257}}, {"fruit_2_p42.png", {327, 669}, {247, 236}},
    {"vegetable_3_p42.png", {345, 786}, {637, 181}}, {"fruit_3_p42.png", {303, 784}, {113, 259}},
    {"vegetable_4_p42.png", {280, 687}, {492, 225}}, {"fruit_4_p42.png", {382, 740}, {235, 188}},
    {"vegetable_5_p42.png", {427, 612}, {550, 169}}, {"fruit_5_p42.png", {334, 622}, {155, 167}},
};
constexpr int kProduceCount = static_cast<int>(std::size(kProduceP42));
static_assert(kProduceCount + 1 == sizeof(C::Produce_P42) / sizeof(Sprite*));
constexpr bool isVegetable(int k) { return k % 2 == 1; }

constexpr uint8_t kFree = 255, kInBasket = 254;

// A piece reaches its place by its box in the scene's space, as the layer may be squashed.
bool meetsInScene(const C& c, const Sprite& piece, const Sprite& place) {
  return kit::sceneBox(c, &piece).intersectsRect(place.boundingBox());
}

Sprite* dropZone(C& c, Vec2 at) {
  Sprite* zone = kit::sprite("CloseSelected.png", kit::kParked);
  zone->setScale(7.0f);
  zone->setVisible(false);
  c.addChild(zone);
  zone->setPosition(at);
  return zone;
}

// A piece on its place: it shows there, and the batch's fifth brings the next batch (or, the 25th, the end).
void landedP37(C& c, Sprite* piece, int k) {
  Sprite* place = c.Board_Pieces_P37[k];
  ++c.Batch_Placed_P37;
  ++c.Placed_Count_P37;
  piece->setPosition(place->position());
  piece->setVisible(false);
  kit::playOnce("Puzzle_Put.mp3");
  place->runAction(EaseBackOut::create(FadeTo::create(0.2f, 255)));
  if (c.Batch_Placed_P37 < kBatchP37) {
    c.runAction(Sequence::create(DelayTime::create(0.2f), kit::unlessComplete(c.Chore_Complete, [&c] {
                                   c.Busy_Flag = 0;
                                   c.Stage = kWaiting;
                                 })));
    return;
  }
  if (c.Placed_Count_P37 == kPiecesP37) {
    c.Chore_Complete = true;
    c.Finish_After(0.2f, kTrayOut, true);
  }
  for (Sprite* loose : kit::oneBased(c.Loose_Pieces_P37)) loose->setPosition(kSpentP37);
  if (c.Placed_Count_P37 < kPiecesP37)
    c.runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&c] {
                                   c.Draw_Count_P37 = 0;
                                   c.Batch_Placed_P37 = 0;
                                   c.random_puzzle_method();
                                 })));
}

// A piece in its basket jumps to its spot there and wobbles; a fruit sparkles.
void landedP42(C& c, Sprite* piece, int k) {
  ++c.Done_Count_P42;
  piece->setOpacity(kInBasket);
  c.Intersects_Sound();
  const Vec2 spot = c.Basket_Spots_P42[k];
  std::vector<Action*> landing{
      JumpTo::create(0.5f, spot, 25, 1),
      Sequence::create(ScaleTo::create(0.1f, 0.8f, 1.0f), ScaleTo::create(0.1f, 1.0f, 0.8f),
                       ScaleTo::create(0.1f, 1.0f, 1.0f), ScaleTo::create(0.1f, 1.1f, 0.9f),
                       ScaleTo::create(0.1f, 0.9f, 1.0f), ScaleTo::create(0.1f, 1.0f, 1.0f))};
  if (!isVegetable(k)) landing.push_back(CallFunc::create([&c, spot] { c.ToolEnd(spot); }));
  piece->runAction(Spawn::create(landing));
  kit::addProgress(c.Progress_Bar, c.Percent_Label, 10);

  Action* lower = CallFunc::create([piece] { piece->setGlobalZOrder(0); });
  if (c.Done_Count_P42 == kProduceCount) {
    c.Done_Count_P42 = kProduceCount + 1;
    c.Chore_Complete = true;
    c.runAction(Sequence::create(DelayTime::create(0.5f), lower));
    c.Finish_After(0.6f, 0, true);
    return;
  }
  c.runAction(Sequence::create(DelayTime::create(0.5f), lower, kit::unlessComplete(c.Chore_Complete, [&c] {
                                 c.Busy_Flag = 0;
                                 c.Stage = kWaiting;
                               })));
}

// A jigsaw piece is taken while shown, shows where it belongs for a moment and lands on its board picture while
// that is still clear. The piece on top of the produce is taken (a higher number draws over a lower one), drawn
// over everything while held, and lands in its own basket.
const Place_Chore kPlaceChores[] = {
    {.chore = 37,
     .drag = {.items = [](const C& c) { return kit::oneBased(c.Loose_Pieces_P37); }, .free = kit::Free_When::Shown,
              .to_finger = false,
              .reached = [](const C& c, int k, const Sprite& piece) {
                const Sprite& place = *c.Board_Pieces_P37[k];
                return meetsInScene(c, piece, place) && place.opacity() == 0;
              },
              .picked = [](C& c, int k) {
                c.Board_Pieces_P37[k]->runAction(
                    Sequence::create(FadeTo::create(0.25f, 255), FadeTo::create(0.25f, 0)));
              }},
     .held = &C::Dragged_Index_P37, .landed = landedP37},
    {.chore = 42,
     .drag = {.items = [](const C& c) { return kit::oneBased(c.Produce_P42); }, .from = kit::Pick_From::Highest,
              .to_finger = false,
              .reached = [](const C& c, int k, const Sprite& piece) {
                return meetsInScene(c, piece,
                                    isVegetable(k) ? *c.Vegetable_Basket_Probe_P42 : *c.Fruit_Basket_Probe_P42) &&
                       piece.opacity() == kFree;
              },
              .picked = [](C& c, int k) { c.Produce_P42[k]->setGlobalZOrder(1.0f); }},
     .held = &C::Dragged_Index_P42, .panel = true, .raised = true, .landed = landedP42},
};

const Place_Chore* placeOf(int chore) {
  const Place_Chore* row = kit::rowOf(kPlaceChores, chore);
  return row ? row : dropOf(chore);
}

}  // namespace

// --- chore 37: the jigsaw

void Chores_ombrix::Jigsaw_Build(int) {
  Puzzle_Outline_P37 = kit::sprite("strock_line_p37.png", {384, 533});
  addChild(Puzzle_Outline_P37);
  Puzzle_Tray_P37 = kit::sprite("pazzal_panel_p37.png", {384, -450});
  addChild(Puzzle_Tray_P37);
  for (int k = 1; k <= kPiecesP37; ++k) {
    Board_Pieces_P37[k] = kit::sprite(kit::numbered("pazzal_piece_%d_p37.png", k), kBoardP37[k - 1]);
    Board_Pieces_P37[k]->setOpacity(0);
    addChild(Board_Pieces_P37[k]);
  }
  for (int i = 0; i < kBatchP37; ++i) Tray_Slots_P37[i] = {125.0f * static_cast<float>(i + 1), kTrayY - kRise};
  for (int k = 1; k <= kPiecesP37; ++k) {
    const float x = 125.0f * static_cast<float>((k - 1) % kBatchP37 + 1);
    Loose_Pieces_P37[k] = kit::sprite(kit::numbered("pazzal_piece_thume_%d_p37.png", k), {x, kTrayY});
    addChild(Loose_Pieces_P37[k]);
  }
  // Far above the screen until a batch draws them.
  for (Sprite* piece : kit::oneBased(Loose_Pieces_P37))
    piece->setPosition(piece->position().x, 6000000000.0f - kRise);
  // No pick-up until the first batch has risen.
  Busy_Flag = 100;
}

void Chores_ombrix::random_puzzle_method() {
  int left = 0;
  for (int k = 1; k <= kPiecesP37; ++k) left += Piece_Drawn_P37[k] == 0;
  // A draw with no piece left would never end.
  while (Draw_Count_P37 < kBatchP37 && left > 0) {
    const int k = randomInt(1, kPiecesP37);
    if (Piece_Drawn_P37[k] == 1) continue;
    Piece_Drawn_P37[k] = 1;
    --left;
    Loose_Pieces_P37[k]->setPosition(Tray_Slots_P37[Draw_Count_P37]);
    ++Draw_Count_P37;
  }
  ToolCome(2);
}

// --- chore 42: the produce

void Chores_ombrix::Sort_Build(int) {
  for (int k = 1; k <= kProduceCount; ++k) Basket_Spots_P42[k] = kProduceP42[k - 1].spot;
  for (int k = 1; k <= kProduceCount; ++k) {
    Produce_P42[k] = Sprite::create(kProduceP42[k - 1].picture);
    Produce_P42[k]->setScale(1);
    addChild(Produce_P42[k]);
  }
  for (int k = 1; k <= kProduceCount; ++k) Produce_P42[k]->setPosition(kProduceP42[k - 1].start);
  Vegetable_Basket_Probe_P42 = dropZone(*this, {582, 254});
  Fruit_Basket_Probe_P42 = dropZone(*this, {202, 254});
}

void Chores_ombrix::Place_Build(int chore) { Build_Row(placeOf(chore)); }

void Chores_ombrix::Place_Pick_Up(int chore) {
  const Place_Chore* row = placeOf(chore);
  if (!row || Stage != kWaiting || Busy_Flag != 0) return;
  kit::dragPick(*this, row->drag,
                {.touch = Touch_Pos, .held = this->*(row->held), .home = Tool_Home_Pos, .taken = [this, row](int k) {
                   Take(row->drag.items(*this)[static_cast<std::size_t>(k) - 1], row->panel);
                 }});
}

void Chores_ombrix::Place_Move(int chore) {
  const Place_Chore* row = placeOf(chore);
  if (!row || Stage != kHeld) return;
  const int k =
      kit::dragMove(*this, row->drag, {.touch = Touch_Pos, .held = this->*(row->held), .home = Tool_Home_Pos});
  if (k == 0) return;
  Stage = kWorking;
  row->landed(*this, kit::inHand(*this, row->drag, k), k);
}

void Chores_ombrix::Place_Release(int chore) {
  const Place_Chore* row = placeOf(chore);
  if (!row || Stage != kHeld || Busy_Flag != 1) return;
  Sprite* piece = kit::inHand(*this, row->drag, this->*(row->held));
  if (!piece) return;
  Stage = kWaiting;
  kit::sendHome(piece, {.home = Tool_Home_Pos}, Chore_Complete, [this, piece, raised = row->raised, hint = row->hint] {
    if (raised) piece->setGlobalZOrder(0);
    OneWayHand(hint);
    Busy_Flag = 0;
  });
}
