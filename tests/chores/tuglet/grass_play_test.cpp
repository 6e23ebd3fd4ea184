// The mower's knob and the trimming scissors (chores 150 and 155), played from the set-up to the completing touch;
// the table in playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chores/kit/layout.h"
#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// The knob is pushed toward each marker in turn, at most 14 units of drive a move, until the probe one step ahead
// of the cutter reaches it. On the way: the ring's reach, a push too small to drive, and a release halfway that
// stops every sound, puts the knob back on its base and, half a second later, marks the first patch left.
uint64_t Play_Mower(TugletPlaythrough& t, chores_Tuglet& c) {
  using eng::AudioEngine;
  t.ready(c, false);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {100, 100}));
  // The base's picture sets the ring: 0.46 of 230.
  EXPECT_EQ(c.Stick_Base_T150->contentSize().width, 230);
  t.take(c, {100, 100});
  EXPECT_EQ(c.Hint_Hand->opacity(), 0);
  EXPECT_TRUE(c.Grass_Particle_T150->isVisible());
  EXPECT_EQ(AudioEngine::instance().file(c.Loop_Sound_Id), "GrassCuttter_short.mp3");
  EXPECT_TRUE(AudioEngine::instance().isLoop(c.Loop_Sound_Id));
  struct Push {
    Vec2 finger;
    Vec2 knob;
    Vec2 cutter;
  };
  const Push pushes[] = {
      {{206, 100}, {100, 100}, {352, 280}},  // on the ring's edge and beyond: nothing
      {{104, 97}, {104, 97}, {352, 280}},    // under five units: no drive
      {{107, 91}, {107, 91}, {353, 279}},
      {{205, 100}, {205, 100}, {374, 279}},  // just inside the ring
  };
  for (const Push& p : pushes) {
    t.move(p.finger);
    EXPECT_TRUE(near(c.Stick_Knob_T150->position(), p.knob, 0)) << p.finger.x;
    EXPECT_TRUE(near(c.Cutter_T150->position(), p.cutter, 0)) << p.finger.x;
  }
  EXPECT_EQ(c.Knob_Offset_T150, (kit::Stick_Offset{-105, 0}));

  const auto drive = [](float want) {
    const int step = static_cast<int>(std::clamp(std::round(want), -14.0f, 14.0f));
    return 100.0f + 5.0f * static_cast<float>(step) + (step > 0 ? 2.0f : step < 0 ? -2.0f : 0.0f);
  };
  for (int k = 0; k < 50 && c.Stage_T150 == 2; ++k) {
    eng::Sprite* marker = c.Checkpoint_Markers[k];
    for (int moves = 0; moves < 200 && marker->scale() == 1.0f; ++moves) {
      const Vec2 want = marker->position() - c.Cutter_T150->position();
      t.move({drive(want.x), drive(want.y)});
    }
    EXPECT_EQ(marker->scale(), 0.2f) << "marker " << k;
    if (k == 20) {
      t.lift(c.Stick_Knob_T150->position());
      EXPECT_EQ(c.Stage_T150, 100);
      EXPECT_TRUE(AudioEngine::instance().liveIds().empty()) << "every sound stops, the music too";
      EXPECT_FALSE(c.Grass_Particle_T150->isVisible());
      EXPECT_TRUE(near(c.Stick_Knob_T150->position(), {100, 100}, 0));
      const Vec2 cutter = c.Cutter_T150->position();
      int left = 0;
      while (c.Checkpoint_Markers[left]->scale() != 1.0f) ++left;
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      EXPECT_TRUE(c.Hint_Arrows[1]->isVisible());
      EXPECT_TRUE(near(c.Hint_Arrows[1]->position(), c.Checkpoint_Markers[left]->position(), 11));
      EXPECT_TRUE(near(c.Cutter_T150->position(), cutter, 0));  // it keeps its place between pick-ups
      t.press({100, 100});
      EXPECT_FALSE(c.Hint_Arrows[1]->isVisible());
      EXPECT_TRUE(near(c.Hint_Arrows[1]->position(), tuglet::kParked));
    }
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T150, 3);
  EXPECT_EQ(c.Done_Count, 50);
  EXPECT_FALSE(c.Grass_T150->isVisible());
  EXPECT_FALSE(c.Grass_Particle_T150->isVisible());
  EXPECT_TRUE(c.Scratch_Stencil_T150->shapeCount() > 0 || c.Scratch_Stencil_T150->isRasterised());
  EXPECT_TRUE(t.firstPlay("appreciation_sound_"));
  // Moves and the release after the end change nothing.
  const Vec2 cutter = c.Cutter_T150->position();
  t.move({150, 100});
  t.lift({150, 100});
  EXPECT_EQ(c.Stage_T150, 3);
  EXPECT_TRUE(near(c.Cutter_T150->position(), cutter, 0));
  return done;
}

