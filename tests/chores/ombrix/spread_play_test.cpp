// The sauce spread along its markers (chore 101), played from the set-up to the completing move; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/ombrix/playthrough.h"

#include <iterator>

namespace ombrix_play {

// The nozzle from marker to marker: every marker under it counts once, wherever the nozzle is, while dots (and the
// sauce) come only over the picture; the thirtieth empties the stencil and turns the clip inside out.
uint64_t Spread(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  const Items markers = row.targets(c);
  earlyRelease(t, c, row, markers[0]->position() - row.probe(c));
  EXPECT_EQ(markers[0]->opacity(), 254);
  auto counted = [&] {
    int n = 0;
    for (const eng::Sprite* m : markers) n += m->opacity() == 254;
    return n;
  };
  EXPECT_EQ(c.Done_Count, counted());
  EXPECT_FALSE(c.Sauce_Particle_P101->isVisible());
  // A stroke to and fro over the picture: a dot every unit of the way, under the sauce.
  const eng::Vec2 middle = c.Ketchup_Spread_P101->position() - row.probe(c);
  // The clip keeps its stencil as a bitmap; as a list the dots can be counted.
  c.Scratch_Stencil_P101->setRasterised(false);
  std::size_t dots = 0;
  for (int i = 0; i < 80; ++i) {
    t.move(middle + eng::Vec2{i % 2 == 0 ? -10.0f : 10.0f, 0});
    EXPECT_TRUE(c.Sauce_Particle_P101->isVisible());
    if (i > 0) {
      EXPECT_GE(c.Scratch_Stencil_P101->shapeCount(), dots + 20);
    }
    dots = c.Scratch_Stencil_P101->shapeCount();
  }
  EXPECT_EQ(c.Done_Count, counted());
  for (int moves = 0; moves < 200; ++moves) {
    std::size_t k = 0;
    while (k < markers.size() && markers[k]->opacity() != 255) ++k;
    if (k == markers.size()) break;
    dots = c.Scratch_Stencil_P101->shapeCount();
    t.move(markers[k]->position() - row.probe(c) + eng::Vec2{static_cast<float>(moves % 2), 0});
    EXPECT_EQ(markers[k]->opacity(), 254);
    if (c.Stage == 2) {
      t.hits = c.Done_Count;
      t.before = t.label(c);
      EXPECT_EQ(c.Scratch_Stencil_P101->shapeCount(), 0u);
      EXPECT_EQ(c.Scratch_Stencil_P101->rasterBounds().size.width, 0);
      EXPECT_TRUE(c.Scratch_Clip_P101->isInverted());
      EXPECT_FALSE(c.Sauce_Particle_P101->isVisible());
      return t.driver().frame();
    }
    const bool over = c.Nozzle_Probe_P101->boundingBox().intersectsRect(c.Ketchup_Spread_P101->boundingBox());
    EXPECT_EQ(c.Sauce_Particle_P101->isVisible(), over);
    if (!over) {
      EXPECT_EQ(c.Scratch_Stencil_P101->shapeCount(), dots);
    }
    EXPECT_FALSE(c.Scratch_Clip_P101->isInverted());
  }
  return 0;
}

}  // namespace ombrix_play
