/*
 * Pins the decoration catalogue to known totals and to the rules its rows keep, so that an edit to
 * one row shows up as a failed count or a broken relation. Most tests walk the rows in creation
 * order, location by location, and compare tallies with literal tables; others look up single rows
 * by key. The tallies cross-check one another: pieces by kind, by option, by form and by holder
 * each add up to the same 766. The remaining tests tie rows to the tables used beside them, namely
 * the lake targets, the scenery and the shop's name patterns. Nothing is changed by any test, so
 * they can run in any order.
 */
#include "decoration/decor_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

using enum Creation_Form;
using enum Wait_Offset;

// Keeps the addresses of the catalogue's own rows rather than copies, which lets the key test
// compare what findPiece returns by pointer. The order is location first, then creation order
// inside the location.
std::vector<const Decor_Piece*> allPieces() {
  std::vector<const Decor_Piece*> out;
  for (int location = 1; location <= kDecorLocations; ++location)
    for (const Decor_Piece& p : cataloguePieces(location)) out.push_back(&p);
  return out;
}

// Compares the whole set, so a piece in two forms is not "only" either of them. The curtain that
// is both Flat_Y and Off_Stage fails for both and stays out of the tallies built on this.
bool only(const Decor_Piece& p, Creation_Form f) { return p.forms == Form_Set().with(f); }

// A point exactly on the border counts as inside, because the comparisons are strict.
bool outsideDesignArea(eng::Vec2 p) {
  return p.x < 0 || p.x > kDesignArea.width || p.y < 0 || p.y > kDesignArea.height;
}

TEST(CatalogueTotalsTest, LocationsHoldTheirPiecesByKind) {
  struct Case {
    int location, pieces, sprites, progress, emitters, parked;
  };
  // In each row the sprites, progress pieces and emitters add up to the pieces: location 3 has 254
  // + 7 + 12 = 273. Parked is a separate flag that cuts across the kinds.
  const Case cases[] = {
      {1, 127, 122, 0, 5, 112}, {2, 69, 64, 5, 0, 54}, {3, 273, 254, 7, 12, 249},
      {4, 109, 89, 10, 10, 79}, {5, 86, 81, 5, 0, 70}, {6, 102, 102, 0, 0, 0},
  };
  int pieces = 0, sprites = 0, progress = 0, emitters = 0, parked = 0;
  for (const Case& c : cases) {
    std::array<int, 3> kinds{};
    int parked_here = 0;
    for (const Decor_Piece& p : cataloguePieces(c.location)) {
      // The kind's numeric value is the array index, so this relies on the enumerators running
      // Sprite, Progress, Emitter from 0. Reordering them would swap the counts.
      ++kinds[static_cast<size_t>(p.kind)];
      parked_here += p.parked;
    }
    EXPECT_EQ(static_cast<int>(cataloguePieces(c.location).size()), c.pieces) << c.location;
    EXPECT_EQ(kinds, (std::array<int, 3>{c.sprites, c.progress, c.emitters})) << c.location;
    EXPECT_EQ(parked_here, c.parked) << c.location;
    pieces += c.pieces, sprites += c.sprites, progress += c.progress, emitters += c.emitters, parked += c.parked;
  }
  // 127 + 69 + 273 + 109 + 86 + 102 = 766, and by kind 712 + 27 + 27 gives the same.
  EXPECT_EQ(pieces, kDecorPieces);
  EXPECT_EQ(std::make_tuple(sprites, progress, emitters, parked), std::make_tuple(712, 27, 27, 564));
  // The locations on either side of the valid 1 to 6 give an empty span, so callers may loop over
  // the result without checking the number first.
  EXPECT_TRUE(cataloguePieces(0).empty());
  EXPECT_TRUE(cataloguePieces(7).empty());
}

