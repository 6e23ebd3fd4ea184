// The Plinder scratch chores between their start and their end: a release half way hides the tool's particle and
// keeps the markers counted; the completion hides the particle (163 leaves its bubbles) and cuts the work sound in
// the chores that stop it (all but 30, 31, 34 and 124).
#include <gtest/gtest.h>

#include "chores/kit/node_rects.h"
#include "chores/plinder/plinder_scratch.h"
#include "engine/audio/audio_engine.h"
#include "tests/chores/plinder/plinder_fixture.h"

namespace {

struct Scratch_Case {
  int chore;
  eng::Vec2 aim{};          // the finger from a marker that puts the probe on it
  bool from_above = false;  // a stroke counts coming down onto its marker
  bool arriving = true;     // the tool slides in first
  bool sound_cut = true;    // the completion stops the work sound
  bool particle_kept = false;  // the completion leaves the particle showing
};

void PrintTo(const Scratch_Case& r, std::ostream* out) { *out << "chore " << r.chore; }

const Scratch_Case kCases[] = {
    {.chore = 28},
    {.chore = 30, .aim = {0, -90}, .from_above = true, .sound_cut = false},
    {.chore = 31, .aim = {0, -70}, .from_above = true, .sound_cut = false},
    {.chore = 34, .sound_cut = false},
    {.chore = 124, .sound_cut = false},
    {.chore = 130, .aim = {70, 0}, .arriving = false},
    {.chore = 132, .aim = {5, -146}, .arriving = false},
    {.chore = 160, .aim = {32, -113}},
    {.chore = 162, .aim = {140, 0}},
    {.chore = 163, .particle_kept = true},
    {.chore = 164, .aim = {0, -180}, .arriving = false},
    {.chore = 165, .aim = {30, -95}, .arriving = false},
};

class PlinderScratchSteps : public PlinderTest, public testing::WithParamInterface<Scratch_Case> {};

TEST_P(PlinderScratchSteps, AReleaseAndTheEndPutTheParticleAwayAndTheEndCutsTheSound) {
  const Scratch_Case& row = GetParam();
  Chores_Plinder* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  Chores_Plinder& c = *scene;
  Chore_Nodes& n = c.P(row.chore);
  at(1.1);
  const eng::Vec2 home = n.tool->position();
  press(home);
  ASSERT_FALSE(n.particle->isVisible()) << "hidden until the first move over the target";
  // Each stroke over a marker is followed by one over the target, so the work sound and the particle keep going.
  // A finger past the screen's edge stops at it, as a child's would.
  const auto stroke = [&](eng::Vec2 at) {
    if (row.from_above) move(nearestOnTheScreen(at + row.aim + eng::Vec2{0, 40}));
    move(nearestOnTheScreen(at + row.aim));
  };
  const plinder::Scratch_Chore& built = *plinder::scratchRow(row.chore);
  std::size_t first = 0;
  while (first + 1 < built.pieces.size() && !built.pieces[first].target) ++first;
  const eng::Rect box = kit::sceneBox(c, n.targets[first]);
  const eng::Vec2 target{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
  int strokes = 0;
  bool released = false;
  for (int k = 1; k <= Chores_Plinder::kMarkerCount && !c.Chore_Complete; ++k) {
    const eng::Sprite* marker = c.Checkpoint_Markers[static_cast<std::size_t>(k)];
    if (near(marker->position(), Chores_Plinder::kParked) || marker->opacity() == 254) continue;
    stroke(marker->position());
    if (!c.Chore_Complete) stroke(target);
    if (++strokes != 8 || c.Chore_Complete) continue;
    ASSERT_TRUE(n.particle->isVisible()) << "shown by the moves over the target";
    lift(target + row.aim);
    released = true;
    EXPECT_FALSE(n.particle->isVisible()) << "a release puts the particle away";
    frames(70);  // home, and ready again
    press(home);
  }
  ASSERT_TRUE(released);
  ASSERT_TRUE(c.Chore_Complete) << c.Done_Count << " counted, tool tag " << n.tool->tag();
  EXPECT_EQ(n.particle->isVisible(), row.particle_kept);
  if (row.sound_cut) {
    EXPECT_NE(eng::AudioEngine::instance().state(c.Rub_Sound_Id), eng::AudioState::kPlaying)
        << "the work sound is cut at the end";
  }
}

INSTANTIATE_TEST_SUITE_P(ScratchChores, PlinderScratchSteps, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Scratch_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace
