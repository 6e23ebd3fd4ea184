// The Tuglet chores, one row each, played by touches and 1/60 s frames from the set-up to the coin pop-up. Each
// row's gesture plays its chore to the completing touch, checking what the child sees on the way; the table then
// checks the end every chore shares: the praise, the coin pop-up 1.5 s after it, the panel leaving on "100%" where
// the chore shows it, nothing left running, and touches afterwards doing nothing.
#include <algorithm>
#include <cmath>
#include <span>

#include "chores/kit/layout.h"
#include "engine/audio/audio_engine.h"
#include "engine/settings/settings_store.h"
#include "tests/chores/kit/quiet_at_popup.h"
#include "tests/chores/tuglet/tuglet_fixture.h"

namespace {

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

void PrintTo(const Playthrough& p, std::ostream* out) { *out << "chore " << p.chore; }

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

// The mop slides in, is rubbed over the water 254 times and leaves.
uint64_t Play_Mop(TugletPlaythrough& t, chores_Tuglet& c) {
  t.frames();
  EXPECT_TRUE(t.firstPlay("MacroTool_Come.mp3"));
  EXPECT_TRUE(near(c.Mop_T11->position(), {1591, 217}, 20));
  EXPECT_TRUE(t.waitForStage(c, 1, 1.2));
  EXPECT_TRUE(near(c.Mop_T11->position(), {591, 217}));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  EXPECT_EQ(c.Percent_Label->string(), "0%");
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  EXPECT_GT(c.Hint_Hand->position().y, 198);

  t.press({591, 217});
  EXPECT_EQ(c.Stage_T11, 2);
  EXPECT_EQ(t.timesPlayed("tools_picked.mp3"), 1);
  EXPECT_EQ(c.Hint_Hand->opacity(), 0);
  // Off the water nothing fades and nothing plays.
  t.move({150, 900});
  EXPECT_EQ(c.Dust_T11->opacity(), 255);
  EXPECT_FALSE(t.firstPlay("mop.mp3"));
  for (int k = 1; k <= 253; ++k) t.move({398.0f + static_cast<float>(k % 2), 653});
  EXPECT_EQ(c.Dust_T11->opacity(), 2);
  EXPECT_EQ(c.Percent_Label->string(), "99%");
  t.move({398, 653});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T11, 3);
  EXPECT_EQ(c.Dust_T11->opacity(), 1);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 99.59, 0.01);
  EXPECT_TRUE(t.firstPlay("appreciation_sound_"));
  // The rub sound comes back at most once per 0.79 s of rubbing.
  const std::vector<uint64_t> rubs = t.playFrames("mop.mp3");
  EXPECT_GE(rubs.size(), 5u);
  for (std::size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], 47u);
  return done;
}

// The plate is dragged under the tap, the tap is tapped on, the plate washes for 3.6 s, the tap is tapped off.
uint64_t Play_Plate(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.1));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  t.press({181, 289});
  EXPECT_EQ(c.Stage_T12, 2);
  t.drag({181, 289}, {394, 560});
  EXPECT_EQ(c.Stage_T12, 3);
  EXPECT_TRUE(near(c.Plate_T12->position(), {397, 516}));
  // Let go once it snapped: nothing goes home.
  t.lift({394, 560});
  EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 0);
  const uint64_t snapped = t.now();
  EXPECT_TRUE(t.waitForStage(c, 4, 1));
  EXPECT_NEAR(static_cast<double>(t.now() - snapped), 30, 2);

  t.tap({394, 631});
  EXPECT_EQ(c.Stage_T12, 5);
  EXPECT_TRUE(c.Tap_Water_Particle->isVisible());
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Shower_Sound_Id));
  // Taps while it washes do nothing.
  t.tap({394, 631});
  EXPECT_EQ(c.Stage_T12, 5);
  EXPECT_TRUE(t.waitForStage(c, 6, 4));
  EXPECT_EQ(c.Plate_Dust_T12->opacity(), 0);
  t.press({394, 631});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T12, 7);
  EXPECT_FALSE(c.Tap_Water_Particle->isVisible());
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Shower_Sound_Id));
  t.lift({394, 631});
  return done;
}

// The work piece is held for 2 s, let go (everything pauses there), pressed again where it stands and held until
// the stitch line is full; the shirt then ends at the next move, the slipper at the release.
uint64_t Play_Sewing(TugletPlaythrough& t, chores_Tuglet& c) {
  const bool shirt = c.Row->chore == 16;
  eng::Sprite* piece = shirt ? c.Shirt_T16 : c.Slipper_T151;
  eng::ProgressSprite* line = shirt ? c.Shirt_Line_T16 : c.Slipper_Line_T151;
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  t.press(piece->position());
  EXPECT_EQ(c.Stage(), 2);
  EXPECT_GT(c.Sewing_Machine->numberOfRunningActions(), 0);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Machine_Sound_Id));
  t.frames(120);
  const Vec2 at = piece->position();
  t.lift(at);
  EXPECT_EQ(c.Stage(), 100);
  EXPECT_EQ(c.Sewing_Machine->numberOfRunningActions(), 0);
  for (int id : eng::AudioEngine::instance().liveIds()) EXPECT_NE(eng::AudioEngine::instance().file(id), "sewing-machine.mp3");
  const Vec2 paused = piece->position();
  const float filled = line->percentage();
  EXPECT_GT(filled, 0);
  t.frames(20);
  EXPECT_TRUE(near(piece->position(), paused, 0.01f));
  EXPECT_EQ(line->percentage(), filled);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.5));
  EXPECT_TRUE(near(c.Hint_Hand->position(), paused));

  t.press(paused);
  EXPECT_EQ(c.Stage(), 2);
  for (int i = 0; i < 12 * 60 && line->percentage() != 100; ++i) t.frames();
  EXPECT_EQ(line->percentage(), 100);
  EXPECT_EQ(c.Stage(), 2);  // holding still ends nothing
  if (shirt) {
    t.move(piece->position() + Vec2{3, 3});
  } else {
    t.lift(piece->position());
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage(), 100);
  EXPECT_EQ(t.timesPlayed("appreciation_sound_"), shirt ? 1 : 0);
  if (!shirt) t.frames(31);  // the slipper finishes its last move
  return done;
}

// The mop follows the puddles: each move puts its head on the first puddle still short of the borders, until the
// 256th hit fills the bar.
uint64_t Play_Puddles(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {683, 104}));
  EXPECT_EQ(c.Hint_Hand->rotation(), -140);
  t.press({497, 265});
  EXPECT_EQ(c.Stage_T21, 2);
  // A stroke whose mop head misses every puddle counts nothing.
  t.move({700, 950});
  EXPECT_EQ(c.Progress_Bar->percentage(), 0);
  EXPECT_FALSE(t.firstPlay("mop.mp3"));
  const Vec2 start = c.Puddles_T21[1]->position();
  std::string before;
  for (int i = 0; i < 600 && c.Stage_T21 == 2; ++i) {
    eng::Sprite* target = nullptr;
    for (eng::Sprite* p : kit::oneBased(c.Puddles_T21))
      if (p->position().x < 740 && p->position().y > 40) {
        target = p;
        break;
      }
    if (!target) break;
    before = c.Percent_Label->string();
    t.move(target->position() - Vec2{60, -198} + Vec2{static_cast<float>(i % 2), 0});
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T21, 3);
  EXPECT_EQ(before, "99%");
  EXPECT_EQ(c.Progress_Bar->percentage(), 100);
  EXPECT_GT(c.Puddles_T21[1]->position().x, start.x + 50);  // pushed to the right, and down
  EXPECT_LT(c.Puddles_T21[1]->position().y, start.y - 50);
  EXPECT_EQ(t.timesPlayed("appreciation_sound_"), 1);
  t.lift({400, 400});
  t.frames(60);
  // Into the corner, shrunk away; pushes still running carry a puddle on past it (moves add up).
  for (eng::Sprite* p : kit::oneBased(c.Puddles_T21)) {
    EXPECT_GE(p->position().x, 714.5f);
    EXPECT_LE(p->position().y, 59.5f);
    EXPECT_EQ(p->scale(), 0);
  }
  return done;
}

// The spray is carried onto a fly three times; it comes home by itself between the flies.
uint64_t Play_Flies(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Fly_Sound_Id));
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  uint64_t hit = 0;
  for (int n = 1; n <= 3; ++n) {
    t.press(c.Spray_T22->position());
    EXPECT_EQ(c.Stage_T22, 2) << "fly " << n;
    eng::Sprite* fly = nullptr;
    for (eng::Sprite* f : kit::oneBased(c.Flies_T22))
      if (f->scale() == 1.0f) {
        fly = f;
        break;
      }
    if (!fly) return 0;
    t.move(fly->position());
    hit = t.now();
    EXPECT_EQ(c.Stage_T22, 3);
    EXPECT_EQ(fly->numberOfRunningActions(), 1);  // the shrink alone: flight and wings have stopped
    t.lift(fly->position());
    EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 0);
    t.frames(49);
    EXPECT_EQ(c.Percent_Label->string(), std::to_string(33 * n) + "%");
    if (n < 3) {
      EXPECT_TRUE(t.waitForStage(c, 1, 0.2));
      t.frames(45);  // the can is home
      EXPECT_TRUE(near(c.Spray_T22->position(), {667, 141}));
    }
  }
  t.frames(5);
  EXPECT_EQ(c.Percent_Label->string(), "100%");
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Fly_Sound_Id));
  return hit;
}

