// The action manager's bookkeeping: pause, counts, tags, and removals made from inside running actions.
#include "tests/engine/actions/frame_driver.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "tests/support/log_count.h"

namespace eng::testing_actions {
namespace {

using ManagerTest = ActionsTest;

TEST_F(ManagerTest, PauseFreezesActionsWhereTheyStand) {
  RefPtr<Node> node = Node::create();
  CallLog log;
  node->runAction(Sequence::create(MoveBy::create(1.0f, {60, 0}), log.mark("end")));
  frames(30);
  node->pause();
  Vec2 held = node->position();
  frames(100);
  EXPECT_EQ(node->position(), held);
  EXPECT_EQ(node->numberOfRunningActions(), 1);  // a paused action still counts
  node->resume();
  frames(29);
  EXPECT_TRUE(log.calls.empty());
  frames(1);
  EXPECT_EQ(log.count("end"), 1u);
  EXPECT_EQ(node->position(), Vec2(60, 0));
}

TEST_F(ManagerTest, ActionRunOnAPausedNodeStartsPaused) {
  RefPtr<Node> node = Node::create();
  node->pause();
  CallLog log;
  node->runAction(Sequence::create(log.mark("lead"), DelayTime::create(0.1f), log.mark("later")));
  frames(20);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(node->numberOfRunningActions(), 1);
  uint64_t resumedIn = 0;
  frame([&] {
    resumedIn = now();
    node->resume();
  });
  EXPECT_EQ(log.frameOf("lead"), resumedIn);
  frames(6);
  EXPECT_EQ(log.frameOf("later"), resumedIn + 6);
}

TEST_F(ManagerTest, RunningCountFollowsStartsEndsAndStops) {
  RefPtr<Node> node = Node::create();
  RefPtr<Node> other = Node::create();
  node->runAction(MoveBy::create(0.1f, {1, 0}));
  Action* endless = node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
  node->runAction(CallFunc::create([] {}));  // done at time 0
  other->runAction(DelayTime::create(1.0f));
  EXPECT_EQ(node->numberOfRunningActions(), 2);
  EXPECT_EQ(manager().numberOfRunningActions(), 3u);
  int seenInside = -1;
  node->runAction(Sequence::create(DelayTime::create(kStep), CallFunc::create([&] {
    seenInside = node->numberOfRunningActions();
  })));
  frames(1);
  EXPECT_EQ(seenInside, 3);  // the running action counts itself
  frames(5);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
  node->stopAction(endless);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
  EXPECT_EQ(other->numberOfRunningActions(), 1);
}

// What a test reads of a node's running actions: when each started, its tag and its duration (endless for ever).
TEST_F(ManagerTest, RunningListsEachActionsStartTagAndDuration) {
  RefPtr<Node> node = Node::create();
  node->runAction(MoveBy::create(0.5f, {1, 0}));
  frames(3);
  const uint64_t later = now();
  Action* spin = RepeatForever::create(RotateBy::create(1.0f, 90));
  spin->setTag(7);
  node->runAction(spin);
  const std::vector<ActionManager::Running> running = manager().runningOf(node.get());
  ASSERT_EQ(running.size(), 2u);
  EXPECT_EQ(running[0].startFrame, later - 3);
  EXPECT_EQ(running[0].tag, -1);
  EXPECT_DOUBLE_EQ(running[0].duration, 0.5);
  EXPECT_EQ(running[1].startFrame, later);
  EXPECT_EQ(running[1].tag, 7);
  EXPECT_EQ(running[1].duration, kForever);
  frames(30);
  EXPECT_EQ(manager().runningOf(node.get()).size(), 1u) << "the move has ended";
  EXPECT_TRUE(manager().runningOf(Node::create()).empty());
}

TEST_F(ManagerTest, TagsFindAndStopTheFirstMatch) {
  RefPtr<Node> node = Node::create();
  Action* first = MoveBy::create(1.0f, {10, 0});
  first->setTag(7);
  Action* second = ScaleTo::create(1.0f, 2);
  second->setTag(7);
  Action* untagged = FadeOut::create(1.0f);
  node->runAction(first);
  node->runAction(second);
  node->runAction(untagged);
  EXPECT_EQ(untagged->tag(), -1);
  EXPECT_EQ(node->actionByTag(7), first);
  node->stopActionByTag(7);
  EXPECT_EQ(node->actionByTag(7), second);
  EXPECT_EQ(node->numberOfRunningActions(), 2);
  node->stopActionByTag(99);
  EXPECT_EQ(node->numberOfRunningActions(), 2);
  EXPECT_EQ(first->clone()->tag(), 7);
}

// Whatever a call-back removes, the rest of a stopped action does not run and nothing is touched after it is freed.
TEST_F(ManagerTest, CallbackMayRemoveItsActionItsNodeOrEverything) {
  enum class Removal { OwnAction, AllOfNode, NodeFromParent, EveryAction, ByTagFromInsideRepeat };
  const struct {
    const char* name;
    Removal removal;
  } cases[] = {{"its own action", Removal::OwnAction},
               {"every action of the node", Removal::AllOfNode},
               {"the node from its parent, which frees it", Removal::NodeFromParent},
               {"every action of every node", Removal::EveryAction},
               {"by tag, deep inside a repeat", Removal::ByTagFromInsideRepeat}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool destroyed = false;
    RefPtr<Scene> scene = Scene::create();
    WatchedNode* node = WatchedNode::make(&destroyed);
    scene->addChild(node);
    RefPtr<Node> bystander = Node::create();
    CallLog log;
    Action* action = nullptr;
    auto remove = CallFunc::create([&] {
      switch (c.removal) {
        case Removal::OwnAction: node->stopAction(action); break;
        case Removal::AllOfNode: node->stopAllActions(); break;
        case Removal::NodeFromParent: node->removeFromParent(); break;
        case Removal::EveryAction: manager().removeAllActions(); break;
        case Removal::ByTagFromInsideRepeat: node->stopActionByTag(5); break;
      }
    });
    Action* body = Sequence::create(DelayTime::create(0.1f), log.mark("before"), remove, log.mark("after"),
                                    MoveBy::create(0.1f, {5, 0}));
    action = c.removal == Removal::ByTagFromInsideRepeat
                 ? static_cast<Action*>(RepeatForever::create(Spawn::create(body, DelayTime::create(0.1f))))
                 : body;
    action->setTag(5);
    node->runAction(action);
    bystander->runAction(Sequence::create(DelayTime::create(0.2f), log.mark("bystander")));
    frames(20);
    EXPECT_EQ(log.count("before"), 1u);
    EXPECT_EQ(log.count("after"), 0u);
    EXPECT_EQ(log.count("bystander"), c.removal == Removal::EveryAction ? 0u : 1u);
    EXPECT_EQ(destroyed, c.removal == Removal::NodeFromParent);
    if (!destroyed) {
      EXPECT_EQ(node->numberOfRunningActions(), 0);
    }
  }
}

TEST_F(ManagerTest, CallbackMayStopAnActionThatHasNotStepped) {
  RefPtr<Node> node = Node::create();
  CallLog log;
  Action* later = Sequence::create(DelayTime::create(0.1f), log.mark("later"));
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { node->stopAction(later); })));
  node->runAction(later);
  frames(20);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(ManagerTest, ManagerKeepsItsNodeAliveUntilTheActionEnds) {
  bool destroyed = false;
  WatchedNode* node = WatchedNode::make(&destroyed);
  node->runAction(MoveBy::create(0.5f, {10, 0}));
  frames(10);  // the pool has dropped its reference; only the manager holds the node
  EXPECT_FALSE(destroyed);
  EXPECT_NEAR(node->position().x, 10 * 10 / 30.0f, 1e-4);
  frames(20);
  EXPECT_TRUE(destroyed);
}

TEST_F(ManagerTest, StoppedActionCanBeRunAgainAndARunningOneIsNotRunTwice) {
  RefPtr<Node> node = Node::create();
  RefPtr<Node> other = Node::create();
  LogSink previous = setLogSink([](const std::string&, const std::string&) {});
  RefPtr<Action> move = MoveBy::create(0.1f, {10, 0});
  node->runAction(move.get());
  other->runAction(move.get());  // ignored: one object cannot run twice at once
  EXPECT_EQ(other->numberOfRunningActions(), 0);
  other->runAction(move->clone());
  frames(3);
  node->stopAllActions();
  node->runAction(move.get());
  frames(6);
  setLogSink(previous);
  EXPECT_NEAR(node->position().x, 15, 1e-4);
  EXPECT_EQ(other->position(), Vec2(10, 0));
}

TEST_F(ManagerTest, StopByTagStopsExactlyOneOfThree) {
  RefPtr<Node> node = Node::create();
  Action* tagged[3] = {MoveBy::create(1.0f, {10, 0}), ScaleTo::create(1.0f, 2), RotateBy::create(1.0f, 90)};
  for (Action* action : tagged) {
    action->setTag(5);
    node->runAction(action);
  }
  node->stopActionByTag(5);
  EXPECT_EQ(node->numberOfRunningActions(), 2);
  EXPECT_EQ(node->actionByTag(5), tagged[1]);
  EXPECT_TRUE(tagged[2]->isRunning());
}