// The scissors are carried with their blades (70 left of the finger) over every marker still standing; a move
// beside the patches cuts and counts nothing, and a release halfway stops every sound and the snipping, with no
// hint after it. The last marker clears all four patches at once; the scissors snip on as they go home.
uint64_t Play_Trim(TugletPlaythrough& t, chores_Tuglet& c) {
  const Vec2 blades{-70, 0};
  t.ready(c, true);
  t.take(c, {640, 130});
  EXPECT_FALSE(c.Tool_Thumb_T155->isVisible());
  EXPECT_TRUE(c.Tool_Use_T155->isVisible());
  EXPECT_EQ(c.Tool_Use_T155->numberOfRunningActions(), 1);  // the snip
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Cut_Sound_Id));
  t.move({700, 700});
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_TRUE(near(c.Cut_Particle_T155->position(), {-352, 515}));
  for (int k = 0; k < 32 && c.Stage_T155 == 2; ++k) {
    if (c.Checkpoint_Markers[k]->scale() != 1.0f) continue;
    const int before = c.Done_Count;
    t.move(c.Checkpoint_Markers[k]->position() - blades);
    EXPECT_EQ(c.Checkpoint_Markers[k]->scale(), 0.9f) << "marker " << k;
    EXPECT_DOUBLE_EQ(c.Progress_Bar->percentage(), 3.125 * c.Done_Count);
    if (c.Stage_T155 == 2) {
      EXPECT_TRUE(near(c.Cut_Particle_T155->position(), c.Checkpoint_Markers[k]->position()));
    }
    if (k >= 8 && before < 16 && c.Done_Count >= 16) {
      t.lift(c.Checkpoint_Markers[k]->position() - blades);
      EXPECT_EQ(c.Stage_T155, 100);
      EXPECT_TRUE(near(c.Cut_Particle_T155->position(), {-200, 100}));
      const std::vector<std::string> files = t.played();
      EXPECT_EQ(files.back(), "ToolsBack.mp3");
      EXPECT_EQ(eng::AudioEngine::instance().liveIds().size(), 1u) << "only the return sound plays";
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      EXPECT_FALSE(c.Tool_Use_T155->isVisible());
      EXPECT_EQ(c.Tool_Use_T155->numberOfRunningActions(), 0);
      t.frames(30);
      EXPECT_TRUE(c.Tool_Thumb_T155->isVisible());
      EXPECT_EQ(c.Hint_Hand->opacity(), 0);
      t.press({640, 130});
    }
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T155, 3);
  EXPECT_EQ(c.Done_Count, 32);
  EXPECT_EQ(c.Progress_Bar->percentage(), 100);
  for (const eng::Sprite* patch : kit::oneBased(c.Grass_Patches_T155)) EXPECT_FALSE(patch->isVisible());
  EXPECT_TRUE(near(c.Cut_Particle_T155->position(), {-200, 100}));
  EXPECT_EQ(c.Tool_Use_T155->numberOfRunningActions(), 2);  // the snip goes on with the flight home
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Cut_Sound_Id));
  t.lift({300, 300});
  return done;
}

}  // namespace tuglet_play
