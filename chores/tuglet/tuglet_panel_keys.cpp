// Chore 136: twelve turned pieces are fitted into the slots of a picture panel, one row of six at a time, the
// filled row sliding away for the second. Chore 137: five loose keys are put back into their places on a piano.
// Both drag one item of several to its own slot; only that slot takes it, and a piece let go elsewhere flies back.
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace {

struct Piece_Spot {
  Vec2 piece;
  Vec2 slot;  // the slot picture and its cover
};
// Slots 7-12 wait below the screen until the first row is full.
constexpr Piece_Spot kPieces_T136[] = {
    {.piece = {372, 593}, .slot = {134, 57}},  {.piece = {308, 666}, .slot = {241, 57}},
    {.piece = {350, 728}, .slot = {339, 57}},  {.piece = {453, 733}, .slot = {442, 58}},
    {.piece = {314, 745}, .slot = {546, 58}},  {.piece = {356, 718}, .slot = {645, 58}},
    {.piece = {564, 659}, .slot = {134, -570}}, {.piece = {563, 583}, .slot = {241, -570}},
    {.piece = {279, 563}, .slot = {339, -570}}, {.piece = {494, 769}, .slot = {442, -580}},
    {.piece = {306, 666}, .slot = {546, -580}}, {.piece = {454, 681}, .slot = {645, -580}},
};
constexpr int kPieceCount_T136 = static_cast<int>(std::size(kPieces_T136));
constexpr int kRow_T136 = kPieceCount_T136 / 2;
static_assert(kPieceCount_T136 + 1 == std::extent_v<decltype(chores_Tuglet::Pieces_T136)>);
constexpr int kTurnStep_T136 = 50;  // piece k starts turned by 50 x k degrees

constexpr Vec2 kPanel_T136{384, 46};

// Key k's place on the piano is marker k - 1.
constexpr Vec2 kKeyPlaces_T137[] = {{122, 550}, {658, 702}, {285, 596}, {436, 661}, {539, 683}};
constexpr Vec2 kLooseKeys_T137[] = {{289, 251}, {542, 193}, {625, 444}, {373, 371}, {519, 298}};
constexpr int kKeyCount_T137 = static_cast<int>(std::size(kLooseKeys_T137));
static_assert(std::size(kKeyPlaces_T137) == std::size(kLooseKeys_T137));
static_assert(kKeyCount_T137 + 1 == std::extent_v<decltype(chores_Tuglet::Key_Panels_T137)>);
static_assert(kKeyCount_T137 + 2 == std::extent_v<decltype(chores_Tuglet::Piano_Pictures_T137)>);
static_assert(kKeyCount_T137 <= tuglet::kMarkerCount);
constexpr Vec2 kPiano_T137{384, 676};
constexpr int kWhiteKeys_T137 = 3;  // keys 1-3 are white, 4 and 5 black
constexpr float kTune_T137 = 2.09f;

// A shown piece is taken where it lies and stands upright over the others; its slot's cover takes it.
constexpr kit::Drag_Row<chores_Tuglet> kPieceDrag_T136{
    .items = [](const chores_Tuglet& t) { return kit::oneBased(t.Pieces_T136); },
    .free = kit::Free_When::Shown,
    .to_finger = false,
    .reached = [](const chores_Tuglet& t, int k, const Sprite& piece) {
      const Sprite* cover = t.Thumb_Covers_T136[k];
      return cover->isVisible() && kit::meets(piece, cover->boundingBox());
    },
    .picked = [](chores_Tuglet& t, int k) {
      t.Pieces_T136[k]->setRotation(0);
      t.Pieces_T136[k]->setGlobalZOrder(1);
    }};
// A shown loose key hides; the key in hand, white or black as it is, goes to its own place on the piano.
constexpr kit::Drag_Row<chores_Tuglet> kKeyDrag_T137{
    .items = [](const chores_Tuglet& t) { return kit::oneBased(t.Key_Panels_T137); },
    .free = kit::Free_When::Shown,
    .held = [](const chores_Tuglet& t, int) { return t.Key_In_Hand_T137; },
    .reached = [](const chores_Tuglet& t, int k, const Sprite& key) {
      return kit::meets(key, t.Checkpoint_Markers[k - 1]->boundingBox());
    },
    .picked = [](chores_Tuglet& t, int k) {
      t.Key_Panels_T137[k]->setVisible(false);
      t.Key_In_Hand_T137->setPicture(k > kWhiteKeys_T137 ? "blackKey_Use_tg_137.png" : "whiteKey_Use_tg_137.png");
      t.Key_In_Hand_T137->setVisible(true);
    }};

}  // namespace

void chores_Tuglet::Build_T136(int) {
  Panel_T136 = Add_Sprite("Panal_tg_136.png", kPanel_T136);
  for (int k = 1; k <= kPieceCount_T136; ++k) {
    Thumbs_T136[k] = Add_Sprite(kit::numbered("P_Thumb_%d_tg_136.png", k), {});
  }
  for (int k = 1; k <= kPieceCount_T136; ++k) Thumbs_T136[k]->setPosition(kPieces_T136[k - 1].slot);
  for (int k = 1; k <= kPieceCount_T136; ++k) {
    Thumb_Covers_T136[k] = Add_Sprite("For_Thumb_tg_136.png", Thumbs_T136[k]->position());
  }
  // Piece 1 draws on top: the pieces come in from 12 down, each higher in the order than the one before.
  for (int k = kPieceCount_T136; k >= 1; --k) {
    Sprite* piece = kit::sprite(kit::numbered("P_Use_%d_tg_136.png", k), {});
    piece->setRotation(static_cast<float>(kTurnStep_T136 * k));
    Piece_Angles_T136[k] = static_cast<int>(piece->rotation());
    addChild(piece, kPieceCount_T136 + 1 - k);
    Pieces_T136[k] = piece;
  }
  for (int k = 1; k <= kPieceCount_T136; ++k) Pieces_T136[k]->setPosition(kPieces_T136[k - 1].piece);
  for (int k = 1; k <= kPieceCount_T136; ++k) {
    Piece_Home_Pos_T136[k] = Pieces_T136[k]->position();
    Thumb_Home_Pos_T136[k] = Thumbs_T136[k]->position();
  }
}

