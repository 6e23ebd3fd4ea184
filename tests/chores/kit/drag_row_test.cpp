// The drag family over a small fixture scene: which item a pick takes under each row rule, what the move and the
// release do with the item in hand, and the number in hand that names no item.
#include <array>
#include <vector>

#include "chores/kit/drag_row.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using eng::Rect;
using eng::Sprite;
using eng::Vec2;

// The fixture scene: three books on the floor (the first two overlapping), their shelf copies, one slot.
struct Shelf {
  std::array<Sprite*, 3> books{};
  std::array<Sprite*, 3> copies{};
  bool cracked[3] = {};
  std::vector<int> picked;  // the row's pick-up, in order
  int held = 0;
  Vec2 home{};
};

constexpr Rect kSlot{500, 500, 10, 10};

constexpr kit::Drag_Row<Shelf> kBooks{
    .items = [](const Shelf& s) { return std::span<Sprite* const>(s.books); },
    .offset = {0, 10},
    .home = [](const Shelf&, int k) { return Vec2{10.0f * k, 0}; },
    .reached = [](const Shelf&, int, const Sprite& held) { return kit::meets(held, kSlot); },
    .picked = [](Shelf& s, int k) { s.picked.push_back(k); }};

class KitDragRowTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    shelf_.books = {sprite({100, 100}), sprite({104, 100}), sprite({300, 300})};
    shelf_.copies = {sprite({0, 0}), sprite({0, 0}), sprite({0, 0})};
  }
  kit::Drag_Frame frame(Vec2 touch) {
    return {.touch = touch, .held = shelf_.held, .home = shelf_.home, .taken = [this](int k) { taken_.push_back(k); }};
  }
  Shelf shelf_;
  std::vector<int> taken_;
};

TEST_F(KitDragRowTest, APickTakesOneItemUnderTheFingerAndCarriesItToTheFinger) {
  EXPECT_EQ(kit::dragPick(shelf_, kBooks, frame({700, 700})), 0);
  EXPECT_EQ(shelf_.held, 0);
  EXPECT_TRUE(taken_.empty());

  EXPECT_EQ(kit::dragPick(shelf_, kBooks, frame({102, 100})), 1);
  EXPECT_EQ(shelf_.held, 1);
  EXPECT_EQ(shelf_.home, Vec2(10, 0));
  EXPECT_EQ(shelf_.books[0]->position(), Vec2(102, 110));
  EXPECT_EQ(shelf_.books[1]->position(), Vec2(104, 100));  // the one under it stays
  EXPECT_EQ(taken_, std::vector<int>{1});
  EXPECT_EQ(shelf_.picked, std::vector<int>{1});

  // A row whose item stays where it lay until the first move.
  kit::Drag_Row<Shelf> stays = kBooks;
  stays.to_finger = false;
  EXPECT_EQ(kit::dragPick(shelf_, stays, frame({300, 300})), 3);
  EXPECT_EQ(shelf_.books[2]->position(), Vec2(300, 300));
  EXPECT_EQ(kit::inHand(shelf_, stays, shelf_.held), shelf_.books[2]);
}

struct Rule_Case {
  const char* name;
  kit::Drag_Row<Shelf> row;
  int expected;  // the pick at (102, 100) once book 1 is Taken and book 2 hidden
};

TEST_F(KitDragRowTest, ThePickRuleOfTheRowDecidesWhichItemIsFree) {
  const Rule_Case cases[] = {
      {"fresh", kBooks, 2},
      {"shown", {.items = kBooks.items, .free = kit::Free_When::Shown, .reached = kBooks.reached}, 1},
      {"always, but not cracked",
       {.items = kBooks.items, .free = kit::Free_When::Always,
        .takes = [](const Shelf& s, int k) { return !s.cracked[k - 1]; }, .reached = kBooks.reached},
       2},
      {"from the top", {.items = kBooks.items, .free = kit::Free_When::Always, .from = kit::Pick_From::Highest,
                        .reached = kBooks.reached},
       2},
  };
  for (const Rule_Case& c : cases) {
    SCOPED_TRACE(c.name);
    shelf_.held = 0;
    kit::setMark(shelf_.books[0], kit::Mark::Taken);
    shelf_.books[1]->setVisible(false);
    shelf_.cracked[0] = true;
    EXPECT_EQ(kit::dragPick(shelf_, c.row, frame({102, 100})), c.expected);
    shelf_.books[1]->setVisible(true);
    kit::setMark(shelf_.books[0], kit::Mark::Fresh);
  }
}

