/*
 * Sends touches and keys through the event dispatcher and checks who hears them, in which order,
 * and how a listener's answer, removal or pause changes that. The fixture runs one scene, hangs
 * bare nodes into it and gives them listeners that write name and phase into a log, which is then
 * compared as a whole. Input handed to the driver waits for the next frame, and a tap runs that
 * frame itself; calls made straight to the dispatcher take effect at once. The nodes are given no
 * size, so who is asked depends on tree and z order, and a touch's position matters only to
 * handlers that look at it.
 */
#include "engine/events/event_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/scene/scene.h"
#include "engine/testing/driver.h"

namespace eng {
namespace {

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    scene = Scene::create();
    Director::instance().runWithScene(scene.get());
  }
  // The handlers made by the helpers capture the fixture, so the director lets go of the scene and
  // its listeners while the fixture still exists.
  void TearDown() override { Director::instance().reset(); }

  EventDispatcher& dispatcher() { return Director::instance().eventDispatcher(); }

  // The result is borrowed: the parent keeps the node, and the pool holds a reference too until a
  // frame drains it. Among siblings of equal z, the one added later is in front.
  Node* add(Node* parent, int z = 0) {
    Node* n = Node::create();
    parent->addChild(n, z);
    return n;
  }

  // A single-touch listener on the node that logs "<name> <phase>" and claims when told to.
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = false, bool swallow = false) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this, name, claim](Touch*, Event*) {
      log.push_back(name + " began");
      return claim;
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
    l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
    // With a null node the listener comes back unregistered, ready to be given a fixed priority. A
    // registered one can still have its handlers replaced by the caller, since the dispatcher
    // works with this same object.
    if (node) dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }

  // Logs one entry per call with the ids of all its fingers run together, so fingers 1 and 2
  // arriving in one call read "all began 12", while two calls would leave two entries.
  EventListenerTouchAllAtOnce* listenAll(Node* node, const std::string& name) {
    auto* l = EventListenerTouchAllAtOnce::create();
    // The name is copied into each handler, because the handlers live on after this function has
    // returned.
    auto handler = [this, name](const char* phase) {
      return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
        std::string ids;
        for (Touch* t : touches) ids += std::to_string(t->id());
        log.push_back(name + " " + phase + " " + ids);
      };
    };
    l->onTouchesBegan = handler("began");
    l->onTouchesMoved = handler("moved");
    l->onTouchesEnded = handler("ended");
    l->onTouchesCancelled = handler("cancelled");
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }

  // Gives each phase a frame of its own, so that whatever a handler started, such as a scene
  // switch or the freeing of a node, has taken effect before the next phase is delivered.
  void touchAndRelease() {
    driver.touchBegan(0, {10, 10});
    driver.advance(1);
    driver.touchMoved(0, {20, 20});
    driver.advance(1);
    driver.touchEnded(0, {20, 20});
    driver.advance(1);
  }

  RefPtr<Scene> scene;
  Driver driver;
  std::vector<std::string> log;
};

// One row of answers for two overlapping nodes. Swallowing takes effect only together with a
// claim: in the "front declines" row front is set to swallow, yet back still hears the touch.
struct ClaimCase {
  const char* name;
  bool frontClaims, frontSwallows, backClaims;
  std::vector<std::string> expected;
};

// Began goes from front to back until a claimer swallows it; the later phases go only to those
// that claimed.
TEST_F(DispatchTest, ClaimAndSwallowDecideWhoHearsATouch) {
  const ClaimCase cases[] = {
      {"front claims and swallows", true, true, true, {"front began", "front moved", "front ended"}},
      {"front claims without swallowing",
       true,
       false,
       true,
       {"front began", "back began", "front moved", "back moved", "front ended", "back ended"}},
      {"front declines", false, true, true, {"front began", "back began", "back moved", "back ended"}},
      {"nobody claims", false, false, false, {"front began", "back began"}},
  };
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // The nodes of earlier rows stay in the scene, so their listeners have to go, or they would be
    // asked as well.
    dispatcher().removeAllListeners();
    Node* back = add(scene.get());
    Node* front = add(scene.get());
    listen(back, "back", c.backClaims);
    listen(front, "front", c.frontClaims, c.frontSwallows);
    touchAndRelease();
    EXPECT_EQ(log, c.expected);
    // A finger is no longer counted once lifted, also when nobody claimed it.
    EXPECT_EQ(dispatcher().touchesDown(), 0);
  }
}

TEST_F(DispatchTest, FrontMostIsAskedFirstWithGlobalZOverTheTree) {
  // Drawn back to front: a1 (z -1, behind a), a, a2, b, b1 (z 2).
  Node* a = add(scene.get());
  Node* a1 = add(a, -1);
  Node* a2 = add(a);
  Node* b = add(scene.get());
  Node* b1 = add(b, 2);
  listen(a, "a");
  listen(a1, "a1");
  listen(a2, "a2");
  listen(b, "b");
  listen(b1, "b1");
  driver.tap({1, 1});
  // The drawing order reversed: a child with z 0 or more is drawn over its parent and asked before
  // it, while a1 with its negative z is asked after a.
  EXPECT_EQ(log, (std::vector<std::string>{"b1 began", "b began", "a2 began", "a began", "a1 began"}));

  log.clear();
  a1->setGlobalZOrder(1);   // the deepest, back-most node now comes first across the whole scene
  b1->setGlobalZOrder(-1);  // and this one last
  driver.tap({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"a1 began", "b began", "a2 began", "a began", "b1 began"}));

  log.clear();
  // Back at 0, the global z no longer decides, and both nodes return to the place their tree
  // position gives them.
  a1->setGlobalZOrder(0);
  b1->setGlobalZOrder(0);
  a->setLocalZOrder(0);  // moves a after its equal b: a's subtree is now in front
  driver.tap({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"a2 began", "a began", "a1 began", "b1 began", "b began"}));
}

// The order listeners are asked in is kept from touch to touch: each change between two touches must show in the
// next one, a listener added in a handler included.
TEST_F(DispatchTest, EachChangeBetweenTouchesShowsInTheNextTouchsOrder) {
  Node* back = add(scene.get());
  Node* front = add(scene.get());
  // Held here because the steps take the node out of the scene and put it back; the scene's
  // reference alone would not keep it alive in between.
  RefPtr<Node> top = Node::create();
  bool added = false;
  listen(back, "back")->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("back began");
    // True only on the first touch. Top lies in front of back, so its turn has passed by the time
    // it is added, and it is first heard in the next touch.
    if (!std::exchange(added, true)) {
      scene->addChild(top.get());
      listen(top.get(), "top");
    }
    return false;
  };
  EventListenerTouchOneByOne* frontListener = listen(front, "front");
  // Once removed, a listener is let go of, and what its handlers hold with it.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> heldByFront = held;
  frontListener->onTouchCancelled = [held](Touch*, Event*) {};
  // Now the copy inside front's cancel handler is the only strong reference, so the weak pointer
  // expires when that handler is destroyed.
  held.reset();
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> heard;
  };
  // The steps build on one another and must run in this order. Taking top's node out with
  // removeFromParent(false) keeps its listener, which is heard again once the node is back without
  // being registered anew.
  const Step steps[] = {
      {"first touch: back adds a listener on a node in front", [] {}, {"front began", "back began"}},
      {"that listener is asked first", [] {}, {"top began", "front began", "back began"}},
      {"a local z brings back forward", [&] { back->setLocalZOrder(5); },
       {"back began", "top began", "front began"}},
      {"a global z lifts front over all", [&] { front->setGlobalZOrder(1); },
       {"front began", "back began", "top began"}},
      {"top's node taken out of the scene", [&] { top->removeFromParent(false); }, {"front began", "back began"}},
      {"a second listener on back, after its first", [&] { listen(back, "back2"); },
       {"front began", "back began", "back2 began"}},
      {"top's node back in the scene, behind", [&] { scene->addChild(top.get(), -1); },
       {"front began", "back began", "back2 began", "top began"}},
      {"front's listener removed", [&] { dispatcher().removeEventListener(frontListener); },
       {"back began", "back2 began", "top began"}},
  };
  for (const Step& step : steps) {
    log.clear();
    step.change();
    driver.tap({1, 1});
    EXPECT_EQ(log, step.heard) << step.what;
  }
  // The handler is gone, so the removed listener is not kept alive by any stored order after the
  // last tap.
  EXPECT_TRUE(heldByFront.expired());
}

