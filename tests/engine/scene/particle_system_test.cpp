/*
 * Steps emitters by hand, calling update with a fixed 1/60 s, then checks particle counts,
 * particle positions or drawn pixels. Most tests start from one shared description whose particles
 * do not move, so counts follow from frames, rate and lifespan alone. Two instead name a file that
 * does not exist and work with the fallback emitter. The last two place the emitter in a scene and
 * render it to a 100 x 100 canvas to read single pixels.
 */
#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "tests/engine/render/render_fixture.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60;

class ParticleSystemTest : public testing::RenderFixture {
 protected:
  // A still emitter: every particle stays where it is born, at the emitter, for one second.
  static ParticleSystem* still() {
    // Sixty particles living one second make an emission rate of 60 a second, so one is born per
    // frame of kFrame.
    ParticleDescription d;
    d.maxParticles = 60;
    d.lifespan = 1;
    d.speed = 0;
    return ParticleSystem::createWithDescription(d, "still");
  }
  static void run(ParticleSystem* ps, int frames) {
    for (int i = 0; i < frames; ++i) ps->update(kFrame);
  }
};

TEST_F(ParticleSystemTest, MissingDescriptionLogsOncePerFileAndFallsBackToASmallEmitter) {
  // Clears the memory of what was already logged, so the count below does not depend on tests that
  // ran earlier.
  forgetLoggedOnce();
  int lines = 0;
  LogSink previous = setLogSink([&](const std::string&, const std::string&) { ++lines; });
  RefPtr<ParticleSystem> ps = ParticleSystem::create("no such fire.plist");
  RefPtr<ParticleSystem> again = ParticleSystem::create("no such fire.plist");
  // Restored before the first ASSERT, which returns on failure and would leave a sink pointing at
  // the dead local `lines`.
  setLogSink(previous);
  ASSERT_TRUE(again);
  ASSERT_TRUE(ps);
  EXPECT_EQ(lines, 1);  // once per file
  EXPECT_STREQ(ps->kind(), "particles");
  EXPECT_EQ(ps->resourceName(), "no such fire.plist");
  EXPECT_TRUE(ps->isActive());
  run(ps.get(), 30);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LE(ps->particleCount(), ps->totalParticles());
}

TEST_F(ParticleSystemTest, EmitsWhileInvisible) {
  RefPtr<ParticleSystem> ps = still();
  ps->setVisible(false);
  run(ps.get(), 10);
  EXPECT_EQ(ps->emissionRate(), 60);
  EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndResetStartsAgain) {
  RefPtr<ParticleSystem> ps = still();
  run(ps.get(), 30);
  int alive = ps->particleCount();
  EXPECT_GT(alive, 0);
  ps->stopSystem();
  EXPECT_FALSE(ps->isActive());
  run(ps.get(), 1);
  EXPECT_LE(ps->particleCount(), alive);  // none born after the stop
  // With the frame above this is 71 frames, about 1.18 s after the stop: longer than the one
  // second even the youngest particle lives.
  run(ps.get(), 70);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->resetSystem();
  EXPECT_TRUE(ps->isActive());
  run(ps.get(), 10);
  EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndAutoRemoveLeavesTheParent) {
  RefPtr<Node> parent = Node::create();
  RefPtr<ParticleSystem> ps = still();
  // Emission ends after 15 frames and the last particle dies some 30 later, near frame 45. Frame
  // 20 therefore lies between the two events and frame 60 after both.
  ps->setDuration(0.25f);
  ps->setLife(0.5f);
  ps->setAutoRemoveOnFinish(true);
  parent->addChild(ps.get());
  run(ps.get(), 20);
  EXPECT_FALSE(ps->isActive());
  EXPECT_EQ(ps->parent(), parent.get());  // its particles are still alive
  run(ps.get(), 40);
  EXPECT_EQ(ps->parent(), nullptr);
}