// The bottle is sprayed over the dress: the smell of our description shrinks from 30 by one a move, over an early
// release, and is gone after the 29th move.
uint64_t Play_Dress(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_EQ(c.Smell_Particle_T25->endSize(), 30);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  t.press({660, 144});
  EXPECT_EQ(c.Stage_T25, 2);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Spray_Sound_Id));
  t.move({385, 200});  // beside the dress: nothing shrinks
  EXPECT_EQ(c.Smell_Particle_T25->endSize(), 30);
  for (int k = 0; k < 10; ++k) t.move({385.0f + static_cast<float>(k % 2), 502});
  EXPECT_EQ(c.Smell_Particle_T25->endSize(), 20);
  t.lift({385, 502});
  EXPECT_EQ(c.Stage_T25, 100);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Spray_Sound_Id));
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(near(c.Perfume_T25->position(), {667, 141}));
  t.press({667, 141});
  for (int k = 0; k < 18; ++k) t.move({385.0f + static_cast<float>(k % 2), 502});
  EXPECT_EQ(c.Smell_Particle_T25->endSize(), 2);
  EXPECT_EQ(c.Stage_T25, 2);
  t.move({386, 502});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T25, 3);
  EXPECT_FALSE(c.Smell_Particle_T25->isVisible());
  t.lift({386, 502});
  return done;
}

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
  t.press(play->rest);
  EXPECT_EQ(c.Stage(), 2);
  if (play->thumb) {
    EXPECT_FALSE(rest->isVisible());
    EXPECT_TRUE(tool->isVisible());
  }
  t.move({1000, 900});
  t.move({1010, 900});
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_FALSE(t.firstPlay(play->sound));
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

// The sickle is swept over the stalks in index order, one cut a move; halfway it is let go and taken again.
uint64_t Play_Wheat(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 1.2));
  EXPECT_TRUE(near(c.Sickle_T14->position(), {642, 94}));
  t.press({642, 94});
  EXPECT_EQ(c.Stage_T14, 2);
  for (int k = 0; k < 80; ++k) {
    const int before = c.Done_Count;
    t.move(c.Wheat_T14[k]->position() - Vec2{7, 40} + Vec2{static_cast<float>(k % 2), 0});
    EXPECT_EQ(c.Wheat_T14[k]->opacity(), 250) << "stalk " << k;
    if (k < 79) {
      EXPECT_EQ(c.Done_Count, before + 1) << "one stalk a move";
    }
    if (k == 40) {
      t.lift(c.Wheat_T14[k]->position());
      t.frames(2);
      const float angle = c.Sickle_T14->rotation();
      t.frames(10);
      EXPECT_EQ(c.Sickle_T14->rotation(), angle);  // the swing stopped where it was
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      t.press({642, 94});
    }
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T14, 3);
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_EQ(t.timesPlayed("appreciation_sound_"), 1);
  const std::vector<uint64_t> cuts = t.playFrames("farm_cutter1.mp3");
  EXPECT_FALSE(cuts.empty());
  for (std::size_t i = 1; i < cuts.size(); ++i) EXPECT_GE(cuts[i] - cuts[i - 1], 26u);
  t.lift({400, 400});
  t.frames(40);
  for (const eng::Sprite* stalk : c.Wheat_T14) EXPECT_EQ(stalk->numberOfRunningActions(), 0);  // hop over, no sway
  return done;
}

// The bottle is let go once (it hides at its rest, which shows again), then brought over the pan: beside the oil
// spot nothing pours; covering it, the pan fills by itself in 3.96 s.
uint64_t Play_Oil(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  t.press({710, 510});
  EXPECT_EQ(c.Stage_T18, 2);
  EXPECT_FALSE(c.Tool_Thumb_T18->isVisible());
  EXPECT_TRUE(c.Tool_Use_T18->isVisible());
  t.move({600, 520});
  t.lift({600, 520});
  EXPECT_EQ(c.Stage_T18, 100);
  EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 0);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_FALSE(c.Tool_Use_T18->isVisible());
  EXPECT_TRUE(c.Tool_Thumb_T18->isVisible());
  t.press({710, 510});
  t.move({340, 600});  // over the pan, not over the spot
  EXPECT_EQ(c.Stage_T18, 2);
  t.move({300, 560});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T18, 3);
  EXPECT_TRUE(near(c.Tool_Use_T18->position(), {325, 643}));
  EXPECT_EQ(c.Tool_Use_T18->resourceName(), "Oil_Use_tg.png");
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Pour_Sound_Id));
  t.lift({300, 560});
  EXPECT_TRUE(near(c.Tool_Use_T18->position(), {325, 643}));
  t.frames(4 * 60);
  EXPECT_EQ(c.Percent_Label->string(), "100%");
  EXPECT_EQ(c.Progress_Bar->percentage(), 100);
  EXPECT_EQ(c.Oil_T18->scale(), 1);
  EXPECT_FALSE(c.Oil_Particle_T18->isVisible());
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Pour_Sound_Id));
  EXPECT_EQ(t.timesPlayed("appreciation_sound_"), 1);
  return done;
}

// The box is swept row by row with the landing probe (60 left of and 114 below the finger, at scale 2) on each
// spot; a move over spots already sown counts nothing, and an early release keeps what was sown.
uint64_t Play_Seeds(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  t.press({660, 144});
  EXPECT_EQ(c.Stage_T24, 2);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Seed_Sound_Id));
  // The box itself over a spot sows nothing: only the landing point counts.
  t.move(c.Seeds_T24[0]->position());
  EXPECT_EQ(c.Seeds_T24[0]->scale(), 0);
  int moves = 0;
  for (int k = 0; k < 92 && c.Stage_T24 == 2; ++k) {
    if (c.Seeds_T24[k]->scale() != 0) continue;
    t.move(c.Seeds_T24[k]->position() - Vec2{-60, -114});
    ++moves;
    EXPECT_EQ(c.Seeds_T24[k]->scale(), 1) << "seed " << k;
    if (k == 45) {
      const int sown = c.Done_Count;
      t.move(c.Seeds_T24[k]->position() - Vec2{-60, -114} + Vec2{1, 0});
      EXPECT_EQ(c.Done_Count, sown);  // passed twice, counted once
      t.lift({300, 300});
      EXPECT_EQ(c.Stage_T24, 100);
      EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Seed_Sound_Id));
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      EXPECT_TRUE(near(c.Seed_Box_T24->position(), {667, 141}));
      t.press({667, 141});
    }
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T24, 3);
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_LT(moves, 92);  // neighbouring spots sown by one move
  for (const eng::Sprite* seed : c.Seeds_T24) EXPECT_EQ(seed->scale(), 1);
  EXPECT_FALSE(c.Seed_Particle_T24->isVisible());
  t.lift({300, 300});
  return done;
}

// The scissors are dragged onto the page and jump to the start of the line; pressed, they cut for 3 s, are let go
// (frozen mid-leg), pressed again until the outline is done; a later touch's move finishes the cut-out.
uint64_t Play_Scissors(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 1.2));
  EXPECT_TRUE(near(c.Scissors_T17->position(), {615, 143}));
  t.press({615, 143});
  EXPECT_EQ(c.Stage_T17, 2);
  t.drag({615, 143}, {450, 420});
  EXPECT_EQ(c.Stage_T17, 3);
  EXPECT_TRUE(near(c.Scissors_T17->position(), {424, 210}));
  t.lift({450, 420});
  EXPECT_TRUE(t.waitForStage(c, 4, 0.6));
  t.tap({150, 450});  // beside the scissors: nothing
  EXPECT_EQ(c.Stage_T17, 4);
  t.press({424, 210});
  EXPECT_EQ(c.Stage_T17, 5);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Cut_Sound_Id));
  EXPECT_TRUE(c.Cut_Particle_T17->isVisible());
  t.frames(90);
  t.move({100, 100});  // moves while cutting steer nothing
  t.frames(90);
  t.lift({100, 100});
  EXPECT_EQ(c.Stage_T17, 100);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Cut_Sound_Id));
  const Vec2 frozen = c.Scissors_T17->position();
  const float angle = c.Scissors_T17->rotation();
  t.frames(20);
  EXPECT_TRUE(near(c.Scissors_T17->position(), frozen, 0.01f));
  EXPECT_EQ(c.Scissors_T17->rotation(), angle);
  EXPECT_TRUE(near(c.Cut_Particle_T17->position(), frozen, 0.01f));
  EXPECT_TRUE(t.waitForStage(c, 4, 0.5));
  t.press(frozen);
  EXPECT_EQ(c.Stage_T17, 5);
  EXPECT_TRUE(t.waitForStage(c, 6, 4.7));
  EXPECT_TRUE(near(c.Scissors_T17->position(), {456, 245}));
  t.lift({200, 200});  // a release here changes nothing
  EXPECT_EQ(c.Stage_T17, 6);
  t.press({200, 200});
  t.move({210, 200});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T17, 7);
  EXPECT_EQ(c.Cut_Page_T17->resourceName(), "cut_page_02_tg.png");
  EXPECT_EQ(c.Scissors_T17->rotation(), 0);
  EXPECT_FALSE(c.Cut_Particle_T17->isVisible());
  t.lift({210, 200});
  return done;
}

