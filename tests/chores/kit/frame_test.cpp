// The chore frame a scene composes: its overlays and their globals, the touch wiring with the scene's gate, the
// route rows, the completion steps and the guard against late call-backs.
#include <vector>

#include "game/globals.h"
#include "chores/kit/chore_screen.h"
#include "chores/kit/completion.h"
#include "chores/kit/overlays.h"
#include "chores/kit/touch_routes.h"
#include "services/coin_panal.h"
#include "services/vantaro.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using eng::Vec2;
using kit::Touch_Phase;

// Each layer below hands the addresses of these two to its overlays, so they show what the latest
// mount or teardown wrote. They outlive a single test, and a test that expects null has to start
// from null.
coin_panal* Test_Coin_Global = nullptr;
Hand_Indication* Test_Hand_Global = nullptr;

// A layer that owns its overlays the way a chore scene does.
class Overlay_Owner : public eng::Layer {
 public:
  // Mounting comes after init, when the layer can take children. The caller has to add the
  // returned layer to a parent before the pool drains, since autorelease gives up the reference
  // held here.
  static Overlay_Owner* create(kit::Overlay_Placement placement) {
    auto* layer = new Overlay_Owner();
    layer->init();
    layer->overlays.mount(layer, placement);
    layer->autorelease();
    return layer;
  }
  // Lives and dies with the layer, which is how a scene's end reaches the globals.
  kit::Overlays overlays{&Test_Coin_Global, &Test_Hand_Global};
};

using KitFrameTest = KitTest;

TEST_F(KitFrameTest, OverlayGlobalsGoWithTheirSceneButANewerScenesStay) {
  eng::Scene* first = eng::Scene::create();
  Overlay_Owner* firstLayer = Overlay_Owner::create({});
  first->addChild(firstLayer);
  eng::Director::instance().replaceScene(first);
  driver_.advance(2);
  ASSERT_NE(Test_Coin_Global, nullptr);
  ASSERT_NE(Test_Hand_Global, nullptr);
  EXPECT_EQ(Test_Coin_Global->parent(), firstLayer);
  // An empty placement gives these depths: 200 for the coin panel and 100 for the hand, so the
  // panel is in front.
  EXPECT_EQ(Test_Coin_Global->localZOrder(), 200);
  EXPECT_EQ(Test_Hand_Global->localZOrder(), 100);

  // The next scene is built while the first still runs, then replaces it.
  eng::Scene* second = eng::Scene::create();
  // This mount overwrites both globals while the first scene's overlays are still alive, so their
  // later teardown meets pointers that are no longer their own. Both depths are 10, which leaves
  // the drawing order to the order of mounting.
  second->addChild(Overlay_Owner::create({.coin_z = 10, .hand_z = 10, .coin_first = false}));
  coin_panal* secondCoin = Test_Coin_Global;
  Hand_Indication* secondHand = Test_Hand_Global;
  // The first layer may be read only up to here, before its scene is replaced.
  EXPECT_NE(secondCoin, firstLayer->overlays.coin());
  eng::Director::instance().replaceScene(second);
  driver_.advance(2);
  // Draining lets go of whatever the pool still holds of the first scene, so the checks below come
  // after its teardown and not before it.
  eng::AutoreleasePool::instance().drain();
  EXPECT_EQ(Test_Coin_Global, secondCoin);
  EXPECT_EQ(Test_Hand_Global, secondHand);
  // Made second, the coin panel draws above the overlay at the same z.
  const std::vector<eng::Node*> order = secondCoin->parent()->sortedChildren();
  EXPECT_EQ(order.back(), secondCoin);

  // Now the overlays that go are the ones the globals point at, so both must end as null.
  eng::Director::instance().reset();
  eng::AutoreleasePool::instance().drain();
  EXPECT_EQ(Test_Coin_Global, nullptr);
  EXPECT_EQ(Test_Hand_Global, nullptr);
}

TEST_F(KitFrameTest, SceneWithItsOwnHintHandMountsTheCoinPanelOnly) {
  // Clears what an earlier scene may have left, so that the null check below speaks for this
  // mount.
  Test_Hand_Global = nullptr;
  eng::Scene* scene = eng::Scene::create();
  Overlay_Owner* layer = Overlay_Owner::create({.coin_z = 10, .with_hand = false});
  scene->addChild(layer);
  eng::Director::instance().replaceScene(scene);
  driver_.advance(2);
  ASSERT_NE(Test_Coin_Global, nullptr);
  EXPECT_EQ(Test_Coin_Global->localZOrder(), 10);
  EXPECT_EQ(layer->overlays.overlay(), nullptr);
  EXPECT_EQ(Test_Hand_Global, nullptr);
  // Looks through the children themselves, which also finds a hand that was added but never
  // reported by the overlays or the global.
  for (eng::Node* child : layer->children()) EXPECT_EQ(dynamic_cast<Hand_Indication*>(child), nullptr);
  // Calls through the absent overlay are skipped.
  layer->overlays.hand().HideHand();
}

