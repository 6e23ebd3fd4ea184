// The frame of the Ombrix scene: the location button's way to the demo scene and out, the hint patterns that
// point at the first item still to do, and the numbered moves that only play their sound.
#include <string>

#include "game/globals.h"
#include "chores/kit/layout.h"
#include "engine/audio/audio_engine.h"
#include "tests/chores/ombrix/ombrix_fixture.h"

namespace {

using C = Chores_ombrix;
constexpr eng::Vec2 kLevelButton{74, 964};

class OmbrixFrameTest : public OmbrixTest {
 protected:
  std::string runningClass() const { return eng::Director::instance().runningScene()->className(); }
  bool loopPlays(const std::string& file) const {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    for (int id : audio.liveIds())
      if (audio.isLoop(id) && audio.file(id) == file) return true;
    return false;
  }
};

TEST_F(OmbrixFrameTest, TheLocationButtonOpensTheDemoSceneFromAnyStageAndItsBackKeyLeadsOut) {
  struct Case {
    const char* name;
    bool holding;  // the pump is held, its shower running, when the button is touched
  };
  for (const Case& k : {Case{"waiting", false}, Case{"holding the pump", true}}) {
    SCOPED_TRACE(k.name);
    eng::Director::instance().reset();
    open_check = 0;
    C* c = open(36);
    ASSERT_NE(c, nullptr);
    at(0.5);
    if (k.holding) {
      driver_.touchBegan(0, c->Water_Pump_P36->position());
      driver_.advance();
      ASSERT_EQ(c->Stage, 1);
      ASSERT_TRUE(loopPlays("shower.mp3"));
    }
    driver_.touchBegan(1, kLevelButton);
    driver_.advance(2);
    EXPECT_EQ(runningClass(), "Demo_Class");
    // The replaced scene's loop goes with it, and its overlay globals no longer name freed panels.
    EXPECT_FALSE(loopPlays("shower.mp3"));
    EXPECT_EQ(CoinPanal_Chores_ombrix, nullptr);
    EXPECT_EQ(HandIndication_Chores_ombrix, nullptr);
    // The demo scene's panel takes the back key once it has settled, and opens the exit pop-up.
    driver_.advance(100);
    driver_.key(eng::KeyCode::Back);
    driver_.advance(2);
    EXPECT_EQ(open_check, 1);
  }
}

TEST_F(OmbrixFrameTest, AnItemHintPointsAtTheFirstItemLeftAndAtNoneWhenAllAreDone) {
  C* c = open(104);
  ASSERT_NE(c, nullptr);
  Hand_Indication& hand = overlay();
  // The set-up's hint glides from the corner to spot 1; with spots 1 and 2 gone the next one points at spot 3.
  at(1.0);
  EXPECT_TRUE(nearPoint(hand.Hint_Hand->position(), c->Sofa_Dirt_P104[1]->position() + eng::Vec2{25, -50}, 2));
  hand.HideHand();
  c->Sofa_Dirt_P104[1]->setOpacity(0);
  c->Sofa_Dirt_P104[2]->setOpacity(0);
  c->OneWayHand(8);
  at(2.0);
  EXPECT_TRUE(nearPoint(hand.Hint_Hand->position(), c->Sofa_Dirt_P104[3]->position() + eng::Vec2{25, -50}, 2));

  hand.HideHand();
  const eng::Vec2 parked = hand.Hint_Hand->position();
  for (eng::Sprite* spot : kit::oneBased(c->Sofa_Dirt_P104)) spot->setOpacity(0);
  c->OneWayHand(8);
  at(3.0);
  EXPECT_TRUE(nearPoint(hand.Hint_Hand->position(), parked));
}

TEST_F(OmbrixFrameTest, UnknownMoveNumbersOnlyPlayTheirSound) {
  C* c = open(89);
  ASSERT_NE(c, nullptr);
  const eng::Vec2 tissue = c->Tissue_P89->position();
  c->ToolCome(6);
  c->ToolOut(0);
  at(1.0);
  EXPECT_EQ(timesPlayed("tool_come.mp3"), 1);
  EXPECT_EQ(timesPlayed("tool_back.mp3"), 1);
  EXPECT_TRUE(nearPoint(c->Tissue_P89->position(), tissue));
}

TEST_F(OmbrixFrameTest, ANumberTheSceneDoesNotPlayGivesTheFrameOnlyAndTakesNoTouch) {
  C* c = open(50);
  ASSERT_NE(c, nullptr);
  at(0.5);
  driver_.touchBegan(0, {384, 512});
  driver_.advance();
  driver_.touchEnded(0, {384, 512});
  driver_.advance();
  EXPECT_EQ(c->Stage, 0);
  EXPECT_EQ(c->Busy_Flag, 0);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 0);
}

}  // namespace