// Each speck is picked by its own pick-up (the tip is 68 left of and 24 below the finger); one early release on
// the way; then the water is tapped on and, once the picture has rinsed away, off.
uint64_t Play_Tweezers(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  t.tap({387, 705});  // the tap before the specks are picked: nothing
  EXPECT_EQ(c.Stage_T23, 1);
  for (int k = 1; k <= 8; ++k) {
    t.press(c.Tweezers_T23->position());
    EXPECT_EQ(c.Stage_T23, 2) << "speck " << k;
    if (k == 3) {
      t.move({200, 900});
      t.lift({200, 900});
      EXPECT_EQ(c.Stage_T23, 100);
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      EXPECT_TRUE(near(c.Tweezers_T23->position(), {667, 141}));
      t.press({667, 141});
    }
    t.move(c.Dust_T23[k]->position() - Vec2{-68, -24});
    EXPECT_EQ(c.Stage_T23, 3);
    EXPECT_EQ(c.Dust_T23[k]->opacity(), 250) << "speck " << k;  // the lowest-numbered speck under the tip
    EXPECT_EQ(c.Done_Count, k);
    t.lift({300, 300});  // carrying: a release does nothing
    EXPECT_EQ(c.Stage_T23, 3);
    if (k < 8) {
      EXPECT_TRUE(t.waitForStage(c, 1, 1.6));
    }
  }
  EXPECT_TRUE(t.waitForStage(c, 4, 2.1));
  EXPECT_GT(c.Tweezers_T23->position().x, 1000);
  t.tap({200, 705});  // outside the tap target
  EXPECT_EQ(c.Stage_T23, 4);
  t.tap({387, 705});
  EXPECT_EQ(c.Stage_T23, 5);  // the same touch does not also pass the second tap
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Shower_Sound_Id));
  EXPECT_TRUE(t.waitForStage(c, 6, 2.8));
  EXPECT_EQ(c.Dusty_Background_T23->opacity(), 0);
  t.press({387, 705});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T23, 7);
  EXPECT_FALSE(c.Tap_Water_Particle->isVisible());
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Shower_Sound_Id));
  t.lift({387, 705});
  return done;
}

// Each bowl is dragged over the blender's mouth (the first is let go once on the way); the lid and the button
// do nothing until their turn; the lid goes on, the button mixes and, once its hint is back, stops.
uint64_t Play_Blender(TugletPlaythrough& t, chores_Tuglet& c) {
  auto waitForBlender = [&](int stage, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60) && c.Blender_Stage_T13 != stage; ++i) t.frames();
    return c.Blender_Stage_T13 == stage;
  };
  EXPECT_TRUE(t.waitForStage(c, 1, 1.6));
  t.frames(61);  // the last bowl lands 1 s after the hint starts
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(near(c.Bowls_T13[k]->position(), c.Tool_Home_Pos[k])) << "bowl " << k;
  t.tap({669, 229});  // the lid before the bowls: nothing
  EXPECT_EQ(c.Blender_Stage_T13, 0);
  for (int k = 1; k <= 3; ++k) {
    t.press(c.Tool_Home_Pos[k]);
    EXPECT_EQ(c.Stage_T13, 2);
    EXPECT_EQ(c.Dragged_Index, k);
    if (k == 1) {
      t.move({500, 500});
      t.lift({500, 500});
      EXPECT_EQ(c.Stage_T13, 100);
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      EXPECT_TRUE(near(c.Bowls_T13[1]->position(), c.Tool_Home_Pos[1]));
      t.press(c.Tool_Home_Pos[1]);
    }
    t.drag(c.Tool_Home_Pos[k], {596, 667});
    EXPECT_EQ(c.Stage_T13, 3) << "bowl " << k;
    EXPECT_EQ(c.Bowls_T13[k]->opacity(), 250);
    t.lift({596, 667});  // pouring: a release does nothing
    if (k < 3) {
      EXPECT_TRUE(t.waitForStage(c, 1, 3.3));
    }
  }
  t.press(c.Tool_Home_Pos[1]);  // a poured bowl cannot be taken again
  EXPECT_NE(c.Stage_T13, 2);
  t.lift(c.Tool_Home_Pos[1]);
  EXPECT_TRUE(waitForBlender(1, 3.3));
  t.tap({603, 347});  // the button before the lid: nothing
  EXPECT_EQ(c.Blender_Stage_T13, 1);
  t.tap({669, 229});
  EXPECT_EQ(c.Blender_Stage_T13, 2);
  EXPECT_TRUE(waitForBlender(3, 1.1));
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(c.Fruit_Pieces_T13[k]->isVisible());
  t.tap({603, 347});
  EXPECT_EQ(c.Blender_Stage_T13, 4);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Loop_Sound_Id));
  t.tap({603, 347});  // while it mixes: nothing
  EXPECT_EQ(c.Blender_Stage_T13, 4);
  EXPECT_TRUE(waitForBlender(5, 3.3));
  t.press({603, 347});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Blender_Stage_T13, 6);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Loop_Sound_Id));
  EXPECT_EQ(c.Milk_T13->resourceName(), "strawberry_mixer_ani_no_5.png");
  t.lift({603, 347});
  return done;
}

// The shaker's mouth (139 left of and 125 below the finger) is moved over the dish 255 times, with one release
// on the way; moves beside the dish count nothing and park the powder.
uint64_t Play_Spice(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  t.press({670, 130});
  EXPECT_EQ(c.Stage_T147, 2);
  EXPECT_EQ(c.Tool_Use_T147->rotation(), -130);
  t.move({700, 900});
  EXPECT_EQ(c.Spice_Layer_T147->opacity(), 0);
  EXPECT_TRUE(near(c.Powder_Particle_T147->position(), {-200, 100}));
  const Vec2 over{367 + 139, 542 + 125};
  for (int k = 0; k < 100; ++k) t.move(over + Vec2{static_cast<float>(k % 2), 0});
  EXPECT_EQ(c.Spice_Layer_T147->opacity(), 100);
  EXPECT_TRUE(c.Powder_Particle_T147->isVisible());
  t.lift(over);
  EXPECT_EQ(c.Stage_T147, 100);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(c.Tool_Thumb_T147->isVisible());
  EXPECT_FALSE(c.Tool_Use_T147->isVisible());
  t.press({670, 130});
  for (int k = 0; k < 154; ++k) t.move(over + Vec2{static_cast<float>(k % 2), 0});
  EXPECT_EQ(c.Percent_Label->string(), "99%");
  EXPECT_EQ(c.Stage_T147, 2);
  t.move(over);
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T147, 3);
  EXPECT_EQ(c.Spice_Layer_T147->opacity(), 255);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 99.985, 0.01);
  const std::vector<uint64_t> shakes = t.playFrames("SaltSound.mp3");
  EXPECT_FALSE(shakes.empty());
  for (std::size_t i = 1; i < shakes.size(); ++i) EXPECT_GE(shakes[i] - shakes[i - 1], 85u);
  t.lift(over);
  return done;
}

// Piece 1 is let go once over slot 2 (only its own slot takes it) and flies back to its angle; the first row is
// filled; piece 7, held over the empty top-left spot right after, lands only once its slot has come up there.
uint64_t Play_Panel(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  EXPECT_EQ(c.Pieces_T136[12]->rotation(), 600);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {372, 593}, 5));
  t.press({372, 593});  // pieces 1 and 9 overlap here: the lower number is taken
  EXPECT_EQ(c.Dragged_Index, 1);
  EXPECT_EQ(c.Pieces_T136[1]->rotation(), 0);
  EXPECT_EQ(c.Pieces_T136[1]->globalZOrder(), 1);
  t.move({241, 57});
  EXPECT_EQ(c.Stage_T136, 2);
  t.lift({241, 57});
  EXPECT_EQ(c.Stage_T136, 100);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(near(c.Pieces_T136[1]->position(), {372, 593}));
  EXPECT_EQ(c.Pieces_T136[1]->rotation(), 50);
  EXPECT_EQ(c.Pieces_T136[1]->globalZOrder(), 0);
  EXPECT_EQ(c.Hint_Hand->opacity(), 0);  // no hint comes back
  uint64_t done = 0;
  for (int k = 1; k <= 12; ++k) {
    EXPECT_TRUE(t.waitForStage(c, 1, 1.1)) << "piece " << k;
    t.press(c.Piece_Home_Pos_T136[k]);
    EXPECT_EQ(c.Dragged_Index, k);
    const Vec2 spot = c.Thumb_Home_Pos_T136[k <= 6 ? k : k - 6];
    if (k == 7) {
      for (int i = 0; i < 150 && c.Stage_T136 == 2; ++i) t.move(spot + Vec2{static_cast<float>(i % 2), 0});
      EXPECT_GT(c.Thumb_Covers_T136[7]->position().y, -50);  // its slot had to come up first
    } else {
      t.move(spot);
    }
    done = t.now();
    EXPECT_EQ(c.Stage_T136, 3) << "piece " << k;
    EXPECT_EQ(c.Done_Count, k);
    t.lift(spot);  // landing: a release does nothing
    t.frames(31);
    EXPECT_FALSE(c.Pieces_T136[k]->isVisible());
    EXPECT_FALSE(c.Thumb_Covers_T136[k]->isVisible());
    EXPECT_TRUE(c.Thumbs_T136[k]->isVisible());
    if (k == 7) {
      t.frames(60);  // both rows have swapped, one click per slot picture
      for (int j = 1; j <= 6; ++j) {
        EXPECT_TRUE(near(c.Thumbs_T136[j]->position(), c.Thumb_Home_Pos_T136[j + 6])) << "slot " << j;
        EXPECT_TRUE(near(c.Thumbs_T136[j + 6]->position(), c.Thumb_Home_Pos_T136[j])) << "slot " << j + 6;
      }
      EXPECT_EQ(t.timesPlayed("button_touch.mp3"), 12);
      t.tap(c.Piece_Home_Pos_T136[1]);  // a placed piece is gone for good
      EXPECT_EQ(c.Stage_T136, 1);
    }
  }
  return done;
}

