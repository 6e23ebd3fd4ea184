// What the child would notice of the scene's sounds and looks that the playthroughs do not show: the held tool
// drawn above the dirt it cleans, the pulse's sparkle sound cut when a toy is taken and when the chore ends, and
// the rub sound cut by the tool's exit. (Loops left playing and tools still animating at the coin pop-up are
// caught in every playthrough.)
#include "chores/process/process_stages.h"
#include "engine/audio/audio_engine.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::AudioEngine;
using eng::AudioState;
using eng::Vec2;
using namespace process_stage;

class SoundsAndLooksTest : public PlaythroughTest {
 protected:
  bool waitFor(C& c, int stage) { return PlaythroughTest::waitFor(c, stage, 5); }
};

struct Raised_Case {
  int chore;
  int waiting, held;
  eng::Sprite* C::*tool;
};

TEST_F(SoundsAndLooksTest, HeldToolIsDrawnAboveTheDirtUntilLetGo) {
  const Raised_Case cases[] = {
      {106, kWaitingP106, kHeldP106, &C::Tool_P106}, {107, kWaitingP107, kHeldP107, &C::Tool_P107},
      {109, kWaitingP109, kHeldP109, &C::Tool_P109}, {112, kWaitingP112, kHeldP112, &C::Tool_P112},
      {114, kWaitingP114, kHeldP114, &C::Tool_P114}, {181, kWaitingP181, kHeldP181, &C::Tool_P181},
  };
  for (const Raised_Case& row : cases) {
    C* c = open(row.chore);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(waitFor(*c, row.waiting)) << row.chore;
    eng::Sprite* tool = c->*row.tool;
    EXPECT_EQ(tool->localZOrder(), 0) << row.chore;
    press(tool->position());
    ASSERT_EQ(c->Stage, row.held) << row.chore;
    EXPECT_EQ(tool->localZOrder(), 150) << row.chore;
    lift(tool->position());
    EXPECT_EQ(tool->localZOrder(), 0) << row.chore;
    eng::Director::instance().reset();
  }
}

TEST_F(SoundsAndLooksTest, SparkleSoundIsCutWhenAToyIsTakenAndWhenTheLastLands) {
  AudioEngine::instance().setLengthSource(
      [](const std::string& file) { return file == "magical_stars.mp3" ? 10.0 : 1.0; });
  C* c = open(1);
  ASSERT_NE(c, nullptr);
  at(1.5);  // the opener's pulse is sounding
  const int first = c->Magic_Sound_Id;
  ASSERT_EQ(AudioEngine::instance().state(first), AudioState::kPlaying);
  const Vec2 box = c->Tool_Probe->position() - Vec2(0, 80);
  for (int k = 1; k <= 6; ++k) {
    ASSERT_TRUE(waitFor(*c, kWaitingP1)) << "toy " << k;
    const Vec2 home = c->Toys_P1[k]->position();
    press(home);
    ASSERT_EQ(c->Stage, kHeldP1) << "toy " << k;
    if (k == 1) {
      EXPECT_EQ(AudioEngine::instance().state(first), AudioState::kEnded) << "the pulse's sound plays on";
    }
    drag(home, box);
    ASSERT_EQ(c->Stage, kDoneP1) << "toy " << k;
    lift(box);
  }
  // A pulse sounds while the last toy lands: the completion cuts it and no pulse follows.
  c->object_scalling(0);
  const int last = c->Magic_Sound_Id;
  ASSERT_EQ(AudioEngine::instance().state(last), AudioState::kPlaying);
  driver_.advance(3 * 60);
  ASSERT_TRUE(c->Chore_Complete);
  EXPECT_EQ(AudioEngine::instance().state(last), AudioState::kEnded);
  EXPECT_FALSE(c->isScheduled("object_scalling"));
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(c->Toy_Sparkles_P1[k]->isVisible()) << k;
}

TEST_F(SoundsAndLooksTest, ToolExitCutsTheRubSound) {
  C* c = open(3);
  ASSERT_NE(c, nullptr);
  at(1.1);
  c->Throttled_Rub_Sound("Towel_Rub_Quasp.mp3", 0.5f);
  const int rub = c->Rub_Sound_Id;
  ASSERT_EQ(AudioEngine::instance().state(rub), AudioState::kPlaying);
  c->Tool_Home_Pos = c->Tool_P3->position();
  c->Standard_Tool_Exit(c->Tool_P3, kDoneP3, {384, 512}, false);
  EXPECT_EQ(AudioEngine::instance().state(rub), AudioState::kEnded);
  EXPECT_EQ(c->Rub_Sound_Id, eng::kInvalidAudioId);
}

}  // namespace
