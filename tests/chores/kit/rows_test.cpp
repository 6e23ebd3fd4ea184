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

// A table keyed by a scene's own number (a process, a phase) rather than the chore.
struct Process_Row {
  int k;
  int bar;
};
constexpr Process_Row kProcesses[] = {{.k = 5, .bar = 3}, {.k = 3, .bar = 2}, {.k = 5, .bar = 9}};

static_assert(kit::rowOf(kProcesses, 3, &Process_Row::k) == &kProcesses[1]);

TEST(RowLookupTest, FindsTheFirstRowByTheFieldItIsAskedFor) {
  EXPECT_EQ(kit::rowOf(kProcesses, 5, &Process_Row::k), &kProcesses[0]);
  EXPECT_EQ(kit::rowOf(kProcesses, 2, &Process_Row::bar), &kProcesses[1]);
  EXPECT_EQ(kit::rowOf(kProcesses, 4, &Process_Row::k), nullptr);
  EXPECT_EQ(kit::rowOf(std::span<const Process_Row>(kProcesses).last(1), 5, &Process_Row::k), &kProcesses[2]);
}

}  // namespace