// Key 1 is held over key 2's place (it stays in the hand) and let go; the hint then points from key 1 to its own
// place. The keys go in out of order; the fifth plays the tune and the chore ends 2.09 s later.
uint64_t Play_Piano(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(near(c.Hint_Hand->position(), {289, 251}, 5));
  t.press({289, 251});
  EXPECT_EQ(c.Stage_T137, 2);
  EXPECT_FALSE(c.Key_Panels_T137[1]->isVisible());
  EXPECT_TRUE(c.Key_In_Hand_T137->isVisible());
  EXPECT_EQ(c.Key_In_Hand_T137->resourceName(), "whiteKey_Use_tg_137.png");
  t.move({658, 702});
  EXPECT_EQ(c.Stage_T137, 2);
  t.lift({658, 702});
  EXPECT_EQ(c.Stage_T137, 100);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(c.Key_Panels_T137[1]->isVisible());
  EXPECT_FALSE(c.Key_In_Hand_T137->isVisible());
  t.frames(30);
  EXPECT_LT(c.Hint_Hand->position().x, 289);  // on its way to (122, 550)
  EXPECT_GT(c.Hint_Hand->position().y, 251);
  uint64_t done = 0;
  for (const int k : {4, 1, 5, 2, 3}) {
    EXPECT_TRUE(t.waitForStage(c, 1, 0.6)) << "key " << k;
    t.press(c.Key_Panels_T137[k]->position());
    EXPECT_EQ(c.Dragged_Index, k);
    EXPECT_EQ(c.Key_In_Hand_T137->resourceName(), k > 3 ? "blackKey_Use_tg_137.png" : "whiteKey_Use_tg_137.png");
    t.move(c.Checkpoint_Markers[k - 1]->position());
    done = t.now();
    EXPECT_EQ(c.Stage_T137, 3) << "key " << k;
    EXPECT_FALSE(c.Piano_Pictures_T137[k + 1]->isVisible());
    EXPECT_FALSE(c.Key_In_Hand_T137->isVisible());
    t.lift(c.Checkpoint_Markers[k - 1]->position());
  }
  for (int p = 2; p <= 6; ++p) EXPECT_FALSE(c.Piano_Pictures_T137[p]->isVisible());
  EXPECT_TRUE(c.Piano_Pictures_T137[1]->isVisible());
  EXPECT_TRUE(t.firstPlay("piano_sound1.mp3"));
  return done;
}

// The cutter is rubbed over piece 1 (105 moves cut it off), over piece 2 with one release on the way (the hint then
// points at the chair), over pieces 3 and 4 together, then piece 5; the fifth ends the chore with the finger down.
uint64_t Play_Chair(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  t.press({531, 114});
  EXPECT_EQ(c.Stage_T138, 2);
  EXPECT_FALSE(c.Tool_Thumb_T138->isVisible());
  const auto rub = [&](Vec2 at, int moves) {
    for (int k = 0; k < moves; ++k) t.move(at + Vec2{static_cast<float>(k % 2), 0});
  };
  t.move({150, 600});  // beside the chair: the dust follows all the same, nothing is cut
  EXPECT_TRUE(c.Cut_Particle_T138->isVisible());
  EXPECT_TRUE(near(c.Cut_Particle_T138->position(), {150, 600}));
  rub({324, 910}, 104);
  EXPECT_EQ(c.Wood_Pieces_T138[0]->opacity(), 151);
  rub({324, 910}, 1);
  EXPECT_EQ(c.Wood_Pieces_T138[0]->opacity(), 150);
  EXPECT_EQ(c.Done_Count, 1);
  rub({324, 910}, 5);  // a piece cut off never counts again
  EXPECT_EQ(c.Done_Count, 1);
  rub({447, 910}, 50);
  t.lift({447, 910});
  EXPECT_EQ(c.Stage_T138, 100);
  EXPECT_FALSE(c.Cut_Particle_T138->isVisible());
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(c.Tool_Thumb_T138->isVisible());
  t.frames(30);
  EXPECT_LT(c.Hint_Hand->position().x, 531);  // towards the chair at (358, 513)
  EXPECT_GT(c.Hint_Hand->position().y, 114);
  t.press({531, 114});
  t.move({150, 600});
  EXPECT_FALSE(c.Cut_Particle_T138->isVisible());  // back only with the first cut
  rub({447, 910}, 55);
  EXPECT_TRUE(c.Cut_Particle_T138->isVisible());
  EXPECT_EQ(c.Done_Count, 2);
  rub({575, 805}, 105);  // over both pieces at once
  EXPECT_EQ(c.Done_Count, 4);
  rub({437, 415}, 104);
  EXPECT_EQ(c.Stage_T138, 2);
  rub({437, 415}, 1);
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T138, 3);
  EXPECT_FALSE(c.Cut_Particle_T138->isVisible());
  const std::vector<uint64_t> cuts = t.playFrames("woodCutting1.mp3");
  EXPECT_FALSE(cuts.empty());
  for (std::size_t i = 1; i < cuts.size(); ++i) EXPECT_GE(cuts[i] - cuts[i - 1], 70u);
  t.lift({437, 415});
  t.frames(40);
  EXPECT_EQ(t.timesPlayed("plucker_pick.mp3"), 5);
  for (const eng::Sprite* piece : c.Wood_Pieces_T138) EXPECT_EQ(piece->position().y, -200);
  return done;
}

// Item 1 is let go short of the bag and comes back; then the ten go in, the next thumbnails rising after the
// fourth and the eighth, each dropped as soon as it touches the bag's mouth.
uint64_t Play_Bag(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  t.press({100, 115});
  EXPECT_EQ(c.Stage_T139, 2);
  EXPECT_FALSE(c.Item_Thumbs_T139[0]->isVisible());
  EXPECT_EQ(c.Held_Item_T139->resourceName(), "O_Use_1_tg_139.png");
  EXPECT_EQ(c.Held_Item_T139->globalZOrder(), 1);
  t.move({300, 500});
  t.lift({300, 500});
  EXPECT_EQ(c.Stage_T139, 100);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(c.Item_Thumbs_T139[0]->isVisible());
  EXPECT_FALSE(c.Held_Item_T139->isVisible());
  uint64_t done = 0;
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(t.waitForStage(c, 1, 1.1)) << "item " << i + 1;
    const Vec2 thumb = c.Item_Thumbs_T139[i]->position();
    EXPECT_EQ(thumb.y, 115) << "item " << i + 1;
    t.press(thumb);
    EXPECT_EQ(c.Dragged_Index, i + 1);
    t.move({368, 700});
    EXPECT_EQ(c.Stage_T139, 2);
    t.move({368, 733});  // its box now reaches the 3 x 3 mouth
    done = t.now();
    EXPECT_EQ(c.Stage_T139, 3) << "item " << i + 1;
    EXPECT_EQ(c.Held_Item_T139->globalZOrder(), 2);
    EXPECT_EQ(c.Bags_T139[1]->globalZOrder(), 3);
    t.lift({368, 733});
    t.frames(31);
    EXPECT_EQ(c.Held_Item_T139->scale(), 0);
  }
  EXPECT_EQ(t.timesPlayed("Puzzle_Put.mp3"), 10);
  EXPECT_EQ(t.timesPlayed("button_touch.mp3"), 6);
  return done;
}

// The lowest falling item of `items` still above `floor` that is shown; null: none.
const eng::Sprite* lowestFalling(std::span<eng::Sprite* const> items, float floor) {
  const eng::Sprite* lowest = nullptr;
  for (const eng::Sprite* item : items)
    if (item->isVisible() && item->position().y > floor && (!lowest || item->position().y < lowest->position().y))
      lowest = item;
  return lowest;
}

// The box is kept within the bottom edge; it chases the lowest falling toy, reading the toys from the scene as
// they fall; after the third catch the finger is lifted and the box follows the next drag from wherever it starts.
uint64_t Play_Toys(TugletPlaythrough& t, chores_Tuglet& c) {
  t.frames(20);
  for (const eng::Sprite* toy : c.Toys_T140) EXPECT_EQ(toy->numberOfRunningActions(), 1);  // falling from the build
  t.press({389, 150});  // during the arrival wait: ignored
  EXPECT_EQ(c.Stage_T140, 0);
  t.lift({389, 150});
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {389, 150}));
  t.press({389, 150});
  EXPECT_EQ(c.Stage_T140, 2);
  EXPECT_EQ(c.Boxes_T140[1]->globalZOrder(), 3);
  const struct {
    Vec2 finger, box;
  } edges[] = {{{117, 500}, {120, 149}}, {{651, 147}, {645, 147}}, {{300, 144}, {300, 149}}};
  for (const auto& e : edges) {
    t.move(e.finger);
    EXPECT_TRUE(near(c.Boxes_T140[0]->position(), e.box) && near(c.Boxes_T140[1]->position(), e.box))
        << e.finger.x << ", " << e.finger.y;
  }
  uint64_t done = 0;
  for (int i = 0; i < 120 * 60 && c.Stage_T140 == 2; ++i) {
    const eng::Sprite* toy = lowestFalling(c.Toys_T140, 60);
    const int before = c.Done_Count;
    t.move({toy ? toy->position().x : 389.0f, 147});
    if (c.Done_Count > before) {
      done = t.now();
      EXPECT_EQ(c.Percent_Label->string(), std::to_string(static_cast<int>(c.Progress_Bar->percentage())) + "%");
    }
    if (c.Done_Count == 3 && before == 2) {
      t.lift({300, 600});
      EXPECT_EQ(c.Stage_T140, 2);
      EXPECT_EQ(c.Boxes_T140[1]->globalZOrder(), 0);
      t.press({600, 700});  // far from the box: the next move drags it all the same
      t.move({600, 700});
      EXPECT_TRUE(near(c.Boxes_T140[1]->position(), {600, 149}));
    }
  }
  EXPECT_EQ(c.Stage_T140, 3);
  EXPECT_EQ(c.Done_Count, 7);
  for (const eng::Sprite* toy : c.Toys_T140) EXPECT_FALSE(toy->isVisible());
  EXPECT_EQ(t.timesPlayed("appreciation_sound_"), 7);
  return done;
}

