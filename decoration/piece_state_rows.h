// Row builders for the piece-state tables of the six locations: a row names its piece and then the properties it
// sets, so that it reads like the list it was copied from. Used by the piece_states_*.cpp files only; relies on
// piece_states.h.
#pragma once

#include "decoration/piece_states.h"

namespace state_rows {

using enum State_Field;

struct Row {
  State_Row r;

  // Defined before their callers: clang 14 will not evaluate member templates defined later in the class.
  template <typename F>
  constexpr Row edit(F f) const {
    Row copy = *this;
    f(copy.r);
    return copy;
  }
  template <typename F>
  constexpr Row set(State_Field field, F f) const {
    return edit([&](State_Row& s) {
      s.state.fields = s.state.fields.with(field);
      f(s.state);
    });
  }

  constexpr Row occ(int n) const { return edit([&](State_Row& s) { s.key.occurrence = n; }); }
  constexpr Row at(float x, float y) const {
    return set(Position, [&](Piece_State& s) { s.position = {x, y}; });
  }
  constexpr Row atX(float x) const { return set(Position_X, [&](Piece_State& s) { s.position.x = x; }); }
  constexpr Row anchor(float x, float y) const {
    return set(Anchor_Point, [&](Piece_State& s) { s.anchor = {x, y}; });
  }
  constexpr Row scale(float x, float y) const { return set(Scale, [&](Piece_State& s) { s.scale = {x, y}; }); }
  constexpr Row turn(float degrees) const { return set(Rotation, [&](Piece_State& s) { s.rotation = degrees; }); }
  constexpr Row show() const { return set(Visible, [](Piece_State& s) { s.visible = true; }); }
  constexpr Row hide() const { return set(Visible, [](Piece_State& s) { s.visible = false; }); }
  constexpr Row opacity(int o) const {
    return set(Opacity, [&](Piece_State& s) { s.opacity = static_cast<uint8_t>(o); });
  }
  constexpr Row z(int z) const { return set(Z_Order, [&](Piece_State& s) { s.z = z; }); }
  // The picture the piece was made from, set again (the lake's restore does so; nothing changes).
  constexpr Row ownPicture() const {
    return edit([](State_Row& s) {
      s.state.fields = s.state.fields.with(Picture);
      s.state.picture = s.key.file;
    });
  }
  // A picture whose "%d" takes the restored option.
  constexpr Row picture(std::string_view pattern) const {
    return set(Picture, [&](Piece_State& s) { s.picture = pattern; });
  }
  // Bar type, midpoint (1, 0) and change rate (0, 1) at the given percentage: the bar keeps the picture's width
  // and fills it from its bottom edge.
  constexpr Row bar(float percent) const {
    return edit([&](State_Row& s) {
      s.state.fields = s.state.fields.with(Bar).with(Percentage);
      s.state.bar = Progress_Bar{};
      s.state.bar.percentage = percent;
    });
  }
  // Drops a property that the restore's default would set ("rotation not set").
  constexpr Row keep(State_Field f) const {
    return edit([&](State_Row& s) { s.state.fields = s.state.fields.without(f); });
  }

  constexpr operator State_Row() const { return r; }

};

// A row that sets only what follows it.
constexpr Row only(int location, int item, int option, std::string_view file) {
  Row row;
  row.r.key = {location, item, option, file, 1};
  return row;
}

// The restore's default: shown, scale 1 on both axes, rotation 0, then placed at (x, y).
constexpr Row placed(int location, int item, int option, std::string_view file, float x, float y) {
  return only(location, item, option, file).show().scale(1, 1).turn(0).at(x, y);
}

// Index of the first row whose key an earlier row has, or -1. Run at compile time over each table.
constexpr int firstDuplicateKey(std::span<const State_Row> rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (rows[i].key == rows[j].key) return static_cast<int>(i);
  return -1;
}

}  // namespace state_rows

// The tables of the six locations, one source file each.
std::span<const State_Row> livingRoomFinalStates();
std::span<const State_Row> petHouseFinalStates();
std::span<const State_Row> pondFinalStates();
std::span<const State_Row> gardenFinalStates();
std::span<const State_Row> bedroomFinalStates();
std::span<const State_Row> lakeAreaFinalStates();
std::span<const State_Row> livingRoomStartRows();
std::span<const State_Row> petHouseStartRows();
std::span<const State_Row> gardenStartRows();