TEST(CatalogueTotalsTest, OptionsHoldTheirPieces) {
  struct Case {
    int location, item;
    std::array<int, 5> options;
    int shared;
  };
  // The five numbers are the pieces of options 1 to 5, and the last is what the item shows
  // whichever option is chosen. Item 5 of location 4 has one piece for each option and two shared,
  // 7 in all.
  const Case cases[] = {
      {1, 1, {6, 5, 6, 6, 8}, 0},      {1, 2, {2, 2, 2, 2, 2}, 0},      {1, 3, {4, 6, 5, 4, 5}, 0},
      {1, 4, {1, 1, 1, 1, 1}, 0},      {1, 5, {4, 5, 5, 5, 8}, 0},      {1, 6, {3, 3, 3, 3, 3}, 0},
      {1, 7, {4, 3, 3, 2, 3}, 0},      {2, 1, {1, 1, 1, 1, 1}, 0},      {2, 2, {5, 10, 4, 4, 5}, 0},
      {2, 3, {1, 1, 1, 1, 1}, 0},      {2, 4, {1, 1, 1, 1, 1}, 0},      {2, 5, {1, 1, 1, 1, 1}, 0},
      {2, 6, {2, 2, 2, 2, 2}, 0},      {2, 7, {2, 3, 2, 2, 2}, 0},      {3, 1, {12, 4, 6, 6, 4}, 0},
      {3, 2, {2, 2, 2, 2, 2}, 0},      {3, 3, {6, 6, 6, 6, 7}, 0},      {3, 4, {1, 2, 1, 4, 3}, 0},
      {3, 5, {3, 5, 5, 3, 5}, 0},      {3, 6, {18, 10, 30, 7, 37}, 0},  {3, 7, {13, 15, 16, 6, 16}, 0},
      {4, 1, {2, 2, 2, 2, 2}, 0},      {4, 2, {12, 5, 7, 8, 8}, 0},     {4, 3, {3, 2, 2, 2, 2}, 0},
      {4, 4, {3, 3, 4, 3, 3}, 0},      {4, 5, {1, 1, 1, 1, 1}, 2},      {4, 6, {4, 3, 4, 4, 3}, 0},
      {4, 7, {1, 1, 1, 1, 1}, 2},      {5, 1, {2, 2, 2, 2, 2}, 0},      {5, 2, {3, 3, 3, 3, 3}, 0},
      {5, 3, {1, 1, 1, 1, 1}, 0},      {5, 4, {8, 5, 6, 6, 6}, 0},      {5, 5, {2, 2, 2, 2, 2}, 0},
      {5, 6, {2, 2, 2, 2, 2}, 0},      {5, 7, {1, 1, 1, 1, 1}, 0},      {6, 1, {0, 0, 0, 0, 0}, 9},
      {6, 2, {4, 4, 4, 4, 4}, 0},      {6, 3, {3, 3, 3, 3, 3}, 0},      {6, 4, {3, 3, 3, 4, 3}, 0},
      {6, 5, {4, 3, 3, 2, 3}, 0},      {6, 6, {1, 1, 1, 1, 1}, 0},      {6, 7, {3, 4, 4, 6, 5}, 0},
  };
  int total = 0;
  for (const Case& c : cases) {
    for (int o = 1; o <= kDecorOptions; ++o) {
      int n = static_cast<int>(optionPieces(c.location, c.item, o).size());
      EXPECT_EQ(n, c.options[static_cast<size_t>(o - 1)]) << c.location << "/" << c.item << "/" << o;
      total += n;
    }
    // Shared pieces are asked for under their own option value and are not part of the counts
    // above. If optionPieces mixed them in, they would be counted once for each option and the
    // total would overshoot.
    EXPECT_EQ(static_cast<int>(optionPieces(c.location, c.item, kShared).size()), c.shared)
        << c.location << "/" << c.item;
    total += c.shared;
  }
  EXPECT_EQ(total, kDecorPieces);  // every piece belongs to a listed item
}

TEST(CatalogueOrderTest, ItemsAreMadeInTheLocationsOrder) {
  const std::vector<int> expected[kDecorLocations] = {
      {2, 3, 6, 5, 1, 7, 4}, {4, 2, 3, 1, 5, 6, 7}, {6, 2, 3, 4, 5, 7, 1},
      {7, 4, 5, 2, 3, 1, 6}, {3, 1, 7, 5, 2, 4, 6}, {7, 4, 6, 1, 3, 5, 2},
  };
  for (int location = 1; location <= kDecorLocations; ++location) {
    std::vector<int> order;
    // Adds an item only when it differs from the one before, which reduces each block to one
    // entry. An item split in two would show twice: 2, 2, 3, 2 becomes 2, 3, 2 and fails.
    for (const Decor_Piece& p : cataloguePieces(location))
      if (order.empty() || order.back() != p.key.item) order.push_back(p.key.item);
    EXPECT_EQ(order, expected[location - 1]) << location;  // each item once, as one block
  }
}

