// Tool travel: the slide in, the flight home that re-arms only an open chore, the tool exit's timeline, the
// motions of two hits of one move, of which only the last carries the tool, two flights home of one tool under
// way together, and the rest pose a flight home sets back.
#include "chores/kit/tool_travel.h"

#include "engine/actions/actions.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using eng::Vec2;

using KitToolTravelTest = KitTest;

TEST_F(KitToolTravelTest, SlideInArrivesAfterItsSecondWithItsSound) {
  eng::Sprite* tool = sprite({1665, 120});
  int arrived = 0;
  const uint64_t t0 = driver_.frame();
  kit::slideIn(tool, [&] { ++arrived; });
  driver_.advance(58);
  EXPECT_EQ(arrived, 0);
  driver_.advance(4);
  EXPECT_EQ(arrived, 1);
  EXPECT_TRUE(near(tool->position(), {665, 120}));
  ASSERT_EQ(playFrames("ToolCome.mp3").size(), 1u);
  EXPECT_LE(playFrames("ToolCome.mp3")[0] - t0, 1u);
}

TEST_F(KitToolTravelTest, FlightHomeRearmsOnlyWhileTheChoreIsOpen) {
  for (bool completesOnTheWay : {false, true}) {
    eng::Sprite* tool = sprite({300, 300});
    bool complete = false;
    int rearmed = 0;
    kit::sendHome(tool, {.home = {665, 120}, .hide_at_home = true}, complete, [&] { ++rearmed; });
    driver_.advance(10);
    complete = completesOnTheWay;
    driver_.advance(30);
    EXPECT_TRUE(near(tool->position(), {665, 120}));
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(rearmed, completesOnTheWay ? 0 : 1);
  }
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 2);
}

struct Exit_Case {
  const char* name;
  kit::Tool_Exit exit;
  double then_after;  // seconds
  int home_sounds;
};

TEST_F(KitToolTravelTest, ToolExitGoesHomeWaitsAndLeavesBeforeTheSceneCompletes) {
  const Exit_Case cases[] = {
      {"standard", {.home = Vec2{665, 120}}, 2.0, 1},
      {"long wait", {.home = Vec2{665, 120}, .home_wait = 1.0f}, 2.5, 1},
      {"from where it is", {.home_wait = 0.5f}, 1.5, 0},
      {"eased away, then a pause off the screen",
       {.home = Vec2{665, 120}, .home_wait = 0, .away_ease = kit::Ease::Back_In_Out, .away_wait = 0.2f}, 1.7, 1},
  };
  for (const Exit_Case& c : cases) {
    recorder_.clear();
    eng::Sprite* tool = sprite({300, 300});
    int atHome = 0;
    uint64_t completedAt = 0;
    kit::Tool_Exit exit = c.exit;
    exit.at_home = [&] { ++atHome; };
    exit.then = [&] { completedAt = driver_.frame(); };
    const uint64_t t0 = driver_.frame();
    kit::toolExit(tool, exit);
    driver_.advance(200);
    EXPECT_EQ(atHome, 1) << c.name;
    EXPECT_NEAR(static_cast<double>(completedAt - t0), c.then_after * 60, 2) << c.name;
    EXPECT_EQ(timesPlayed("ToolsBack.mp3"), c.home_sounds) << c.name;
    EXPECT_EQ(timesPlayed("ToolCome.mp3"), 1) << c.name;
    const Vec2 from = c.exit.home ? *c.exit.home : Vec2{300, 300};
    EXPECT_TRUE(near(tool->position(), from + Vec2{1000, 0})) << c.name;
    EXPECT_EQ(tool->numberOfRunningActions(), 0) << c.name;
  }
}

TEST_F(KitToolTravelTest, ThumbExitHidesTheInHandPictureAndTheThumbLeaves) {
  eng::Sprite* inHand = sprite({300, 300});
  eng::Sprite* thumb = sprite({665, 120});
  thumb->setVisible(false);
  uint64_t completedAt = 0;
  const uint64_t t0 = driver_.frame();
  kit::thumbExit(inHand, thumb, {665, 120}, [&] { completedAt = driver_.frame(); });
  driver_.advance(40);
  EXPECT_FALSE(inHand->isVisible());
  EXPECT_TRUE(near(inHand->position(), {665, 120}));
  EXPECT_TRUE(thumb->isVisible());
  driver_.advance(100);
  EXPECT_TRUE(near(thumb->position(), {1665, 120}));
  EXPECT_NEAR(static_cast<double>(completedAt - t0), 2.0 * 60, 2);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_EQ(timesPlayed("ToolCome.mp3"), 1);
}