void chores_Tuglet::Hint_T136(int) {
  OneWayMove(Pieces_T136[1]->position(), Thumbs_T136[1]->position(), 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Pick_Up_136(int) {
  kit::dragPick(*this, kPieceDrag_T136, Drag_Touch());
}

void chores_Tuglet::choresCall_136(int) {
  const int d = kit::dragMove(*this, kPieceDrag_T136, Drag_Touch());
  if (d == 0) return;
  Sprite* piece = Pieces_T136[d];
  Sprite* cover = Thumb_Covers_T136[d];
  Stage_T136 = tuglet::kBusyT136;
  ++Done_Count;
  piece->runAction(Sequence::create(JumpTo::create(0.5f, cover->position(), 50, 1), Hide::create(),
                                    CallFunc::create([this, cover] {
                                      cover->setVisible(false);
                                      toolEndParticle(cover->position());
                                    })));
  if (Done_Count == kRow_T136) {
    // The full row slides down out of sight, the second comes up, leftmost first.
    for (int j = 1; j <= kRow_T136; ++j) {
      const float t = 0.2f * static_cast<float>(j);
      const auto slide = [this, t](int k, float wait, Vec2 to) {
        // The slot picture clicks into place; its cover travels with it silently.
        Thumbs_T136[k]->runAction(Sequence::create(DelayTime::create(wait), MoveTo::create(t, to),
                                                   kit::soundStep("button_touch.mp3")));
        Thumb_Covers_T136[k]->runAction(Sequence::create(DelayTime::create(wait), MoveTo::create(t, to)));
      };
      slide(j, 1.0f, Thumb_Home_Pos_T136[j + kRow_T136]);
      slide(j + kRow_T136, 2.6f, Thumb_Home_Pos_T136[j]);
    }
  }
  Rearm_Or_Leave(1.0f, Done_Count >= kPieceCount_T136);
}

void chores_Tuglet::Release_136(int) {
  const int d = Dragged_Index;
  if (!kit::inRange(d, kPieceCount_T136)) return;
  Sprite* piece = Pieces_T136[d];
  // Still upright on the way; it takes its angle again once home. No hint comes back.
  Send_Home(piece, Piece_Home_Pos_T136[d], [this, piece, d] {
    piece->setRotation(static_cast<float>(Piece_Angles_T136[d]));
    piece->setGlobalZOrder(0);
  }, /*rehint=*/false);
}

void chores_Tuglet::Build_T137(int) {
  for (int k = 1; k <= kKeyCount_T137; ++k) Checkpoint_Markers[k - 1]->setPosition(kKeyPlaces_T137[k - 1]);
  for (int k = 1; k <= kKeyCount_T137 + 1; ++k) {
    Piano_Pictures_T137[k] = Add_Sprite(kit::numbered("Piano_%d_tg_137.png", k), kPiano_T137);
  }
  for (int k = 1; k <= kKeyCount_T137; ++k) {
    Key_Panels_T137[k] = Add_Sprite(kit::numbered("pianoKey_panel_%d_tg_137.png", k), {});
  }
  for (int k = 1; k <= kKeyCount_T137; ++k) Key_Panels_T137[k]->setPosition(kLooseKeys_T137[k - 1]);
  Key_In_Hand_T137 = Add_In_Hand("blackKey_Use_tg_137.png");
}

void chores_Tuglet::Hint_T137(int) {
  OneWayMove(Key_Panels_T137[1]->position(), Piano_Pictures_T137[2]->position(), 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Pick_Up_137(int) {
  kit::dragPick(*this, kKeyDrag_T137, Drag_Touch());
}

void chores_Tuglet::choresCall_137(int) {
  const int d = kit::dragMove(*this, kKeyDrag_T137, Drag_Touch());
  if (d == 0) return;
  Sprite* place = Checkpoint_Markers[d - 1];
  Stage_T137 = tuglet::kBusyT137;
  ++Done_Count;
  Key_In_Hand_T137->setVisible(false);
  Piano_Pictures_T137[d + 1]->setVisible(false);
  toolEndParticle(place->position());
  const bool last = Done_Count >= kKeyCount_T137;
  if (last) kit::playOnce("piano_sound1.mp3");  // the tune plays out before the chore leaves
  Rearm_Or_Leave(last ? kTune_T137 : 0.5f, last);
}

void chores_Tuglet::Release_137(int) {
  const int d = Dragged_Index;
  if (!kit::inRange(d, kKeyCount_T137)) return;
  Sprite* key = Key_Panels_T137[d];
  const Vec2 place = Checkpoint_Markers[d - 1]->position();
  // The hint now points from the released key to its own place.
  Send_Thumb_Home(Key_In_Hand_T137, key, /*rehint=*/false,
                  [this, key, place] { OneWayMove(key->position(), place, 0, 0, 1, tuglet::kForever); });
}
