// The hint overlay's hands, rings and arrows: where each node is, how opaque and how scaled at chosen times, how
// hints end or stay, that a hint started again replaces the old one, and that a scene's global to its overlay is
// cleared with the scene and calls through a null one are skipped.
#include <string>
#include <vector>

#include "tests/services/hand_fixture.h"

namespace {

using eng::Vec2;

constexpr Vec2 kParked = Hand_Indication::kParked;

// The state of one node at a time since the call.
struct Frame_State {
  // Seconds on the fixture's clock, which starts at set-up. They equal the time since the call
  // where the hint is started at 0, as the users of Expect do. Rows must be in rising order, since
  // At cannot step back.
  double t;
  Vec2 pos;
  int opacity;
};

class HandIndicationTest : public HandFixture {
 protected:
  // Steps the shared clock to each row and compares the node there, so nothing before the last
  // row's time can be checked afterwards. The opacity may differ by 1, because half-way fades
  // round: 127.5 is written as 128 in the rows.
  void Expect(eng::Node* node, const std::vector<Frame_State>& path) {
    for (const Frame_State& row : path) {
      At(row.t);
      SCOPED_TRACE("t = " + std::to_string(row.t));
      EXPECT_NEAR(node->position().x, row.pos.x, 0.01f);
      EXPECT_NEAR(node->position().y, row.pos.y, 0.01f);
      EXPECT_NEAR(node->opacity(), row.opacity, 1);
    }
  }
  // Counts the log events of the whole test so far. Callers compare two readings instead of
  // expecting a total.
  size_t Log_Lines() const { return recorder.eventsOf("log").size(); }
};

TEST_F(HandIndicationTest, InitBuildsEveryNodeOutOfSightInDrawOrder) {
  // The list is in drawing order, back to front, and the sets are numbered from 1, so the loops
  // skip slot 0. A node added to the overlay needs its place here as well.
  std::vector<eng::Node*> expected{hand->Debounce_Hand};
  for (int i = 1; i <= 20; ++i) expected.push_back(hand->Hint_Rings[i]);
  for (int i = 1; i <= 20; ++i) expected.push_back(hand->Garden_Rings[i]);
  expected.push_back(hand->Hint_Arrow);
  for (int i = 1; i <= 15; ++i) expected.push_back(hand->Hint_Arrows[i]);
  expected.push_back(hand->Hint_Hand);
  expected.push_back(hand->Spare_Hand);
  expected.push_back(hand->Praise_Image);
  EXPECT_EQ(hand->sortedChildren(), expected);

  // Nodes are hidden in two ways: hands and rings stay visible at opacity 0, while arrows and the
  // praise picture are set invisible. The tests below read opacity or visibility to match.
  EXPECT_FALSE(hand->Debounce_Hand->isVisible());
  for (eng::Sprite* h : {hand->Hint_Hand, hand->Spare_Hand}) {
    EXPECT_EQ(h->resourceName(), "pointing.png");
    EXPECT_EQ(h->position(), kParked);
    EXPECT_EQ(h->opacity(), 0);
    EXPECT_EQ(h->anchorPoint(), Vec2(0.5f, 0.9f));
  }
  EXPECT_EQ(hand->Hint_Rings[20]->resourceName(), "red_ring.png");
  EXPECT_EQ(hand->Hint_Rings[20]->opacity(), 0);
  EXPECT_EQ(hand->Hint_Arrows[15]->anchorPoint(), Vec2(0.5f, 0));
  EXPECT_EQ(hand->Hint_Arrow->anchorPoint(), Vec2(0.5f, 0.9f));
  EXPECT_FALSE(hand->Hint_Arrows[15]->isVisible());
  EXPECT_EQ(hand->Hint_Arrows[15]->position(), kParked);
  EXPECT_FALSE(hand->Praise_Image->isVisible());
  EXPECT_EQ(hand->Particle_Burst.get(), nullptr);
}

TEST_F(HandIndicationTest, OneWayMoveSlidesFadesAndJumpsBackThenParksAfterItsRepeats) {
  const Vec2 from{100, 200}, to{300, 400};
  // One round is a 1 s slide and a 0.5 s fade at the far end, so two rounds end at 3.0 s. At 1.25
  // s the fade is half done, and 2.75 s is the same point of the second round, 1.5 + 1.25.
  hand->OneWayMove(from, to, 30, 0, 0.8f, 2);
  EXPECT_FLOAT_EQ(hand->Hint_Hand->rotation(), 30);
  EXPECT_FLOAT_EQ(hand->Hint_Hand->scale(), 0.8f);
  Expect(hand->Hint_Hand, {
                              {0.0, from, 255},
                              {0.5, {200, 300}, 255},
                              {1.0, to, 255},
                              {1.25, to, 128},
                              {1.5, from, 255},  // the second slide starts at once
                              {2.0, {200, 300}, 255},
                              {2.75, to, 128},
                              {3.0, kParked, 0},
                          });
  EXPECT_EQ(hand->Hint_Hand->numberOfRunningActions(), 0);
}

TEST_F(HandIndicationTest, OneWayMoveWaitsItsDelayAndLoopsUntilHideHand) {
  const Vec2 from{100, 200}, to{300, 400};
  hand->OneWayMove(from, to, 0, 0.5f, 1, -1);
  // During the delay the hand is already at its start point but clear. It turns opaque at the
  // moment the slide begins.
  Expect(hand->Hint_Hand, {{0.0, from, 0}, {0.5, from, 255}, {1.0, {200, 300}, 255}});
  // That is 1501 s: the delay, a thousand rounds of 1.5 s, then half a slide, which puts x midway
  // between 100 and 300. The wider tolerance of 0.05 leaves room for error summed over some ninety
  // thousand frames.
  At(0.5 + 1.5 * 1000 + 0.5);  // a thousand loops later it is still sliding
  EXPECT_NEAR(hand->Hint_Hand->position().x, 200, 0.05f);
  EXPECT_EQ(hand->Hint_Hand->opacity(), 255);

  // A repeat count of -1 has no end of its own, so hiding must also stop the action. Left running,
  // it would move the parked hand back on the next frame.
  hand->HideHand();
  EXPECT_EQ(hand->Hint_Hand->position(), kParked);
  EXPECT_EQ(hand->Hint_Hand->opacity(), 0);
  EXPECT_EQ(hand->Hint_Hand->numberOfRunningActions(), 0);
}

TEST_F(HandIndicationTest, TowWayMoveGoesThereAndBackStayingVisible) {
  const Vec2 from{100, 100}, to{500, 100};
  // Each way takes 1 s and there is no fade between, so a round lasts 2 s and two rounds end at
  // 4.0 s. The hand then parks instead of resting at its start point.
  hand->TowWayMove(from, to, 0, 0, 1, 2);
  Expect(hand->Hint_Hand, {
                              {0.0, from, 255},
                              {0.5, {300, 100}, 255},
                              {1.0, to, 255},
                              {1.5, {300, 100}, 255},
                              {2.0, from, 255},
                              {3.0, to, 255},
                              {4.0, kParked, 0},
                          });
}

TEST_F(HandIndicationTest, TapEffectPulsesFromTheHandsOwnScaleAndStaysAfterItsRepeats) {
  const Vec2 pos{250, 350};
  // A pulse is 0.3 s down to 0.9 and 0.3 s back up to 1.0, so three pulses end at 1.8 s. Half way
  // through the first press the scale is 0.45, midway from 0 to 0.9.
  hand->TapEffect(pos, 0, 1.0f, 3, 15);
  EXPECT_EQ(hand->Hint_Hand->opacity(), 255);
  EXPECT_FLOAT_EQ(hand->Hint_Hand->rotation(), 15);
  struct Row {
    double t;
    float scale;
  };
  // The hand was at scale 0 after set-up: the first press grows from there.
  for (Row row : {Row{0.0, 0}, Row{0.15, 0.45f}, Row{0.3, 0.9f}, Row{0.6, 1.0f}, Row{0.9, 0.9f}, Row{1.8, 1.0f}}) {
    At(row.t);
    EXPECT_NEAR(hand->Hint_Hand->scale(), row.scale, 1e-4f) << "t = " << row.t;
  }
  // Unlike the moves, a finished tap hint leaves the hand in place and opaque, so the caller has
  // to hide it.
  At(5);
  EXPECT_EQ(hand->Hint_Hand->position(), pos);
  EXPECT_EQ(hand->Hint_Hand->opacity(), 255);
  EXPECT_FLOAT_EQ(hand->Hint_Hand->scale(), 1.0f);
  hand->HideHand();
  EXPECT_EQ(hand->Hint_Hand->position(), kParked);
}

TEST_F(HandIndicationTest, BlinkFadesBetweenFullAndDimThenParks) {
  const Vec2 pos{300, 300};
  // An endless slide is started first so that the blink finds an opaque hand and a running action.
  // The single action counted below shows that the slide was replaced.
  hand->OneWayMove({0, 0}, {700, 700}, 0, 0, 1, -1);
  hand->Blink(pos, 0, 0, 1.2f, 2);
  EXPECT_EQ(hand->Hint_Hand->numberOfRunningActions(), 1);
  // A round is 1 s up to 255 and 1 s down to 100. The first second shows no change because the
  // hand is already at 255. At 1.5 s it is half way down, 177.5, and the second round ends at 4.0
  // s.
  Expect(hand->Hint_Hand, {
                              {0.0, pos, 255},  // the slide had shown the hand; the blink starts from there
                              {1.0, pos, 255},
                              {1.5, pos, 178},
                              {2.0, pos, 100},
                              {3.0, pos, 255},
                              {4.0, kParked, 0},
                          });
}

TEST_F(HandIndicationTest, HideHandParksBothHands) {
  hand->OneWayMove({0, 0}, {100, 0}, 0, 0, 1, -1);
  hand->OneWayMove_Rotate({0, 0}, {100, 0}, 0, 0, 1, -1);
  // Both slides are endless and half way here. Parking the nodes without stopping their actions
  // would not last beyond the next frame.
  At(0.5);
  hand->HideHand();
  for (eng::Sprite* h : {hand->Hint_Hand, hand->Spare_Hand}) {
    EXPECT_EQ(h->position(), kParked);
    EXPECT_EQ(h->opacity(), 0);
    EXPECT_EQ(h->numberOfRunningActions(), 0);
  }
}

TEST_F(HandIndicationTest, RingFadesInTurnsOnceInFiveSecondsAndParksAfterItsTurns) {
  eng::Sprite* ring = hand->Hint_Rings[3];
  // The ring fades in for 0.1 s before it starts to turn, so angles are measured from there: at
  // 2.6 s it has turned for 2.5 s of 5, which is 180 degrees. The angle runs on past 360, and two
  // turns end at 0.1 + 10 = 10.1 s.
  hand->Round1Indi1({200, 300}, 0, 0.3f, 2, 3, 0);
  EXPECT_FLOAT_EQ(ring->scale(), 0.3f);
  struct Row {
    double t;
    int opacity;
    float rotation;
  };
  for (Row row : {Row{0.05, 128, 0}, Row{0.1, 255, 0}, Row{2.6, 255, 180}, Row{5.1, 255, 360}, Row{7.6, 255, 540}}) {
    At(row.t);
    EXPECT_NEAR(ring->opacity(), row.opacity, 1) << "t = " << row.t;
    EXPECT_NEAR(ring->rotation(), row.rotation, 0.01f) << "t = " << row.t;
    EXPECT_EQ(ring->position(), Vec2(200, 300));
  }
  At(10.1);
  EXPECT_EQ(ring->position(), kParked);
  EXPECT_EQ(ring->opacity(), 0);
}

TEST_F(HandIndicationTest, HideAllRound1ParksTheFirstNRingsOnly) {
  // Ring i goes to x = 100 * i, so the one left alone below, ring 6, is expected at 600.
  for (int i = 1; i <= 6; ++i) hand->Round1Indi1({100.0f * i, 500}, 0, 0.3f, -1, i, 0);
  At(1);
  // A count of 0 hides nothing: ring 1 still runs its endless action.
  hand->HideAllRound1(0);
  EXPECT_EQ(hand->Hint_Rings[1]->numberOfRunningActions(), 1);

  hand->HideAllRound1(5);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(hand->Hint_Rings[i]->position(), kParked) << i;
    EXPECT_EQ(hand->Hint_Rings[i]->opacity(), 0) << i;
    EXPECT_EQ(hand->Hint_Rings[i]->numberOfRunningActions(), 0) << i;
  }
  EXPECT_EQ(hand->Hint_Rings[6]->position(), Vec2(600, 500));
  EXPECT_EQ(hand->Hint_Rings[6]->opacity(), 255);
}

