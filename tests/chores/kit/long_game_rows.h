// A scene's playthrough rows as the long game reaches them: each scene's table registers one player that plays the
// row of a chore number in the scene the game opened, in the world the long game owns, from its opening to the
// completing touch; what the game does next is the long game's to check.
// A scene's playthrough file adds, beside its table:
//
//     const Long_Game_Rows kLongGame{"chores_Tuglet", [](int chore) {
//       return playBorrowed<TugletPlaythrough>(kPlaythroughs, chore, [](auto& t, chores_Tuglet& c, const auto& row) {
//         EXPECT_NE(row.play(t, c), 0u) << "never completed";
//       });
//     }};
//
// The player returns false when the table has no row for the number.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chores/kit/rows.h"

class Long_Game_Rows {
 public:
  using Player = bool (*)(int chore);
  Long_Game_Rows(std::string_view scene_class, Player play) : scene_class_(scene_class), play_(play) {
    all().push_back(this);
  }
  ~Long_Game_Rows() { std::erase(all(), this); }
  Long_Game_Rows(const Long_Game_Rows&) = delete;
  Long_Game_Rows& operator=(const Long_Game_Rows&) = delete;

  std::string_view sceneClass() const { return scene_class_; }
  bool play(int chore) const { return play_(chore); }

  // The registered players of a scene class, oldest first.
  static std::vector<const Long_Game_Rows*> of(std::string_view scene_class) {
    std::vector<const Long_Game_Rows*> out;
    for (const Long_Game_Rows* rows : all())
      if (rows->scene_class_ == scene_class) out.push_back(rows);
    return out;
  }

 private:
  // Built on first use, so that static registrations of any source find it constructed.
  static std::vector<const Long_Game_Rows*>& all() {
    static std::vector<const Long_Game_Rows*> list;
    return list;
  }
  std::string_view scene_class_;
  Player play_;
};

// A scene's test fixture made outside the test framework, for a player to drive its rows with.
template <class Fixture>
class Borrowed_Fixture final : public Fixture {
  void TestBody() override {}
};

// Plays the chore's row of a table with a fixture borrowing the game's world, in the scene the game runs:
// `play(fixture, scene, row)`. False when the table has no row for the chore.
template <class Fixture, class Row, std::size_t N, class Play>
bool playBorrowed(const Row (&rows)[N], int chore, Play play) {
  const Row* row = kit::rowOf(rows, chore);
  if (!row) return false;
  SCOPED_TRACE("chore " + std::to_string(chore) + "'s row");
  Borrowed_Fixture<Fixture> fixture;
  auto* scene = fixture.adopt();
  if (!scene) {
    ADD_FAILURE() << "the chore's scene is not running";
    return true;
  }
  play(fixture, *scene, *row);
  return true;
}
