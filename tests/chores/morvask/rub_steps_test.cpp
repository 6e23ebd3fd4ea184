// The Morvask rub chores on the way to their end: a release half way keeps what was rubbed and puts the tool's
// burst away, and the end leaves every target, the last one worked and the other, at its finished opacity. Chore
// 56's drops go in two groups as the bar passes 35 % and 65 %, and stay gone after a release.
#include <gtest/gtest.h>

#include <vector>

#include "chores/kit/layout.h"
#include "engine/scene/particle_system.h"
#include "tests/chores/morvask/morvask_fixture.h"

namespace {

using M = Chores_Morvask;
using eng::Sprite;
using eng::Vec2;

struct Rub_Case {
  int chore, waiting, held;
  Sprite* M::*tool;
  Vec2 spots[2];  // where a move counts, worked in turn; (0, 0): none
  std::vector<Sprite*> (*targets)(const M&);
  int finished;  // every target's opacity at the end
  eng::ParticleSystem* M::*burst = nullptr;  // shown while rubbing, hidden by a release
};

void PrintTo(const Rub_Case& r, std::ostream* out) { *out << "chore " << r.chore; }

std::vector<Sprite*> pair(Sprite* const (&both)[3]) { return {both[1], both[2]}; }

const Rub_Case kCases[] = {
    {56, 0, 1, &M::Tool_M56, {{393, 519}, {}}, [](const M& c) { return std::vector<Sprite*>{c.Mirror_Water_M56}; },
     0},
    {57, 3, 4, &M::Tool_M57, {{620, 555}, {621, 171}}, [](const M& c) { return pair(c.Jams_M57); }, 255},
    {60, 5, 6, &M::Tool_M60, {{450, 452}, {}}, [](const M& c) { return std::vector<Sprite*>{c.Table_Dust_M60}; }, 0,
     &M::Dust_Burst_M60},
    {74, 45, 46, &M::Tool_M74, {{421, 380}, {}}, [](const M& c) { return std::vector<Sprite*>{c.Fan_Dust_M74}; }, 0,
     &M::Blow_Burst_M74},
    {80, 57, 58, &M::Tool_M80, {{622, 651}, {419, 889}}, [](const M& c) { return pair(c.Creams_M80); }, 255},
    {85, 61, 62, &M::Tool_M85, {{275, 640}, {508, 626}}, [](const M& c) { return pair(c.Leg_Dirt_M85); }, 0},
};

class MorvaskRubSteps : public MorvaskTest, public testing::WithParamInterface<Rub_Case> {
 protected:
  void take(M& c, const Rub_Case& row) {
    ASSERT_TRUE(waitFor(c, row.waiting));
    press(middleOf(c.*row.tool));
    ASSERT_EQ(c.Stage, row.held);
  }
};

std::vector<int> opacities(const std::vector<Sprite*>& targets) {
  std::vector<int> out;
  for (const Sprite* t : targets) out.push_back(t->opacity());
  return out;
}

TEST_P(MorvaskRubSteps, AReleaseKeepsTheRubbingAndTheEndFinishesEveryTarget) {
  const Rub_Case& row = GetParam();
  M* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  M& c = *scene;
  take(c, row);
  const std::vector<Sprite*> targets = row.targets(c);
  bool released = false;
  int counted = 0;
  for (Vec2 spot : row.spots) {
    if (spot.x == 0 && spot.y == 0) continue;
    for (int i = 0, idle = 0; idle < 3 && i < 2000 && c.Stage == row.held; ++i) {
      const float bar = c.Progress_Bar->percentage();
      move(spot + Vec2{i % 2 ? 3.0f : 0.0f, 0});
      if (c.Progress_Bar->percentage() == bar) {
        ++idle;
        continue;
      }
      idle = 0;
      if (++counted != 50 || released) continue;
      if (row.burst) {
        EXPECT_TRUE((c.*row.burst)->isVisible());
      }
      const std::vector<int> rubbed = opacities(targets);
      lift(spot);
      released = true;
      if (row.burst) {
        EXPECT_FALSE((c.*row.burst)->isVisible()) << "the release puts the burst away";
      }
      take(c, row);
      EXPECT_EQ(opacities(targets), rubbed) << "a release keeps what was rubbed";
    }
  }
  ASSERT_TRUE(released);
  ASSERT_EQ(c.Stage, Chores_Morvask::kLocked) << "never ended, after " << counted << " counted moves";
  for (const Sprite* t : targets) EXPECT_EQ(t->opacity(), row.finished);
  if (row.burst) {
    EXPECT_FALSE((c.*row.burst)->isVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(RubChores, MorvaskRubSteps, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Rub_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// A drop is gone when it is shrunk to nothing, still, hidden and parked; running, it is none of these.
bool gone(const Sprite* drop) {
  return drop->scale() == 0 && drop->numberOfRunningActions() == 0 && !drop->isVisible() &&
         drop->position() == kit::kParked;
}

// Drops 1–3 go with the counted move that takes the bar past 35 % (the 87th), drops 6–9 with the one past 65 %
// (the 161st); 4, 5 and 10 run on to the end. A release between the two keeps the first group gone.
TEST_F(MorvaskTest, TheMirrorDropsGoInTwoGroupsAsTheBarPasses35And65Percent) {
  M* scene = open(56);
  ASSERT_NE(scene, nullptr);
  M& c = *scene;
  ASSERT_TRUE(waitFor(c, 0));
  press(middleOf(c.Tool_M56));
  ASSERT_EQ(c.Stage, 1);
  const auto expectGone = [&](std::initializer_list<int> drops, bool want) {
    for (int k : drops) EXPECT_EQ(gone(c.Drops_M56[k]), want) << "drop " << k;
  };
  int counted = 0;
  for (int i = 0; i < 1000 && c.Stage == 1 && counted < 161; ++i) {
    const float bar = c.Progress_Bar->percentage();
    move(Vec2{393, 519} + Vec2{i % 2 ? 3.0f : 0.0f, 0});
    if (c.Progress_Bar->percentage() == bar) continue;
    ++counted;
    if (counted == 86 || counted == 160) {
      SCOPED_TRACE(counted);
      expectGone({1, 2, 3}, counted == 160);
      expectGone({4, 5, 6, 7, 8, 9, 10}, false);
    }
    if (counted == 87) {
      expectGone({1, 2, 3}, true);
      expectGone({4, 5, 6, 7, 8, 9, 10}, false);
      lift({393, 519});
      frames(60);
      expectGone({1, 2, 3}, true);
      ASSERT_TRUE(waitFor(c, 0));
      press(middleOf(c.Tool_M56));
      ASSERT_EQ(c.Stage, 1);
    }
  }
  ASSERT_EQ(counted, 161);
  expectGone({1, 2, 3, 6, 7, 8, 9}, true);
  expectGone({4, 5, 10}, false);
}

}  // namespace