TEST(CatalogueFormsTest, FormCountsPerLocation) {
  // Shrunk, Flat_Y, Flat_X, Hidden, Off_Stage, Unwiped, Transparent, then pieces in two forms.
  using Counts = std::array<int, 8>;
  // Since a piece lands in exactly one column, each row adds up to its location's piece count: for
  // location 1, 30 + 27 + 8 + 38 + 23 + 1 = 127.
  const Counts expected[kDecorLocations] = {
      {30, 27, 8, 38, 23, 0, 0, 1}, {43, 5, 0, 11, 5, 5, 0, 0},  {73, 57, 27, 17, 91, 7, 1, 0},
      {50, 22, 0, 11, 15, 10, 0, 1}, {30, 10, 10, 31, 0, 5, 0, 0}, {61, 0, 0, 0, 41, 0, 0, 0},
  };
  Counts overall{};
  for (int location = 1; location <= kDecorLocations; ++location) {
    Counts counts{};
    for (const Decor_Piece& p : cataloguePieces(location)) {
      ASSERT_GE(p.forms.count(), 1) << p.key.file;
      ASSERT_LE(p.forms.count(), 2) << p.key.file;
      // A piece in two forms goes to the last column alone. Counting it under its forms as well
      // would make the rows add up to more than the pieces.
      if (p.forms.count() == 2) {
        ++counts[7];
        continue;
      }
      // The form's numeric value is used as the column, so the enumerators must keep the order
      // listed above the table.
      for (int f = 0; f < 7; ++f)
        if (p.forms.has(static_cast<Creation_Form>(f))) ++counts[static_cast<size_t>(f)];
    }
    EXPECT_EQ(counts, expected[location - 1]) << location;
    for (size_t i = 0; i < overall.size(); ++i) overall[i] += counts[i];
  }
  EXPECT_EQ(overall, (Counts{287, 121, 45, 108, 175, 27, 1, 2}));
  // These are the two pieces in two forms, one in location 1 and one in location 4, matching the
  // ones in the last column.
  const Decor_Piece* curtain = findPiece({1, 5, 5, "curtain_use__5_07mainzes.png", 1});
  const Decor_Piece* gazebo = findPiece({4, 4, 3, "Gazebo_2_1gardzes.png", 2});
  ASSERT_TRUE(curtain && gazebo);
  EXPECT_EQ(curtain->forms, Form_Set().with(Flat_Y).with(Off_Stage));
  EXPECT_EQ(gazebo->forms, Form_Set().with(Hidden).with(Shrunk));
}

// Each form is what the piece's state shows, and together they leave nothing on screen.
TEST(CatalogueFormsTest, EveryPieceIsInvisibleInTheStateItsFormNames) {
  for (const Decor_Piece* p : allPieces()) {
    const Creation_State& s = p->state;
    SCOPED_TRACE(testing::Message() << p->key.location << " " << p->key.file << " (" << p->key.occurrence << ")");
    if (p->forms.has(Shrunk)) { EXPECT_EQ(s.scale, eng::Vec2(0, 0)); }
    if (p->forms.has(Flat_Y)) { EXPECT_EQ(s.scale, eng::Vec2(1, 0)); }
    if (p->forms.has(Flat_X)) { EXPECT_EQ(s.scale, eng::Vec2(0, 1)); }
    // Checked in both directions: a Hidden piece is invisible, and a piece without that form must
    // be visible, so that another form is what keeps it from view.
    EXPECT_EQ(s.visible, !p->forms.has(Hidden));
    if (p->forms.has(Off_Stage)) { EXPECT_TRUE(outsideDesignArea(s.position)); }
    // Limited to pieces that are off stage and nothing else, because the curtain is off stage and
    // flat at the same time.
    if (only(*p, Off_Stage)) { EXPECT_EQ(s.scale, eng::Vec2(1, 1)); }
    // All progress pieces start unwiped and no other kind does, so form and kind imply each other.
    EXPECT_EQ(p->forms.has(Unwiped), p->kind == Piece_Kind::Progress);
    EXPECT_EQ(s.opacity, p->forms.has(Transparent) ? 0 : 255);
    if (p->kind == Piece_Kind::Emitter) {
      EXPECT_TRUE(only(*p, Hidden));
      EXPECT_EQ(s.scale, eng::Vec2(1, 1));
    }
    // Works from the raw state without looking at the forms, so a wrongly labelled piece that
    // would show is still caught. The bar's percentage counts only for progress pieces, as no
    // other kind has a bar to wipe.
    bool unseen = s.scale.x == 0 || s.scale.y == 0 || !s.visible || s.opacity == 0 || outsideDesignArea(s.position) ||
                  (p->kind == Piece_Kind::Progress && s.bar.percentage == 0);
    EXPECT_TRUE(unseen);
  }
}