// The flower chases the lowest falling fly until it catches one (it looks ill, and a warning plays), then the
// lowest falling bag; after each catch the flower shows the look the count gives it.
uint64_t Play_Flower(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  t.press({389, 250});
  EXPECT_EQ(c.Stage_T153, 2);
  t.move({40, 248});
  EXPECT_TRUE(near(c.Flower_T153->position(), {85, 248}));
  EXPECT_TRUE(near(c.Tool_Probe->position(), {85, 248}));  // within the band the probe stays at the finger
  t.move({389, 400});
  EXPECT_TRUE(near(c.Flower_T153->position(), {389, 249}));
  EXPECT_TRUE(near(c.Tool_Probe->position(), {389, 189}));
  int flies = 0;
  uint64_t done = 0;
  for (int i = 0; i < 120 * 60 && c.Stage_T153 == 2; ++i) {
    const eng::Sprite* target = flies == 0 ? lowestFalling(c.Flies_T153, 120) : lowestFalling(c.Fertiliser_Bags_T153, 120);
    int flying = 0;
    for (const eng::Sprite* fly : c.Flies_T153) flying += fly->isVisible();
    const int before = c.Done_Count;
    const int warned = t.timesPlayed("wrongcookie.mp3");
    t.move({target ? target->position().x : 389.0f, 400});
    int still = 0;
    for (const eng::Sprite* fly : c.Flies_T153) still += fly->isVisible();
    if (c.Done_Count > before) {
      done = t.now();
      EXPECT_EQ(c.Done_Count, before + 1);  // one bag a move
      EXPECT_EQ(c.Flower_T153->resourceName(), kit::numbered("Flower_%d_tg_153.png", std::min(c.Done_Count, 3)));
      EXPECT_EQ(c.Percent_Label->string(), std::to_string(25 * c.Done_Count) + "%");
    } else if (still < flying) {
      ++flies;
      EXPECT_EQ(still, flying - 1);
      EXPECT_EQ(t.timesPlayed("wrongcookie.mp3"), warned + 1);
      EXPECT_EQ(c.Flower_T153->resourceName(), kit::numbered("bad_Flower_%d_tg_153.png", std::max(c.Done_Count, 1)));
    }
  }
  EXPECT_EQ(c.Stage_T153, 3);
  EXPECT_GE(flies, 1);
  for (const eng::Sprite* item : c.Fertiliser_Bags_T153) EXPECT_FALSE(item->isVisible());
  for (const eng::Sprite* item : c.Flies_T153) EXPECT_FALSE(item->isVisible());
  return done;
}

// The strips are torn in the order 2, 1, 3: each tap hides its patch at once, flips the strip over (its axes
// turned apart) and drops it; taps within the second after a tear, and on a torn strip, do nothing.
uint64_t Play_Strips(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {458, 854}));
  uint64_t done = 0;
  int n = 0;
  for (const int k : {1, 0, 2}) {
    EXPECT_TRUE(t.waitForStage(c, 1, 1.1)) << "strip " << k;
    eng::Sprite* strip = c.Strips_T142[k];
    const Vec2 at = strip->position();
    t.tap(at);
    done = t.now() - 1;
    EXPECT_EQ(c.Stage_T142, 2);
    EXPECT_EQ(c.Done_Count, ++n);
    EXPECT_EQ(t.timesPlayed("bandage.mp3"), n);
    EXPECT_FALSE(c.Hair_Patches_T142[k]->isVisible());
    EXPECT_EQ(strip->opacity(), 250);
    EXPECT_EQ(c.Hint_Hand->opacity(), 0);
    t.frames(14);
    EXPECT_NEAR(strip->rotationX(), 90, 7);  // half way to (180, 90)
    EXPECT_NEAR(strip->rotationY(), strip->rotationX() / 2, 0.01);
    t.tap(at);  // while it comes off: nothing
    EXPECT_EQ(t.timesPlayed("bandage.mp3"), n);
    t.frames(11);
    EXPECT_GT(strip->rotationX(), 160);
    EXPECT_NEAR(strip->rotationY(), strip->rotationX() / 2, 0.01);
    EXPECT_EQ(t.timesPlayed("appreciation_sound_"), n - 1);
    t.frames(3);
    EXPECT_EQ(strip->rotationX(), 0);
    EXPECT_EQ(strip->rotationY(), 0);
    EXPECT_EQ(t.timesPlayed("appreciation_sound_"), n);
    t.frames(33);
    EXPECT_TRUE(near(strip->position(), {at.x, -500}));
    if (k == 1) {
      EXPECT_TRUE(t.waitForStage(c, 1, 0.5));
      t.tap(at);  // a torn strip, though its place is empty now: nothing
      EXPECT_EQ(c.Stage_T142, 1);
    }
  }
  return done;
}

// A tap on an ingredient that is not due does nothing; the due one is tapped on its zone eight times, one layer
// popping onto the bread each time and the next button pulsing, until the top slice drops on.
uint64_t Play_Sandwich(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_GT(c.Recipe_Buttons_T143[0]->numberOfRunningActions(), 0);  // pulsing from the build
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {156, 273}));
  t.tap({412, 204});  // the onion, not yet due
  EXPECT_EQ(c.Stage_T143, 1);
  const Vec2 zones[] = {{143, 299}, {396, 234}, {637, 132}, {143, 130}, {629, 308}, {396, 234}, {637, 132}, {143, 299}};
  uint64_t done = 0;
  for (int n = 1; n <= 8; ++n) {
    EXPECT_TRUE(t.waitForStage(c, 1, 1.1)) << "filling " << n;
    t.tap(zones[n - 1]);
    done = t.now() - 1;
    EXPECT_EQ(c.Stage_T143, 2) << "filling " << n;
    EXPECT_EQ(c.Done_Count, n);
    EXPECT_EQ(c.Recipe_Buttons_T143[n - 1]->numberOfRunningActions(), 0);
    EXPECT_LE(c.Recipe_Buttons_T143[n - 1]->scale(), 1.1f);
    if (n < 8) {
      EXPECT_GT(c.Recipe_Buttons_T143[n]->numberOfRunningActions(), 0);
      EXPECT_TRUE(near(c.Tool_Probe->position(), zones[n]));
      t.tap(zones[n]);  // within the second after a layer: nothing
      EXPECT_EQ(c.Done_Count, n);
    }
    t.frames(40);
    EXPECT_EQ(c.Sandwich_Layers_T143[n]->scale(), 1);
  }
  EXPECT_TRUE(near(c.Sandwich_Layers_T143[9]->position(), {389, 712}));
  EXPECT_EQ(c.Stage_T143, 2);
  for (const eng::Sprite* button : c.Recipe_Buttons_T143) EXPECT_EQ(button->numberOfRunningActions(), 0);
  return done;
}

// The shovel scoops heap 1, 2 and 3 in turn (the blade is 80 left of and 51 below the finger), each full shovel
// is tapped and carried onto the trolley; one early release before the first scoop brings the hint back, one
// after the first dump does not. The shovel taken again the moment its stage allows it stays in the hand.
uint64_t Play_Shovel(TugletPlaythrough& t, chores_Tuglet& c) {
  const Vec2 rest{682, 101};
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  t.press(rest);
  EXPECT_EQ(c.Stage_T144, 2);
  EXPECT_FALSE(c.Tool_Thumb_T144->isVisible());
  EXPECT_TRUE(c.Tool_Use_T144->isVisible());
  t.lift(rest);
  EXPECT_EQ(c.Stage_T144, 100);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_FALSE(c.Tool_Use_T144->isVisible());
  EXPECT_TRUE(c.Tool_Thumb_T144->isVisible());
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  uint64_t dumped = 0;
  for (int n = 1; n <= 3; ++n) {
    t.press(rest);
    EXPECT_EQ(c.Stage_T144, 2) << "load " << n;
    if (n == 2) {
      t.frames(12);  // where the last flight home would have hidden it
      EXPECT_TRUE(c.Tool_Use_T144->isVisible());
      EXPECT_FALSE(c.Tool_Thumb_T144->isVisible());
    }
    if (n == 3) {
      t.lift(rest);
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      t.frames(30);
      EXPECT_EQ(c.Hint_Hand->opacity(), 0);
      t.press(rest);
    }
    eng::Sprite* heap = c.Sand_Heaps_T144[n];
    t.move(heap->position() + Vec2{80, 51});
    EXPECT_EQ(c.Stage_T144, 3) << "load " << n;
    EXPECT_TRUE(near(c.Tool_Use_T144->position(), heap->position() + Vec2{80, 30}));
    t.lift(heap->position());  // scooping: a release does nothing
    EXPECT_TRUE(t.waitForStage(c, 4, 0.7));
    EXPECT_TRUE(c.Tool_Loaded_T144->isVisible());
    t.tap({300, 300});  // beside the full shovel: nothing
    EXPECT_EQ(c.Stage_T144, 4);
    t.tap(c.Tool_Use_T144->position());
    EXPECT_EQ(c.Stage_T144, 5);  // and the lift left it there
    t.frames(6);
    EXPECT_EQ(heap->scale(), 0);
    // Carried from wherever the next drag starts.
    t.press({250, 710});
    t.move({240, 700});
    EXPECT_EQ(c.Stage_T144, 5);
    EXPECT_TRUE(near(c.Tool_Loaded_T144->position(), {240, 700}));
    t.move({536, 472});
    dumped = t.now();
    EXPECT_EQ(c.Stage_T144, 6);
    EXPECT_EQ(c.Done_Count, n);
    EXPECT_TRUE(near(c.Tool_Use_T144->position(), {563, 533}));
    EXPECT_EQ(c.Trolley_T144[1]->globalZOrder(), 1);
    EXPECT_EQ(c.Sand_Particle_T144->globalZOrder(), 2);
    EXPECT_EQ(c.Trolley_T144[2]->globalZOrder(), 3);
    t.frames(42);
    EXPECT_TRUE(c.Sand_Particle_T144->isVisible());
    EXPECT_FALSE(c.Tool_Loaded_T144->isVisible());
    t.frames(30);
    EXPECT_FALSE(c.Sand_Particle_T144->isVisible());
    EXPECT_EQ(c.Trolley_T144[2]->globalZOrder(), 0);
    if (n < 3) {
      EXPECT_TRUE(t.waitForStage(c, 1, 0.4));
      EXPECT_NEAR(static_cast<double>(t.now() - dumped), 90, 1);
    }
  }
  EXPECT_EQ(t.timesPlayed("FV_Shovel.mp3"), 6);
  return dumped;
}

