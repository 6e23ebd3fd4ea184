// Every Tuglet chore played from its set-up to the coin pop-up. Each family of chores has its gestures in its own
// `<family>_play_test.cpp`: a gesture plays a chore of the family to the completing touch, checking what the child
// sees on the way; the one table in playthrough_test.cpp then checks the end every chore shares. The names live in
// a namespace of their own because the long game builds every scene's playthrough rows into one executable.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "tests/chores/tuglet/tuglet_fixture.h"

namespace tuglet_play {

using eng::Vec2;

class TugletPlaythrough;

struct Playthrough {
  int chore;
  // From the set-up to the completing touch; returns the frame that touch was handled in (0: never).
  uint64_t (*play)(TugletPlaythrough&, chores_Tuglet&);
  std::vector<const eng::Node*> (*tools)(const chores_Tuglet&);
  bool panel;
  const char* label_at_end;  // the label as the completing touch leaves it
  double praise_after;       // from the completing touch to the praise
  Vec2 touch_after;          // where a touch after completion would have worked
};

inline void PrintTo(const Playthrough& p, std::ostream* out) { *out << "chore " << p.chore; }

class TugletPlaythrough : public TugletTest, public testing::WithParamInterface<Playthrough> {
 public:
  using TugletTest::drag;
  using TugletTest::firstPlay;
  using TugletTest::frames;
  using TugletTest::lift;
  using TugletTest::move;
  using TugletTest::playFrames;
  using TugletTest::press;
  using TugletTest::tap;
  using TugletTest::timesPlayed;
  using TugletTest::waitForStage;
  uint64_t now() const { return frame(); }
};

// The gestures, by family.
uint64_t Play_Mop(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Plate(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Sewing(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Puddles(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Flies(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Dress(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Scratch(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Wheat(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Oil(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Seeds(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Scissors(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Tweezers(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Blender(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Spice(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Panel(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Piano(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Chair(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Bag(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Toys(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Flower(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Strips(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Sandwich(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Shovel(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Saw(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Drill(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Stroke(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Rub(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Mower(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Trim(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Pizza(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Fish(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Wipe(TugletPlaythrough&, chores_Tuglet&);

}  // namespace tuglet_play