TEST_F(HandIndicationTest, SingleArrowShowsAfterItsDelayHopsInPlaceThenHides) {
  eng::Sprite* arrow = hand->Hint_Arrow;
  // A hop rises 10 and lands again in 0.4 s. After the 0.2 s delay the peaks come at 0.4 and 0.8
  // s, with a landing at 0.6 between them. The second landing, at 1.0, is when the arrow hides and
  // parks.
  hand->Arrow1Indi({400, 500}, 0.2f, 0.5f, 2);
  EXPECT_FLOAT_EQ(arrow->scale(), 0.5f);
  struct Row {
    double t;
    bool visible;
    Vec2 pos;
  };
  for (Row row : {Row{0.0, false, {400, 500}}, Row{0.2, true, {400, 500}}, Row{0.4, true, {400, 510}},
                  Row{0.6, true, {400, 500}}, Row{0.8, true, {400, 510}}, Row{1.0, false, kParked}}) {
    At(row.t);
    EXPECT_EQ(arrow->isVisible(), row.visible) << "t = " << row.t;
    EXPECT_NEAR(arrow->position().y, row.pos.y, 0.01f) << "t = " << row.t;
    EXPECT_NEAR(arrow->position().x, row.pos.x, 0.01f) << "t = " << row.t;
  }

  // The same arrow again after it hid itself, now without an end, so that HideArrow1 has a running
  // hop to stop.
  hand->Arrow1Indi({400, 500}, 0, 1, -1);
  At(3);
  hand->HideArrow1();
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_EQ(arrow->position(), kParked);
  EXPECT_EQ(arrow->numberOfRunningActions(), 0);
}