// The running saw touches the log anywhere six times; the saw is set at the cut point, the log and its pile take
// their next pictures, and after the third cut the second log comes up in the first one's place. One early release
// before the first cut brings the hint back.
uint64_t Play_Saw(TugletPlaythrough& t, chores_Tuglet& c) {
  constexpr Vec2 kCuts[] = {{328, 322}, {508, 306}, {621, 329}};
  const Vec2 rest{682, 101};
  auto& audio = eng::AudioEngine::instance();
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  EXPECT_TRUE(near(c.Logs_T145[2]->position(), {377, -339}));
  t.press(rest);
  EXPECT_EQ(c.Stage_T145, 2);
  EXPECT_TRUE(audio.isLoop(c.Machine_Sound_Id));
  t.move({150, 900});  // beside the log: nothing
  EXPECT_EQ(c.Stage_T145, 2);
  t.lift({150, 900});
  EXPECT_EQ(c.Stage_T145, 100);
  EXPECT_FALSE(audio.isLoop(c.Machine_Sound_Id));
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Tool_Use_T145->numberOfRunningActions(), 0);  // no hidden saw runs on
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  uint64_t cut = 0;
  for (int n = 1; n <= 6; ++n) {
    const int log = n <= 3 ? 1 : 2, ofLog = (n - 1) % 3 + 1;
    t.press(rest);
    EXPECT_EQ(c.Stage_T145, 2) << "cut " << n;
    EXPECT_TRUE(audio.isLoop(c.Machine_Sound_Id));
    t.move({400.0f - static_cast<float>(n * 5), 360});
    cut = t.now();
    EXPECT_EQ(c.Stage_T145, 3) << "cut " << n;
    EXPECT_EQ(c.Done_Count, n);
    EXPECT_TRUE(near(c.Tool_Use_T145->position(), kCuts[ofLog - 1]));
    EXPECT_TRUE(near(c.Sawdust_Particle_T145->position(), kCuts[ofLog - 1] + Vec2{-80, 60}));
    t.lift({400, 360});
    EXPECT_EQ(c.Stage_T145, 3);
    t.frames(30);
    EXPECT_EQ(c.Logs_T145[log]->resourceName(), kit::numbered("Wood_%d_tg_145.png", ofLog + 1));
    EXPECT_EQ(c.Cut_Piles_T145[log]->scale(), 1);
    EXPECT_EQ(c.Cut_Piles_T145[log]->resourceName(), kit::numbered("Wood_Thumb_%d_tg_145.png", ofLog));
    t.frames(31);
    EXPECT_TRUE(near(c.Sawdust_Particle_T145->position(), {-267, 614}));
    EXPECT_FALSE(audio.isLoop(c.Machine_Sound_Id));
    EXPECT_EQ(t.timesPlayed("appreciation_sound_"), n);
    EXPECT_TRUE(near(c.Last_Sparkle->position(), {377, 339}));  // where the first log lay, for every cut
    if (ofLog == 3) {
      EXPECT_FALSE(c.Logs_T145[log]->isVisible());
      EXPECT_EQ(c.Cut_Piles_T145[log]->resourceName(), "Wood_Thumb_4_tg_145.png");
    }
    if (n < 6) {
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      EXPECT_TRUE(c.Tool_Thumb_T145->isVisible());
      EXPECT_FALSE(c.Tool_Use_T145->isVisible());
    }
  }
  EXPECT_TRUE(near(c.Logs_T145[2]->position(), {377, 339}));
  return cut;
}

// The drill's bit (157 left of and 125 above the finger) drives the screws in the order 4, 2, 1, 3; the finger
// itself over a screw, or the bit over a driven one, drives nothing. The arrows bounce until their screw is in;
// the hand hint does not come back after an early release.
uint64_t Play_Drill(TugletPlaythrough& t, chores_Tuglet& c) {
  const Vec2 rest{632, 300}, toBit{-157, 125};
  t.frames(2);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(c.Hint_Arrows[k]->isVisible());
    EXPECT_TRUE(near(c.Hint_Arrows[k]->position(), c.Screws_T146[k]->position(), 10));
  }
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  t.press(rest);
  EXPECT_EQ(c.Stage_T146, 2);
  t.lift(rest);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 0);
  uint64_t driven = 0;
  int count = 0;
  for (int k : {4, 2, 1, 3}) {
    eng::Sprite* screw = c.Screws_T146[k];
    t.press(rest);
    EXPECT_EQ(c.Stage_T146, 2) << "screw " << k;
    t.move(screw->position());
    if (count > 0) t.move(c.Screws_T146[4]->position() - toBit);
    EXPECT_EQ(c.Stage_T146, 2);
    t.move(screw->position() - toBit);
    driven = t.now();
    ++count;
    EXPECT_EQ(c.Stage_T146, 3) << "screw " << k;
    EXPECT_EQ(c.Done_Count, count);
    EXPECT_EQ(screw->opacity(), 250);
    EXPECT_TRUE(near(c.Tool_Use_T146->position(), screw->position() + Vec2{185, -129}));
    EXPECT_TRUE(near(c.Hint_Arrows[k]->position(), {10000, 10000}));
    for (int j = 1; j <= 4; ++j)
      EXPECT_EQ(c.Hint_Arrows[j]->numberOfRunningActions(), c.Screws_T146[j]->opacity() == 255 ? 1 : 0);
    t.lift(screw->position());
    EXPECT_EQ(c.Stage_T146, 3);
    t.frames(40);
    EXPECT_EQ(screw->resourceName(), "Scrow_fit_tg_146.png");
    EXPECT_EQ(t.timesPlayed("appreciation_sound_"), count);
    if (count < 4) {
      EXPECT_TRUE(t.waitForStage(c, 1, 0.9));
      EXPECT_TRUE(c.Tool_Thumb_T146->isVisible());
    }
  }
  EXPECT_EQ(t.timesPlayed("drill.mp3"), 4);
  return driven;
}

bool drawnInto(const eng::DrawNode* stencil) {
  return stencil->shapeCount() > 0 || stencil->rasterBounds().size.width > 0;
}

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
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  t.press(rest);
  EXPECT_EQ(c.Stage(), 2);
  EXPECT_FALSE(thumb->isVisible());
  EXPECT_TRUE(use->isVisible());
  t.move({1000, 1000});
  t.move({1010, 1000});
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_FALSE(drawnInto(stencil));
  EXPECT_FALSE(t.firstPlay(sound));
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
      t.lift(use->position());
      EXPECT_EQ(c.Stage(), 100);
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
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

// The brush's tip (50 left of and 70 above the finger), or the scrubber's own picture, is rubbed over the target
// 254 times, with one release on the way; moves beside it fade nothing (and park the web bits).
uint64_t Play_Rub(TugletPlaythrough& t, chores_Tuglet& c) {
  const bool web = c.Row->chore == 154;
  eng::Sprite* target = web ? c.Web_T154 : c.Oil_T187;
  eng::Sprite* thumb = web ? c.Tool_Thumb_T154 : c.Tool_Thumb_T187;
  eng::Sprite* use = web ? c.Tool_Use_T154 : c.Tool_Use_T187;
  const Vec2 over = target->position() + (web ? Vec2{50, -70} : Vec2{0, 0});
  const char* sound = web ? "brush_spider.mp3" : "Gorvel_towel.mp3";
  const uint64_t hold = web ? 45 : 39;
  const Vec2 rest{670, 130};
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  t.press(rest);
  EXPECT_EQ(c.Stage(), 2);
  const Vec2 probeAt = c.Tool_Probe->position();
  t.move({150, 900});
  EXPECT_EQ(target->opacity(), 255);
  if (web) {
    EXPECT_TRUE(near(c.Web_Particle_T154->position(), {-200, 100}));
  }
  for (int k = 0; k < 100; ++k) t.move(over + Vec2{static_cast<float>(k % 2), 0});
  EXPECT_EQ(target->opacity(), 155);
  if (web) {
    EXPECT_TRUE(near(c.Web_Particle_T154->position(), over + Vec2{-50, 70}, 1));
  } else {
    EXPECT_TRUE(near(c.Tool_Probe->position(), probeAt));  // the scrubber's probe only times the sound
  }
  t.lift(over);
  EXPECT_EQ(c.Stage(), 100);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(thumb->isVisible());
  EXPECT_FALSE(use->isVisible());
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  t.press(rest);
  for (int k = 0; k < 153; ++k) t.move(over + Vec2{static_cast<float>(k % 2), 0});
  EXPECT_EQ(target->opacity(), 2);
  EXPECT_EQ(c.Stage(), 2);
  t.move(over);
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage(), 3);
  EXPECT_EQ(target->opacity(), 1);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 99.59, 0.01);
  if (web) {
    EXPECT_TRUE(near(c.Web_Particle_T154->position(), {-200, 100}));
  }
  const std::vector<uint64_t> rubs = t.playFrames(sound);
  EXPECT_GE(rubs.size(), 4u);
  for (std::size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], hold);
  EXPECT_TRUE(target->isVisible());  // it stays on screen, faint
  t.lift(over);
  return done;
}