// The order kept for one scene root is not the order of another: each hears its own listeners.
TEST_F(DispatchTest, TouchesGivenToTwoRootsInTurnReachEachRootsListeners) {
  RefPtr<Scene> other = Scene::create();
  listen(add(scene.get()), "running", true);
  listen(add(other.get()), "other", true);
  // Going back to the first root is the point of the third pass: an order kept from the root
  // before it would reach the wrong listener. No frame is involved, as the dispatcher is called
  // directly.
  for (Scene* root : {scene.get(), other.get(), scene.get()}) {
    dispatcher().dispatchTouches(TouchPhase::Began, {{0, {1, 1}}}, root);
    dispatcher().dispatchTouches(TouchPhase::Ended, {{0, {1, 1}}}, root);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"running began", "running ended", "other began", "other ended",
                                           "running began", "running ended"}));
}

TEST_F(DispatchTest, AllAtOnceListenersFollowSingleTouchAndMissSwallowedFingers) {
  Node* node = add(scene.get());
  Node* front = add(scene.get());
  listenAll(node, "all");
  auto* single = listen(front, "single", true, true);
  // Claims only the finger on the left half.
  single->onTouchBegan = [this](Touch* t, Event*) {
    log.push_back("single began " + std::to_string(t->id()));
    // Half the design width of 768: finger 1 at x 100 is claimed and swallowed, finger 2 at x 600
    // is declined and stays free for the other listener.
    return t->location().x < 384;
  };
  driver.touches(TouchPhase::Began, {{1, {100, 100}}, {2, {600, 100}}});
  driver.advance(1);
  driver.touches(TouchPhase::Moved, {{1, {110, 100}}, {2, {610, 100}}});
  driver.advance(1);
  driver.touches(TouchPhase::Ended, {{1, {110, 100}}, {2, {610, 100}}});
  driver.advance(1);
  // Single-touch listeners get both fingers before the all-at-once listener gets its one call,
  // which holds only finger 2. After the first phase, "single" hears just the finger it claimed.
  EXPECT_EQ(log, (std::vector<std::string>{"single began 1", "single began 2", "all began 2", "single moved",
                                           "all moved 2", "single ended", "all ended 2"}));
}

// A change made after the listener is registered, and whether touches still reach it. The lambdas
// capture nothing, so what they act on is passed in.
struct SilenceCase {
  const char* name;
  void (*apply)(Node* node, Node* parent, EventListener* listener);
  bool heard;
};

TEST_F(DispatchTest, DisabledPausedAndOutsideListenersHearNothing) {
  const SilenceCase cases[] = {
      {"enabled", [](Node*, Node*, EventListener*) {}, true},
      {"disabled", [](Node*, Node*, EventListener* l) { l->setEnabled(false); }, false},
      {"node paused", [](Node* n, Node*, EventListener*) { n->pause(); }, false},
      {"only an ancestor paused", [](Node*, Node* p, EventListener*) { p->pause(); }, true},
      {"node taken out of the scene", [](Node* n, Node*, EventListener*) { n->removeFromParent(); }, false},
  };
  for (const SilenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    dispatcher().removeAllListeners();
    // References of the test's own, so that the node taken out of the scene stays alive while the
    // touches run.
    RefPtr<Node> parent = add(scene.get());
    RefPtr<Node> node = add(parent.get());
    EventListener* l = listen(node.get(), "n", true);
    c.apply(node.get(), parent.get(), l);
    touchAndRelease();
    if (c.heard) EXPECT_EQ(log, (std::vector<std::string>{"n began", "n moved", "n ended"}));
    else EXPECT_TRUE(log.empty());
  }

  log.clear();
  RefPtr<Node> loose = Node::create();  // never in a scene
  // Registering for a node outside any scene is accepted; its listener is just not asked, as the
  // node is not in the tree the touch is given to.
  listen(loose.get(), "loose", true);
  touchAndRelease();
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, ClaimerDisabledMidTouchMissesTheRest) {
  Node* node = add(scene.get());
  EventListener* l = listen(node, "n", true);
  driver.touchBegan(0, {1, 1});
  driver.advance(1);
  // The claim was made while enabled, but each phase checks again, so the end is not delivered.
  // The finger is still struck off the count of those down.
  l->setEnabled(false);
  driver.touchEnded(0, {1, 1});
  driver.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"n began"}));
  EXPECT_EQ(dispatcher().touchesDown(), 0);
}

