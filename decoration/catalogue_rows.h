// Row builders for the catalogue tables of the six locations: a row names its piece and then only what differs from a
// visible sprite at scale 1, z 0 and the centre anchor, so that it reads like the list it was copied from. Used by
// the catalogue_*.cpp files only; relies on decor_catalogue.h.
#pragma once

#include <span>
#include <string_view>

#include "decoration/decor_catalogue.h"

namespace catalogue_rows {

using enum Creation_Form;
using enum Wait_Offset;
using enum Piece_Holder;

struct Row {
  Decor_Piece p;

  // Defined before its callers: clang 14 will not evaluate a member template defined later in the class.
  template <typename F>
  constexpr Row edit(F f) const {
    Row r = *this;
    f(r.p);
    return r;
  }

  constexpr Row occ(int n) const { return edit([&](Decor_Piece& d) { d.key.occurrence = n; }); }
  constexpr Row at(float x, float y) const { return edit([&](Decor_Piece& d) { d.state.position = {x, y}; }); }
  constexpr Row anchor(float x, float y) const {
    return edit([&](Decor_Piece& d) { d.state.anchor = {true, {x, y}}; });
  }
  constexpr Row scale(float x, float y) const { return edit([&](Decor_Piece& d) { d.state.scale = {x, y}; }); }
  constexpr Row turn(float degrees) const { return edit([&](Decor_Piece& d) { d.state.rotation = degrees; }); }
  constexpr Row hide() const { return edit([](Decor_Piece& d) { d.state.visible = false; }); }
  constexpr Row opacity(int o) const {
    return edit([&](Decor_Piece& d) { d.state.opacity = static_cast<uint8_t>(o); });
  }
  constexpr Row flipX() const { return edit([](Decor_Piece& d) { d.state.flip_x = true; }); }
  constexpr Row z(int z) const { return edit([&](Decor_Piece& d) { d.state.z = z; }); }
  constexpr Row zAfter(int z) const { return edit([&](Decor_Piece& d) { d.state.z_after = z; }); }
  constexpr Row form(Creation_Form f) const { return edit([&](Decor_Piece& d) { d.forms = d.forms.with(f); }); }
  constexpr Row wait(Wait_Offset w) const { return edit([&](Decor_Piece& d) { d.wait = w; }); }
  constexpr Row holder(Piece_Holder h) const { return edit([&](Decor_Piece& d) { d.slot.holder = h; }); }
  constexpr Row in(std::string_view group, int index) const {
    return edit([&](Decor_Piece& d) {
      d.slot.group = group;
      d.slot.index = index;
    });
  }
  constexpr Row parked() const { return edit([](Decor_Piece& d) { d.parked = true; }); }
  constexpr Row startDiffers() const { return edit([](Decor_Piece& d) { d.start_differs = true; }); }

  constexpr operator Decor_Piece() const { return p; }

};

// A piece of the given kind; progress sprites go to Piece_Timers, emitters to Piece_Emitters.
constexpr Row piece(int location, int item, int option, std::string_view file, Piece_Kind kind) {
  Row r;
  r.p.key = {location, item, option, file, 1};
  r.p.kind = kind;
  r.p.slot.holder = kind == Piece_Kind::Progress  ? Piece_Timers
                    : kind == Piece_Kind::Emitter ? Piece_Emitters
                                                  : Piece_Sprites;
  return r;
}

// Index of the first row whose key an earlier row has, or -1 (the catalogue tests run it over every table).
constexpr int firstDuplicateKey(std::span<const Decor_Piece> rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (rows[i].key == rows[j].key) return static_cast<int>(i);
  return -1;
}

}  // namespace catalogue_rows

// The six location tables, one source file each.
std::span<const Decor_Piece> livingRoomPieces();
std::span<const Decor_Piece> petHousePieces();
std::span<const Decor_Piece> pondPieces();
std::span<const Decor_Piece> gardenPieces();
std::span<const Decor_Piece> bedroomPieces();
std::span<const Decor_Piece> lakeAreaPieces();
std::span<const Decor_Scenery> petHouseScenery();
std::span<const Decor_Scenery> pondScenery();
std::span<const Decor_Scenery> lakeAreaScenery();
