// The lookups every chore scene shares: a chore's row in its family's table, and the names that carry a number.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "chores/kit/layout.h"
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

TEST(NumberedNameTest, PutsTheWholeNumberIntoTheName) {
  struct Case {
    const char* format;
    int number;
    const char* name;
  };
  const Case cases[] = {
      {"process_0%d_bg_Quasp.png", 5, "process_05_bg_Quasp.png"},
      {"process_0%d_bg_Quasp.png", 112, "process_0112_bg_Quasp.png"},
      {"ProcessNumber%dExit", 188, "ProcessNumber188Exit"},
      {"Bg_p%d.png", 36, "Bg_p36.png"},
      // Longer than any name the scenes make, so that none is cut short.
      {"a_name_of_sixty_characters_before_the_number_and_its_ending_%d.png", 188,
       "a_name_of_sixty_characters_before_the_number_and_its_ending_188.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::numbered(c.format, c.number), c.name) << c.format;
}

}  // namespace