// The anchor is the point that stays put while a flat piece is scaled up. With (0.5, 0) a Flat_Y
// piece rises from its bottom edge, and with (0, 0.5) a Flat_X piece spreads from its left edge.
// The coordinates are exact map keys, which works because 0, 0.5 and 1 have exact float values.
TEST(CatalogueFormsTest, FlatPiecesGrowFromTheListedEdges) {
  std::map<std::pair<float, float>, int> flat_y, flat_x;
  for (const Decor_Piece* p : allPieces()) {
    if (only(*p, Flat_Y) || only(*p, Flat_X)) {
      // A row that names no anchor would otherwise be tallied under whatever its point happens to
      // hold.
      ASSERT_TRUE(p->state.anchor.set) << p->key.file;
      auto& counts = only(*p, Flat_Y) ? flat_y : flat_x;
      ++counts[{p->state.anchor.point.x, p->state.anchor.point.y}];
    }
  }
  // 105 + 16 = 121 and 35 + 5 + 5 = 45, the Flat_Y and Flat_X totals of the form counts. The five
  // at (0.5, 1) spread from the middle to both sides.
  EXPECT_EQ(flat_y, (std::map<std::pair<float, float>, int>{{{0.5f, 0.f}, 105}, {{0.5f, 1.f}, 16}}));
  EXPECT_EQ(flat_x, (std::map<std::pair<float, float>, int>{{{0.f, 0.5f}, 35}, {{1.f, 0.5f}, 5}, {{0.5f, 1.f}, 5}}));
}

TEST(CatalogueWaitTest, HiddenPiecesWaitAtTheirPlaceOrWhereTheirJumpStarts) {
  std::map<Wait_Offset, int> hidden;
  std::map<int, int> drop_in_by_location;
  for (const Decor_Piece* p : allPieces()) {
    // The gazebo piece that is hidden and shrunk is left out here, which is why the four waits add
    // up to 108 and agree with the Hidden column.
    if (!only(*p, Hidden)) continue;
    ++hidden[p->wait];
    if (p->wait == Drop_In) ++drop_in_by_location[p->key.location];
    if (p->wait == Lift) { EXPECT_EQ(p->key.location, 2); }
    if (p->wait == Fixed) {
      EXPECT_TRUE(p->kind == Piece_Kind::Emitter || p->key.file.starts_with("Carpet_01_roll_")) << p->key.file;
    }
    // A hidden piece may wait slightly squeezed, by a tenth on one axis but not on both.
    bool scaled_down = p->state.scale != eng::Vec2(1, 1);
    if (scaled_down) {
      EXPECT_TRUE(p->state.scale == eng::Vec2(0.9f, 1) || p->state.scale == eng::Vec2(1, 0.9f));
    }
  }
  EXPECT_EQ(hidden, (std::map<Wait_Offset, int>{{At_Place, 33}, {Fixed, 32}, {Drop_In, 37}, {Lift, 6}}));
  EXPECT_EQ(drop_in_by_location, (std::map<int, int>{{1, 13}, {4, 1}, {5, 23}}));
}

TEST(CatalogueWaitTest, OffStagePiecesComeBackFromOneThousandAwayOrFromTheShipDock) {
  int one_axis = 0, ships = 0;
  for (const Decor_Piece* p : allPieces()) {
    // The curtain takes this branch too, since being flat as well keeps it from being only
    // Off_Stage. A piece that is not off stage may not carry one of the long offsets.
    if (!only(*p, Off_Stage)) {
      EXPECT_TRUE(p->wait == At_Place || p->wait == Fixed || (only(*p, Hidden) && (p->wait == Drop_In || p->wait == Lift)))
          << p->key.file;
      continue;
    }
    // finalPosition takes the wait offset off the stored position, which gives the place where the
    // piece ends up.
    eng::Vec2 place = finalPosition(*p);
    EXPECT_FALSE(outsideDesignArea(place)) << p->key.file;  // the offset undone brings it on screen
    if (p->wait == Ship_Dock) {
      ++ships;
      // Ships wait at a fixed x of 1500 and not at a fixed distance, so how far they travel
      // depends on their place. Their y is already the final one.
      EXPECT_EQ(p->state.position, eng::Vec2(1500, place.y)) << p->key.file;
      continue;
    }
    eng::Vec2 d = p->state.position - place;
    // The sum alone would let a diagonal offset such as (600, 400) through, so the next check also
    // requires one axis to be exactly 0. The tolerance covers float rounding in the subtraction.
    EXPECT_NEAR(std::abs(d.x) + std::abs(d.y), 1000, 1e-3) << p->key.file;
    EXPECT_TRUE(d.x == 0 || d.y == 0) << p->key.file;
    ++one_axis;
  }
  EXPECT_EQ(one_axis, 170);
  EXPECT_EQ(ships, 5);
}

