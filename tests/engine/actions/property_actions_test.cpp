// What actions do to nodes: exact end values, eases, stacking moves, rotation, opacity, progress, flips, pictures.
#include <climits>

#include "tests/engine/actions/frame_driver.h"

namespace eng::testing_actions {
namespace {

using PropertyTest = ActionsTest;

using Wrap = Action* (*)(Action*);
// Each wrapper gives one ease's create the common Wrap shape, so the table below can hold them all
// as plain function pointers. This one passes its action through and adds the case without an
// ease.
Action* plain(Action* a) { return a; }
Action* linear(Action* a) { return EaseLinear::create(a); }
Action* backIn(Action* a) { return EaseBackIn::create(a); }
Action* backOut(Action* a) { return EaseBackOut::create(a); }
Action* backInOut(Action* a) { return EaseBackInOut::create(a); }
Action* elasticOut(Action* a) { return EaseElasticOut::create(a); }
// The second argument is given here and left out in elasticOut, so both ways of making the ease
// must land on exact values.
Action* elasticOutLong(Action* a) { return EaseElasticOut::create(a, 0.45f); }

const struct {
  const char* name;
  Wrap wrap;
} kEases[] = {{"none", plain},         {"linear", linear},           {"back in", backIn},
              {"back out", backOut},   {"back in-out", backInOut},   {"elastic out", elasticOut},
              {"elastic out 0.45", elasticOutLong}};

// Every ease ends each kind of action on its exact target value, whatever its curve did on the way.
TEST_F(PropertyTest, EasedActionsEndOnExactValues) {
  // Each ease gets a fresh node on which no start value equals its target, so an action that did
  // nothing would fail. The six actions change different properties and can run side by side.
  for (const auto& e : kEases) {
    SCOPED_TRACE(e.name);
    RefPtr<GaugeNode> node = GaugeNode::make();
    node->setPosition(0.1f, 0.3f);
    node->setOpacity(3);
    node->setScale(0.7f);
    node->setRotation(13.3f);
    node->setColor({1, 2, 3});
    node->value = 12.5f;
    node->runAction(e.wrap(MoveTo::create(0.7f, {123.456f, 78.9f})));
    node->runAction(e.wrap(FadeTo::create(0.7f, 254)));
    node->runAction(e.wrap(ScaleTo::create(0.7f, 1.3f, -0.1f)));
    node->runAction(e.wrap(RotateTo::create(0.7f, 47.1f)));
    node->runAction(e.wrap(TintTo::create(0.7f, 200, 100, 7)));
    node->runAction(e.wrap(ProgressTo::create(0.7f, 87.3f)));
    // 0.7 s at 60 frames a second is 42 frames. Actions run from the test body first advance in
    // the next frame, so this is the frame in which they end.
    frames(42);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    // These compare floats with no tolerance. Adding a scaled difference to the start value can
    // miss the target by a rounding error, so the last step has to give the target itself.
    EXPECT_EQ(node->position(), Vec2(123.456f, 78.9f));
    EXPECT_EQ(node->opacity(), 254);
    EXPECT_EQ(node->scaleX(), 1.3f);
    EXPECT_EQ(node->scaleY(), -0.1f);
    EXPECT_EQ(node->rotation(), 47.1f);
    EXPECT_EQ(node->color(), (Color3B{200, 100, 7}));
    EXPECT_EQ(node->value, 87.3f);
  }
}

TEST_F(PropertyTest, EaseCurvesStartAtZeroEndAtOneAndOvershootWhereExpected) {
  // The curves are called directly and nothing is run on a node. No frame passes in this test, so
  // the pool does not drain while these raw pointers are in use.
  const struct {
    ActionEase* ease;
    bool goesBelowZero;
    bool goesAboveOne;
  } cases[] = {
      {EaseLinear::create(DelayTime::create(1)), false, false},
      {EaseBackIn::create(DelayTime::create(1)), true, false},
      {EaseBackOut::create(DelayTime::create(1)), false, true},
      {EaseBackInOut::create(DelayTime::create(1)), true, true},
      {EaseElasticOut::create(DelayTime::create(1)), false, true},
  };
  for (const auto& c : cases) {
    float lowest = 0, highest = 0;
    for (int i = 1; i < 100; ++i) {
      float v = c.ease->ease(i / 100.0f);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // The margin of 0.001 keeps rounding noise near 0 or 1 from counting as an overshoot. Both
    // checks work in both directions: a curve that overshoots where the table says it does not
    // fails too.
    EXPECT_EQ(lowest < -1e-3f, c.goesBelowZero);
    EXPECT_EQ(highest > 1 + 1e-3f, c.goesAboveOne);
  }
  // The two back curves mirror each other about the point (0.5, 0.5), so their values halfway add
  // up to 1: 1.0876975 and -0.0876975.
  EXPECT_NEAR(EaseBackOut::create(DelayTime::create(1))->ease(0.5f), 1.0876975f, 1e-5);
  EXPECT_NEAR(EaseBackIn::create(DelayTime::create(1))->ease(0.5f), -0.0876975f, 1e-5);
}

// An overshooting ease drives values past their range; they are clamped where they are set, never wrapped.
TEST_F(PropertyTest, OvershootIsClampedWhenSet) {
  RefPtr<GaugeNode> node = GaugeNode::make();
  node->setOpacity(200);
  node->value = 90;
  // Halfway, the ease gives about 1.088, which asks for an opacity of 200 + 55 * 1.088, about
  // 259.8. Wrapped into a byte that would be 3 or 4, and the lowest opacity seen below would show
  // it.
  node->runAction(EaseBackOut::create(FadeIn::create(1.0f)));
  node->runAction(EaseBackOut::create(ProgressTo::create(1.0f, 100)));
  int lowestOpacity = 255;
  for (int i = 0; i < 60; ++i) {
    frame();
    lowestOpacity = std::min<int>(lowestOpacity, node->opacity());
  }
  EXPECT_GE(lowestOpacity, 200);
  EXPECT_EQ(node->opacity(), 255);
  // Without a raw value above 100 the clamp would not have been put to the test. Halfway the bar
  // is asked for about 90 + 10 * 1.088 = 100.9.
  EXPECT_GT(*std::max_element(node->raw.begin(), node->raw.end()), 100.0f);  // the bar was asked past its end
  EXPECT_EQ(node->value, 100.0f);
}

// Position actions on one node add up: each applies its own change; a move by anything else carries over.
TEST_F(PropertyTest, PositionActionsStack) {
  // `halfway` is the position expected after 30 frames and `end` the one after 60. Each case
  // starts from a new node at the origin.
  const struct {
    const char* name;
    std::function<void(Node*)> run;
    Vec2 halfway;
    Vec2 end;
  } cases[] = {
      {"two moves by",
       [](Node* n) {
         n->runAction(MoveBy::create(1.0f, {100, 0}));
         n->runAction(MoveBy::create(1.0f, {0, 50}));
       },
       {50, 25},
       {100, 50}},
      {"move to plus move by",
       [](Node* n) {
         n->runAction(MoveTo::create(1.0f, {200, 0}));
         n->runAction(MoveBy::create(1.0f, {0, 100}));
       },
       {100, 50},
       {200, 100}},
      {"short and long moves",
       [](Node* n) {
         // After 30 frames the short move has given all of its 60 and the long one half of its 40,
         // which makes 80.
         n->runAction(MoveBy::create(0.5f, {60, 0}));
         n->runAction(MoveBy::create(1.0f, {40, 0}));
       },
       {80, 0},
       {100, 0}},
      {"a jump with a move",
       [](Node* n) {
         // A single jump is at its full height of 30 halfway and back at 0 at the end, while the
         // move adds its own 5 and then 10 to x.
         n->runAction(JumpBy::create(1.0f, {0, 0}, 30, 1));
         n->runAction(MoveBy::create(1.0f, {10, 0}));
       },
       {5, 30},
       {10, 0}},
      {"the game moves the node meanwhile",
       [](Node* n) {
         // The target's y is 0, yet the node ends at y 1000: the move adds its remaining change to
         // wherever the node is now and does not pull it back onto its own line.
         n->runAction(MoveTo::create(1.0f, {100, 0}));
         n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::createWithNode([](Node* self) {
                                         self->setPosition(self->position() + Vec2(0, 1000));
                                       })));
       },
       {50, 1000},
       {100, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> node = Node::create();
    c.run(node.get());
    frames(30);
    EXPECT_NEAR(node->position().x, c.halfway.x, 1e-3);
    EXPECT_NEAR(node->position().y, c.halfway.y, 1e-3);
    frames(30);
    EXPECT_NEAR(node->position().x, c.end.x, 1e-3);
    EXPECT_NEAR(node->position().y, c.end.y, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
  }
}

TEST_F(PropertyTest, MoveToTakesItsDifferenceWhenItStarts) {
  RefPtr<Node> node = Node::create();
  // One object stands twice in the sequence, which is allowed because its two runs follow each
  // other. Each run must work out its own difference: (50, 100) from the first place, then (100,
  // 100) from the second.
  MoveTo* move = MoveTo::create(0.5f, {100, 100});
  node->runAction(
      Sequence::create(Place::create({50, 0}), move, DelayTime::create(0.1f), Place::create({0, 0}), move));
  frames(30);
  EXPECT_EQ(node->position(), Vec2(100, 100));
  // Six frames of delay, then half of the second 30-frame move. With the first run's difference
  // kept, x would be 25 here and not 50.
  frames(6 + 15);
  EXPECT_NEAR(node->position().x, 50, 1e-3);
  EXPECT_NEAR(node->position().y, 50, 1e-3);
}

TEST_F(PropertyTest, JumpsBounceAndLandExactly) {
  RefPtr<Node> inPlace = Node::create();
  RefPtr<Node> across = Node::create();
  inPlace->setPosition(10, 20);
  // Two bounces in 60 frames take 30 frames each, so the first top is at frame 15, at y 20 + 40 =
  // 60, and the node is back at 20 at frame 30.
  inPlace->runAction(JumpBy::create(1.0f, {0, 0}, 40, 2));
  across->runAction(JumpTo::create(1.0f, {90, 30}, 10, 3));
  frames(15);  // top of the first of two bounces
  EXPECT_NEAR(inPlace->position().y, 60, 1e-3);
  EXPECT_EQ(inPlace->position().x, 10);
  frames(15);  // between the bounces: back down
  EXPECT_NEAR(inPlace->position().y, 20, 1e-3);
  frames(30);
  EXPECT_EQ(inPlace->position(), Vec2(10, 20));
  EXPECT_EQ(across->position(), Vec2(90, 30));
}

TEST_F(PropertyTest, ScaleAndRotateByApplyToEachAxisFromItsStart) {
  RefPtr<Node> node = Node::create();
  node->setScale(2, 3);
  node->setRotationX(10);
  node->setRotationY(20);
  node->runAction(ScaleBy::create(0.5f, 1.5f));
  node->runAction(RotateBy::create(0.5f, 600));
  frames(30);
  // The factor applies to each axis's own start: 2 * 1.5 = 3 and 3 * 1.5 = 4.5. Angles add up
  // without being reduced to one turn, so 10 + 600 stays 610.
  EXPECT_EQ(node->scaleX(), 3);
  EXPECT_EQ(node->scaleY(), 4.5f);
  EXPECT_EQ(node->rotationX(), 610);
  EXPECT_EQ(node->rotationY(), 620);
  // With no duration the change is made inside runAction, so the checks follow without a frame. It
  // builds on the values just reached: 4.5 * -1 = -4.5 and 620 + 5 = 625.
  node->runAction(ScaleBy::create(0, 0.5f, -1));
  node->runAction(RotateBy::create(0, -10, 5));
  EXPECT_EQ(node->scaleX(), 1.5f);
  EXPECT_EQ(node->scaleY(), -4.5f);
  EXPECT_EQ(node->rotationX(), 600);
  EXPECT_EQ(node->rotationY(), 625);
}

// A turn to an angle starts from the current angle reduced into (-360, 360) and folds the difference once by 360.
TEST_F(PropertyTest, RotateToTurnsTheShortWay) {
  // The end is an angle equivalent to the target, not always the target. From 170 to -170 the
  // difference -340 folds to 20, so the node ends at 190. From 400 the start is reduced to 40 and
  // turns by 10. From 0 to 720 one fold leaves 360, a whole turn.
  const struct {
    float from, to;
    float halfway, end;
  } cases[] = {
      {0, 50, 25, 50},        {400, 50, 45, 50},     {0, -90, -45, -90},  {170, -170, 180, 190},
      {-170, 170, -180, -190}, {0, 720, 180, 360},   {-30, -3, -16.5f, -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    RefPtr<Node> node = Node::create();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1.0f, c.to));
    frames(30);
    EXPECT_NEAR(node->rotation(), c.halfway, 1e-3);
    frames(30);
    EXPECT_EQ(node->rotation(), c.end);
  }
}

TEST_F(PropertyTest, RotateToSevenTwentyRepeatedForEverKeepsSpinning) {
  RefPtr<Node> fan = Node::create();
  // Each round starts from a whole number of turns, reduced to 0, and folds 720 to 360, so it
  // makes one full turn in 120 frames. Folded twice, the difference would be 0 and the fan would
  // stand still after its first round.
  fan->runAction(RepeatForever::create(RotateTo::create(2.0f, 720)));
  for (int turn = 0; turn < 5; ++turn) {
    frames(60);
    EXPECT_NEAR(std::fmod(fan->rotation(), 360.0f), 180, 1e-3) << turn;
    frames(60);
  }
}

TEST_F(PropertyTest, FadeAndTintReachTheirValuesAlsoOverNoTime) {
  RefPtr<Node> node = Node::create();
  node->runAction(FadeTo::create(0, 254));
  EXPECT_EQ(node->opacity(), 254);
  node->runAction(FadeOut::create(1.0f));
  frames(30);
  EXPECT_EQ(node->opacity(), 127);
  frames(30);
  EXPECT_EQ(node->opacity(), 0);
  node->runAction(FadeIn::create(0));
  EXPECT_EQ(node->opacity(), 255);
  node->setColor({0, 0, 0});
  node->runAction(TintTo::create(1.0f, 255, 100, 0));
  frames(30);
  // Half of 255 is 127.5 and shows as 128, so channels are rounded to the nearest value and not
  // cut off.
  EXPECT_EQ(node->color(), (Color3B{128, 50, 0}));
}

TEST_F(PropertyTest, ProgressStartsFromTheCurrentValueOrTheGivenOne) {
  RefPtr<GaugeNode> gauge = GaugeNode::make();
  gauge->value = 40;
  gauge->runAction(ProgressTo::create(1.0f, 80));
  frames(30);
  EXPECT_NEAR(gauge->value, 60, 1e-3);
  frames(30);
  EXPECT_EQ(gauge->value, 80);
  gauge->runAction(ProgressFromTo::create(1.0f, 10, 0));
  EXPECT_EQ(gauge->value, 10);  // the start value is set in the start frame
  frames(60);
  EXPECT_EQ(gauge->value, 0);

  // A node that is no progress bar lets the action take its time and nothing else.
  RefPtr<Node> plainNode = Node::create();
  CallLog log;
  plainNode->runAction(Sequence::create(ProgressTo::create(0.5f, 100), log.mark("done")));
  frames(30);
  EXPECT_EQ(log.count("done"), 1u);
}

TEST_F(PropertyTest, FlipsAreSetNotToggled) {
  RefPtr<PictureNode> sprite = PictureNode::make();
  // Setting the same flip twice tells the two meanings apart: a toggle would be back at false
  // after the second one. These actions take no time, so the whole sequence is done when runAction
  // returns.
  sprite->runAction(Sequence::create(FlipX::create(true), FlipX::create(true), FlipY::create(true)));
  EXPECT_TRUE(sprite->flippedX);
  EXPECT_TRUE(sprite->flippedY);
  sprite->runAction(Sequence::create(FlipY::create(false), FlipY::create(false)));
  EXPECT_FALSE(sprite->flippedY);
  RefPtr<Node> plainNode = Node::create();
  plainNode->runAction(FlipX::create(true));  // no flip target: nothing happens
  EXPECT_EQ(plainNode->numberOfRunningActions(), 0);
}

TEST_F(PropertyTest, AnimateShowsEachPictureForItsDelayAndLeavesTheLast) {
  RefPtr<PictureNode> sprite = PictureNode::make();
  // 0.2 s is 12 frames a picture: "b" comes at frame 12, "c" at frame 24, and the animation ends
  // at frame 36.
  sprite->runAction(Animate::create({"a", "b", "c"}, 0.2f));
  EXPECT_EQ(sprite->current, "a");  // the first picture shows in the start frame
  frames(11);
  EXPECT_EQ(sprite->current, "a");
  frames(1);
  EXPECT_EQ(sprite->current, "b");
  frames(12);
  EXPECT_EQ(sprite->current, "c");
  frames(30);
  EXPECT_EQ(sprite->current, "c");
  // PictureNode records each call, so this also proves that a picture is set once when it changes
  // and not again in every frame.
  EXPECT_EQ(sprite->shown, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

TEST_F(PropertyTest, AnimateLoopsAndStopsWhereItStands) {
  // `frames` is how long to run before `stop` is applied, and `running` marks animations that have
  // no end within the test. At 0.1 s a picture lasts 6 frames, so 24 frames show five pictures, at
  // frames 0, 6, 12, 18 and 24. UINT_MAX loops of 0.2 s last about 859 million seconds, and the
  // pictures must still change on time.
  const struct {
    const char* name;
    std::function<Action*()> make;
    int frames;
    bool stop;
    std::vector<std::string> shown;
    bool running;
  } cases[] = {
      {"twice", [] { return Animate::create({"a", "b"}, 0.1f, 2); }, 40, false, {"a", "b", "a", "b"}, false},
      {"own delays",
       [] { return Animate::create(std::vector<AnimationFrame>{{"a", 0.05f}, {"b", 0.5f}, {"c", 0.1f}}); },
       35, false, {"a", "b", "c"}, false},
      {"for ever", [] { return RepeatForever::create(Animate::create({"a", "b"}, 0.1f)); }, 24, false,
       {"a", "b", "a", "b", "a"}, true},
      {"four billion loops", [] { return Animate::create({"a", "b"}, 0.1f, UINT_MAX); }, 24, false,
       {"a", "b", "a", "b", "a"}, true},
      {"stopped halfway", [] { return Animate::create({"a", "b", "c"}, 0.1f); }, 7, true, {"a", "b"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<PictureNode> sprite = PictureNode::make();
    sprite->runAction(c.make());
    frames(c.frames);
    if (c.stop) sprite->stopAllActions();
    // The bool counts as 0 or 1, so only the stopped case runs these 60 frames, which would bring
    // up "c" if the stop had not held.
    frames(60 * c.stop);
    if (!c.stop && !c.running) frames(60);
    // An endless animation is stopped at once, since further frames would add pictures to the list
    // compared below.
    if (c.running) sprite->stopAllActions();
    EXPECT_EQ(sprite->shown, c.shown);
    EXPECT_EQ(sprite->current, c.shown.back());
  }
}

TEST_F(PropertyTest, ClonesRunOnTheirOwn) {
  RefPtr<Node> a = Node::create();
  RefPtr<Node> b = Node::create();
  Action* original = Sequence::create(MoveBy::create(0.5f, {10, 0}), EaseBackOut::create(ScaleTo::create(0.5f, 2)),
                                      Repeat::create(RotateBy::create(0.1f, 10), 3));
  a->runAction(original);
  frames(15);
  // The original is halfway through its first move here. The clone must start from the beginning:
  // with the original's progress copied, b would move by only about 5. The sequence lasts 1.3 s,
  // or 78 frames, so both have ended after 120 more.
  b->runAction(original->clone());
  frames(120);
  for (Node* n : {a.get(), b.get()}) {
    EXPECT_EQ(n->position(), Vec2(10, 0));
    EXPECT_EQ(n->scale(), 2);
    EXPECT_EQ(n->rotation(), 30);
  }
}

}  // namespace
}  // namespace eng::testing_actions