// What the wired handlers saw, phase by phase.
struct Wiring_Log {
  // The two lists differ by what the gate held back: a phase can be in the first and missing from
  // the second.
  std::vector<Touch_Phase> recorded, acted;
  bool open = true;
};

// The handlers keep the log by reference, so a test can open or shut the gate between phases, and
// the log has to outlive the last touch delivered to them.
kit::Touch_Wiring loggingWiring(Wiring_Log& log) {
  return {.record = [&log](Touch_Phase p, eng::Touch*) { log.recorded.push_back(p); },
          .gate = [&log](Touch_Phase) { return log.open; },
          .act = [&log](Touch_Phase p) { log.acted.push_back(p); }};
}

TEST_F(KitFrameTest, OpeningAChoreScreenReportsItsNumberAndAsksForTheTopBanner) {
  struct Listener : VantaroRewardListener {
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override {}
  } listener;
  whichChores = 42;
  // Set to something first, so that the null check shows that opening the screen cleared it.
  vantaroRewardListener = &listener;
  // The list of calls is compared whole, so calls from the fixture's own setup must not be in it.
  host_.clearCalls();
  kit::Open_Chore_Screen(layer_);
  EXPECT_EQ(vantaroRewardListener, nullptr);
  std::vector<std::string> methods;
  for (const auto& call : host_.calls()) methods.push_back(call.method);
  // The banner squash asks for the banner's height first.
  EXPECT_EQ(methods, (std::vector<std::string>{"bannerHeight", "bannerAdTop", "showIconAd"}));
  ASSERT_EQ(recorder_.eventsOf("screen").size(), 1u);
  EXPECT_EQ(recorder_.eventsOf("screen")[0].str("name"), "ProcessNumber42");
  ASSERT_EQ(recorder_.eventsOf("event").size(), 1u);
  EXPECT_EQ(recorder_.eventsOf("event")[0].str("name"), "ProcessNumber42Start");
  EXPECT_EQ(ExitName, "ProcessNumber42Exit");
}

TEST_F(KitFrameTest, CancelledTouchEndsLikeALiftedOneUnlessTheSceneSaysOtherwise) {
  for (bool asEnded : {true, false}) {
    Wiring_Log log;
    kit::Touch_Wiring wiring = loggingWiring(log);
    wiring.cancel_as_ended = asEnded;
    // Each pass wires a node of its own, and removes it before the log its handlers refer to goes
    // out of scope.
    eng::Node* owner = sprite({0, 0});
    kit::wireTouches(owner, wiring);
    driver_.touchBegan(0, {200, 300});
    driver_.touchCancelled(0, {250, 350});
    driver_.advance();
    const std::vector<Touch_Phase> expected =
        asEnded ? std::vector{Touch_Phase::Began, Touch_Phase::Ended} : std::vector{Touch_Phase::Began};
    EXPECT_EQ(log.acted, expected) << asEnded;
    owner->removeFromParent();
    driver_.advance();
  }
}

TEST_F(KitFrameTest, GateStopsTheActButTheTouchIsStillRecordedAndClaimed) {
  Wiring_Log log;
  log.open = false;
  kit::wireTouches(layer_, loggingWiring(log));
  driver_.touchBegan(0, {100, 100});
  // A frame is stepped after each phase, so the first two are delivered with the gate shut and the
  // last one with it open.
  driver_.advance();
  driver_.touchMoved(0, {110, 100});
  driver_.advance();
  log.open = true;
  driver_.touchEnded(0, {120, 100});
  driver_.advance();
  EXPECT_EQ(log.recorded, (std::vector{Touch_Phase::Began, Touch_Phase::Moved, Touch_Phase::Ended}));
  // Claimed though the gate was shut, so the end still reached the scene.
  EXPECT_EQ(log.acted, std::vector{Touch_Phase::Ended});
}

