// The seams and the glued pot (chores 95 and 96), played from the set-up to the completing move; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/ombrix/playthrough.h"

#include <iterator>

namespace ombrix_play {

// The needle's point on each tear in turn: the seam runs by itself (further moves and a release change nothing),
// the bar gains its third with the sparkle at 3.5 s, and the needle can be taken again once it is home at 4.0 s.
// Returns after the third seam's sparkle, with the completing move's frame.
uint64_t Sew(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  earlyRelease(t, c, row, {700, 600});
  EXPECT_EQ(c.Progress_Bar->percentage(), 0);
  const Items tears = row.targets(c);
  const eng::Vec2 home = c.Tool_Home_Pos;
  const char* const labels[] = {"33%", "66%", "100%"};
  for (std::size_t j = 0; j < tears.size(); ++j) {
    if (j > 0) t.press(home);
    EXPECT_EQ(c.Stage, 1);
    t.before = t.label(c);
    t.move(tears[j]->position() - row.probe(c));
    const uint64_t sewn = t.driver().frame();
    EXPECT_EQ(c.Stage, 2);
    EXPECT_EQ(tears[j]->opacity(), 253);
    t.move(tears[j]->position() - row.probe(c) + eng::Vec2{1, 0});
    t.lift(tears[j]->position());
    EXPECT_EQ(c.Stage, 2);
    t.driver().advance(static_cast<int>(sewn + 212 - t.driver().frame()));
    EXPECT_EQ(t.label(c), labels[j]);
    EXPECT_EQ(tears[j]->resourceName(), "silai_" + std::to_string(j + 1) + "_6_p95.png");
    const auto sewing = t.firstPlay("taka_levena.mp3", sewn);
    EXPECT_TRUE(sewing && *sewing - sewn >= 29 && *sewing - sewn <= 31);
    const auto sparkle = t.firstPlay("appreciation_sound_", sewn);
    EXPECT_TRUE(sparkle && *sparkle - sewn >= 209 && *sparkle - sewn <= 211);
    for (std::size_t k = j + 1; k < tears.size(); ++k) EXPECT_EQ(tears[k]->opacity(), 255);
    t.hits = 0;
    for (const eng::Sprite* tear : tears) t.hits += tear->opacity() == 253;
    if (j + 1 == tears.size()) return sewn;
    EXPECT_TRUE(t.waitFor(c));
    EXPECT_NEAR(double(t.driver().frame() - sewn), 240, 2);
  }
  return 0;
}

// The nozzle along one broken edge until it is full (the bar stops at 49.6 there), then along the other: the
// gluing ends on its 496th hit. Each piece then slides in and is dragged onto its outline, the first once let go
// on the way (it flies back to its thumbnail, its outline still showing); the second ends the chore.
uint64_t Glue(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  const eng::Vec2 probe = row.probe(c);
  earlyRelease(t, c, row, c.Glue_Targets_P96[1]->position() - probe);
  t.hits = 1;
  for (int k = 1; k <= 2; ++k) {
    const eng::Vec2 edge = c.Glue_Targets_P96[k]->position() - probe;
    for (int moves = 0; c.Stage == 1 && c.Glue_Spreads_P96[k]->percentage() < 99 && moves < 400; ++moves) {
      t.before = t.label(c);
      t.move(edge + eng::Vec2{static_cast<float>(moves % 2), 0});
      ++t.hits;
      EXPECT_EQ(c.Glue_Particle_P96->isVisible(), c.Stage == 1);
    }
    if (k == 1) {
      EXPECT_NEAR(c.Progress_Bar->percentage(), 49.6, 0.01);
      t.move(edge);  // a full edge takes no more
      EXPECT_NEAR(c.Progress_Bar->percentage(), 49.6, 0.01);
      EXPECT_EQ(c.Stage, 1);
    }
  }
  EXPECT_EQ(c.Stage, 2);
  EXPECT_EQ(t.label(c), "100%");
  EXPECT_FALSE(c.Glue_Particle_P96->isVisible());
  const uint64_t glued = t.driver().frame();
  t.lift(c.Tool_Use_P96->position());
  EXPECT_EQ(c.Stage, 2);

  const eng::Vec2 slot = c.Piece_Thumbs_P96[1]->position() - eng::Vec2{500, 0};
  auto untilFree = [&] {
    EXPECT_TRUE(t.waitUntil([&] { return c.Busy_Flag == 0; }, 5));
  };
  for (int k = 1; k <= 2; ++k) {
    eng::Sprite* thumb = c.Piece_Thumbs_P96[k];
    // Slid in by 500 over 0.5 s, then free to take 0.6 s after the slide began.
    const uint64_t from = k == 1 ? glued : t.driver().frame();
    untilFree();
    if (k == 1) {
      EXPECT_NEAR(double(t.driver().frame() - from), 126, 2);
      EXPECT_TRUE(nearPoint(c.Progress_Back->position(), {384, 1488}));
      EXPECT_EQ(c.Progress_Bar->percentage(), 0);
      EXPECT_TRUE(nearPoint(c.Piece_Thumbs_P96[2]->position(), {1133, 200}));
    }
    EXPECT_TRUE(nearPoint(thumb->position(), slot));
    EXPECT_EQ(c.Stage, 2 * k);
    t.press(thumb->position());
    EXPECT_EQ(c.Stage, 2 * k + 1);
    EXPECT_TRUE(c.Shadows_P96[k]->isVisible());
    EXPECT_FALSE(thumb->isVisible());
    if (k == 1) {
      t.move({200, 800});
      t.lift({200, 800});
      EXPECT_EQ(c.Stage, 2);
      untilFree();
      t.driver().advance(10);
      EXPECT_TRUE(thumb->isVisible());
      EXPECT_FALSE(c.Pieces_P96[1]->isVisible());
      EXPECT_TRUE(c.Shadows_P96[1]->isVisible());
      t.press(thumb->position());
      EXPECT_EQ(c.Stage, 3);
    }
    t.move(c.Shadows_P96[k]->position());
    EXPECT_EQ(c.Shadows_P96[k]->opacity(), 254);
    if (k == 2) {
      EXPECT_EQ(c.Stage, 6);
      return t.driver().frame();
    }
    EXPECT_EQ(c.Stage, 4);
    t.lift(c.Shadows_P96[k]->position());
    t.driver().advance(40);
    EXPECT_TRUE(nearPoint(c.Pieces_P96[1]->position(), c.Shadows_P96[1]->position() - eng::Vec2{5, 0}));
    EXPECT_EQ(c.Broken_Pot_P96->resourceName(), "Pot_2_p96.png");
  }
  return 0;
}

}  // namespace ombrix_play