// Resumed during a frame, an action that had started goes on from where it stood and steps in that same frame.
TEST_F(ManagerTest, ResumeDoesNotRestartActionsThatHadStarted) {
  RefPtr<Node> node = Node::create();
  CallLog log;
  node->runAction(Sequence::create(log.mark("lead"), MoveBy::create(0.5f, {30, 0}), log.mark("end")));
  frames(10);
  node->pause();
  frames(5);
  frame([&] { node->resume(); });
  frames(18);  // 29 of its 30 frames have stepped
  EXPECT_EQ(log.labels(), std::vector<std::string>{"lead"});
  EXPECT_NEAR(node->position().x, 29, 1e-3);
  frame();
  EXPECT_EQ(log.labels(), (std::vector<std::string>{"lead", "end"}));
  EXPECT_EQ(node->position(), Vec2(30, 0));
}

// One action object runs in one place at a time. Run again while it runs, alone or inside a composite, it would
// step two nodes, and go on stepping the second after that node is freed.
TEST_F(ManagerTest, AnActionInUseAnywhereIsNotRunAgain) {
  using Build = Action* (*)(Action* move);
  struct Case {
    const char* name;
    Build onFirst, onSecond;
  };
  static constexpr Build alone = [](Action* m) { return m; };
  const Case cases[] = {
      {"a step of a running sequence, run alone", [](Action* m) -> Action* {
         return Sequence::create(m, DelayTime::create(0.1f));
       }, alone},
      {"a step of a running sequence, placed in another sequence",
       [](Action* m) -> Action* { return Sequence::create(m, DelayTime::create(0.1f)); },
       [](Action* m) -> Action* { return Sequence::create(DelayTime::create(kStep), m); }},
      {"running alone, placed in a repeat", alone, [](Action* m) -> Action* { return Repeat::create(m, 2); }},
      {"inside an ease inside a spawn, run alone",
       [](Action* m) -> Action* { return Spawn::create(EaseBackOut::create(m), DelayTime::create(0.1f)); }, alone},
  };
  Log_Count refusals("actions");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    refusals.restart();
    RefPtr<Node> first = Node::create();
    bool destroyed = false;
    WatchedNode* second = WatchedNode::make(&destroyed);
    second->retain();
    RefPtr<Action> move = MoveBy::create(0.5f, {60, 0});
    first->runAction(c.onFirst(move.get()));
    frames(5);
    second->runAction(c.onSecond(move.get()));
    EXPECT_EQ(second->numberOfRunningActions(), 0);
    EXPECT_EQ(refusals.lines(), 1);
    second->stopAllActions();  // as its removal from the scene does
    second->release();
    frames(1);
    EXPECT_TRUE(destroyed);
    frames(40);
    EXPECT_NEAR(first->position().x, 60, 1e-3);
    EXPECT_EQ(first->numberOfRunningActions(), 0);
    // Once its run is over it may run again.
    RefPtr<Node> third = Node::create();
    third->runAction(move.get());
    EXPECT_EQ(third->numberOfRunningActions(), 1);
    third->stopAllActions();
  }
}

