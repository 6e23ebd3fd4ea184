// The lookup every chore scene shares: a chore's row in its family's table.
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "chores/kit/rows.h"

namespace {

struct Row {
  int chore;
  const char* sound;
};

// Out of chore order, with one chore twice, as a family table may list its rows.
constexpr Row kRows[] = {{.chore = 56, .sound = "a"}, {.chore = 12, .sound = "b"}, {.chore = 56, .sound = "c"}};

static_assert(kit::rowOf(kRows, 12) == &kRows[1], "a table is read at compile time too");

TEST(RowLookupTest, FindsTheFirstRowOfItsChoreAndNoneForAChoreTheTableLacks) {
  EXPECT_EQ(kit::rowOf(kRows, 56), &kRows[0]);
  EXPECT_EQ(kit::rowOf(kRows, 12), &kRows[1]);
  EXPECT_EQ(kit::rowOf(kRows, 13), nullptr);
  EXPECT_EQ(kit::rowOf(kRows, 0), nullptr);
  // The same over the other forms a table comes in.
  const std::array<Row, 2> array{{{.chore = 3, .sound = "x"}, {.chore = 4, .sound = "y"}}};
  EXPECT_EQ(kit::rowOf(array, 4), &array[1]);
  EXPECT_EQ(kit::rowOf(std::span<const Row>(kRows).subspan(1), 56), &kRows[2]);
  EXPECT_EQ(kit::rowOf(std::span<const Row>(), 56), nullptr);
}

}  // namespace