TEST_F(KitFrameTest, SecondFingerIsServedOrIgnoredAsTheSceneSays) {
  for (bool oneFinger : {false, true}) {
    Wiring_Log log;
    kit::Touch_Wiring wiring = loggingWiring(log);
    wiring.one_finger = oneFinger;
    eng::Node* owner = sprite({0, 0});
    kit::wireTouches(owner, wiring);
    driver_.touchBegan(0, {100, 100});
    // The second finger's whole press falls inside the first one's. With one finger followed, its
    // lift must not end the first finger's press, whose move and end still have to arrive.
    driver_.touchBegan(1, {300, 300});
    driver_.touchMoved(1, {310, 300});
    driver_.touchEnded(1, {320, 300});
    driver_.touchMoved(0, {110, 100});
    driver_.touchEnded(0, {120, 100});
    driver_.advance();
    const std::vector<Touch_Phase> both{Touch_Phase::Began, Touch_Phase::Began, Touch_Phase::Moved,
                                        Touch_Phase::Ended, Touch_Phase::Moved, Touch_Phase::Ended};
    const std::vector<Touch_Phase> first{Touch_Phase::Began, Touch_Phase::Moved, Touch_Phase::Ended};
    EXPECT_EQ(log.acted, oneFinger ? first : both) << oneFinger;
    // Once the first finger is up, a new one is followed.
    log.acted.clear();
    driver_.touchBegan(1, {300, 300});
    driver_.advance();
    EXPECT_EQ(log.acted, std::vector{Touch_Phase::Began}) << oneFinger;
    driver_.touchEnded(1, {300, 300});
    owner->removeFromParent();
    driver_.advance();
  }
}

// A scene whose blocks record the chore number their row hands them.
struct Routed {
  // The sign tells the handlers apart: pickUp stores the number as it is and step stores it
  // negated, so the two rows for chore 7 give 7 and -7.
  std::vector<int> calls;
  void pickUp(int chore) { calls.push_back(chore); }
  void step(int chore) { calls.push_back(-chore); }
};

constexpr kit::Route<Routed> kRows[] = {
    {.stage = 1, .chore = 5, .handler = &Routed::pickUp},
    {.stage = 4, .chore = 7, .handler = &Routed::pickUp},
    {.stage = 9, .chore = 7, .handler = &Routed::step},
};
static_assert(kit::sortedByStage(kRows));
// A stage listed twice counts as unsorted, so stages must strictly rise and each has one row at
// most.
constexpr kit::Route<Routed> kUnsorted[] = {{4, 1, nullptr}, {4, 2, nullptr}};
static_assert(!kit::sortedByStage(kUnsorted));

TEST_F(KitFrameTest, RouteRowsHandTheirChoreNumberToTheBlockOfTheirStage) {
  Routed scene;
  // Stages 0, 2 and 10 lie before, between and after the rows and call nothing; 1, 4 and 9 give 5,
  // 7 and -7.
  for (int stage : {0, 1, 2, 4, 9, 10}) kit::route(scene, kRows, stage);
  EXPECT_EQ(scene.calls, (std::vector{5, 7, -7}));
  EXPECT_EQ(kit::routeOf<Routed>(kRows, 3), nullptr);
}

TEST_F(KitFrameTest, TimedStepsRunAtTheirSecondsInListOrder) {
  std::vector<std::pair<int, uint64_t>> ran;
  const uint64_t t0 = driver_.frame();
  // The step number is captured by value because it is gone once this returns; the list and the
  // starting frame are captured by reference and outlive the run.
  auto at = [&](int k) { return [&, k] { ran.push_back({k, driver_.frame() - t0}); }; };
  kit::runTimedSteps(layer_, {{0, at(1)}, {1, at(2)}, {1, at(3)}, {2.5f, at(4)}, {2, at(5)}});
  driver_.advance(200);
  ASSERT_EQ(ran.size(), 5u);
  // At 60 frames a second, with the first step on frame 1, one second is frame 61 and 2.5 seconds
  // frame 151. The last step asks for 2 seconds, frame 121, but stands after the 2.5 second one
  // and so waits for it.
  const int expectedFrames[] = {1, 61, 61, 151, 151};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ran[i].first, i + 1);
    EXPECT_NEAR(static_cast<double>(ran[i].second), expectedFrames[i], 1) << "step " << i + 1;
  }
}

TEST_F(KitFrameTest, LateCallbackOfACompletedChoreDoesNothing) {
  bool complete = false;
  int rearmed = 0;
  eng::Sprite* tool = sprite({100, 100});
  // Comes due after about 30 frames, by which time the chore is complete.
  tool->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                        kit::unlessComplete(complete, [&] { ++rearmed; })));
  // Runs at once, while the chore is still open, and accounts for the single count expected below.
  tool->runAction(kit::unlessComplete(complete, [&] { ++rearmed; }));
  driver_.advance(2);
  EXPECT_EQ(rearmed, 1);
  // Set after both callbacks were made: the flag has to be read when a callback runs, not when it
  // is created.
  complete = true;
  // Forty frames outlast the half second, so the delayed callback has had its turn and the count
  // stays at 1 because of the guard.
  driver_.advance(40);
  EXPECT_EQ(rearmed, 1);
}

}  // namespace
