// The two looks the decoration screen gives its pieces besides the one they are made in: the applied look
// (Final_State, one constexpr table per location) and the look a reveal starts from (Start_State, derived from the
// catalogue's Creation_State by one rule). A state names the properties it sets; every other property of the node
// stays as it is. Relies on decor_catalogue.h and eng::Node with the picture, flip and progress targets.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "decoration/decor_catalogue.h"

namespace eng {
class Node;
}

enum class State_Field : uint8_t {
  Position,
  Position_X,  // the x alone (the lake ships keep their height)
  Anchor_Point,
  Scale,
  Rotation,
  Visible,
  Opacity,
  Flip_X,
  Z_Order,
  Picture,
  Bar,  // progress sprites: bar type, midpoint and change rate
  Percentage,
};

class Field_Set {
 public:
  constexpr Field_Set() = default;
  constexpr Field_Set(std::initializer_list<State_Field> fields) {
    for (State_Field f : fields) bits_ = static_cast<uint16_t>(bits_ | bit(f));
  }
  constexpr Field_Set with(State_Field f) const { return fromBits(bits_ | bit(f)); }
  constexpr Field_Set without(State_Field f) const { return fromBits(bits_ & ~bit(f)); }
  constexpr bool has(State_Field f) const { return (bits_ & bit(f)) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool operator==(const Field_Set&) const = default;

 private:
  static constexpr uint16_t bit(State_Field f) { return static_cast<uint16_t>(1u << static_cast<unsigned>(f)); }
  static constexpr Field_Set fromBits(unsigned bits) {
    Field_Set s;
    s.bits_ = static_cast<uint16_t>(bits);
    return s;
  }
  uint16_t bits_ = 0;
};

// The values of the fields a state sets; the others are ignored.
struct Piece_State {
  Field_Set fields;
  eng::Vec2 position;
  eng::Vec2 anchor{0.5f, 0.5f};
  eng::Vec2 scale{1, 1};
  float rotation = 0;
  bool visible = true;
  uint8_t opacity = 255;
  bool flip_x = false;
  int z = 0;
  // A picture file; a "%d" in it takes the option being restored (the lake flowers, which all options share).
  std::string_view picture;
  Progress_Bar bar;  // type, midpoint and rate for Bar, its percentage for Percentage
};

struct State_Row {
  Piece_Key key;
  Piece_State state;
};

// The applied look of every piece of a location, in the order the restore sets them (item by item, option by
// option). Every piece has a row; the row of a piece the restore never touches sets nothing.
std::span<const State_Row> finalStates(int location);
// The row of this piece, or null.
const Piece_State* finalState(const Decor_Piece& piece);
// For each row of finalStates(location), the index in cataloguePieces(location) of the piece with its key (-1 for
// none).
std::span<const int> finalRowPieces(int location);

// Where a reveal starts: the creation values of the properties the reset writes. Which properties those are
// follows from the piece (position and scale; the anchor, a turn, hiding, fading and mirroring where the creation
// sets them; bar settings and 0 % for progress sprites; position, scale and visibility for emitters), from the
// lake's item rules, and from a few rows that say more or other than that (startRows).
Piece_State startState(const Decor_Piece& piece);
// The pieces whose reset a row of its own states: four garden pieces that the reset places elsewhere than init,
// and pieces whose reset writes a property more or fewer than the rule.
std::span<const State_Row> startRows(int location);
// The properties the reset writes on the pieces of a lake item (location 6), whatever the piece rule gives.
Field_Set lakeStartFields(int item);

// Every creation value as a state that sets all fields (z is the one set right after adding, else the adding z).
Piece_State creationValues(const Decor_Piece& piece);

// Sets the state's fields on the node. `option` fills the "%d" of a shared picture.
void applyState(const Piece_State& state, eng::Node& node, int option = 0);
// Puts a fresh node into the piece's Creation_State: transform, visibility, opacity, mirroring, the z set right
// after adding (the adding z is the builder's addChild), and for progress sprites the bar at its start percentage.
// The picture is the builder's: the node is made from the piece's file.
void applyCreationState(const Decor_Piece& piece, eng::Node& node);