TEST_F(DispatchTest, FixedPrioritiesSurroundTheSceneGraph) {
  Node* node = add(scene.get());
  // Negative priorities come before the scene graph and positive ones after it, lowest first;
  // equal ones keep the order in which they were added.
  dispatcher().addEventListenerWithFixedPriority(listen(nullptr, "+1 first"), 1);
  dispatcher().addEventListenerWithFixedPriority(listen(nullptr, "-1"), -1);
  listen(node, "graph");
  dispatcher().addEventListenerWithFixedPriority(listen(nullptr, "+1 second"), 1);
  dispatcher().addEventListenerWithFixedPriority(listen(nullptr, "-5"), -5);
  EXPECT_EQ(dispatcher().listenerCount(), 5);
  // Zero is refused for a fixed priority, so the count stays at 5 and "zero" is missing from the
  // log.
  dispatcher().addEventListenerWithFixedPriority(listen(nullptr, "zero"), 0);
  EXPECT_EQ(dispatcher().listenerCount(), 5);
  driver.tap({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"-5 began", "-1 began", "graph began", "+1 first began",
                                           "+1 second began"}));
}

TEST_F(DispatchTest, CancelledTouchGoesToClaimersCancelHandlers) {
  Node* back = add(scene.get());
  Node* front = add(scene.get());
  listen(back, "back", false);
  listen(front, "front", true);
  listenAll(scene.get(), "all");
  driver.touchBegan(3, {1, 1});
  driver.advance(1);
  driver.touchCancelled(3, {1, 1});
  driver.advance(1);
  // Back declined and hears no cancel. The all-at-once listener claims nothing, but nobody
  // swallowed the finger, so it hears both phases.
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "all began 3", "front cancelled",
                                           "all cancelled 3"}));
  EXPECT_EQ(dispatcher().touchesDown(), 0);
}

// Every finger down is ended as the system's cancel ends it; what the fingers do until they lift reaches no one,
// and a finger that lands again is a new touch.
TEST_F(DispatchTest, CancellingTheFingersEndsThemForWhatHoldsThemUntilTheyLift) {
  Node* back = add(scene.get());
  Node* front = add(scene.get());
  listen(back, "back", true);
  listen(front, "front", true);
  listenAll(scene.get(), "all");
  driver.touches(TouchPhase::Began, {{1, {1, 1}}, {2, {5, 5}}});
  driver.advance(1);
  // Neither listener swallows, so both hold finger 1, listed in the order they were asked. A
  // finger that is not down has no holders.
  EXPECT_EQ(dispatcher().holdersOf(1), (std::vector<Node*>{front, back}));
  EXPECT_TRUE(dispatcher().holdersOf(3).empty());
  log.clear();
  dispatcher().cancelTouches(scene.get());
  // Single-touch claimers are told finger by finger, front first each time; then the all-at-once
  // listener gets both fingers in one call.
  EXPECT_EQ(log, (std::vector<std::string>{"front cancelled", "back cancelled", "front cancelled", "back cancelled",
                                           "all cancelled 12"}));
  EXPECT_EQ(dispatcher().touchesDown(), 0);
  log.clear();
  driver.touches(TouchPhase::Moved, {{1, {2, 2}}, {2, {6, 6}}});
  driver.touches(TouchPhase::Ended, {{1, {2, 2}}, {2, {6, 6}}});
  driver.advance(1);
  EXPECT_TRUE(log.empty());
  driver.touchBegan(1, {1, 1});
  driver.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "all began 1"}));
}

// Fingers cancelled by a handler go no further: neither to the later listeners nor, for a finger of the same event
// still to come, to any.
TEST_F(DispatchTest, FingersCancelledByAHandlerGoNoFurther) {
  Node* back = add(scene.get());
  Node* front = add(scene.get());
  listen(back, "back", true);
  auto* cancelling = listen(front, "front", true);
  cancelling->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("front began");
    // Called before front has answered, so front holds no claim yet and its own cancel handler
    // stays silent. The answer that follows finds no touch left to claim.
    dispatcher().cancelTouches(scene.get());
    return true;
  };
  driver.touches(TouchPhase::Began, {{1, {1, 1}}, {2, {5, 5}}});
  driver.advance(1);
  // A single entry: back is not asked about finger 1, and finger 2 of the same event reaches
  // nobody.
  EXPECT_EQ(log, (std::vector<std::string>{"front began"}));
  EXPECT_EQ(dispatcher().touchesDown(), 0);
}

TEST_F(DispatchTest, BeganForAFingerAlreadyDownCancelsTheFirstTouch) {
  Node* node = add(scene.get());
  listen(node, "n", true);
  driver.touchBegan(0, {1, 1});
  // No end came for the first touch. It is cancelled for its claimer before the new one begins, so
  // the claimer sees every touch closed.
  driver.touchBegan(0, {5, 5});
  driver.touchMoved(7, {5, 5});  // a finger that is not down
  driver.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"n began", "n cancelled", "n began"}));
  // The two landings are one finger, and the move of unknown finger 7 did not add another.
  EXPECT_EQ(dispatcher().touchesDown(), 1);
}

TEST_F(DispatchTest, HandlersMayRemoveListenersAndNodesWhileDispatching) {
  Node* back = add(scene.get());
  Node* middle = add(scene.get());
  Node* front = add(scene.get());
  EventListener* backListener = listen(back, "back", true);
  listen(middle, "middle", true);
  auto* frontListener = listen(front, "front", true);
  driver.advance(1);  // drains the pool: the scene holds the only reference to each node
  // Removes a listener not yet asked, destroys a node whose listener is next in line, and removes
  // the very listener whose handler is running. The dispatcher must skip the first two and keep
  // the third alive until this returns.
  frontListener->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("front began");
    dispatcher().removeEventListener(backListener);
    middle->removeFromParent();  // destroyed now: the scene held its only reference
    dispatcher().removeEventListener(frontListener);
    return true;
  };
  touchAndRelease();
  EXPECT_EQ(log, (std::vector<std::string>{"front began"}));
  // Two listeners were removed by hand; middle's went with its node.
  EXPECT_EQ(dispatcher().listenerCount(), 0);
}

TEST_F(DispatchTest, ListenerRemovedAndAddedAgainHearsEachTouchOnce) {
  Node* node = add(scene.get());
  EventListener* l = listen(node, "n", true);
  // Nothing is dispatched between the removal and the new registration, so a leftover first entry
  // would show as doubled log lines or a count of 2.
  dispatcher().removeEventListener(l);
  dispatcher().addEventListenerWithSceneGraphPriority(l, node);
  touchAndRelease();
  EXPECT_EQ(log, (std::vector<std::string>{"n began", "n moved", "n ended"}));
  EXPECT_EQ(dispatcher().listenerCount(), 1);
}

// Gone by the time its answer comes back, a listener that says yes claims nothing, so it cannot swallow the touch.
TEST_F(DispatchTest, ListenerRemovingItselfInBeganClaimsAndSwallowsNothing) {
  Node* back = add(scene.get());
  Node* front = add(scene.get());
  listen(back, "back", true);
  // Registered to claim and swallow. Had it stayed, back would hear nothing at all, as in the
  // first row of the claim test.
  auto* leaving = listen(front, "front", true, true);
  leaving->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("front began");
    dispatcher().removeEventListener(leaving);
    return true;
  };
  touchAndRelease();
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "back moved", "back ended"}));
}

// The destructor writes through the pointer unchecked: it must be set after creation, and the flag
// must outlive the node.
struct Flagged : Node {
  bool* destroyed = nullptr;
  ~Flagged() override { *destroyed = true; }
};

TEST_F(DispatchTest, HandlerMayReplaceTheScene) {
  bool destroyed = false;
  auto* node = createAutoreleased<Flagged>();
  node->destroyed = &destroyed;
  scene->addChild(node);
  auto* l = listen(node, "old", true);
  l->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("old began");
    // The switch comes later in the same frame, so the move and the end arrive when another scene
    // runs, and the old claimer hears neither.
    Director::instance().replaceScene(Scene::create());
    return true;
  };
  // Kept for comparing addresses only; by then the scene is freed and must not be used through
  // this pointer.
  Scene* old = scene.get();
  scene = nullptr;  // the director holds the only reference
  touchAndRelease();
  EXPECT_EQ(log, (std::vector<std::string>{"old began"}));
  EXPECT_NE(Director::instance().runningScene(), old);
  EXPECT_TRUE(destroyed);
}