TEST_F(KitDragRowTest, AnEveryRowTakesEachItemUnderTheFingerInTurnAndKeepsTheLast) {
  kit::Drag_Row<Shelf> every = kBooks;
  every.every = true;
  EXPECT_EQ(kit::dragPick(shelf_, every, frame({102, 100})), 2);
  EXPECT_EQ(shelf_.held, 2);
  EXPECT_EQ(shelf_.home, Vec2(20, 0));
  EXPECT_EQ(taken_, (std::vector<int>{1, 2}));
  EXPECT_EQ(shelf_.picked, (std::vector<int>{1, 2}));
  // The one taken first is left at the finger.
  EXPECT_EQ(shelf_.books[0]->position(), Vec2(102, 110));
}

TEST_F(KitDragRowTest, TheMoveCarriesTheHeldItemAndReportsItOnlyWhereItReachesItsPlace) {
  kit::Drag_Row<Shelf> copies = kBooks;
  copies.held = [](const Shelf& s, int k) { return s.copies[static_cast<std::size_t>(k) - 1]; };
  ASSERT_EQ(kit::dragPick(shelf_, copies, frame({300, 300})), 3);
  EXPECT_EQ(shelf_.copies[2]->position(), Vec2(300, 310));
  EXPECT_EQ(shelf_.books[2]->position(), Vec2(300, 300));

  EXPECT_EQ(kit::dragMove(shelf_, copies, frame({200, 200})), 0);
  EXPECT_EQ(shelf_.copies[2]->position(), Vec2(200, 210));
  EXPECT_EQ(kit::dragMove(shelf_, copies, frame({505, 495})), 3);

  // An upright row moves the item with the finger's height only.
  kit::Drag_Row<Shelf> upright = kBooks;
  upright.upright = true;
  EXPECT_EQ(kit::dragMove(shelf_, upright, frame({50, 200})), 0);
  EXPECT_EQ(shelf_.books[2]->position(), Vec2(300, 210));

  // A number in hand from a counter that names no item moves nothing.
  for (int bad : {0, 4, -1}) {
    shelf_.held = bad;
    EXPECT_EQ(kit::dragMove(shelf_, copies, frame({505, 495})), 0) << bad;
    EXPECT_FALSE(kit::dragRelease(shelf_, copies, frame({0, 0}), false, [] {})) << bad;
  }
}

TEST_F(KitDragRowTest, AReleaseFliesTheItemHomeThenRearmsUnlessTheChoreCompleted) {
  kit::Drag_Row<Shelf> copies = kBooks;
  copies.held = [](const Shelf& s, int k) { return s.copies[static_cast<std::size_t>(k) - 1]; };
  copies.hide_at_home = true;
  copies.item_again = true;
  copies.picked = [](Shelf& s, int k) { s.books[static_cast<std::size_t>(k) - 1]->setVisible(false); };

  for (const bool complete_first : {false, true}) {
    SCOPED_TRACE(complete_first ? "completed in flight" : "open");
    ASSERT_EQ(kit::dragPick(shelf_, copies, frame({300, 300})), 3);
    EXPECT_FALSE(shelf_.books[2]->isVisible());
    bool complete = false;
    int rearmed = 0;
    ASSERT_TRUE(kit::dragRelease(shelf_, copies, frame({300, 300}), complete, [&] { ++rearmed; }));
    complete = complete_first;
    driver_.advance(6);  // 0.1 s: under way
    EXPECT_EQ(rearmed, 0);
    EXPECT_TRUE(shelf_.copies[2]->isVisible());
    // The picked item stays hidden until its copy is home: never both at once.
    EXPECT_FALSE(shelf_.books[2]->isVisible());
    driver_.advance(5);
    EXPECT_FALSE(shelf_.books[2]->isVisible());
    driver_.advance(3);
    EXPECT_TRUE(near(shelf_.copies[2]->position(), {30, 0}));
    EXPECT_FALSE(shelf_.copies[2]->isVisible());
    EXPECT_TRUE(shelf_.books[2]->isVisible());
    EXPECT_EQ(rearmed, complete_first ? 0 : 1);
    shelf_.copies[2]->setVisible(true);
  }
}

}  // namespace
