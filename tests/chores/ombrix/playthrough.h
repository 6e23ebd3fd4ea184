// Every Ombrix chore played from its set-up to the coin pop-up. Each family of chores has its gestures in its own
// `<family>_play_test.cpp`: a gesture plays a chore of the family to the completing move, counting its steps and
// checking what the child sees on the way; the one table in playthrough_test.cpp then checks the end every chore
// shares. The names live in a namespace of their own because the long game builds every scene's playthrough rows
// into one executable.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "engine/scene/label.h"
#include "tests/chores/ombrix/ombrix_fixture.h"

namespace ombrix_play {

using C = Chores_ombrix;
using Items = std::span<eng::Sprite* const>;

class OmbrixPlaythrough;
struct Playthrough;
// Drives the chore from its set-up to the completing move; returns that move's frame (0: never).
using Gesture = uint64_t (*)(OmbrixPlaythrough&, C&, const Playthrough&);
// The gestures, by family.
uint64_t Grate(OmbrixPlaythrough&, C&, const Playthrough&);  // grate_spray_play_test.cpp
uint64_t Catch(OmbrixPlaythrough&, C&, const Playthrough&);
uint64_t Blow(OmbrixPlaythrough&, C&, const Playthrough&);  // blow_play_test.cpp
uint64_t Sew(OmbrixPlaythrough&, C&, const Playthrough&);  // mend_play_test.cpp
uint64_t Glue(OmbrixPlaythrough&, C&, const Playthrough&);
uint64_t Load(OmbrixPlaythrough&, C&, const Playthrough&);  // drop_play_test.cpp
uint64_t Bin(OmbrixPlaythrough&, C&, const Playthrough&);
uint64_t Spread(OmbrixPlaythrough&, C&, const Playthrough&);  // spread_play_test.cpp
uint64_t Jigsaw(OmbrixPlaythrough&, C&, const Playthrough&);  // place_play_test.cpp
uint64_t Sort(OmbrixPlaythrough&, C&, const Playthrough&);
uint64_t Strike(OmbrixPlaythrough&, C&, const Playthrough&);  // repair_play_test.cpp
uint64_t Tiles(OmbrixPlaythrough&, C&, const Playthrough&);
uint64_t Shovel(OmbrixPlaythrough&, C&, const Playthrough&);  // snow_play_test.cpp
uint64_t Vacuum(OmbrixPlaythrough&, C&, const Playthrough&);  // vacuum_play_test.cpp
uint64_t Rub(OmbrixPlaythrough&, C&, const Playthrough&);  // rub_play_test.cpp

struct Playthrough {
  int chore;
  Gesture play;
  eng::Sprite* C::*tool;
  Items (*targets)(const C&);
  eng::Vec2 (*probe)(const C&);  // where the probe stands from the finger
  double share;                  // of the bar per step
  int hits;                      // steps up to and including the completing one
  const char* label_before;      // the label after the step before the completing one
  const char* rub_sound;         // a throttled rub sound, or null
  int hold_frames;               // its throttle
  const char* loop;              // a loop while held, or null
  bool panel = true;             // the chore shows the progress panel
  int praise_frames = 30;        // from the completing move to the praise and exit
  int busy_at_start = 0;         // the busy flag as the set-up leaves it
  bool panel_put_away = false;   // the close-out moves the panel although it never came in
  bool exit_move = true;         // the close-out sends a tool out
  int final_stage = 2;           // the stage the chore ends in
  bool bar_kept = true;          // the bar still full at the end (else an earlier close-out emptied it)
};

inline void PrintTo(const Playthrough& p, std::ostream* out) { *out << "chore " << p.chore; }

class OmbrixPlaythrough : public OmbrixTest, public testing::WithParamInterface<Playthrough> {
 public:
  using OmbrixTest::lift;
  using OmbrixTest::move;
  using OmbrixTest::press;
  std::string label(const C& c) const { return c.Percent_Label->string(); }
  using OmbrixTest::at;
  using OmbrixTest::playFrames;
  using OmbrixTest::timesPlayed;
  eng::Driver& driver() { return driver_; }
  // Frames until the tool can be taken again; false if it never can within `seconds`.
  bool waitFor(const C& c, double seconds = 3) {
    return waitUntil([&] { return c.Busy_Flag == 0 && c.Stage == 0; }, seconds);
  }
  std::string before;  // the label just before the completing move
  int hits = 0;        // the steps counted up to and including the completing one
  uint64_t held_again = 0;  // the frame the tool was taken again after the early release
};

// Shared by several families (shared_play_test.cpp): an early release after one step, then the tool held again.
// The tool glides home and can be taken again only once it is there; the panel, once shown, stays.
void earlyRelease(OmbrixPlaythrough& t, C& c, const Playthrough& row, eng::Vec2 over);

}  // namespace ombrix_play