TEST_F(HandIndicationTest, NumberedArrowHopsEveryPointSevenSecondsAndHideArrow2LeavesItVisibleButClear) {
  eng::Sprite* arrow = hand->Hint_Arrows[2];
  hand->Arrow2Indi({300, 600}, 0, 0.7f, -1, 2);
  EXPECT_EQ(arrow->opacity(), 255);
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_FLOAT_EQ(arrow->scale(), 0.7f);
  // Half of a 0.7 s hop, so the arrow is at its full height of 10. At 0.7 s it is back on its
  // line.
  At(0.35);
  EXPECT_NEAR(arrow->position().y, 610, 0.01f);
  At(0.7);
  EXPECT_NEAR(arrow->position().y, 600, 0.01f);

  // HideArrow2 clears the opacity and leaves the visible flag set, whereas an arrow whose hops run
  // out is made invisible. A new start therefore has to restore both.
  hand->HideArrow2(2);
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_EQ(arrow->opacity(), 0);
  EXPECT_EQ(arrow->position(), kParked);
  EXPECT_EQ(arrow->numberOfRunningActions(), 0);

  // The clock stands at 0.7 s, so the one hop asked for ends at 1.4 s.
  hand->Arrow2Indi({300, 600}, 0, 1, 1, 2);
  EXPECT_EQ(arrow->opacity(), 255);
  At(1.4);
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_EQ(arrow->position(), kParked);
}

