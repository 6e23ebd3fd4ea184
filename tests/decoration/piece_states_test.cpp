/*
 * Checks the decoration tables against one another: the applied looks behind finalStates, the
 * start states a reset writes, and the catalogue of pieces that both refer to. Some tests walk the
 * whole catalogue, location by location, look each piece up through finalState or startState and
 * compare single fields or the complete look of a node. Others pin chosen pieces to literal
 * values, including what applyCreationState does to a fresh node. Nodes are made inside the tests
 * that need them, so nothing carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "decor_fixture.h"

namespace {

using namespace decor_test;
using enum State_Field;

// Rows and finalRowPieces run in parallel: entry r names the piece of row r, and a negative entry
// means the row's key matched none. Equal counts and no repeated entry together make the match one
// to one, so a duplicated row can't make up for a missing one.
TEST(FinalStateTableTest, EveryPieceHasExactlyOneRow) {
  int untouched = 0;
  for (int location = 1; location <= kDecorLocations; ++location) {
    std::span<const State_Row> rows = finalStates(location);
    std::span<const int> pieces = finalRowPieces(location);
    ASSERT_EQ(rows.size(), cataloguePieces(location).size()) << location;
    std::set<int> seen;
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_GE(pieces[r], 0) << "no piece for " << describe(rows[r].key);
      seen.insert(pieces[r]);
      // The bool adds 1 for a row that names no field; such a row must still exist, or the size
      // check above fails.
      untouched += rows[r].state.fields.empty();
    }
    EXPECT_EQ(seen.size(), rows.size()) << location;
    for (const Decor_Piece& p : cataloguePieces(location)) EXPECT_NE(finalState(p), nullptr) << describe(p.key);
  }
  // The carpet rolls and the emitters that only travel during reveals (5 + 12 + 4).
  EXPECT_EQ(untouched, 21);
  // Locations count from 1 to 6, so 0 and 7 are the nearest values outside on either side; both
  // give an empty span instead of failing.
  EXPECT_TRUE(finalStates(0).empty());
  EXPECT_TRUE(finalStates(7).empty());
}

// The applied places were copied independently of the catalogue's waiting places and offsets.
TEST(FinalStateTableTest, PlacesAgreeWithTheCatalogue) {
  int placed = 0;
  for (int location = 1; location <= kDecorLocations; ++location) {
    for (const Decor_Piece& p : cataloguePieces(location)) {
      // Dereferenced without a check, which relies on every piece having a row, as the test above
      // establishes.
      const Piece_State& s = *finalState(p);
      if (s.fields.has(Position)) {
        ++placed;
        EXPECT_TRUE(near(s.position, finalPosition(p)))
            << describe(p.key) << ": (" << s.position.x << ", " << s.position.y << ") vs (" << finalPosition(p).x
            << ", " << finalPosition(p).y << ")";
      }
      // A restore that names an anchor names the one the piece was made with.
      if (s.fields.has(Anchor_Point)) {
        EXPECT_TRUE(p.state.anchor.set && near(s.anchor, p.state.anchor.point)) << describe(p.key);
      }
      if (s.fields.has(Percentage)) {
        EXPECT_EQ(p.kind, Piece_Kind::Progress) << describe(p.key);
      }
    }
  }
  // 766 - 21 - 11 = 734. Without this count, a row that lost its Position field would skip the
  // comparison above and go unnoticed.
  EXPECT_EQ(placed, 766 - 21 - 11);  // less the untouched rows and the 11 emitters shown in place
}

TEST(StartStateTest, EqualsCreationForAllButTheFourGardenPieces) {
  std::vector<std::string> differing;
  for (int location = 1; location <= kDecorLocations; ++location) {
    for (const Decor_Piece& p : cataloguePieces(location)) {
      Piece_State start = startState(p);
      // A piece with no start fields would be left as it is by a reset, so even a start equal to
      // the creation has to name something.
      EXPECT_FALSE(start.fields.empty()) << describe(p.key);
      // Put the start on a node made in the creation state: a start equal to the creation changes nothing.
      eng::RefPtr<eng::Node> node(makePieceNode(p));
      applyCreationState(p, *node);
      // Both looks are taken from the same node, so a property the start state doesn't write can't
      // show up as a difference.
      Look before = lookOf(*node);
      applyState(start, *node);
      if (!differences(before, lookOf(*node)).empty()) differing.push_back(std::string(p.key.file));
      // The catalogue's own flag has to agree with the measured result for each piece, in both
      // directions.
      EXPECT_EQ(p.start_differs, !differences(before, lookOf(*node)).empty()) << describe(p.key);
    }
  }
  // The comparison depends on order: names are collected in catalogue order, and a file used by
  // two pieces appears twice.
  EXPECT_EQ(differing, (std::vector<std::string>{"waterFountain4.plist", "waterFountain4.plist", "Table_1_2gardzes.png",
                                                 "Table_1_3gardzes.png"}));
}

// The reset writes what the piece's row names and nothing else, so a property set since creation (and not named)
// stays.
TEST(StartStateTest, WritesOnlyTheNamedProperties) {
  // The key reads location, item, option, file and, where several pieces share a file, a number
  // that tells them apart. The sets must match exactly, so a field too many fails just like a
  // field too few.
  struct Case {
    Piece_Key key;
    Field_Set fields;
  };
  const Case cases[] = {
      {{1, 2, 1, "photo_frame_01lroomzes.png"}, {Position, Scale}},
      {{1, 6, 2, "flower_table_02lroomzes.png"}, {Position, Anchor_Point, Scale, Rotation}},
      {{1, 3, 1, "fireplace_01_objectlroomzes.png"}, {Position, Scale}},
      {{1, 3, 4, "Gorvel_fire.plist"}, {Position, Scale, Visible}},
      {{1, 5, 3, "curtain_use__3_shadowlroomzes.png"}, {Position, Anchor_Point, Scale, Visible}},
      {{1, 1, 5, "sofa_05mainzes_1.png"}, {Position, Anchor_Point, Scale, Visible}},
      {{1, 1, 5, "sofa_05mainzes_4.png"}, {Position, Scale, Visible, Z_Order}},
      {{2, 3, 2, "name_board_02_part_02pethzes.png"}, {Position, Anchor_Point}},
      {{2, 7, 3, "house_03_01pethzes.png"}, {Position, Anchor_Point, Scale, Visible}},
      {{2, 6, 1, "Carpet_01_part_01pethzes.png"}, {Position, Rotation, Bar, Percentage}},
      {{2, 6, 1, "Carpet_01_roll_01pethzes.png"}, {Position, Scale, Visible}},
      {{3, 4, 2, "2_Swanpondazes.png", 2}, {Position, Anchor_Point, Scale, Flip_X}},
      {{3, 1, 2, "2_plant_Basepondazes.png", 2}, {Position, Scale}},
      {{3, 7, 2, "Extra_Vellspondazes.png"}, {Position, Scale, Opacity}},
      {{3, 7, 2, "1087654bedroozes.png"}, {Position, Rotation, Bar, Percentage}},
      {{3, 7, 3, "3_Bridgepondazes.png"}, {Position, Bar, Percentage}},
      {{4, 1, 4, "Sofa_1_1gardzes.png"}, {Position, Scale}},
      {{4, 4, 3, "Gazebo_2_1gardzes.png", 2}, {Position, Scale, Visible}},
      {{4, 2, 4, "waterFountain4.plist"}, {Position, Scale, Visible}},
      {{4, 7, 2, "Statue_2gardzes.png"}, {Position, Bar, Percentage}},
      {{5, 4, 2, "Blanket_2zesbedroom.png"}, {Position, Anchor_Point, Scale}},
      {{5, 2, 1, "1_Lampbdroomzes.png"}, {Position, Anchor_Point, Scale, Visible}},
      {{5, 3, 5, "Wall_05bdroomzes.png"}, {Position, Rotation, Bar, Percentage}},
      {{6, 1, kShared, "flower_01lakearzes.png", 7}, {Scale}},
      {{6, 2, 3, "Sofa_3_02_shadowlakearzes.png"}, {Position}},
      {{6, 3, 1, "street_light_01_01lakearzes.png"}, {Scale, Rotation}},
      {{6, 3, 1, "street_light_01_02lakearzes.png"}, {Scale}},
      {{6, 4, 4, "gazebo_04_04lakearzes.png"}, {Position}},
      {{6, 6, 5, "ship_05lakearzes.png"}, {Position_X}},
      {{6, 7, 4, "light_house_04_06lakearzes.png"}, {Scale}},
  };
  for (const Case& c : cases) {
    const Decor_Piece* p = findPiece(c.key);
    // Stops the test here, since the next line dereferences the piece.
    ASSERT_NE(p, nullptr) << describe(c.key);
    EXPECT_EQ(startState(*p).fields, c.fields) << describe(c.key);
  }
}

// Three pieces cover different kinds of creation state: a sprite with its own anchor and rotation,
// a mirrored sprite that starts at scale 0, and a progress bar that starts at value 0.
TEST(CreationStateTest, PutsAFreshNodeIntoTheCatalogueState) {
  const Decor_Piece& table = *findPiece({1, 6, 3, "flower_table_03lroomzes.png"});
  auto sprite = make<SpriteNode>();
  applyCreationState(table, *sprite);
  EXPECT_TRUE(near(sprite->position(), {1661.546f, 169.952f}));
  EXPECT_TRUE(near(sprite->anchorPoint(), {0.2f, 0}));
  EXPECT_FLOAT_EQ(sprite->rotation(), -20);

  const Decor_Piece& swan = *findPiece({3, 4, 2, "2_Swanpondazes.png", 2});
  auto mirrored = make<SpriteNode>();
  applyCreationState(swan, *mirrored);
  EXPECT_TRUE(mirrored->flippedX);
  EXPECT_EQ(mirrored->scaleX(), 0);

  const Decor_Piece& wall = *findPiece({5, 3, 2, "Wall_02bdroomzes.png"});
  auto bar = make<ProgressNode>();
  applyCreationState(wall, *bar);
  EXPECT_EQ(bar->value, 0);
  EXPECT_EQ(bar->type, 1);
  EXPECT_TRUE(near(bar->midpoint, {1, 0}) && near(bar->rate, {0, 1}));

  // The z set right after adding (odd lake flowers go to 1); the adding z stays the builder's.
  const Decor_Piece& flower = *findPiece({6, 1, kShared, "flower_01lakearzes.png", 3});
  auto lake = make<SpriteNode>();
  // 7 is set beforehand so that a write can be told from no write: the flower must end at 1, while
  // the table, which names no z, must keep 7.
  lake->setLocalZOrder(7);
  applyCreationState(flower, *lake);
  EXPECT_EQ(lake->localZOrder(), 1);
  auto plain = make<SpriteNode>();
  plain->setLocalZOrder(7);
  applyCreationState(table, *plain);
  EXPECT_EQ(plain->localZOrder(), 7);
}

}  // namespace