TEST_F(ParticleSystemTest, CountIsCapped) {
  RefPtr<ParticleSystem> ps = still();
  ps->setTotalParticles(1000000);
  EXPECT_EQ(ps->totalParticles(), ParticleDescription::kMaxParticlesCap);
  ps->setTotalParticles(5);
  run(ps.get(), 30);
  // Half a second at 60 a second would bear thirty, so the limit is what holds. A rate lowered to
  // 5 a second along with the limit would leave only two or three here.
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereBornGroupedOnesFollow) {
  RefPtr<Node> parent = Node::create();
  RefPtr<ParticleSystem> free = still();
  RefPtr<ParticleSystem> grouped = still();
  grouped->setPositionType(ParticlePositionType::Grouped);
  EXPECT_EQ(free->positionType(), ParticlePositionType::Free);
  parent->addChild(free.get());
  parent->addChild(grouped.get());
  run(free.get(), 1);
  run(grouped.get(), 1);
  ASSERT_EQ(free->particleCount(), 1);
  // Both particles were born at the world's origin. The emitters now stand at (30, 10), so the
  // free particle reads (-30, -10) in its emitter's space while the grouped one keeps (0, 0).
  parent->setPosition(30, 0);  // free particles live in the world
  free->setPosition(0, 10);
  grouped->setPosition(0, 10);
  Vec2 f = free->particlePositions()[0], g = grouped->particlePositions()[0];
  EXPECT_NEAR(f.x, -30, 1e-4);
  EXPECT_NEAR(f.y, -10, 1e-4);
  EXPECT_EQ(g, Vec2(0, 0));
}

TEST_F(ParticleSystemTest, RunsReplayAfterSeeding) {
  auto positions = [] {
    // Seeded inside the lambda, so both runs draw the same random numbers from the start.
    seedRandom(42);
    RefPtr<ParticleSystem> ps = ParticleSystem::create("no such smoke.plist");
    ps->setPositionType(ParticlePositionType::Grouped);
    run(ps.get(), 20);
    return ps->particlePositions();
  };
  std::vector<Vec2> first = positions();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(positions(), first);
}

TEST_F(ParticleSystemTest, EndSizeIsReadableWritableAndDrawn) {
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(LayerColor::create(testing::kBlack));
  ParticleSystem* ps = still();
  ps->setPosition(50, 50);
  ps->setStartSize(2);
  // A single particle, so no younger one of another size is drawn over it.
  ps->setTotalParticles(1);
  scene->addChild(ps);
  auto inkAt = [&](int x, int y) {
    Canvas canvas(100, 100);
    Renderer().render(scene.get(), canvas);
    return testing::at(canvas, x, y) != testing::kBlack;
  };

  ps->setEndSize(2);
  run(ps, 50);
  EXPECT_TRUE(inkAt(50, 50));
  EXPECT_FALSE(inkAt(60, 50));

  // After 50 frames the size is about 2 + 58 x 0.83 = 50, which reaches 25 to each side: x 75
  // covers pixel 60 but not pixel 85.
  ps->setEndSize(60);
  EXPECT_EQ(ps->endSize(), 60);
  ps->resetSystem();
  run(ps, 50);  // about 0.83 s into a 1 s life: near 50 across
  EXPECT_TRUE(inkAt(60, 50));
  EXPECT_FALSE(inkAt(85, 50));
}

// A white picture tinted by the particle's colour over black shows the tint's byte itself: halves round up.
TEST_F(ParticleSystemTest, ATintChannelRoundsToTheNearestByte) {
  picture("white.png", 4, 4, testing::kWhite);
  // For example 0.5 x 255 = 127.5 gives 128 and 0.25 x 255 = 63.75 gives 64, where cutting off the
  // fraction would give 127 and 63.
  const struct {
    float red;
    uint8_t shown;
  } rows[] = {{0.5f, 128}, {0.25f, 64}, {0.2f, 51}, {0.998f, 254}, {0, 0}, {1, 255}};
  for (const auto& row : rows) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(testing::kBlack));
    ParticleSystem* ps = still();
    ps->setTexture(TextureCache::instance().addImage("white.png"));
    ps->setPosition(50, 50);
    ps->setStartSize(20);
    ps->setEndSize(20);
    // Equal start and end colours keep the tint constant, so the particle's age at the moment of
    // drawing does not matter.
    ps->setStartColor({row.red, 1, 1, 1});
    ps->setEndColor({row.red, 1, 1, 1});
    ps->setTotalParticles(1);
    scene->addChild(ps);
    run(ps, 5);
    Canvas canvas(100, 100);
    Renderer().render(scene.get(), canvas);
    EXPECT_EQ(testing::at(canvas, 50, 50), (Color4B{row.shown, 255, 255, 255})) << "red " << row.red;
  }
}

}  // namespace
}  // namespace eng
