// The towel and the glue tube stroked over their markers (chores 148, 149, 152 and 185), played from the set-up to
// the completing touch; the table in playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <iterator>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace tuglet_play {

namespace {

bool drawnInto(const eng::DrawNode* stencil) {
  return stencil->shapeCount() > 0 || stencil->rasterBounds().size.width > 0;
}

}  // namespace

// The tool is carried over every marker in turn, its working end on the marker (the towel's is the finger, the
// glue tube's nozzle 101 left of and 71 below it); a stroke beside the picture draws, sounds and counts nothing.
// Halfway it is let go and taken again: what was worked stays, and the hint points at what is left.
uint64_t Play_Stroke(TugletPlaythrough& t, chores_Tuglet& c) {
  const int chore = c.Row->chore;
  const bool glue = chore == 152;
  const Vec2 toEnd = glue ? Vec2{-101, -71} : Vec2{0, 0};
  eng::Sprite* cover = chore == 148   ? c.Dust_T148
                       : chore == 149 ? c.Dust_T149
                       : glue         ? c.Glue_Picture_T152
                                      : c.Dirt_T185;
  eng::DrawNode* stencil = chore == 148   ? c.Scratch_Stencil_T148
                           : chore == 149 ? c.Scratch_Stencil_T149
                           : glue         ? c.Scratch_Stencil_T152
                                          : c.Scratch_Stencil_T185;
  eng::Sprite* thumb = chore == 149 ? c.Tool_Thumb_T149 : glue ? c.Tool_Thumb_T152 : c.Tool_Thumb_T148;
  eng::Sprite* use = chore == 149 ? c.Tool_Use_T149 : glue ? c.Tool_Use_T152 : c.Tool_Use_T148;
  const int n = glue ? 40 : chore == 185 ? 35 : 68;
  const double share = glue ? 2.5 : chore == 185 ? 2.8571428571 : 1.47;
  const char* sound = glue ? "Glue_Small.mp3" : "towel_face_clean.mp3";
  const uint64_t hold = glue ? 64 : 42;
  const Vec2 rest{670, 130};
  t.ready(c, true);
  t.take(c, rest);
  EXPECT_FALSE(thumb->isVisible());
  EXPECT_TRUE(use->isVisible());
  // A stroke beside the picture; a picture that fills the screen leaves no such place.
  const Vec2 away{760, 20};
  if (!cover->boundingBox().containsPoint(away) && !cover->boundingBox().containsPoint(away + toEnd)) {
    t.move({760, 20});
    t.move({750, 20});
    EXPECT_EQ(c.Done_Count, 0);
    EXPECT_FALSE(drawnInto(stencil));
    EXPECT_FALSE(t.firstPlay(sound));
  }
  for (int k = 0; k < n && c.Stage() == 2; ++k) {
    if (c.Checkpoint_Markers[k]->scale() != 1.0f) continue;
    t.move(c.Checkpoint_Markers[k]->position() - toEnd + Vec2{static_cast<float>(k % 2), 0});
    EXPECT_EQ(c.Checkpoint_Markers[k]->scale(), 0.9f) << "marker " << k;
    EXPECT_TRUE(near(use->position(), c.Checkpoint_Markers[k]->position() - toEnd, 1));
    // Every marker a move passes counts, each with its share; two on one point count in the same move.
    EXPECT_NEAR(c.Progress_Bar->percentage(), share * c.Done_Count, 0.01) << "marker " << k;
    if (chore == 149) {
      EXPECT_EQ(c.Checkpoint_Markers[34]->scale(), c.Checkpoint_Markers[35]->scale());
    }
    if (k == n / 2) {
      const int counted = c.Done_Count;
      EXPECT_TRUE(drawnInto(stencil));
      t.letGo(c, use->position());
      EXPECT_FALSE(use->isVisible());
      EXPECT_TRUE(thumb->isVisible());
      t.frames(60);  // the hand has come to the hint's end
      const Vec2 to = chore == 185 ? c.Checkpoint_Markers[k + 1]->position() : cover->position();
      EXPECT_TRUE(near(c.Hint_Hand->position(), to, 8));
      t.press(rest);
      EXPECT_EQ(c.Done_Count, counted);
    }
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage(), 3);
  EXPECT_EQ(c.Done_Count, n);
  EXPECT_EQ(c.Percent_Label->string(), glue ? "100%" : "99%");
  if (glue) {
    EXPECT_EQ(c.Progress_Bar->percentage(), 100);
    EXPECT_TRUE(c.Scratch_Clip_T152->isInverted());
    EXPECT_FALSE(drawnInto(stencil));
  } else {
    EXPECT_FALSE(cover->isVisible());
  }
  if (chore == 185) {
    for (int id : eng::AudioEngine::instance().liveIds())
      EXPECT_NE(eng::AudioEngine::instance().file(id), sound);
  }
  const std::vector<uint64_t> sounds = t.playFrames(sound);
  EXPECT_FALSE(sounds.empty());
  for (std::size_t i = 1; i < sounds.size(); ++i) EXPECT_GE(sounds[i] - sounds[i - 1], hold);
  t.lift({400, 400});
  return done;
}

}  // namespace tuglet_play
