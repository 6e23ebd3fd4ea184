// The completion timeline's lines: nodes of one picture are told apart by their number among those that bore it,
// a picture only one node shows has none, and a frame's lines stand in one order however the scene is built.
#include "tests/chores/kit/completion_timeline.h"

#include "engine/audio/audio_engine.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using KitCompletionTimelineTest = KitTest;

TEST_F(KitCompletionTimelineTest, NodesOfOnePictureAreToldApartAndAFrameReadsInOneOrder) {
  eng::Sprite* tool = sprite({400, 400});  // before the drops in the scene
  std::vector<eng::Sprite*> drops;
  for (float x : {100.0f, 200.0f, 300.0f}) drops.push_back(sprite({x, 500}, "CloseNormal.png"));
  const Completion_Timeline timeline(driver_.frame());
  driver_.advance();
  const uint64_t from = driver_.frame();
  // In one frame, each in its turn: the third drop, the tool and the first drop hide; two sounds play.
  drops[2]->setVisible(false);
  tool->setVisible(false);
  drops[0]->setVisible(false);
  eng::AudioEngine::instance().play("cheer.mp3");
  eng::AudioEngine::instance().play("amazing.mp3");
  driver_.advance();
  drops[1]->removeFromParent();
  driver_.advance();
  EXPECT_EQ(timeline.since(from, recorder_), (std::vector<std::string>{
                                                  "+0 plays amazing.mp3",
                                                  "+0 plays cheer.mp3",
                                                  "+1 CloseNormal.png #1 hides at (100, 500)",
                                                  "+1 CloseNormal.png #3 hides at (300, 500)",
                                                  "+1 CloseSelected.png hides at (400, 400)",
                                                  "+2 CloseNormal.png #2 goes",
                                              }));
}

}  // namespace