TEST_F(HandIndicationTest, MultiTapEffectKeepsTheArrowsScaleAndStaysAtItsPlace) {
  eng::Sprite* arrow = hand->Hint_Arrows[4];
  // This pair of calls prepares the arrow: it keeps scale 0.6 from the first and is left clear by
  // the second. MultiTapEffect must then make it opaque again, yet not apply the 2.0 it is given
  // as a scale.
  hand->Arrow2Indi({0, 0}, 0, 0.6f, -1, 4);
  hand->HideArrow2(4);
  hand->MultiTapEffect({350, 450}, 0, 2.0f, 2, 4);
  EXPECT_FLOAT_EQ(arrow->scale(), 0.6f);
  EXPECT_EQ(arrow->opacity(), 255);
  At(0.2);
  EXPECT_NEAR(arrow->position().y, 460, 0.01f);
  // Two hops of 0.4 s were over at 0.8 s. The arrow stays shown at its place, where Arrow2Indi
  // would have hidden and parked it.
  At(2);
  EXPECT_EQ(arrow->position(), Vec2(350, 450));
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_EQ(arrow->opacity(), 255);
  EXPECT_EQ(arrow->numberOfRunningActions(), 0);
}

TEST_F(HandIndicationTest, HideAllArrow2HidesTheFirstNArrowsOnly) {
  for (int i = 1; i <= 4; ++i) hand->Arrow2Indi({100.0f * i, 300}, 0, 1, -1, i);
  hand->HideAllArrow2(0);
  EXPECT_TRUE(hand->Hint_Arrows[1]->isVisible());

  // This hides by the visible flag, unlike HideArrow2, which lowers the opacity. Arrow 4 shows
  // that the count is a limit: it keeps its endless hop.
  hand->HideAllArrow2(3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(hand->Hint_Arrows[i]->isVisible()) << i;
    EXPECT_EQ(hand->Hint_Arrows[i]->position(), kParked) << i;
    EXPECT_EQ(hand->Hint_Arrows[i]->numberOfRunningActions(), 0) << i;
  }
  EXPECT_TRUE(hand->Hint_Arrows[4]->isVisible());
  EXPECT_EQ(hand->Hint_Arrows[4]->numberOfRunningActions(), 1);
}