// The knob is pushed toward each marker in turn, at most 14 units of drive a move, until the probe one step ahead
// of the cutter reaches it. On the way: the ring's reach, a push too small to drive, and a release halfway that
// stops every sound, puts the knob back on its base and, half a second later, marks the first patch left.
uint64_t Play_Mower(TugletPlaythrough& t, chores_Tuglet& c) {
  using eng::AudioEngine;
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {100, 100}));
  // The base's picture sets the ring: 0.46 of 230.
  EXPECT_EQ(c.Stick_Base_T150->contentSize().width, 230);
  t.press({100, 100});
  EXPECT_EQ(c.Stage_T150, 2);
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
// hint after it. The last marker clears all four patches at once.
uint64_t Play_Trim(TugletPlaythrough& t, chores_Tuglet& c) {
  const Vec2 blades{-70, 0};
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  t.press({640, 130});
  EXPECT_EQ(c.Stage_T155, 2);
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
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Cut_Sound_Id));
  t.lift({300, 300});
  return done;
}

// The pizza is let go once on the way (it glides home), then dragged until its box touches the drop spot; a
// second later it is pressed and held: the needle climbs 5 a frame, the bar fills only inside the window, past it
// the pizza shows burnt, and at the stop the needle waits; let go, it falls back at 75 a second and a new press
// climbs from where it is. Each hold ends once the needle has left the window.
uint64_t Play_Pizza(TugletPlaythrough& t, chores_Tuglet& c) {
  eng::Sprite* needle = c.Gauge_Needle_T184;
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Loop_Sound_Id));
  t.press({549, 91});
  EXPECT_EQ(c.Stage_T184, 2);
  t.move({500, 150});
  t.lift({500, 150});
  EXPECT_EQ(c.Stage_T184, 100);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(near(c.Pizza_T184->position(), {549, 91}));
  t.press({549, 91});
  t.drag({549, 91}, {421, 393}, 16);
  EXPECT_EQ(c.Stage_T184, 3);
  EXPECT_TRUE(near(c.Pizza_T184->position(), {362, 322}, 0));
  t.lift({421, 393});  // in the pause: nothing
  EXPECT_EQ(c.Stage_T184, 3);
  EXPECT_TRUE(t.waitForStage(c, 4, 1.1));
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);

  t.press({362, 322});
  EXPECT_EQ(c.Stage_T184, 5);
  EXPECT_EQ(needle->position().x, 170);
  t.frames();  // the tick runs from the frame after the press
  EXPECT_EQ(needle->position().x, 175);
  EXPECT_EQ(c.Pizza_T184->resourceName(), "Bakes_tg_184.png");  // the first tick already shows it baked
  // One climb from the start fills 16: the positions 415 to 490.
  while (needle->position().x < 600) t.frames();
  EXPECT_EQ(c.Progress_Bar->percentage(), 16);
  EXPECT_EQ(c.Pizza_T184->resourceName(), "Bakes_3_tg_184.png");
  t.frames(10);
  EXPECT_EQ(needle->position().x, 600);
  t.lift({362, 322});
  EXPECT_EQ(c.Stage_T184, 4);
  t.frames(60);
  EXPECT_NEAR(needle->position().x, 525, 1.5);
  EXPECT_EQ(c.Pizza_T184->resourceName(), "Bakes_3_tg_184.png");
  uint64_t done = 0;
  for (int hold = 0; hold < 20 && !done; ++hold) {
    while (needle->position().x > 412) t.frames();
    t.press({362, 322});
    const float bar = c.Progress_Bar->percentage();
    while (c.Stage_T184 == 5 && needle->position().x < 493) t.frames();
    if (c.Stage_T184 == 100) {
      done = t.now();
      break;
    }
    EXPECT_GE(c.Progress_Bar->percentage(), bar + 15);
    t.lift({362, 322});
  }
  EXPECT_EQ(c.Stage_T184, 100);
  EXPECT_EQ(c.Progress_Bar->percentage(), 100);
  EXPECT_FALSE(needle->isVisible());
  EXPECT_FALSE(c.Gauge_T184->isVisible());
  EXPECT_EQ(c.Pizza_T184->resourceName(), "Bakes_tg_184.png");
  // "oven_ok.mp3" starts in the tick whose departure stops every sound, the fire's loop with it.
  const uint64_t ok = t.firstPlay("oven_ok.mp3").value_or(0);
  EXPECT_NEAR(static_cast<double>(ok), static_cast<double>(done), 1);
  bool stopped = false;
  for (const eng::TraceEvent& e : t.recorder().eventsOf("stopAll")) stopped |= e.frame == ok;
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Loop_Sound_Id));
  t.lift({362, 322});
  return done;
}

// Each tapped fish leaps into the tank and lands a second later with a splash; taps while one is in the air, or
// on a fish that has moved, do nothing. Where fish 1 and 3 overlap the lower number goes first, then fish 3.
uint64_t Play_Fish(TugletPlaythrough& t, chores_Tuglet& c) {
  eng::Sprite* const* fish = c.Fish_T186;
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {174, 568}));
  t.tap({300, 300});
  EXPECT_EQ(c.Done_Count, 0);
  const Vec2 overlap{174, 592};
  t.tap(overlap);
  EXPECT_EQ(c.Stage_T186, 2);
  EXPECT_EQ(fish[1]->opacity(), 250);
  EXPECT_EQ(fish[3]->opacity(), 255);
  EXPECT_EQ(c.Hint_Hand->opacity(), 0);
  t.tap({125, 590});  // fish 2, while fish 1 flies
  EXPECT_EQ(fish[2]->opacity(), 255);
  EXPECT_TRUE(t.waitForStage(c, 1, 1.1));
  EXPECT_TRUE(near(fish[1]->position(), {596, 699}));
  EXPECT_EQ(fish[1]->scale(), 1);
  EXPECT_TRUE(c.Splash_T186->isVisible());
  EXPECT_EQ(t.timesPlayed("water_Splash.mp3"), 1);
  t.frames(16);
  EXPECT_FALSE(c.Splash_T186->isVisible());
  t.tap(overlap);
  EXPECT_EQ(fish[3]->opacity(), 250);
  EXPECT_TRUE(t.waitForStage(c, 1, 1.1));
  t.press({125, 590});
  const uint64_t done = t.now();
  EXPECT_EQ(fish[2]->opacity(), 250);
  EXPECT_EQ(c.Done_Count, 3);
  t.lift({125, 590});
  t.frames(60);
  EXPECT_TRUE(near(fish[2]->position(), {414, 652}));
  EXPECT_EQ(c.Stage_T186, 2);
  EXPECT_EQ(t.timesPlayed("appreciation_sound_"), 6);  // a sparkle at each tap and each landing
  return done;
}

// The wiper rubs the four puddles dry with its head 50 above the finger: one move over two puddles fades both,
// a release halfway sends it home and the hint then points at the first wet puddle, and a dry puddle is left as
// it is. The fourth dry puddle resets the stored chore number, while the scene keeps 188.
uint64_t Play_Wipe(TugletPlaythrough& t, chores_Tuglet& c) {
  eng::SettingsStore::instance().setInt("whichChores", 188);
  eng::Sprite* const* puddle = c.Water_Spots_T188;
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  t.press({670, 130});
  EXPECT_EQ(c.Stage_T188, 2);
  EXPECT_FALSE(c.Tool_Thumb_T188->isVisible());
  EXPECT_TRUE(near(c.Tool_Use_T188->position(), {670, 130}));
  t.move({249, 150});  // the head over puddles 1 and 3
  EXPECT_EQ(puddle[1]->opacity(), 251);
  EXPECT_EQ(puddle[3]->opacity(), 251);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 0.7842, 1e-4);
  t.lift({249, 150});
  EXPECT_EQ(c.Stage_T188, 100);
  EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_FALSE(c.Tool_Use_T188->isVisible());
  t.frames(30);
  EXPECT_TRUE(c.Tool_Thumb_T188->isVisible());
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  t.press({670, 130});

  struct Rub {
    int puddle;
    Vec2 finger;
    int moves;
  };
  const Rub rubs[] = {{1, {249, 40}, 62}, {2, {616, 18}, 63}, {3, {274, 193}, 62}, {4, {682, 284}, 63}};
  for (const Rub& r : rubs) {
    for (int m = 0; m < r.moves; ++m) t.move(r.finger + Vec2{static_cast<float>(m % 2), 0});
    EXPECT_EQ(puddle[r.puddle]->opacity(), 3) << "puddle " << r.puddle;
    EXPECT_TRUE(puddle[r.puddle]->isVisible());
    if (r.puddle == 1) {
      const float bar = c.Progress_Bar->percentage();
      t.move({250, 41});
      EXPECT_EQ(puddle[1]->opacity(), 3);
      EXPECT_EQ(c.Progress_Bar->percentage(), bar);
      EXPECT_EQ(c.Done_Count, 1);
    }
    if (r.puddle < 4) {
      EXPECT_EQ(eng::SettingsStore::instance().getInt("whichChores", -1), 188);
    }
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T188, 3);
  EXPECT_EQ(c.Done_Count, 4);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 98.81, 0.01);
  EXPECT_EQ(eng::SettingsStore::instance().getInt("whichChores", -1), 0);
  EXPECT_EQ(whichChores, 188);
  EXPECT_EQ(t.timesPlayed("appreciation_sound_"), 4);
  const std::vector<uint64_t> wipes = t.playFrames("mop.mp3");
  EXPECT_FALSE(wipes.empty());
  for (std::size_t i = 1; i < wipes.size(); ++i) EXPECT_GE(wipes[i] - wipes[i - 1], 47u);
  t.lift({682, 284});
  return done;
}