TEST(CatalogueZTest, RaisedPiecesAndTheLakeBands) {
  int raised = 0;
  for (const Decor_Piece* p : allPieces()) {
    const Piece_Key& k = p->key;
    if (p->state.z_after == 2) {
      // Raised pieces are those whose z becomes 2 after the reveal, and all 13 stand in location
      // 1.
      ++raised;
      EXPECT_EQ(k.location, 1);
      EXPECT_TRUE((k.item == 3 && p->wait == Down_1000) || k.file.starts_with("sofa_05mainzes_")) << k.file;
    }
    // Outside the lake, location 6, z is 0. There, items 3 and 5 are at 1, item 2 is at 50 and the
    // rest are at 0.
    int z = k.location == 6 && (k.item == 3 || k.item == 5) ? 1 : k.location == 6 && k.item == 2 ? 50 : 0;
    EXPECT_EQ(p->state.z, z) << k.file;
    if (k.location == 6 && k.item == 1) {
      // Occurrences 1, 3, 5, 7 and 9 end at z 1, the others at 0.
      EXPECT_EQ(p->state.z_after, k.occurrence % 2) << k.occurrence;  // odd flowers draw over the scenery
    } else if (p->state.z_after != 2) {
      EXPECT_EQ(p->state.z_after, kZUnchanged) << k.file;
    }
  }
  EXPECT_EQ(raised, 13);
}

TEST(CatalogueProgressTest, WipesAreUpwardBarsAtZeroTurnedAsListed) {
  std::map<float, int> rotations;
  for (const Decor_Piece* p : allPieces()) {
    if (p->kind != Piece_Kind::Progress) continue;
    EXPECT_EQ(p->state.bar.type, 1);
    // With a rate of (0, 1) the bar grows along y only, and the midpoint's y of 0 makes it start
    // at the bottom. The piece's rotation then turns that upward wipe: 90 degrees clockwise makes
    // it run from left to right.
    EXPECT_EQ(p->state.bar.midpoint, eng::Vec2(1, 0));
    EXPECT_EQ(p->state.bar.rate, eng::Vec2(0, 1));
    EXPECT_EQ(p->state.bar.percentage, 0);
    EXPECT_EQ(p->slot.holder, Piece_Holder::Piece_Timers);
    ++rotations[p->state.rotation];
  }
  // Carpets, grass bushes and walls wipe from the left; the bridge strips along their tilt; the rest upward.
  EXPECT_EQ(rotations, (std::map<float, int>{{-32.f, 2}, {0.f, 10}, {90.f, 15}}));
}

