/*
 * Plays the two screen calls that put decoration pieces into a known state and compares the nodes'
 * looks before and after. ThingsSet_UserDefault_Method reads the saved choices and lays the
 * applied rows over the pieces of one location; Reset_method puts the pieces of one item back to
 * their start states, stops their running actions and silences their sound loops. Both take their
 * target from fields on the screen, so LEVELNO, and for a reset Current_Item, must be set before
 * the call. The lists of reads, stopped and resumed sounds show side effects that the looks can't.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "decor_fixture.h"
#include "engine/actions/actions.h"
#include "engine/base/clock.h"
#include "engine/director/director.h"

namespace {

using namespace decor_test;

// Restored items, item -> option.
using Restored = std::map<int, int>;

// Works out the expected look of every piece from its creation look, so a restore that touches a
// wrong option, item or location fails as surely as one that misses a piece.
class RestoreTest : public DecorScreenTest {
 protected:
  // Every piece of the location's restored options shows its row over its creation; every other piece, of every
  // location, is as created.
  void expectRestored(int location, const Restored& restored) {
    for (int l = 1; l <= kDecorLocations; ++l) {
      std::span<const Decor_Piece> pieces = cataloguePieces(l);
      for (size_t i = 0; i < pieces.size(); ++i) {
        const Decor_Piece& p = pieces[i];
        Look expected = created[l - 1][i];
        // An item absent from the map was not restored, so its pieces must still look as created.
        // Pieces marked kShared belong to whichever option was restored; the option is passed to
        // the overlay because their look can depend on it, as with the lake flowers' picture.
        auto it = restored.find(p.key.item);
        if (l == location && it != restored.end() && (p.key.option == it->second || p.key.option == kShared))
          expected = overlay(expected, *finalState(p), it->second, p.kind == Piece_Kind::Progress);
        EXPECT_EQ(differences(lookOf(node(l, i)), expected), "") << describe(p.key);
      }
    }
  }
};

TEST_F(RestoreTest, ShowsSavedOwnedOptionsOnly) {
  struct Save {
    int location, item, option, owned;
  };
  struct Case {
    const char* name;
    int level;
    std::vector<Save> saves;
    // Used with LEVELNO 0 and 7, so that an unchanged screen is due to the location being out of
    // range and not to a lack of saved items.
    bool everything_owned;  // every item of every location saved with option 1 and owned
    Restored restored;
  };
  const Case cases[] = {
      {"first visit: no keys", 1, {}, false, {}},
      {"saved but not owned; the next item still restored", 3, {{3, 6, 3, 0}, {3, 7, 2, 1}}, false, {{7, 2}}},
      {"saved 0 and 6 are no options, even when their keys say owned", 2, {{2, 1, 0, 1}, {2, 2, 6, 1}}, false, {}},
      {"only items 2 and 5 saved", 4, {{4, 2, 1, 1}, {4, 5, 4, 1}}, false, {{2, 1}, {5, 4}}},
      {"options of another location", 5, {{3, 4, 2, 1}, {6, 4, 2, 1}}, false, {}},
      {"LEVELNO 0", 0, {}, true, {}},
      {"LEVELNO 7", 7, {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs a fresh start: the looks are compared with the creation, and the reads are
    // checked from the first entry on.
    build();
    for (const Save& s : c.saves) save(s.location, s.item, s.option, s.owned);
    if (c.everything_owned)
      for (int l = 1; l <= kDecorLocations; ++l) saveAll(l, 1);
    screen.LEVELNO = c.level;
    ThingsSet_UserDefault_Method(screen, 0.61f);
    expectRestored(c.level, c.restored);
    // All 42 choices are read every time, into entry k - 1.
    for (int k = 1; k <= kSavedChoices; ++k) {
      // A key that was never saved reads as 0, which is no option. ShopaUnlock1 goes to entry 0
      // and ShopaUnlock42 to entry 41, and the reads must come in that order.
      auto it = settings.find("ShopaUnlock" + std::to_string(k));
      EXPECT_EQ(screen.Saved_Choices[k - 1], it == settings.end() ? 0 : it->second) << k;
      EXPECT_EQ(reads[static_cast<size_t>(k - 1)], "ShopaUnlock" + std::to_string(k));
    }
    // A location from 1 to 6 costs seven reads on top of the 42 choices; outside that range the
    // reading ends after the choices, even when everything is saved and owned.
    EXPECT_EQ(reads.size(), c.level >= 1 && c.level <= 6 ? 49u : 42u);
    EXPECT_TRUE(resumed.empty());
  }
}

// Runs all 30 pairs of location and option, each on a newly built screen, so pieces left over from
// the previous option can't satisfy the check.
TEST_F(RestoreTest, EveryOptionOfEveryLocationLandsInItsRows) {
  for (int location = 1; location <= kDecorLocations; ++location) {
    for (int option = 1; option <= kDecorOptions; ++option) {
      SCOPED_TRACE(testing::Message() << "location " << location << " option " << option);
      build();
      saveAll(location, option);
      screen.LEVELNO = location;
      ThingsSet_UserDefault_Method(screen, 0);
      Restored all;
      for (int item = 1; item <= kDecorItems; ++item) all[item] = option;
      expectRestored(location, all);
      if (location == 6) {
        // All seven items were saved with the same option, so whichever item an entry stands for,
        // it must hold that option.
        for (int entry : screen.Lake_Restore_Option) EXPECT_EQ(entry, option);
      }
    }
  }
}

// Values the game shows after a restore, picked where the tables are irregular.
TEST_F(RestoreTest, PiecesLandWhereTheGameShowsThem) {
  // Option 4 is the base for every item; the three saves after it replace the choice for single
  // items. Cases below whose key names another option therefore show pieces that must stay as
  // created.
  for (int l = 1; l <= kDecorLocations; ++l) saveAll(l, 4);
  save(2, 4, 3);  // the pet house tree, option 3
  save(3, 4, 2);  // the pond's swans
  save(5, 4, 2);  // the bedroom bed with the blanket
  // Hidden by hand before the restore: the blanket's row doesn't name visibility, so it must still
  // be hidden afterwards although its position is written.
  node({5, 4, 2, "Blanket_2zesbedroom.png"}).setVisible(false);

  struct Case {
    Piece_Key key;
    eng::Vec2 position;
    bool visible;
    eng::Vec2 scale;
  };
  const Case cases[] = {
      {{2, 4, 3, "statue_03_part_01pethzes.png"}, {551.196f, 680.335f}, true, {1, 1}},
      {{1, 3, 4, "Gorvel_fire.plist"}, {638, 315}, true, {1, 1}},
      {{1, 3, 1, "Gorvel_fire.plist"}, {619, 310}, false, {1, 1}},
      {{1, 1, 1, "sofa_01_shadowlroomzes_3.png"}, {206, 404}, false, {0.9f, 1}},  // option 1 stays as created
      {{1, 1, 4, "sofa_04_pillow_02lroomzes.png"}, {240.972f, 404.344f}, true, {1, 1}},
      {{2, 6, 4, "Carpet_01_roll_04pethzes.png"}, {364, 630}, false, {1, 1}},
      {{4, 2, 4, "waterFountain4.plist"}, {387, 830}, true, {1, 1}},
      {{4, 6, 4, "Table_2_2gardzes.png", 2}, {471.755f, 238.308f}, true, {1, 1}},
      {{5, 4, 2, "Blanket_2zesbedroom.png"}, {583, 319}, false, {1, 1}},  // its visibility is left alone
      {{6, 6, 4, "ship_04lakearzes.png"}, {515, 693}, true, {1, 1}},
  };
  // The six restores run on the same screen and add up, because each changes only the pieces of
  // its own location.
  for (int l = 1; l <= kDecorLocations; ++l) {
    screen.LEVELNO = l;
    ThingsSet_UserDefault_Method(screen, 0);
  }
  for (const Case& c : cases) {
    Look look = lookOf(node(c.key));
    EXPECT_TRUE(near(look.position, c.position)) << describe(c.key);
    EXPECT_EQ(look.visible, c.visible) << describe(c.key);
    EXPECT_TRUE(near(look.scale, c.scale)) << describe(c.key);
  }
  EXPECT_EQ(lookOf(node({2, 6, 4, "Carpet_01_part_04pethzes.png"})).percentage, 100);
  EXPECT_TRUE(lookOf(node({3, 4, 2, "2_Swanpondazes.png", 2})).flip);
  // The nine nodes keep the key of flower_01 whatever is restored; only the picture follows the
  // option, here 4.
  for (int n = 1; n <= 9; ++n) {
    Look flower = lookOf(node({6, 1, kShared, "flower_01lakearzes.png", n}));
    EXPECT_EQ(flower.picture, "flower_04lakearzes.png") << n;
    EXPECT_TRUE(near(flower.scale, {1, 1})) << n;
  }
  EXPECT_TRUE(near(lookOf(node({5, 4, 2, "Blanket_2zesbedroom.png"})).anchor, {1, 0.5f}));
}

class ResetTest : public DecorScreenTest {
 protected:
  // Publishes a frame before the test body runs, so actions started there begin from a valid
  // clock.
  void SetUp() override {
    DecorScreenTest::SetUp();
    eng::setCurrentFrame({frame_, frame_ / 60.0});
  }
  // The action manager and the pool are reached through global instances and outlive the test.
  // Actions left in them would go on into the next test with nodes of this one.
  void TearDown() override {
    eng::Director::instance().actionManager().removeAllActions();
    eng::AutoreleasePool::instance().drain();
  }
  // Moves time on by n sixtieths of a second, so 30 frames are half a second. The clock is set
  // before the update so that actions see the frame they run in.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame_;
      eng::setCurrentFrame({frame_, frame_ / 60.0});
      eng::Director::instance().actionManager().update(1.0f / 60);
    }
  }
  // Shows every piece of the item fully at its applied place, as if all five options had been revealed.
  void showEverything(int location, int item) {
    std::span<const Decor_Piece> pieces = cataloguePieces(location);
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (pieces[i].key.item != item) continue;
      eng::Node& n = node(location, i);
      n.setVisible(true);
      n.setScale(1, 1);
      n.setOpacity(255);
      n.setRotation(0);
      if (auto* bar = dynamic_cast<ProgressNode*>(&n)) bar->setPercentage(100);
      // Pieces with a Fixed wait stay where they are; the others are moved from their waiting
      // place to the applied one.
      if (pieces[i].wait != Wait_Offset::Fixed) n.setPosition(finalPosition(pieces[i]));
    }
  }
  // Static, so frame numbers keep rising from test to test and none is used twice.
  static inline uint64_t frame_ = 5000;
};

// Covers each item of each location from the fullest state it can have, where anything the reset
// forgets stays in view.
TEST_F(ResetTest, LeavesNothingOfTheItemInSightAndTheRestAlone) {
  for (int location = 1; location <= kDecorLocations; ++location) {
    for (int item = 1; item <= kDecorItems; ++item) {
      SCOPED_TRACE(testing::Message() << "location " << location << " item " << item);
      build();
      showEverything(location, item);
      auto before = looks();
      screen.LEVELNO = location;
      screen.Current_Item = item;
      Reset_method(screen);
      auto after = looks();
      for (int l = 1; l <= kDecorLocations; ++l) {
        std::span<const Decor_Piece> pieces = cataloguePieces(l);
        for (size_t i = 0; i < pieces.size(); ++i) {
          const Decor_Piece& p = pieces[i];
          if (l == location && p.key.item == item) {
            EXPECT_TRUE(unseen(after[l - 1][i])) << describe(p.key);
            // The expected look is the one before the reset with the start state on top, so
            // properties the start state doesn't name must survive. Option 0 stands for no option
            // here, as a reset restores none.
            EXPECT_EQ(differences(after[l - 1][i],
                                  overlay(before[l - 1][i], startState(p), 0, p.kind == Piece_Kind::Progress)),
                      "")
                << describe(p.key);
          } else {
            EXPECT_EQ(differences(after[l - 1][i], before[l - 1][i]), "") << describe(p.key);
          }
        }
      }
      // Holds because the start states are absolute values; a reset that moved pieces by an offset
      // would drift on the second call.
      Reset_method(screen);  // a second reset changes nothing more
      auto again = looks();
      for (int l = 1; l <= kDecorLocations; ++l)
        for (size_t i = 0; i < again[l - 1].size(); ++i)
          EXPECT_EQ(differences(again[l - 1][i], after[l - 1][i]), "") << l << " " << i;
    }
  }
}

TEST_F(ResetTest, OutsideTheLocationsOrItemsChangesNothing) {
  // Each pair has one value just outside its range, or below it, while the other is valid, so both
  // bounds of location and item are tried separately.
  const std::pair<int, int> cases[] = {{0, 1}, {7, 1}, {1, 0}, {1, 8}, {4, -1}};
  for (int l = 1; l <= kDecorLocations; ++l)
    for (int item = 1; item <= kDecorItems; ++item) showEverything(l, item);
  auto before = looks();
  for (auto [level, item] : cases) {
    screen.LEVELNO = level;
    screen.Current_Item = item;
    // A filled slot makes a wrong stop visible: with empty slots the check on stopped at the end
    // would prove little.
    screen.Fireplace_Loop_Sound_Ids[0] = 3;
    Reset_method(screen);
    auto after = looks();
    for (int l = 1; l <= kDecorLocations; ++l)
      for (size_t i = 0; i < after[l - 1].size(); ++i)
        EXPECT_EQ(differences(after[l - 1][i], before[l - 1][i]), "") << level << "/" << item;
  }
  EXPECT_TRUE(stopped.empty());
}

// Places the reset gives that differ from what init gave, or that the game shows off.
TEST_F(ResetTest, PutsPiecesWhereTheirRevealsStart) {
  // Restoring option 5 everywhere first moves those pieces to their applied places, so the reset
  // has something to undo.
  for (int l = 1; l <= kDecorLocations; ++l) {
    saveAll(l, 5);
    screen.LEVELNO = l;
    ThingsSet_UserDefault_Method(screen, 0);
  }
  struct Case {
    Piece_Key key;
    eng::Vec2 position;
  };
  // The fountain of option 4, for example, is restored at (387, 830) but starts its reveal 20
  // lower, at (387, 810). For ship_05 the start state names only x, so 1500 comes from the reset
  // and 732 is the height the piece already had.
  const Case cases[] = {
      {{4, 2, 4, "waterFountain4.plist"}, {387, 810}},
      {{4, 2, 5, "waterFountain4.plist"}, {385, 831}},
      {{4, 6, 5, "Table_1_2gardzes.png"}, {436.986f, 281.385f}},
      {{4, 6, 5, "Table_1_3gardzes.png"}, {378.307f, 250.936f}},
      {{6, 6, 5, "ship_05lakearzes.png"}, {1500, 732}},
      {{6, 2, 5, "Sofa_5_02lakearzes.png"}, {1621, 343}},
      {{2, 3, 5, "Name_borad_05pethzes.png"}, {-926.507f, 505.263f}},
      {{3, 7, 5, "Bridge4_Particle.plist"}, {518, 182}},
  };
  for (const Case& c : cases) {
    screen.LEVELNO = c.key.location;
    screen.Current_Item = c.key.item;
    Reset_method(screen);
    EXPECT_TRUE(near(lookOf(node(c.key)).position, c.position)) << describe(c.key);
  }
  // The lake flowers shrink and keep the restored picture until a reveal gives them the next.
  screen.LEVELNO = 6;
  // The flowers' start state names the scale alone, which is why the picture of option 5 is still
  // there after the reset.
  screen.Current_Item = 1;
  Reset_method(screen);
  Look flower = lookOf(node({6, 1, kShared, "flower_01lakearzes.png", 2}));
  EXPECT_EQ(flower.picture, "flower_05lakearzes.png");
  EXPECT_TRUE(near(flower.scale, {0, 0}));
}

// Id 0 is a real sound here, so an empty slot must be recognised as empty and never handed on as
// an id. The two pairs are the items with loops: the fireplace in location 1 and the fountain in
// location 4.
TEST_F(ResetTest, EmptyLoopSlotsNeverStopTheMusic) {
  playing = {0};  // the background music's id
  const std::pair<int, int> ambience[] = {{1, 3}, {4, 2}};
  for (auto [level, item] : ambience) {
    screen.LEVELNO = level;
    screen.Current_Item = item;
    Reset_method(screen);
  }
  EXPECT_TRUE(stopped.empty());
  EXPECT_EQ(playing, std::set<int>{0});
}

TEST_F(ResetTest, StopsTheFilledSlotsOfItsOwnItemInOptionOrder) {
  playing = {0, 4, 6, 9, 11};
  // A slot's index is its option less 1. The higher option is filled first, so the expected order
  // 9, 6 can only come from walking the slots and not from the order of filling.
  screen.Fireplace_Loop_Sound_Ids[3] = 6;  // option 4, then option 2
  screen.Fireplace_Loop_Sound_Ids[1] = 9;
  screen.Fountain_Loop_Sound_Ids[4] = 4;
  screen.Fountain_Loop_Sound_Ids[0] = 11;

  screen.LEVELNO = 1;
  screen.Current_Item = 1;  // the sofa has no ambience
  Reset_method(screen);
  EXPECT_TRUE(stopped.empty());

  screen.Current_Item = 3;
  Reset_method(screen);
  EXPECT_EQ(stopped, (std::vector<int>{9, 6}));

  screen.LEVELNO = 4;
  screen.Current_Item = 2;
  Reset_method(screen);
  // The list grows over the whole test: 9 and 6 are from the fireplace, then the fountain adds 11
  // for option 1 and 4 for option 5. The music, id 0, is the only sound left playing.
  EXPECT_EQ(stopped, (std::vector<int>{9, 6, 11, 4}));
  EXPECT_EQ(playing, std::set<int>{0});
  EXPECT_EQ(screen.Fireplace_Loop_Sound_Ids[3], 6);  // the slots keep their ids; stopping one again is harmless
}

TEST_F(ResetTest, RestoreResumesOnlyAFilledSlotOfTheRestoredOption) {
  save(1, 3, 4);
  save(4, 2, 2);
  // Option 4 is restored, so index 3 is the slot that counts and 5 is the id to resume.
  screen.Fireplace_Loop_Sound_Ids[3] = 5;
  screen.Fireplace_Loop_Sound_Ids[0] = 8;  // another option's: not resumed
  screen.LEVELNO = 1;
  ThingsSet_UserDefault_Method(screen, 0);
  screen.LEVELNO = 4;  // the fountain's slot 2 is empty
  ThingsSet_UserDefault_Method(screen, 0);
  EXPECT_EQ(resumed, std::vector<int>{5});
  // An empty slot only means there is no sound to resume; the fountain itself must still be shown.
  EXPECT_TRUE(lookOf(node({4, 2, 2, "HW_fountain2.plist"})).visible);
}

TEST_F(ResetTest, StopsTheActionsStillRunningOnTheItem) {
  eng::Node& table = node({1, 7, 2, "table_02lroomzes.png"});
  eng::Node& frame = node({1, 2, 1, "photo_frame_01lroomzes.png"});
  // The move would take two seconds and the reset comes after half a second, in the middle of it.
  // If the action survived, the 60 frames that follow would push the table about 500 further left,
  // away from its start place.
  table.runAction(eng::MoveBy::create(2, {-1000, 0}));
  frame.runAction(eng::ScaleTo::create(1, 1));
  frames(30);
  screen.LEVELNO = 1;
  screen.Current_Item = 7;
  Reset_method(screen);
  frames(60);
  EXPECT_TRUE(near(table.position(), {1420.287f, 195.216f}));
  EXPECT_EQ(table.numberOfRunningActions(), 0);
  // The frame's scaling lasts one second and gets 90 frames in all, so it reaches 1 only if the
  // reset of item 7 left item 2 running.
  EXPECT_FLOAT_EQ(frame.scaleX(), 1);  // another item's reveal goes on
}

}  // namespace
