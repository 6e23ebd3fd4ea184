// The Plinder frame: set-up of the 36 parked layers, the tag protocol of pick-up and early release, the sound
// throttle, the completion helpers, and the faults the frame guards against.
#include <algorithm>
#include <set>
#include <string>

#include "chores/kit/loop_sounds.h"
#include "chores/plinder/plinder_rows.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"
#include "tests/chores/plinder/plinder_fixture.h"

namespace {

using namespace plinder_tag;

// Seen: visible, with its box on the screen (a parked chore layer's children are off it with their layer).
bool onScreen(const eng::Node* node) {
  return node->isVisible() && node->boundingBox().intersectsRect({0, 0, 768, 1024});
}

TEST_F(PlinderTest, ANumberOfAnotherSceneBuildsEveryLayerAndStartsNothing) {
  Chores_Plinder* c = open(1);
  ASSERT_NE(c, nullptr);
  at(1.5);
  int layers = 0;
  for (const plinder::Plinder_Chore& row : plinder::chores()) {
    const eng::Layer* layer = c->P(row.chore).layer;
    ASSERT_NE(layer, nullptr) << row.chore;
    ++layers;
    EXPECT_TRUE(near(layer->position(), Chores_Plinder::kParked)) << row.chore;
    if (const eng::Sprite* tool = c->P(row.chore).tool) {
      EXPECT_FALSE(onScreen(tool)) << row.chore;
    }
  }
  EXPECT_EQ(layers, 36);
  EXPECT_EQ(timesPlayed("ToolCome.mp3"), 0);
  ASSERT_NE(Hand_Chores_Plinder, nullptr);
  EXPECT_TRUE(near(Hand_Chores_Plinder->Hint_Hand->position(), Hand_Indication::kParked));
  // The panel waits hidden at 0 %; probes and markers wait invisible.
  EXPECT_FALSE(c->Progress_Back->isVisible());
  EXPECT_EQ(c->Percent_Label->string(), "0%");
  EXPECT_EQ(c->Progress_Back->localZOrder(), 100);
  EXPECT_EQ(c->End_Particle->localZOrder(), 100);
  EXPECT_FALSE(c->Tool_Probe->isVisible());
  // Chore 28 lays markers 1-40 and 42-44 over its basin at set-up; the rest wait parked.
  for (int k = 1; k <= Chores_Plinder::kMarkerCount; ++k) {
    const eng::Sprite* marker = c->Checkpoint_Markers[static_cast<std::size_t>(k)];
    EXPECT_FALSE(marker->isVisible());
    const bool laid = k <= 44 && k != 41;
    EXPECT_EQ(!near(marker->position(), Chores_Plinder::kParked), laid) << k;
    if (laid) {
      EXPECT_TRUE(eng::Rect(205, 252, 417, 269).containsPoint(marker->position())) << k;
    }
  }
  EXPECT_EQ(NextName, "ProcessNumber1Next");
}

TEST_F(PlinderTest, EveryParkedLayerStaysOffScreenAndNoTouchTakesItsTool) {
  Chores_Plinder* c = open(26);
  ASSERT_NE(c, nullptr);
  at(1.5);
  for (const plinder::Plinder_Chore& row : plinder::chores()) {
    if (row.chore == 26) continue;
    Chore_Nodes& n = c->P(row.chore);
    EXPECT_TRUE(near(n.layer->position(), Chores_Plinder::kParked)) << row.chore;
    if (!n.tool) continue;
    EXPECT_FALSE(onScreen(n.tool)) << row.chore;
    // Where the tool would work once slid in.
    const eng::Vec2 place = n.tool->position() + (row.slides ? row.slide : eng::Vec2{});
    if (!onTheScreen(place)) continue;  // no finger reaches it there
    press(place);
    EXPECT_NE(n.tool->tag(), kInHand) << row.chore;
    lift(place);
  }
  EXPECT_TRUE(near(c->P(26).layer->position(), {0, 0}));
  EXPECT_EQ(c->P(26).layer->scale(), 1.0f);
}

TEST_F(PlinderTest, AToolLeftReadyCanBeTakenWhileItSlidesAndStaysInHandWhenItArrives) {
  Chores_Plinder* c = open(128);
  ASSERT_NE(c, nullptr);
  at(0.5);
  eng::Sprite* shower = c->P(128).tool;
  ASSERT_EQ(shower->tag(), kReady);
  ASSERT_TRUE(untilOnTheScreen(shower));
  ASSERT_LT(now(), 1.2);
  press(shower->position());
  ASSERT_EQ(shower->tag(), kInHand);
  at(1.2);
  // The arrival arms only a tool still arriving; the held shower stays held.
  EXPECT_EQ(shower->tag(), kInHand);
  move({461, 521});
  EXPECT_LT(c->P(128).targets[0]->opacity(), 255);
}

// Early release of each rub chore: what goes with it and when the tool is ready again.
struct Release_Case {
  int chore;
  eng::Vec2 aim;
  bool panel_stays;
  bool sound_at_end;
};

const Release_Case kReleases[] = {
    {26, {0, 0}, false, false},  {27, {70, -180}, false, false}, {29, {138, 10}, false, false},
    {32, {10, 130}, false, false}, {125, {72, -70}, false, false}, {128, {0, 0}, false, false},
    {134, {200, 20}, false, false}, {135, {0, 0}, false, false}, {159, {0, 0}, false, true},
    {167, {0, 0}, false, true},
};

class RubRelease : public PlinderTest, public testing::WithParamInterface<Release_Case> {};

TEST_P(RubRelease, SendsTheToolHomeAndReArmsItHalfASecondLater) {
  const Release_Case& r = GetParam();
  Chores_Plinder* c = open(r.chore);
  ASSERT_NE(c, nullptr);
  at(1.2);
  Chore_Nodes& n = c->P(r.chore);
  const eng::Vec2 home = n.tool->position();
  press(home);
  ASSERT_EQ(n.tool->tag(), kInHand);
  // Past the screen's edge the finger stops a unit in, and the probe reaches over the target.
  const eng::Vec2 target = n.targets.empty() ? c->Plant_P29->position() : n.targets[0]->position();
  eng::Vec2 over = nearestOnTheScreen(target + r.aim);
  over.x = std::min(over.x, 767.0f);
  for (int i = 0; i < 6; ++i) move(over + eng::Vec2{static_cast<float>(i % 2), 0});
  const float bar = c->Progress_Bar->percentage();
  EXPECT_GT(bar, 0);

  const uint64_t lifted = frame();
  lift(over);
  EXPECT_EQ(n.tool->tag(), kReturning);
  EXPECT_EQ(c->Progress_Back->isVisible(), r.panel_stays);
  if (n.particle) {
    EXPECT_FALSE(n.particle->isVisible());
  }
  // A touch during the return takes nothing.
  frames(10);
  press(home);
  EXPECT_EQ(n.tool->tag(), kReturning);
  lift(home);
  frames(30);
  EXPECT_EQ(n.tool->tag(), kReady);
  EXPECT_TRUE(near(n.tool->position(), home, 1));
  const auto back = firstPlay("tool_back_to_place.mp3", lifted);
  ASSERT_TRUE(back);
  EXPECT_NEAR(static_cast<double>(*back - lifted), r.sound_at_end ? 31 : 1, 1.5);
  // Progress stays and the chore goes on from it.
  EXPECT_EQ(c->Progress_Bar->percentage(), bar);
  press(home);
  EXPECT_EQ(n.tool->tag(), kInHand);
}

INSTANTIATE_TEST_SUITE_P(PlinderRub, RubRelease, testing::ValuesIn(kReleases),
                         [](const testing::TestParamInfo<Release_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

TEST_F(PlinderTest, TheReleaseOfChoreTwentySixRestartsItsHint) {
  Chores_Plinder* c = open(26);
  ASSERT_NE(c, nullptr);
  at(1.2);
  press(c->P(26).tool->position());
  EXPECT_TRUE(near(Hand_Chores_Plinder->Hint_Hand->position(), Hand_Indication::kParked));
  move({385, 512});
  lift({385, 512});
  frames(30);
  EXPECT_TRUE(near(Hand_Chores_Plinder->Hint_Hand->position(), {622, 118}));
}

TEST_F(PlinderTest, TheOneShotRubSoundStartsAtMostOnceASecond) {
  Chores_Plinder* c = open(26);
  ASSERT_NE(c, nullptr);
  at(1.2);
  press(c->P(26).tool->position());
  for (int i = 0; i < 150; ++i) move({385.f + static_cast<float>(i % 2), 512});
  std::vector<uint64_t> brushes;
  for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
    if (e.str("file") == "brush.mp3") brushes.push_back(e.frame);
  ASSERT_EQ(brushes.size(), 3u);
  // The hold lasts 60 frames; the next move after it plays again.
  EXPECT_EQ(brushes[1] - brushes[0], 61u);
  EXPECT_EQ(brushes[2] - brushes[1], 61u);
}

TEST_F(PlinderTest, ALoopedRubSoundIsPausedUntilAHitAndStopsWithTheScene) {
  Chores_Plinder* c = open(134);
  ASSERT_NE(c, nullptr);
  at(1.2);
  press(c->P(134).tool->position());
  const int id = c->Rub_Sound_Id;
  ASSERT_NE(id, eng::kInvalidAudioId);
  EXPECT_EQ(eng::AudioEngine::instance().state(id), eng::AudioState::kPaused);
  move({767, 521});  // the probe, 200 to the left, on the dust
  EXPECT_EQ(eng::AudioEngine::instance().state(id), eng::AudioState::kPlaying);
  EXPECT_EQ(timesPlayed("dryer.mp3"), 1);
  // Leaving the scene with the tool in hand does not leave the loop running.
  eng::Director::instance().replaceScene(eng::Scene::create());
  frames(2);
  EXPECT_NE(eng::AudioEngine::instance().state(id), eng::AudioState::kPlaying);
}

TEST_F(PlinderTest, ACancelledTouchReleasesTheToolLikeALift) {
  Chores_Plinder* c = open(135);
  ASSERT_NE(c, nullptr);
  at(1.2);
  press(c->P(135).tool->position());
  move({399, 515});
  driver_.touchCancelled(0, {399, 515});
  frames();
  EXPECT_EQ(c->P(135).tool->tag(), kReturning);
  EXPECT_EQ(c->Rub_Sound_Id, eng::kInvalidAudioId);
}

TEST_F(PlinderTest, TheCountingGateFadesOnEverySecondHitAcrossReleases) {
  Chores_Plinder* c = open(26);
  ASSERT_NE(c, nullptr);
  at(1.2);
  eng::Sprite* dirt = c->P(26).targets[0];
  const eng::Vec2 home = c->P(26).tool->position();
  press(home);
  move({385, 512});
  EXPECT_EQ(dirt->opacity(), 255);
  lift({385, 512});
  frames(31);
  press(home);
  move({386, 512});
  EXPECT_EQ(dirt->opacity(), 254);
  move({385, 512});
  EXPECT_EQ(dirt->opacity(), 254);
  // Beside the dirt neither fades nor counts.
  move({100, 900});
  move({100, 901});
  move({385, 512});
  EXPECT_EQ(dirt->opacity(), 253);
}

TEST_F(PlinderTest, ThePlantGrowsOnlyAtItsCounts) {
  Chores_Plinder* c = open(29);
  ASSERT_NE(c, nullptr);
  at(1.2);
  press(c->P(29).tool->position());
  EXPECT_EQ(c->P(29).tool->scale(), 1.0f);
  struct Step {
    int count;
    float height;
  };
  for (Step s : {Step{19, 0}, Step{20, 0.1f}, Step{39, 0.1f}, Step{40, 0.3f}, Step{100, 0.4f}, Step{299, 0.6f}}) {
    for (int guard = 0; c->Done_Count < s.count && guard < 400; ++guard) move({511.f + static_cast<float>(c->Done_Count % 2), 307});
    EXPECT_FLOAT_EQ(c->Plant_P29->scaleY(), s.height) << s.count;
  }
  EXPECT_EQ(c->P(29).tool->rotation(), -40);
  move({740, 1000});
  EXPECT_EQ(c->P(29).tool->rotation(), -40);
}

TEST_F(PlinderTest, TheShowerDropsShowOnceTheBarStandsAtFifteen) {
  Chores_Plinder* c = open(128);
  ASSERT_NE(c, nullptr);
  at(1.2);
  press(c->P(128).tool->position());
  // Rubs the first spot still dirty, until the bar reaches 15.
  auto rub = [&](int i) {
    for (eng::Sprite* spot : c->P(128).targets)
      if (spot->opacity() >= 11) return move(spot->position() + eng::Vec2{static_cast<float>(i % 2), 0});
  };
  int i = 0;
  for (; c->Progress_Bar->percentage() < 15 && i < 600; ++i) {
    EXPECT_EQ(c->Drops_P128[1]->opacity(), 0);
    rub(i);
  }
  rub(i);
  for (std::size_t k = 1; k < c->Drops_P128.size(); ++k) EXPECT_EQ(c->Drops_P128[k]->opacity(), 255) << k;
}

TEST_F(PlinderTest, TheCompletionHelpersKeepTheirRules) {
  Chores_Plinder* c = open(26);
  ASSERT_NE(c, nullptr);
  at(1.2);
  // ToolOut before any completion only sounds.
  const eng::Vec2 tool = c->P(26).tool->position();
  c->ToolOut(0);
  frames(90);
  EXPECT_TRUE(near(c->P(26).tool->position(), tool));
  EXPECT_EQ(timesPlayed("ToolCome.mp3"), 2);
  // Nine voices, never a third.
  std::set<std::string> voices;
  for (int i = 0; i < 300; ++i) c->appreciate_sound(0);
  for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
    if (e.str("file").rfind("appreciation_sound_", 0) == 0) voices.insert(e.str("file"));
  EXPECT_EQ(voices.size(), 9u);
  EXPECT_EQ(voices.count("appreciation_sound_3.mp3"), 0u);
  // Two sparkles leave two bursts; the newer is the last.
  c->ToolEnd({100, 100});
  eng::ParticleSystem* first = c->Last_Sparkle;
  c->ToolEnd({200, 200});
  EXPECT_NE(c->Last_Sparkle, first);
  EXPECT_EQ(first->parent(), c);
  EXPECT_TRUE(near(c->Last_Sparkle->position(), {200, 200}));
}

}  // namespace