TEST(CatalogueKeysTest, KeysAreUniqueAndEachFindsItsRow) {
  EXPECT_EQ(firstDuplicateKey(), nullptr);
  // The pointer must be that of the very row, so a lookup that stopped at an earlier row with a
  // similar key would fail.
  for (const Decor_Piece* p : allPieces()) EXPECT_EQ(findPiece(p->key), p) << p->key.file;

  // Occurrences number the pieces of one option made from one file, 1, 2, ... in creation order.
  std::map<std::tuple<int, int, int, std::string_view>, int> seen;
  for (const Decor_Piece* p : allPieces()) {
    // A key seen for the first time starts at 0, so the first occurrence has to be 1 and each
    // later one exactly one more. A gap, a repeat or a swapped pair of rows fails.
    int& last = seen[{p->key.location, p->key.item, p->key.option, p->key.file}];
    EXPECT_EQ(p->key.occurrence, last + 1) << p->key.file;
    last = p->key.occurrence;
  }

  // The same file is used twice in one option, and only the occurrence tells the two apart. The
  // position proves that the second row was found; a third occurrence, asked for below, does not
  // exist.
  const Decor_Piece* second_shadow = findPiece({1, 3, 2, "fireplace_02_shadowlroomzes.png", 2});
  ASSERT_NE(second_shadow, nullptr);
  EXPECT_EQ(second_shadow->state.position, eng::Vec2(633.205f, 252.632f));
  // File names are matched letter for letter, including the spaces and leading digits that some of
  // them have.
  EXPECT_NE(findPiece({6, 1, kShared, "flower_01lakearzes.png", 9}), nullptr);
  EXPECT_NE(findPiece({3, 7, 3, "Pillar1_Side_2pondazes copy.png", 1}), nullptr);
  EXPECT_NE(findPiece({3, 7, 2, "2087654bedroozes.png", 1}), nullptr);
  EXPECT_NE(findPiece({5, 4, 2, "Pillow_21bdroomzes copy.png", 1}), nullptr);
  EXPECT_NE(findPiece({4, 2, 5, "waterFountain4.plist", 1}), nullptr);
  EXPECT_EQ(findPiece({1, 3, 2, "fireplace_02_shadowlroomzes.png", 3}), nullptr);
  EXPECT_EQ(findPiece({4, 5, 1, "star_move.plist", 1}), nullptr);  // shared, not option 1's
  // An unknown location gives null, just like an unknown file.
  EXPECT_EQ(findPiece({7, 1, 1, "sofa_01_shadowlroomzes_1.png", 1}), nullptr);
}

TEST(CatalogueKeysTest, FilesMatchTheirKind) {
  for (const Decor_Piece* p : allPieces())
    EXPECT_TRUE(p->key.file.ends_with(p->kind == Piece_Kind::Emitter ? ".plist" : ".png")) << p->key.file;
}

TEST(CatalogueSlotsTest, EachGroupCountsOneToN) {
  std::map<std::tuple<int, Piece_Holder, std::string_view>, std::vector<int>> groups;
  std::map<Piece_Holder, int> holders;
  for (const Decor_Piece* p : allPieces()) {
    // Location and holder are part of the key, so a group name may be used again elsewhere with
    // its own count from 1.
    groups[{p->key.location, p->slot.holder, p->slot.group}].push_back(p->slot.index);
    ++holders[p->slot.holder];
    if (p->kind == Piece_Kind::Emitter) { EXPECT_EQ(p->slot.holder, Piece_Holder::Piece_Emitters); }
  }
  for (auto& [key, indices] : groups) {
    // Catalogue order need not be index order, so the indices are sorted before they are compared
    // with 1, 2, 3 and so on. A gap or a repeat fails: 1, 3, 3 breaks at the second entry.
    std::sort(indices.begin(), indices.end());
    for (size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(indices[i], static_cast<int>(i) + 1) << std::get<2>(key);
  }
  // The six holders add up to 766. The last three belong to the lake, and 88 + 9 + 5 = 102 is all
  // of location 6.
  EXPECT_EQ(holders, (std::map<Piece_Holder, int>{{Piece_Holder::Piece_Sprites, 610},
                                                  {Piece_Holder::Piece_Timers, 27},
                                                  {Piece_Holder::Piece_Emitters, 27},
                                                  {Piece_Holder::Lake_Piece_Sprites, 88},
                                                  {Piece_Holder::Lake_Flowers, 9},
                                                  {Piece_Holder::Lake_Ships, 5}}));
  // A numbered group belongs to its option; the others but four are indexed by option.
  const std::set<std::string_view> counted = {"fountain_emitters", "statue_emitters", "star_move", "flowers"};
  for (const Decor_Piece* p : allPieces()) {
    std::string_view g = p->slot.group;
    // The first digit from 1 to 5 in the name is read as the option, so bridge_run_2 must belong
    // to option 2. A new group name with such a digit in it falls under this rule.
    size_t digit = g.find_first_of("12345");
    if (digit != std::string_view::npos) {
      EXPECT_EQ(g[digit] - '0', p->key.option) << g;
    } else if (!counted.contains(g)) {
      EXPECT_EQ(p->slot.index, p->key.option) << g;
    }
  }
}

TEST(CatalogueSlotsTest, ReachedRunsKeepTheirIndex) {
  // The reveals address these runs by index; index i is occurrence i of the run's file.
  for (int i = 1; i <= 27; ++i) {
    const Decor_Piece* metal = findPiece({3, 6, 3, "3_Fense_metalpondazes.png", i});
    ASSERT_NE(metal, nullptr);
    EXPECT_EQ(metal->slot.index, i);
    // The 27 pieces stand 25 apart: the first at x 112, the last at 112 + 25 * 26 = 762.
    EXPECT_EQ(finalPosition(*metal), eng::Vec2(112 + 25.f * (i - 1), 803));
  }
  for (int i = 1; i <= 30; ++i) {
    const Decor_Piece* strip = findPiece({3, 6, 5, "5_Fensepondazes.png", i});
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->slot.index, i);
    // Compared with a tolerance because the expected value is a double and the stored one a float.
    // The thirtieth strip is at 103.392 + 725 = 828.392.
    EXPECT_NEAR(strip->state.position.x, 103.392 + 25 * (i - 1), 1e-3);
  }
  // The first piece from its file, yet fifth in its group: here the index cannot be worked out
  // from the occurrence.
  const Decor_Piece* flower = findPiece({3, 7, 2, "Bridge2_Pillar_Flowerpondazes.png", 1});
  ASSERT_NE(flower, nullptr);
  EXPECT_EQ(flower->slot.group, "bridge_run_2");
  EXPECT_EQ(flower->slot.index, 5);
}