const Playthrough kPlaythroughs[] = {
    {.chore = 11,
     .play = Play_Mop,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Mop_T11}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {591, 217}},
    {.chore = 12,
     .play = Play_Plate,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Plate_T12, c.Tap_T12}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0.5,
     .touch_after = {394, 631}},
    {.chore = 13,
     .play = Play_Blender,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Bowls_T13[1], c.Bowls_T13[2], c.Bowls_T13[3], c.Milk_T13,
                                            c.Blender_Lid_T13, c.Blender_Layer_T13};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0.5,
     .touch_after = {603, 347}},
    {.chore = 14,
     .play = Play_Wheat,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Sickle_T14}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.5,
     .touch_after = {642, 94}},
    {.chore = 15,
     .play = Play_Scratch,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Dust_Tool_T15}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {615, 143}},
    {.chore = 16,
     .play = Play_Sewing,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Sewing_Machine, c.Shirt_T16, c.Shirt_Line_T16};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0,
     .touch_after = {374, 437}},
    {.chore = 17,
     .play = Play_Scissors,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Scissors_T17, c.Cut_Particle_T17}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.5,
     .touch_after = {642, 94}},
    {.chore = 18,
     .play = Play_Oil,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Tool_Thumb_T18, c.Tool_Use_T18, c.Progress_Bar};
     },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 5.5,
     .touch_after = {710, 510}},
    {.chore = 20,
     .play = Play_Scratch,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Brush_T20}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {615, 143}},
    {.chore = 21,
     .play = Play_Puddles,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Mop_T21}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.5,
     .touch_after = {497, 265}},
    {.chore = 22,
     .play = Play_Flies,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Spray_T22}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.84,
     .touch_after = {667, 141}},
    {.chore = 23,
     .play = Play_Tweezers,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tweezers_T23}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.0,
     .touch_after = {387, 705}},
    {.chore = 24,
     .play = Play_Seeds,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Seed_Box_T24}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.5,
     .touch_after = {667, 141}},
    {.chore = 25,
     .play = Play_Dress,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Perfume_T25}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.5,
     .touch_after = {667, 141}},
    {.chore = 136,
     .play = Play_Panel,
     .tools = [](const chores_Tuglet& c) {
       std::vector<const eng::Node*> nodes;
       for (int k = 1; k <= 12; ++k) nodes.insert(nodes.end(), {c.Pieces_T136[k], c.Thumbs_T136[k], c.Thumb_Covers_T136[k]});
       return nodes;
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.0,
     .touch_after = {454, 681}},
    {.chore = 137,
     .play = Play_Piano,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Key_In_Hand_T137, c.Key_Panels_T137[1], c.Key_Panels_T137[5]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.09,
     .touch_after = {289, 251}},
    {.chore = 138,
     .play = Play_Chair,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T138, c.Tool_Use_T138}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.5,
     .touch_after = {531, 114}},
    {.chore = 139,
     .play = Play_Bag,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Item_Panel_T139, c.Held_Item_T139, c.Bags_T139[0], c.Bags_T139[1]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.0,
     .touch_after = {640, 115}},
    {.chore = 140,
     .play = Play_Toys,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Boxes_T140[0], c.Boxes_T140[1]}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.0,
     .touch_after = {389, 150}},
    {.chore = 141,
     .play = Play_Scratch,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T141, c.Tool_Use_T141}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {624, 173}},
    {.chore = 142,
     .play = Play_Strips,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Strips_T142[0], c.Strips_T142[1], c.Strips_T142[2]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.0,
     .touch_after = {458, 854}},
    {.chore = 143,
     .play = Play_Sandwich,
     .tools = [](const chores_Tuglet& c) {
       std::vector<const eng::Node*> nodes(std::begin(c.Sandwich_Layers_T143), std::end(c.Sandwich_Layers_T143));
       nodes.insert(nodes.end(), std::begin(c.Recipe_Buttons_T143), std::end(c.Recipe_Buttons_T143));
       return nodes;
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.0,
     .touch_after = {143, 299}},
    {.chore = 144,
     .play = Play_Shovel,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Tool_Thumb_T144, c.Tool_Use_T144, c.Tool_Loaded_T144};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.5,
     .touch_after = {682, 101}},
    {.chore = 145,
     .play = Play_Saw,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Tool_Thumb_T145, c.Tool_Use_T145, c.Logs_T145[2]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.5,
     .touch_after = {682, 101}},
    {.chore = 146,
     .play = Play_Drill,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Tool_Thumb_T146, c.Tool_Use_T146, c.Screws_T146[3]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.5,
     .touch_after = {632, 300}},
    {.chore = 147,
     .play = Play_Spice,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T147, c.Tool_Use_T147}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 148,
     .play = Play_Stroke,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T148, c.Tool_Use_T148}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 149,
     .play = Play_Stroke,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T149, c.Tool_Use_T149}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 150,
     .play = Play_Mower,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Cutter_T150, c.Stick_Knob_T150, c.Hint_Arrows[1]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0,
     .touch_after = {100, 100}},
    {.chore = 151,
     .play = Play_Sewing,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Sewing_Machine, c.Slipper_T151, c.Slipper_Line_T151};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0,
     .touch_after = {326, 451}},
    {.chore = 152,
     .play = Play_Stroke,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T152, c.Tool_Use_T152}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 153,
     .play = Play_Flower,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Flower_T153}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.0,
     .touch_after = {389, 250}},
    {.chore = 154,
     .play = Play_Rub,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T154, c.Tool_Use_T154}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 155,
     .play = Play_Trim,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T155, c.Tool_Use_T155}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.5,
     .touch_after = {640, 130}},
    {.chore = 184,
     .play = Play_Pizza,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Pizza_T184, c.Gauge_Needle_T184};
     },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 0,
     .touch_after = {362, 322}},
    {.chore = 185,
     .play = Play_Stroke,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T148, c.Tool_Use_T148}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 186,
     .play = Play_Fish,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Fish_T186[1], c.Fish_T186[2], c.Fish_T186[3], c.Splash_T186};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.0,
     .touch_after = {125, 590}},
    {.chore = 187,
     .play = Play_Rub,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T187, c.Tool_Use_T187}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 188,
     .play = Play_Wipe,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T188, c.Tool_Use_T188}; },
     .panel = true,
     .label_at_end = "98%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
};

TEST_P(TugletPlaythrough, PlaysFromItsSetUpToTheCoinPopup) {
  const Playthrough& row = GetParam();
  chores_Tuglet* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  chores_Tuglet& c = *scene;

  const uint64_t done = row.play(*this, c);
  if (HasFatalFailure()) return;
  ASSERT_NE(done, 0u);
  EXPECT_EQ(c.Percent_Label->string(), row.label_at_end);

  const auto praiseFrame = done + static_cast<uint64_t>(std::llround(row.praise_after * 60));
  if (praiseFrame > frame() + 3) {
    frames(static_cast<int>(praiseFrame - frame()) - 3);
    EXPECT_FALSE(firstPlay("ViewEndSD_"));
  }
  if (praiseFrame + 3 > frame()) frames(static_cast<int>(praiseFrame + 3 - frame()));
  const auto praised = firstPlay("ViewEndSD_");
  ASSERT_TRUE(praised);
  EXPECT_NEAR(static_cast<double>(*praised), static_cast<double>(praiseFrame), 2);
  EXPECT_EQ(timesPlayed("cheer.mp3"), 1);
  EXPECT_EQ(c.Percent_Label->string(), row.panel ? "100%" : "0%");
  EXPECT_EQ(c.Progress_Back->scale(), row.panel ? 1 : 0);

  frames(90 + 6);
  const auto popup = firstPlay("pop_up_open.mp3");
  ASSERT_TRUE(popup);
  EXPECT_NEAR(static_cast<double>(*popup - *praised), 90, 2);
  if (row.panel) {
    EXPECT_TRUE(near(c.Progress_Back->position(), {364, 1200}));
  }
  expectQuietAtCoinPopup(row.tools(c), "chore " + std::to_string(row.chore));

  const int stage = c.Stage();
  const int picked = timesPlayed("tools_picked.mp3"), backs = timesPlayed("ToolsBack.mp3");
  press(row.touch_after);
  move(row.touch_after + Vec2{5, 5});
  lift(row.touch_after);
  frames(120);
  EXPECT_EQ(c.Stage(), stage);
  EXPECT_EQ(timesPlayed("tools_picked.mp3"), picked);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  EXPECT_EQ(timesPlayed("ViewEndSD_"), 1);
}

// The last chore resets only its own stored number: one edited from outside is left as it is.
using TugletWrapTest = TugletTest;

TEST_F(TugletWrapTest, TheLastChoreLeavesAStoredNumberOtherThanItsOwnAlone) {
  eng::SettingsStore& store = eng::SettingsStore::instance();
  store.setInt("whichChores", 187);
  chores_Tuglet* c = open(188);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitForStage(*c, 1, 0.6));
  press({670, 130});
  for (const Vec2 puddle : {Vec2{249, 40}, Vec2{616, 18}, Vec2{274, 193}, Vec2{682, 284}})
    for (int m = 0; m < 64; ++m) move(puddle + Vec2{static_cast<float>(m % 2), 0});
  EXPECT_EQ(c->Stage_T188, 3);
  EXPECT_EQ(store.getInt("whichChores", -1), 187);
}

INSTANTIATE_TEST_SUITE_P(TugletChores, TugletPlaythrough, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace
