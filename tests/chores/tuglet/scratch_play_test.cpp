// The scratch chores (15, 20 and the razor, 141), played from the set-up to the completing touch; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <iterator>
#include <vector>

namespace tuglet_play {

namespace {

// How each scratch chore is played: where its probe is from the finger, its tool (and the resting picture a held
// tool stands in for), its cover, sound and throttle, and its markers.
struct Scratch_Play {
  int chore;
  Vec2 to_probe;
  Vec2 rest;
  eng::Sprite* chores_Tuglet::*tool;
  eng::Sprite* chores_Tuglet::*thumb;
  eng::Sprite* chores_Tuglet::*cover;
  const char* sound;
  uint64_t hold;  // frames
  int markers;
  double bar_end;
};
constexpr Scratch_Play kScratchPlays[] = {
    {15, {-29, 58}, {615, 143}, &chores_Tuglet::Dust_Tool_T15, nullptr, &chores_Tuglet::Toilet_Dust_T15,
     "towel_face_clean.mp3", 42, 68, 99.96},
    {20, {-34, -56}, {615, 143}, &chores_Tuglet::Brush_T20, nullptr, &chores_Tuglet::Colour_Roof_T20,
     "butter_apply.mp3", 69, 68, 99.96},
    {141, {0, 132}, {624, 173}, &chores_Tuglet::Tool_Use_T141, &chores_Tuglet::Tool_Thumb_T141,
     &chores_Tuglet::Hair_T141, "razor_sound1.mp3", 128, 56, 100},
};

}  // namespace

// The tool is carried over every marker in turn, its probe (the toilet tool's 29 left of and 58 above the
// finger, the brush's 34 left of and 56 below it, the razor's 132 above it) on the marker; strokes with the probe
// off the cover draw, sound and count nothing. Halfway the tool is let go and taken again: what was worked stays.
uint64_t Play_Scratch(TugletPlaythrough& t, chores_Tuglet& c) {
  const Scratch_Play* play = nullptr;
  for (const Scratch_Play& p : kScratchPlays)
    if (p.chore == c.Row->chore) play = &p;
  if (!play) return 0;
  const Vec2 toProbe = play->to_probe;
  eng::Sprite* tool = c.*(play->tool);
  eng::Sprite* rest = play->thumb ? c.*(play->thumb) : tool;
  eng::Sprite* cover = c.*(play->cover);
  EXPECT_TRUE(t.waitForStage(c, 1, 1.2));
  EXPECT_TRUE(near(rest->position(), play->rest));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  t.take(c, play->rest);
  if (play->thumb) {
    EXPECT_FALSE(rest->isVisible());
    EXPECT_TRUE(tool->isVisible());
  }
  // A move beside the picture counts and sounds nothing; a picture that fills the screen leaves no such place.
  const Vec2 away{760, 20};
  if (!cover->boundingBox().containsPoint(away) && !cover->boundingBox().containsPoint(away + toProbe)) {
    t.move({760, 20});
    t.move({750, 20});
    EXPECT_EQ(c.Done_Count, 0);
    EXPECT_FALSE(t.firstPlay(play->sound));
  }
  bool released = false;
  for (int k = 0; k < play->markers && c.Stage() == 2; ++k) {
    if (c.Checkpoint_Markers[k]->scale() != 1.0f) continue;
    t.move(c.Checkpoint_Markers[k]->position() - toProbe);
    EXPECT_EQ(c.Checkpoint_Markers[k]->scale(), 0.9f) << "marker " << k;
    if (!released && c.Done_Count >= play->markers / 2) {
      released = true;
      const int counted = c.Done_Count;
      t.lift(c.Checkpoint_Markers[k]->position());
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      EXPECT_TRUE(rest->isVisible());
      t.press(play->rest);
      EXPECT_EQ(c.Done_Count, counted);
    }
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage(), 3);
  EXPECT_EQ(c.Done_Count, play->markers);
  for (int k = play->markers; k < 68; ++k) EXPECT_EQ(c.Checkpoint_Markers[k]->scale(), 1.0f) << "unused marker " << k;
  EXPECT_NEAR(c.Progress_Bar->percentage(), play->bar_end, 0.01);
  EXPECT_LT(c.Progress_Bar->percentage(), 100);
  EXPECT_EQ(c.Percent_Label->string(), "99%");
  EXPECT_FALSE(cover->isVisible());
  if (c.Row->chore == 20) {
    EXPECT_EQ(c.Black_Roof_T20->resourceName(), "colour_roof_tg.png");
  }
  const std::vector<uint64_t> sounds = t.playFrames(play->sound);
  EXPECT_FALSE(sounds.empty());
  for (std::size_t i = 1; i < sounds.size(); ++i) EXPECT_GE(sounds[i] - sounds[i - 1], play->hold);
  t.lift({400, 400});
  return done;
}

}  // namespace tuglet_play
