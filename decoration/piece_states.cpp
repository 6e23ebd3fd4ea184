/*
 * Finds the state a decoration piece should have and writes such a state onto a scene node. The
 * state rows of each location are matched to the catalogue once by key, and finalState,
 * finalRowPieces and startState then read that index. A piece with no start row gets its creation
 * values, narrowed to the fields that startFields picks. applyState writes just the fields a state
 * names, and applyCreationState goes through it as well. Lookups by piece go by address, so
 * callers must pass the catalogue's own element and not a copy to reach its row.
 */
#include "decoration/piece_states.h"

#include <array>
#include <vector>

#include "decoration/decor_engine_links.h"
#include "decoration/piece_state_rows.h"
#include "engine/scene/node.h"
#include "engine/scene/targets.h"

namespace {

using enum State_Field;

bool validLocation(int location) { return location >= 1 && location <= kDecorLocations; }

// Each location's rows matched to its catalogue pieces by key, once.
struct Location_Index {
  std::vector<int> piece_of_final_row;                 // -1: no piece has the row's key
  std::vector<const Piece_State*> final_of_piece;      // null: no row
  std::vector<const Piece_State*> start_row_of_piece;  // null: the rule gives its start
};

// Scans in order and returns the first match; the cost is paid once, while the index is built.
int pieceIndex(std::span<const Decor_Piece> pieces, const Piece_Key& key) {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].key == key) return static_cast<int>(i);
  return -1;
}

Location_Index buildIndex(int location) {
  std::span<const Decor_Piece> pieces = cataloguePieces(location);
  Location_Index index;
  index.final_of_piece.assign(pieces.size(), nullptr);
  index.start_row_of_piece.assign(pieces.size(), nullptr);
  // Taken by reference because the index keeps pointers to the states inside the table; a loop
  // copy would leave them dangling.
  for (const State_Row& row : finalStates(location)) {
    int i = pieceIndex(pieces, row.key);
    // Unmatched rows are pushed too, to keep entries in step with rows: if row 3 has no piece,
    // entry 3 is -1 and row 4 still lands in entry 4.
    index.piece_of_final_row.push_back(i);
    if (i >= 0) index.final_of_piece[static_cast<size_t>(i)] = &row.state;
  }
  for (const State_Row& row : startRows(location)) {
    int i = pieceIndex(pieces, row.key);
    if (i >= 0) index.start_row_of_piece[static_cast<size_t>(i)] = &row.state;
  }
  return index;
}

// Builds all locations on the first call and never changes them afterwards, so references and
// spans taken from it stay valid. The location must be 1 to kDecorLocations; it is not checked
// here.
const Location_Index& locationIndex(int location) {
  static const std::array<Location_Index, kDecorLocations> indexes = [] {
    std::array<Location_Index, kDecorLocations> out;
    for (int location = 1; location <= kDecorLocations; ++location) out[location - 1] = buildIndex(location);
    return out;
  }();
  return indexes[static_cast<size_t>(location - 1)];
}

// The piece's place in its location's catalogue, or -1 for a piece that is not a catalogue row.
int catalogueIndex(const Decor_Piece& piece) {
  std::span<const Decor_Piece> pieces = cataloguePieces(piece.key.location);
  if (pieces.empty() || &piece < pieces.data() || &piece >= pieces.data() + pieces.size()) return -1;
  return static_cast<int>(&piece - pieces.data());
}

// Which creation values the reset writes again.
Field_Set startFields(const Decor_Piece& piece) {
  const Creation_State& c = piece.state;
  if (piece.key.location == 6) {
    Field_Set lake = lakeStartFields(piece.key.item);
    // A street light's {Scale, Rotation} becomes {Scale} when its creation rotation is 0; a set
    // without Rotation passes unchanged.
    return c.rotation == 0 ? lake.without(Rotation) : lake;
  }
  Field_Set f;
  switch (piece.kind) {
    // Returns at once, so an emitter never gets the anchor and rotation added below.
    case Piece_Kind::Emitter: return {Position, Scale, Visible};
    case Piece_Kind::Progress: f = {Position, Bar, Percentage}; break;
    case Piece_Kind::Sprite:
      f = {Position, Scale};
      // Values equal to the default are left out: a sprite created visible, unmirrored and at
      // opacity 128 leaves this case with Position, Scale and Opacity.
      if (!c.visible) f = f.with(Visible);
      if (c.opacity != 255) f = f.with(Opacity);
      if (c.flip_x) f = f.with(Flip_X);
      break;
  }
  if (c.anchor.set) f = f.with(Anchor_Point);
  if (c.rotation != 0) f = f.with(Rotation);
  return f;
}

}  // namespace