TEST_F(HandIndicationTest, IndicesOutsideTheSetsAreIgnoredWithALogLine) {
  const size_t before = Log_Lines();
  // Arrows are numbered 1 to 15 and rings 1 to 20, so 0, 16 and 21 lie just outside. Three calls
  // for each of three arrow indices and one for each of two ring indices make 9 + 2 = 11 log
  // lines. The two calls with 100 add none.
  for (int index : {0, 16, -1}) {
    hand->Arrow2Indi({1, 1}, 0, 1, -1, index);
    hand->MultiTapEffect({1, 1}, 0, 1, -1, index);
    hand->HideArrow2(index);
  }
  for (int index : {0, 21}) hand->Round1Indi1({1, 1}, 0, 1, -1, index, 0);
  hand->HideAllArrow2(100);  // as far as the set goes
  hand->HideAllRound1(100);
  EXPECT_EQ(Log_Lines() - before, 11u);
  for (eng::Node* child : hand->children()) EXPECT_EQ(child->numberOfRunningActions(), 0);
}

// A hint started again while the node still runs one replaces it: one sequence runs, and the node follows only
// the new one (the moves and hops of two sequences would add up).
TEST_F(HandIndicationTest, AHintStartedAgainReplacesTheOneTheNodeStillRuns) {
  using Start = void (*)(Hand_Indication*, Vec2 from, Vec2 to);
  using Pick = eng::Node* (*)(Hand_Indication*);
  // Lambdas without captures convert to the plain function pointers of Start and Pick, so the
  // overlay has to be passed in as an argument.
  const Pick hint_hand = [](Hand_Indication* h) -> eng::Node* { return h->Hint_Hand; };
  const Pick arrow_1 = [](Hand_Indication* h) -> eng::Node* { return h->Hint_Arrows[1]; };
  struct Case {
    const char* name;
    Start start;
    Pick node;
    Vec2 after_half_second;  // where the node is 0.5 s after the second start at (200, 100)
  };
  // A hop is the parabola 10 * 4 * x * (1 - x), with x the part of the hop done. At 0.5 s a 0.4 s
  // hop is in its second round at x = 0.25, which gives 7.5. A 0.7 s hop is at x = 5/7, about
  // 8.16.
  const float hop_04 = 10 * 4 * 0.25f * 0.75f;              // a quarter into the second 0.4 s hop
  const float hop_07 = 10 * 4 * (5.0f / 7) * (2.0f / 7);  // five sevenths into a 0.7 s hop
  const Case cases[] = {
      {"OneWayMove", [](Hand_Indication* h, Vec2 a, Vec2 b) { h->OneWayMove(a, b, 0, 0, 1, -1); }, hint_hand,
       {250, 100}},
      {"TowWayMove", [](Hand_Indication* h, Vec2 a, Vec2 b) { h->TowWayMove(a, b, 0, 0, 1, -1); }, hint_hand,
       {250, 100}},
      {"TapEffect", [](Hand_Indication* h, Vec2 a, Vec2) { h->TapEffect(a, 0, 1, -1, 0); }, hint_hand, {200, 100}},
      {"Blink", [](Hand_Indication* h, Vec2 a, Vec2) { h->Blink(a, 0, 0, 1, -1); }, hint_hand, {200, 100}},
      {"Round1Indi1", [](Hand_Indication* h, Vec2 a, Vec2) { h->Round1Indi1(a, 0, 1, -1, 1, 0); },
       [](Hand_Indication* h) -> eng::Node* { return h->Hint_Rings[1]; }, {200, 100}},
      {"Arrow1Indi", [](Hand_Indication* h, Vec2 a, Vec2) { h->Arrow1Indi(a, 0, 1, -1); },
       [](Hand_Indication* h) -> eng::Node* { return h->Hint_Arrow; }, {200, 100 + hop_04}},
      {"Arrow2Indi", [](Hand_Indication* h, Vec2 a, Vec2) { h->Arrow2Indi(a, 0, 1, -1, 1); }, arrow_1,
       {200, 100 + hop_07}},
      {"MultiTapEffect", [](Hand_Indication* h, Vec2 a, Vec2) { h->MultiTapEffect(a, 0, 1, -1, 1); }, arrow_1,
       {200, 100 + hop_04}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock runs on from case to case, so times are taken from the start of each case.
    const double t0 = driver.time();
    c.start(hand, {0, 0}, {600, 600});
    // The second start comes 0.3 s into the first, so the check at t0 + 0.8 is 0.5 s after it. A
    // move from (200, 100) to (300, 100) is then at x = 250. Any push left over from the first
    // start, which heads for (600, 600), would show in the position.
    At(t0 + 0.3);
    c.start(hand, {200, 100}, {300, 100});
    eng::Node* node = c.node(hand);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    At(t0 + 0.8);
    EXPECT_NEAR(node->position().x, c.after_half_second.x, 0.01f);
    EXPECT_NEAR(node->position().y, c.after_half_second.y, 0.01f);
    // Several cases use the same node, the hand in the first four and arrow 1 in the last two, so
    // it is left idle for the next.
    node->stopAllActions();
  }
}

TEST_F(HandIndicationTest, SceneGlobalIsClearedWhenTheSceneGoesAndNotWhenItPointsElsewhere) {
  eng::Director::instance().replaceScene(eng::Scene::create());
  // The replacement is carried out on the next frame. That frame releases the old scene and its
  // overlay, so the fixture's hand pointer must not be used after it.
  At(1.0 / 60);
  EXPECT_EQ(Test_Scene_Hand, nullptr);

  // The next scene mounts its overlay into the same global before the old scene is released.
  eng::Scene* first = eng::Director::instance().runningScene();
  Hand_Indication* old_overlay = Hand_Indication::Mount(first, 10, &Test_Scene_Hand);
  eng::Scene* second = eng::Scene::create();
  eng::Director::instance().replaceScene(second);
  // The global now points to the new overlay while the old one still lives. When the old one goes,
  // it must clear the global only if it is still the one named there. The two pointers are
  // compared before the frame that releases the old scene.
  Hand_Indication* new_overlay = Hand_Indication::Mount(second, 10, &Test_Scene_Hand);
  ASSERT_NE(new_overlay, old_overlay);
  At(2.0 / 60);
  EXPECT_EQ(Test_Scene_Hand, new_overlay);
}

TEST_F(HandIndicationTest, MountWithoutAParentGivesNoOverlay) {
  // Starts non-null, so that the null found afterwards was written by Mount and not left from
  // before.
  Hand_Indication* global = hand;
  EXPECT_EQ(Hand_Indication::Mount(nullptr, 10, &global), nullptr);
  EXPECT_EQ(global, nullptr);
}

TEST_F(HandIndicationTest, SafeHandSkipsEveryCallThroughANullOverlay) {
  // Reaching the end of these calls is most of the test, as a call passed through would use a null
  // overlay. The bursts have delay 0 and would sound at once, so the empty sound list covers them
  // as well.
  Safe_Hand none(nullptr);
  none.OneWayMove({0, 0}, {1, 1}, 0, 0, 1, -1);
  none.TowWayMove({0, 0}, {1, 1}, 0, 0, 1, -1);
  none.TapEffect({0, 0}, 0, 1, -1, 0);
  none.Blink({0, 0}, 0, 0, 1, -1);
  none.HideHand();
  none.Round1Indi1({0, 0}, 0, 1, -1, 1, 0);
  none.HideAllRound1(5);
  none.Arrow1Indi({0, 0}, 0, 1, -1);
  none.HideArrow1();
  none.Arrow2Indi({0, 0}, 0, 1, -1, 1);
  none.MultiTapEffect({0, 0}, 0, 1, -1, 1);
  none.HideArrow2(1);
  none.HideAllArrow2(3);
  none.Particle({0, 0}, 1, 0, "sparkle.plist");
  none.Full_Screen_Particle({0, 0}, 1, 0, "sparkle.plist");
  none.Appriciation();
  EXPECT_TRUE(Sounds().empty());

  // The wrapper is built from the global at the moment of the call, so it takes the overlay of
  // that time. The first call reaches the hand, and the one after the scene change finds null.
  Safe_Hand(Test_Scene_Hand).OneWayMove({10, 20}, {30, 40}, 0, 0, 1, -1);
  EXPECT_EQ(hand->Hint_Hand->position(), Vec2(10, 20));
  eng::Director::instance().replaceScene(eng::Scene::create());
  At(1.0 / 60);
  Safe_Hand(Test_Scene_Hand).HideHand();  // the scene is gone: nothing to call
  EXPECT_EQ(Test_Scene_Hand, nullptr);
}

}  // namespace
