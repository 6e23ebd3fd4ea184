// Every Process chore played from its opener to the coin pop-up. Each family of chores has one gesture (in its own
// test file) that drives a chore of the family by touches and 1/60 s frames, checking what the child sees on the
// way; the one table in playthrough_test.cpp then checks what every chore ends with: the label just before
// completion, the praise and the coin pop-up at their times, and touches afterwards that change nothing.
// Relies on the Process scene fixture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/chores/process/process_fixture.h"

class PlaythroughTest;

// What a gesture reports: the frame in which the completing event was handled, and the label just before and
// just after that event.
struct Played {
  uint64_t completed = 0;
  std::string label_before, label_done;
};

struct Playthrough {
  int chore;
  // From the opening to the completing event.
  void (*play)(PlaythroughTest&, Chores_Process&, Played&);
  // After the coin pop-up: the family's end state, then touches on what the chore reacted to, which must now
  // change nothing.
  void (*after)(PlaythroughTest&, Chores_Process&);
  const char* label_before;
  const char* label_done;
  double praise_after;         // from the completing event to the praise text
  double popup_after = 3.0;    // from the praise text to the coin pop-up
};

inline void PrintTo(const Playthrough& p, std::ostream* out) { *out << "chore " << p.chore; }

class PlaythroughTest : public ProcessTest {
 public:
  eng::Driver& driver() { return driver_; }
  // Frames until the scene takes a touch at `waiting`; false if it never does within `seconds`.
  bool waitFor(Chores_Process& c, int waiting, double seconds = 4) {
    return waitUntil([&] { return c.Busy_Flag == 0 && c.Stage == waiting; }, seconds);
  }
  using ProcessTest::firstPlay;
  using ProcessTest::playFrames;
  using ProcessTest::timesPlayed;
  uint64_t frame() const { return driver_.frame(); }
};

// The gestures, by family.
void Play_Items(PlaythroughTest&, Chores_Process&, Played&);
void After_Items(PlaythroughTest&, Chores_Process&);
void Play_Rub_Fade(PlaythroughTest&, Chores_Process&, Played&);
void After_Rub_Fade(PlaythroughTest&, Chores_Process&);
void Play_Scratch(PlaythroughTest&, Chores_Process&, Played&);
void After_Scratch(PlaythroughTest&, Chores_Process&);
void Play_Tools(PlaythroughTest&, Chores_Process&, Played&);
void After_Tools(PlaythroughTest&, Chores_Process&);
void Play_Rats(PlaythroughTest&, Chores_Process&, Played&);
void After_Rats(PlaythroughTest&, Chores_Process&);
void Play_Candle_Leaf(PlaythroughTest&, Chores_Process&, Played&);
void After_Candle_Leaf(PlaythroughTest&, Chores_Process&);
void Play_Timed(PlaythroughTest&, Chores_Process&, Played&);
void After_Timed(PlaythroughTest&, Chores_Process&);
void Play_Lamp_Mixer(PlaythroughTest&, Chores_Process&, Played&);
void After_Lamp_Mixer(PlaythroughTest&, Chores_Process&);
void Play_Fixers(PlaythroughTest&, Chores_Process&, Played&);
void After_Fixers(PlaythroughTest&, Chores_Process&);
void Play_Sushi_Tube(PlaythroughTest&, Chores_Process&, Played&);
void After_Sushi_Tube(PlaythroughTest&, Chores_Process&);
void Play_Drops(PlaythroughTest&, Chores_Process&, Played&);
void After_Drops(PlaythroughTest&, Chores_Process&);
