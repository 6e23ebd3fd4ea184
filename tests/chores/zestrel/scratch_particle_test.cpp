// The scratch tools that carry a particle (statue 48, cat 52, diamond 54): it shows while the probe is over the
// cover and goes off as soon as a move takes the probe off it, on again when the probe comes back.
#include <gtest/gtest.h>

#include "chores/kit/node_rects.h"
#include "engine/scene/particle_system.h"
#include "tests/chores/zestrel/zestrel_fixture.h"

namespace {

using eng::Vec2;

struct Particle_Case {
  int chore;
  eng::Sprite* Zestrel::*tool;
  eng::Sprite* Zestrel::*cover;
  eng::ParticleSystem* Zestrel::*particle;
  Vec2 probe_offset;
};
void PrintTo(const Particle_Case& c, std::ostream* out) { *out << "chore " << c.chore; }

const Particle_Case kCases[] = {
    {48, &Zestrel::Scraper_P48, &Zestrel::Stone_P48, &Zestrel::Cream_Particle_P48, {-45, -40}},
    {52, &Zestrel::Trimmer_P52, &Zestrel::Cat_Hair_P52, &Zestrel::Cream_Particle_P52, {-45, 30}},
    {54, &Zestrel::Cutter_P54, &Zestrel::Stone_P54, &Zestrel::Blue_Particle_P54, {-60, -40}},
};

class ZestrelScratchParticle : public ZestrelTest, public testing::WithParamInterface<Particle_Case> {};

TEST_P(ZestrelScratchParticle, ShowsOnlyWhileTheProbeIsOverTheCover) {
  const Particle_Case& row = GetParam();
  Zestrel* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  Zestrel& z = *scene;
  at(1.35);
  press((z.*row.tool)->position());
  ASSERT_EQ(z.stageOf(row.chore - 45), 1);
  eng::ParticleSystem* particle = z.*row.particle;
  const eng::Rect cover = kit::sceneBox(z, z.*row.cover);
  const Vec2 onCover = Vec2{cover.origin.x + cover.size.width / 2, cover.origin.y + cover.size.height / 2} -
                       row.probe_offset;
  // A place on the screen where the probe misses the cover.
  Vec2 offCover{-1, -1};
  for (Vec2 at : {Vec2{700, 1000}, Vec2{60, 1000}, Vec2{700, 200}, Vec2{60, 200}, Vec2{384, 1000}}) {
    move(at);
    if (!z.Tool_Probe->boundingBox().intersectsRect(cover)) {
      offCover = at;
      break;
    }
  }
  ASSERT_GE(offCover.x, 0) << "no place off the cover";
  EXPECT_FALSE(particle->isVisible());
  move(onCover);
  EXPECT_TRUE(particle->isVisible()) << "over the cover";
  move(offCover);
  EXPECT_FALSE(particle->isVisible()) << "the probe left the cover";
  move(onCover + Vec2{2, 0});
  EXPECT_TRUE(particle->isVisible()) << "back over the cover";
}

INSTANTIATE_TEST_SUITE_P(ParticleTools, ZestrelScratchParticle, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Particle_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace
