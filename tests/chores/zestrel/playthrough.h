// Every Zestrel process played from its arrival to the coin pop-up. Each family has one gesture (in its own test
// file) that drives its processes by touches and 1/60 s frames, checking what the child sees on the way (stages,
// counted work, bar and label, the work sounds at pick-up, release and end); the one table in
// playthrough_test.cpp then checks what every process ends with.
// Relies on the Zestrel fixture.
#pragma once

#include <string>
#include <vector>

#include "tests/chores/zestrel/zestrel_fixture.h"

class ZestrelPlaythrough;

// What a gesture reports: the frame in which the completing event was handled, the label just before and just
// after it, and the nodes the process worked with (none may still move at the coin pop-up).
struct Zestrel_Played {
  uint64_t completed = 0;
  std::string label_before, label_done;
  std::vector<const eng::Node*> tools;
};

struct Zestrel_Playthrough {
  int chore;
  void (*play)(ZestrelPlaythrough&, Zestrel&, Zestrel_Played&);
  // After the coin pop-up: touches on what the process reacted to, which must now change nothing.
  void (*after)(ZestrelPlaythrough&, Zestrel&);
  const char* label_before;
  const char* label_done;
  double praise_after;       // from the completing event to the praise text
  double popup_after = 1.0;  // from the praise text to the coin pop-up
  const char* scenery_loop = nullptr;  // a loop that runs for the whole scene by design
};

inline void PrintTo(const Zestrel_Playthrough& p, std::ostream* out) { *out << "chore " << p.chore; }

class ZestrelPlaythrough : public ZestrelTest {
 public:
  using ZestrelTest::at;
  using ZestrelTest::drag;
  using ZestrelTest::firstPlay;
  using ZestrelTest::frames;
  using ZestrelTest::lastIdOf;
  using ZestrelTest::lift;
  using ZestrelTest::move;
  using ZestrelTest::now;
  using ZestrelTest::overlay;
  using ZestrelTest::press;
  using ZestrelTest::soundState;
  using ZestrelTest::timesPlayed;
  using ZestrelTest::waitUntil;
  uint64_t frame() const { return driver_.frame(); }
  // Frames until nothing holds the scene busy and process k stands at `stage`; false if not within `seconds`.
  bool waitForStage(const Zestrel& z, int k, int stage, double seconds) {
    return waitUntil([&] { return z.Busy_Flag == 0 && z.stageOf(k) == stage; }, seconds);
  }
};

void Play_Socks(ZestrelPlaythrough&, Zestrel&, Zestrel_Played&);
void After_Socks(ZestrelPlaythrough&, Zestrel&);
void Play_Dog(ZestrelPlaythrough&, Zestrel&, Zestrel_Played&);
void After_Dog(ZestrelPlaythrough&, Zestrel&);
void Play_Accessories(ZestrelPlaythrough&, Zestrel&, Zestrel_Played&);
void After_Accessories(ZestrelPlaythrough&, Zestrel&);
void Play_Lens(ZestrelPlaythrough&, Zestrel&, Zestrel_Played&);
void After_Lens(ZestrelPlaythrough&, Zestrel&);
void Play_Gift(ZestrelPlaythrough&, Zestrel&, Zestrel_Played&);
void After_Gift(ZestrelPlaythrough&, Zestrel&);
void Play_Letter(ZestrelPlaythrough&, Zestrel&, Zestrel_Played&);
void After_Letter(ZestrelPlaythrough&, Zestrel&);
void Play_Scratch(ZestrelPlaythrough&, Zestrel&, Zestrel_Played&);
void After_Scratch(ZestrelPlaythrough&, Zestrel&);