TEST_F(KitToolTravelTest, TwoHitsOfOneMoveSendTheToolHomeOnce) {
  // Each hit puts the tool beside its target and starts its flight home; the later one decides.
  eng::Sprite* tool = sprite({300, 300});
  int rearmed = 0;
  for (Vec2 beside : {Vec2{200, 500}, Vec2{250, 520}}) {
    tool->setPosition(beside);
    kit::runToolMotion(tool, eng::Sequence::create(eng::DelayTime::create(0.2f),
                                                   eng::MoveTo::create(0.5f, {665, 120}),
                                                   eng::CallFunc::create([&] { ++rearmed; })));
  }
  driver_.advance(43);
  EXPECT_TRUE(near(tool->position(), {665, 120}));
  EXPECT_EQ(rearmed, 1);
  EXPECT_EQ(tool->numberOfRunningActions(), 0);
}

// A tool taken again while its motion is still to set it back (upright, at its size, opaque) and let go: the
// release's flight, and a completion's flight that replaces that one in turn, bring it home in its rest pose; a
// flight with none leaves it as it stands.
TEST_F(KitToolTravelTest, AFlightHomeThatCutsAMotionShortLeavesTheToolInItsRestPose) {
  constexpr Vec2 kHome{665, 120};
  enum class Part { Rotation, Scale, Opacity };
  const struct {
    Part part;
    kit::Rest_Pose rest;
    bool set_back;
  } cases[] = {{Part::Rotation, {.rotation = 0}, true},
               {Part::Scale, {.scale = 1}, true},
               {Part::Opacity, {.opacity = 255}, true},
               {Part::Rotation, {}, false}};
  for (const auto& c : cases) {
    for (const bool replacedTwice : {false, true}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.part) << (c.set_back ? "" : " with no rest pose")
                                      << (replacedTwice ? " twice" : " once"));
      eng::Sprite* tool = sprite({300, 300});
      eng::Action* setBack = nullptr;
      switch (c.part) {
        case Part::Rotation: tool->setRotation(-50), setBack = eng::RotateTo::create(0.2f, 0); break;
        case Part::Scale: tool->setScale(2), setBack = eng::ScaleTo::create(0.2f, 1); break;
        case Part::Opacity: tool->setOpacity(100), setBack = eng::FadeTo::create(0.2f, 255); break;
      }
      kit::runToolMotion(tool,
                         eng::Sequence::create(eng::DelayTime::create(0.5f), setBack, eng::MoveTo::create(0.3f, kHome)));
      driver_.advance(33);  // taken again and let go just as it begins to set itself back
      const float leftAt = tool->rotation();
      bool complete = false;
      kit::sendHome(tool, {.home = kHome, .rest = c.rest, .seconds = 0.2f}, complete, [] {});
      if (replacedTwice) {
        driver_.advance(6);
        complete = true;
        kit::flyHome(tool, {.home = kHome, .rest = c.rest, .seconds = 0.2f});
      }
      driver_.advance(20);
      EXPECT_TRUE(near(tool->position(), kHome));
      EXPECT_EQ(tool->rotation(), c.set_back ? 0 : leftAt);
      EXPECT_EQ(tool->scale(), 1);
      EXPECT_EQ(tool->opacity(), 255);
      EXPECT_EQ(tool->numberOfRunningActions(), 0);
    }
  }
}

// A release's flight home and the completion's flight (or exit) of one tool, a quarter second apart in either
// order: the tool is home once, never past it, and the completion still comes.
TEST_F(KitToolTravelTest, TwoFlightsHomeOfOneToolUnderWayTogetherBringItHomeOnce) {
  constexpr Vec2 kHome{665, 120};
  enum class Flight { Release, Completion, Exit };
  const struct {
    const char* name;
    Flight first, second;
    Vec2 end;
    int completions;
  } cases[] = {
      {"release, then the completion's flight", Flight::Release, Flight::Completion, kHome, 1},
      {"release, then the tool's exit", Flight::Release, Flight::Exit, kHome + Vec2{1000, 0}, 1},
      {"the tool's exit, then a release", Flight::Exit, Flight::Release, kHome + Vec2{1000, 0}, 1},
  };
  for (const auto& c : cases) {
    eng::Sprite* tool = sprite({300, 300});
    bool complete = false;
    int rearmed = 0, completions = 0;
    const auto fly = [&](Flight f) {
      switch (f) {
        case Flight::Release: kit::sendHome(tool, {.home = kHome}, complete, [&] { ++rearmed; }); break;
        case Flight::Completion:
          complete = true;
          kit::flyHome(tool, {.home = kHome}, [&] { ++completions; });
          break;
        case Flight::Exit:
          complete = true;
          kit::toolExit(tool, {.home = kHome, .then = [&] { ++completions; }});
          break;
      }
    };
    fly(c.first);
    driver_.advance(15);
    fly(c.second);
    driver_.advance(31);
    EXPECT_TRUE(near(tool->position(), kHome)) << c.name;
    driver_.advance(200);
    EXPECT_TRUE(near(tool->position(), c.end)) << c.name;
    EXPECT_EQ(completions, c.completions) << c.name;
    EXPECT_EQ(rearmed, 0) << c.name;
    EXPECT_EQ(tool->numberOfRunningActions(), 0) << c.name;
  }
}

}  // namespace