TEST(CatalogueLakeTest, TablesAgreeWithTheirPieces) {
  // The two arrays run in parallel, so counts[0] belongs to item 7, counts[1] to item 4 and
  // counts[2] to item 5. Options count from 1 and the tables from 0, hence o - 1.
  const int* counts[] = {Lake_Piece_Counts.light_house, Lake_Piece_Counts.gazebo, Lake_Piece_Counts.table};
  const int items[] = {7, 4, 5};
  for (int t = 0; t < 3; ++t)
    for (int o = 1; o <= kDecorOptions; ++o) {
      int n = counts[t][o - 1];
      EXPECT_EQ(static_cast<int>(optionPieces(6, items[t], o).size()), n);
      // The table item has a limit of its own; the light house and the gazebo share the other one.
      EXPECT_LE(n, items[t] == 5 ? kLakeTableRoom : kLakeRoom);
    }
  for (int o = 1; o <= kDecorOptions; ++o) {
    for (const Decor_Piece* p : optionPieces(6, 4, o)) {
      // The slot's index picks the target, so renumbering a slot without moving its table entry
      // sends the piece to another piece's place. Gazebo pieces wait 1000 above their target.
      const eng::Vec2 target = Lake_Piece_Targets.gazebo[o - 1][p->slot.index - 1];
      EXPECT_EQ(p->state.position, target + eng::Vec2(0, 1000)) << p->key.file;
    }
    for (const Decor_Piece* p : optionPieces(6, 2, o)) {
      bool shadow = p->slot.group.starts_with("sofa_chair_shadows_");
      const auto& table = shadow ? Lake_Piece_Targets.sofa_chair_shadows : Lake_Piece_Targets.sofa_chairs;
      eng::Vec2 target = table[o - 1][p->slot.index - 1];
      // The first of each list comes from the left and the others from the right. A second chair
      // with its target at (594, 343) waits at (1594, 343).
      EXPECT_EQ(p->state.position, target + eng::Vec2(p->slot.index == 1 ? -1000.f : 1000.f, 0)) << p->key.file;
    }
    const std::vector<const Decor_Piece*> ship = optionPieces(6, 6, o);
    // Asserted before ship[0] is read, as an empty list has no first element.
    ASSERT_EQ(ship.size(), 1u);
    EXPECT_EQ(ship[0]->state.position.y, Lake_Piece_Targets.ships[o - 1].y);
  }
  EXPECT_EQ(Lake_Piece_Targets.ships[4], eng::Vec2(485, 732));
  EXPECT_EQ(Lake_Piece_Targets.sofa_chairs[2][1], eng::Vec2(594, 343));
}