// Its destructor has begun: kept, the action would step the node after it is freed.
struct MovesOnItsWayOut : Node {
  ~MovesOnItsWayOut() override { runAction(MoveBy::create(1.0f, {10, 0})); }
};

TEST_F(ManagerTest, ActionRunFromItsNodesDestructorIsRefused) {
  Log_Count refusals("actions");
  createAutoreleased<MovesOnItsWayOut>();
  frames(1);  // the pool drains: the node is destroyed
  EXPECT_EQ(manager().numberOfRunningActions(), 0u);
  EXPECT_EQ(refusals.lines(), 1);
  frames(3);
}

// Actions of every size share the blocks they are made from: made and freed in a mixed order, by the thousand,
// each keeps its own values and drives its own node to its own end.
TEST_F(ManagerTest, ActionsOfEverySizeFreedInAnyOrderKeepTheirOwnValues) {
  for (int round = 0; round < 3; ++round) {
    std::vector<RefPtr<Node>> nodes;
    CallLog log;
    for (int k = 0; k < 600; ++k) {
      RefPtr<Node> node = Node::create();
      const float step = static_cast<float>(k % 7 + 1);
      Action* wobble = k % 3 == 0   ? static_cast<Action*>(Sequence::create(ScaleTo::create(0.1f, step, 1.0f),
                                                                          RotateTo::create(0.1f, step),
                                                                          log.mark("n" + std::to_string(k))))
                       : k % 3 == 1 ? static_cast<Action*>(Spawn::create(MoveBy::create(0.1f, {step, 0}),
                                                                         log.mark("n" + std::to_string(k))))
                                    : static_cast<Action*>(Sequence::create(
                                          EaseBackOut::create(MoveTo::create(0.1f, {0, step})),
                                          DelayTime::create(0.05f), log.mark("n" + std::to_string(k))));
      node->runAction(wobble);
      nodes.push_back(node);
    }
    // Every other node goes first, so the next round takes blocks from a mixed free list.
    for (std::size_t k = 0; k < nodes.size(); k += 2) nodes[k]->stopAllActions();
    frames(12);
    for (std::size_t k = 1; k < nodes.size(); k += 2) {
      const float step = static_cast<float>(k % 7 + 1);
      if (k % 3 == 0) {
        EXPECT_FLOAT_EQ(nodes[k]->scaleX(), step) << k;
        EXPECT_FLOAT_EQ(nodes[k]->rotation(), step) << k;
      } else if (k % 3 == 1) {
        EXPECT_FLOAT_EQ(nodes[k]->position().x, step) << k;
      } else {
        EXPECT_FLOAT_EQ(nodes[k]->position().y, step) << k;
      }
      EXPECT_EQ(log.count("n" + std::to_string(k)), 1u) << k;
    }
    // A spawn's call-back fires as it starts; the stopped sequences never reached theirs.
    for (std::size_t k = 0; k < nodes.size(); k += 2)
      EXPECT_EQ(log.count("n" + std::to_string(k)), k % 3 == 1 ? 1u : 0u) << k;
  }
}

}  // namespace
}  // namespace eng::testing_actions