std::span<const State_Row> finalStates(int location) {
  switch (location) {
    case 1: return livingRoomFinalStates();
    case 2: return petHouseFinalStates();
    case 3: return pondFinalStates();
    case 4: return gardenFinalStates();
    case 5: return bedroomFinalStates();
    case 6: return lakeAreaFinalStates();
    default: return {};
  }
}

std::span<const State_Row> startRows(int location) {
  switch (location) {
    case 1: return livingRoomStartRows();
    case 2: return petHouseStartRows();
    case 4: return gardenStartRows();
    default: return {};
  }
}

std::span<const int> finalRowPieces(int location) {
  if (!validLocation(location)) return {};
  return locationIndex(location).piece_of_final_row;
}

const Piece_State* finalState(const Decor_Piece& piece) {
  int i = catalogueIndex(piece);
  return i < 0 ? nullptr : locationIndex(piece.key.location).final_of_piece[static_cast<size_t>(i)];
}

// A start row replaces the rule outright, its field set included; the two are not merged.
Piece_State startState(const Decor_Piece& piece) {
  if (int i = catalogueIndex(piece); i >= 0)
    if (const Piece_State* row = locationIndex(piece.key.location).start_row_of_piece[static_cast<size_t>(i)])
      return *row;
  Piece_State s = creationValues(piece);
  // Must follow creationValues, which names far more fields than a reset writes.
  s.fields = startFields(piece);
  return s;
}

Piece_State creationValues(const Decor_Piece& piece) {
  const Creation_State& c = piece.state;
  Piece_State s;
  // Position_X is left out because Position covers it; a lake ship's start state names Position_X
  // instead and reads the same position.x.
  s.fields = {Position, Anchor_Point, Scale, Rotation, Visible, Opacity, Flip_X, Z_Order, Picture, Bar, Percentage};
  s.position = c.position;
  s.anchor = c.anchor.point;
  s.scale = c.scale;
  s.rotation = c.rotation;
  s.visible = c.visible;
  s.opacity = c.opacity;
  s.flip_x = c.flip_x;
  s.z = c.z_after != kZUnchanged ? c.z_after : c.z;
  s.picture = piece.key.file;
  s.bar = c.bar;
  return s;
}

void applyState(const Piece_State& s, eng::Node& node, int option) {
  const Field_Set f = s.fields;
  if (f.has(Position)) node.setPosition(s.position);
  if (f.has(Position_X)) node.setPositionX(s.position.x);
  if (f.has(Anchor_Point)) node.setAnchorPoint(s.anchor);
  if (f.has(Scale)) node.setScale(s.scale.x, s.scale.y);
  if (f.has(Rotation)) node.setRotation(s.rotation);
  if (f.has(Visible)) node.setVisible(s.visible);
  if (f.has(Opacity)) node.setOpacity(s.opacity);
  // A node without the needed target skips the field silently; picture and percentage below behave
  // the same way.
  if (f.has(Flip_X))
    if (auto* flip = dynamic_cast<eng::FlipTarget*>(&node)) flip->setFlippedX(s.flip_x);
  if (f.has(Z_Order)) node.setLocalZOrder(s.z);
  if (f.has(Picture))
    if (auto* picture = dynamic_cast<eng::PictureTarget*>(&node)) picture->setPicture(formatName(s.picture, option));
  if (f.has(Bar)) setProgressBar(node, s.bar);
  if (f.has(Percentage))
    if (auto* progress = dynamic_cast<eng::ProgressTarget*>(&node)) progress->setPercentage(s.bar.percentage);
}

void applyCreationState(const Decor_Piece& piece, eng::Node& node) {
  Piece_State s = creationValues(piece);
  // The adding z is the builder's addChild; setting it again would move the piece behind its equals.
  s.fields = {Position, Anchor_Point, Scale, Rotation, Visible, Opacity, Flip_X};
  if (piece.state.z_after != kZUnchanged) s.fields = s.fields.with(Z_Order);
  if (piece.kind == Piece_Kind::Progress) s.fields = s.fields.with(Bar).with(Percentage);
  applyState(s, node);
}