TEST_F(DispatchTest, KeyListenersHearPressAndRelease) {
  std::vector<std::string> keys;
  auto* k = EventListenerKeyboard::create();
  k->onKeyPressed = [&](KeyCode code, Event*) { keys.push_back(std::string("down ") + keyName(code)); };
  k->onKeyReleased = [&](KeyCode code, Event*) { keys.push_back(std::string("up ") + keyName(code)); };
  dispatcher().addEventListenerWithSceneGraphPriority(k, scene.get());
  auto* paused = EventListenerKeyboard::create();
  paused->onKeyPressed = [&](KeyCode, Event*) { keys.push_back("paused"); };
  // Its listener sits on a paused node and must not hear the key; it shows that a pause silences
  // keys as it does touches.
  Node* sleeper = add(scene.get());
  sleeper->pause();
  dispatcher().addEventListenerWithSceneGraphPriority(paused, sleeper);
  driver.key(KeyCode::Escape);
  driver.advance(1);
  // Escape is reported under the name "back", so a handler need not know which of the two was
  // pressed.
  EXPECT_EQ(keys, (std::vector<std::string>{"down back", "up back"}));
}

TEST_F(DispatchTest, StopPropagationOnAKeyStopsTheLaterKeyListeners) {
  std::vector<std::string> heard;
  auto keyListener = [&](const std::string& name, bool stops) {
    auto* k = EventListenerKeyboard::create();
    // The name is copied because the listener outlives the call that made it, while `heard` is a
    // local of the test and outlasts every key sent here.
    k->onKeyPressed = [&heard, name, stops](KeyCode, Event* event) {
      heard.push_back(name);
      if (stops) event->stopPropagation();
    };
    return k;
  };
  dispatcher().addEventListenerWithFixedPriority(keyListener("first", false), -2);
  dispatcher().addEventListenerWithFixedPriority(keyListener("stopper", true), -1);
  dispatcher().addEventListenerWithSceneGraphPriority(keyListener("scene", false), scene.get());
  dispatcher().addEventListenerWithFixedPriority(keyListener("last", false), 1);
  driver.keyPressed(KeyCode::Escape);
  driver.advance(1);
  // The stop holds across all groups: neither the scene graph's listener nor the one with a
  // positive priority is reached, while the one asked earlier has already heard the key.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "stopper"}));
}

TEST_F(DispatchTest, TouchReportsLocationsInViewAndDesignCoordinates) {
  View& view = View::instance();
  Size frame = view.frameSize();
  view.setFrameSize({384, 512});  // half the design size
  std::vector<std::vector<Vec2>> seen;
  auto record = [&](Touch* t) {
    // Copies the values at once, since the same touch reports other ones after the finger moves.
    seen.push_back({t->location(), t->locationInView(), t->previousLocation(), t->startLocationInView(), t->delta()});
  };
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch* t, Event*) { record(t); return true; };
  l->onTouchMoved = [&](Touch* t, Event*) { record(t); };
  dispatcher().addEventListenerWithSceneGraphPriority(l, scene.get());
  driver.touchBegan(0, {100, 50}, Coords::View);
  driver.advance(1);
  driver.touchMoved(0, {220, 904});  // design; view (110, 60)
  driver.advance(1);
  EXPECT_EQ(dispatcher().touchLocations(), std::vector<Vec2>{Vec2(220, 904)}) << "the finger down, in design units";
  // Put back before the assertion below, which leaves the test when it fails and would otherwise
  // leave the small frame for later tests.
  view.setFrameSize(frame);
  ASSERT_EQ(seen.size(), 2u);
  // View y runs down and design y up, at a scale of 2: (100, 50) in the view is (200, 1024 - 100)
  // = (200, 924) in design units.
  EXPECT_EQ(seen[0][0], Vec2(200, 924));
  EXPECT_EQ(seen[1][0], Vec2(220, 904));
  // The other way round, design (220, 904) is (220 / 2, (1024 - 904) / 2) = (110, 60) in the view.
  EXPECT_EQ(seen[1][1], Vec2(110, 60));
  EXPECT_EQ(seen[1][2], Vec2(200, 924));
  EXPECT_EQ(seen[1][3], Vec2(100, 50));
  // The delta is in design units, (220 - 200, 904 - 924), while the start position before it stays
  // where the finger landed, in view units.
  EXPECT_EQ(seen[1][4], Vec2(20, -20));
}

}  // namespace
}  // namespace eng