TEST(CatalogueSceneryTest, SceneryStandsBetweenThePiecesItCovers) {
  struct Case {
    int location;
    std::string_view file;
    int z;
    int item_before, item_after;  // the items made just before and just after it
  };
  // The items before and after are neighbours in the creation order tested above: location 2 makes
  // 4, 2, 3, 1, so scenery can stand between 2 and 3 or between 3 and 1. The lake view's z of 1 is
  // the level the odd flowers rise to, while the even ones stay at 0 below it.
  const Case cases[] = {
      {2, "bg_part_05pethzes.png", 0, 2, 3},  {2, "bg_part_04pethzes.png", 0, 2, 3},
      {2, "bg_part_021pethzes.png", 0, 3, 1}, {2, "bg_part_022pethzes.png", 0, 3, 1},
      {3, "Up_Treepondazes.png", 0, 6, 2},    {3, "Fence_Up_Grasspondazes.png", 0, 6, 2},
      {6, "gazebo_uplakearzes.png", 0, 4, 6}, {6, "lake_view_up_bglakearzes.png", 1, 6, 1},
  };
  size_t total = 0;
  for (int location = 1; location <= kDecorLocations; ++location) total += catalogueScenery(location).size();
  // With the totals equal, scenery that is in the catalogue but not in this list fails the test.
  EXPECT_EQ(total, std::size(cases));
  for (const Case& c : cases) {
    std::span<const Decor_Scenery> scenery = catalogueScenery(c.location);
    auto it = std::find_if(scenery.begin(), scenery.end(), [&](const Decor_Scenery& s) { return s.file == c.file; });
    ASSERT_NE(it, scenery.end()) << c.file;
    std::span<const Decor_Piece> pieces = cataloguePieces(c.location);
    // before_piece is the index of the piece made right after the scenery. It must be above 0 and
    // below the size because the checks below read both that piece and the one before it.
    ASSERT_GT(it->before_piece, 0);
    ASSERT_LT(it->before_piece, static_cast<int>(pieces.size()));
    EXPECT_EQ(pieces[static_cast<size_t>(it->before_piece - 1)].key.item, c.item_before) << c.file;
    EXPECT_EQ(pieces[static_cast<size_t>(it->before_piece)].key.item, c.item_after) << c.file;
    EXPECT_EQ(it->z, c.z);
    EXPECT_EQ(it->location, c.location);
  }
}

TEST(CatalogueStartTest, OnlyFourGardenPiecesStartElsewhere) {
  std::vector<std::string_view> files;
  for (const Decor_Piece* p : allPieces())
    if (p->start_differs) {
      EXPECT_EQ(p->key.location, 4);
      files.push_back(p->key.file);
    }
  // Compared as a list in creation order, with one entry for each row, so the emitter file that is
  // used twice appears twice.
  EXPECT_EQ(files, (std::vector<std::string_view>{"waterFountain4.plist", "waterFountain4.plist",
                                                  "Table_1_2gardzes.png", "Table_1_3gardzes.png"}));
}

TEST(CatalogueShopTest, IconsAndThumbnailsFormatPerLocation) {
  for (int location = 1; location <= kDecorLocations; ++location) {
    EXPECT_NE(itemIconPattern(location).find("%d"), std::string_view::npos);
    EXPECT_FALSE(locationTag(location).empty());
    for (int item = 1; item <= kDecorItems; ++item) {
      std::string_view thumb = optionThumbPattern(location, item);
      // First and last match being the same rules out a second number, and the next check rules
      // out none at all. The pattern is filled with a single number, so it must have exactly one
      // place for it.
      EXPECT_EQ(thumb.find("%d"), thumb.rfind("%d")) << thumb;
      EXPECT_NE(thumb.find("%d"), std::string_view::npos) << thumb;
      EXPECT_FALSE(itemName(location, item).empty());
    }
  }
  EXPECT_EQ(formatName(itemIconPattern(1), 3), "sofa_iconlroomzes_3.png");
  // The leading 0 belongs to the pattern, since a plain %d adds no padding.
  EXPECT_EQ(formatName(itemIconPattern(2), 7), "07pethzes.png");
  // Only the final 1 is the option; the 5 before it is fixed text in the pattern.
  EXPECT_EQ(formatName(optionThumbPattern(4, 2), 1), "Fountion_Thumb_51gardzes.png");
  EXPECT_EQ(formatName(optionThumbPattern(5, 1), 5), "Farme_5bedroozes.png");
  EXPECT_EQ(formatName(optionThumbPattern(6, 7), 2), "Light_house_thumb_02lakearzes.png");
  EXPECT_EQ(itemName(6, 6), "ship");
  // A location or item out of range gives an empty pattern, one step below the first location,
  // above the last item and above the last location.
  EXPECT_TRUE(optionThumbPattern(0, 1).empty());
  EXPECT_TRUE(optionThumbPattern(1, 8).empty());
  EXPECT_TRUE(itemIconPattern(7).empty());
}

}  // namespace
