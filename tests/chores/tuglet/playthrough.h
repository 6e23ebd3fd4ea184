// Every Tuglet chore played from its set-up to the coin pop-up. Each family of chores has its gestures in its own
// `<family>_play_test.cpp`: a gesture plays a chore of the family to the completing touch, checking what the child
// sees on the way; the one table in playthrough_test.cpp then checks the end every chore shares. The names live in
// a namespace of their own because the long game builds every scene's playthrough rows into one executable.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/audio/audio_engine.h"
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
  using TugletTest::timesPlayedStartingWith;
  using TugletTest::waitForStage;
  uint64_t now() const { return frame(); }

  // The steps most gestures share. The set-up is over within `within` s, the progress panel shown or not.
  void ready(chores_Tuglet& c, bool panel, double within = 0.6) {
    EXPECT_TRUE(waitForStage(c, 1, within));
    EXPECT_EQ(c.Progress_Back->scale(), panel ? 1 : 0);
  }
  // A press at `at` takes the tool.
  void take(chores_Tuglet& c, Vec2 at) {
    press(at);
    EXPECT_EQ(c.Stage(), 2);
  }
  // Let go early: the chore pauses and waits for the next touch again within 0.6 s.
  void letGo(chores_Tuglet& c, Vec2 at) {
    lift(at);
    EXPECT_EQ(c.Stage(), 100);
    EXPECT_TRUE(waitForStage(c, 1, 0.6));
  }
  // The tap pressed off once the washing is done: the water and its loop stop. Returns the frame of that press.
  uint64_t tapOff(chores_Tuglet& c, Vec2 tap) {
    press(tap);
    const uint64_t done = now();
    EXPECT_EQ(c.Stage(), 7);
    EXPECT_FALSE(c.Tap_Water_Particle->isVisible());
    EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Shower_Sound_Id));
    lift(tap);
    return done;
  }
};

// The gestures, by family.
uint64_t Play_Mop(TugletPlaythrough&, chores_Tuglet&);  // floor_plate_play_test.cpp
uint64_t Play_Plate(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Blender(TugletPlaythrough&, chores_Tuglet&);  // blender_play_test.cpp
uint64_t Play_Wheat(TugletPlaythrough&, chores_Tuglet&);  // wheat_oil_play_test.cpp
uint64_t Play_Oil(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Scratch(TugletPlaythrough&, chores_Tuglet&);  // scratch_play_test.cpp
uint64_t Play_Sewing(TugletPlaythrough&, chores_Tuglet&);  // sewing_play_test.cpp
uint64_t Play_Scissors(TugletPlaythrough&, chores_Tuglet&);  // scissors_play_test.cpp
uint64_t Play_Puddles(TugletPlaythrough&, chores_Tuglet&);  // puddles_flies_play_test.cpp
uint64_t Play_Flies(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Tweezers(TugletPlaythrough&, chores_Tuglet&);  // tweezers_play_test.cpp
uint64_t Play_Seeds(TugletPlaythrough&, chores_Tuglet&);  // seeds_play_test.cpp
uint64_t Play_Dress(TugletPlaythrough&, chores_Tuglet&);  // dress_play_test.cpp
uint64_t Play_Panel(TugletPlaythrough&, chores_Tuglet&);  // panel_keys_play_test.cpp
uint64_t Play_Piano(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Chair(TugletPlaythrough&, chores_Tuglet&);  // chair_bag_play_test.cpp
uint64_t Play_Bag(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Toys(TugletPlaythrough&, chores_Tuglet&);  // falling_play_test.cpp
uint64_t Play_Flower(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Strips(TugletPlaythrough&, chores_Tuglet&);  // strips_sandwich_play_test.cpp
uint64_t Play_Sandwich(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Shovel(TugletPlaythrough&, chores_Tuglet&);  // shovel_play_test.cpp
uint64_t Play_Saw(TugletPlaythrough&, chores_Tuglet&);  // saw_play_test.cpp
uint64_t Play_Drill(TugletPlaythrough&, chores_Tuglet&);  // drill_play_test.cpp
uint64_t Play_Spice(TugletPlaythrough&, chores_Tuglet&);  // spice_play_test.cpp
uint64_t Play_Stroke(TugletPlaythrough&, chores_Tuglet&);  // towel_glue_play_test.cpp
uint64_t Play_Mower(TugletPlaythrough&, chores_Tuglet&);  // grass_play_test.cpp
uint64_t Play_Trim(TugletPlaythrough&, chores_Tuglet&);
uint64_t Play_Rub(TugletPlaythrough&, chores_Tuglet&);  // web_oil_play_test.cpp
uint64_t Play_Pizza(TugletPlaythrough&, chores_Tuglet&);  // pizza_play_test.cpp
uint64_t Play_Fish(TugletPlaythrough&, chores_Tuglet&);  // fish_play_test.cpp
uint64_t Play_Wipe(TugletPlaythrough&, chores_Tuglet&);  // wipe_play_test.cpp

}  // namespace tuglet_play
