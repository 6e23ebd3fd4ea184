// Replacing scenes again and again leaves nothing behind: the engine's objects, running actions, timers and
// listeners come back to what they were after the first round. The chore scene's 300 bubbles and the decoration
// screen run endless actions, so a scene whose tree is not cleaned up on leaving would stay alive through them.
#include "app/level_screen.h"
#include "chores/process/chores_process.h"
#include "decoration/upgrade_screen.h"
#include "engine/base/ref.h"
#include "tests/app/app_fixture.h"

namespace {

using eng::Director;

struct Counts {
  std::size_t objects, actions;
  int listeners, timers;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << c.objects << " objects, " << c.actions << " actions, " << c.timers << " timers, " << c.listeners
             << " listeners";
}

Counts now() {
  Director& d = Director::instance();
  return {eng::Ref::liveObjects(), d.actionManager().numberOfRunningActions(),
          d.eventDispatcher().listenerCount(), d.scheduler().timerCount()};
}

struct Step {
  const char* what;
  eng::Scene* (*make)();
};

constexpr Step kRound[] = {
    {"chooser", [] { return Level_Screen::createScene(); }},
    {"decoration", [] {
       LEVELNO = 2;
       return Upgrade_Screen::createScene();
     }},
    {"soap chore", [] {
       whichChores = 171;
       return Chores_Process::createScene();
     }},
    {"first chore", [] {
       whichChores = 1;
       return Chores_Process::createScene();
     }},
};

TEST_F(AppTest, ReplacingScenesManyTimesLeavesTheLiveCountsWhereTheyStarted) {
  Director& d = Director::instance();
  d.runWithScene(eng::Scene::create());
  auto round = [&] {
    for (const Step& step : kRound) {
      d.replaceScene(step.make());
      driver_.advanceSeconds(1);
      ASSERT_NE(d.runningScene(), nullptr) << step.what;
    }
  };
  round();  // fills the texture and particle caches
  const Counts start = now();
  for (int i = 0; i < 8; ++i) round();
  EXPECT_EQ(now(), start);
}

}  // namespace
