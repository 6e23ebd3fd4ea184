// The action manager's bookkeeping: pause, counts, tags, and removals made from inside running actions.
#include "tests/engine/actions/frame_driver.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"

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

}  // namespace
}  // namespace eng::testing_actions
