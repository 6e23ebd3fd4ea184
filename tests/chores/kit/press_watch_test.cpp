// The press watch of the chore-scene fixture: a machine whose press sets a tick, a shake and a hum going and whose
// let-go stops them and lets its needle fall back; each case is a slip of that let-go, or what the chore has going on.
#include <string>
#include <utility>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/scene/sprite.h"
#include "game/screen.h"
#include "tests/chores/kit/failures_of.h"
#include "tests/chores/kit/scene_fixture.h"

namespace {

using eng::Vec2;

// What the let-go forgets, or does instead.
enum class Slip { None, Tick, Shake, Hum, Hum_Ends_Soon, Paused, Completes };

class Press_Machine : public eng::Layer {
 public:
  static eng::Scene* createScene() { return makeScreenScene<Press_Machine>("Press_Machine"); }
  static Press_Machine* create() { return eng::createAutoreleased<Press_Machine>(); }
  bool init() override {
    if (!Layer::init()) return false;
    needle = eng::Sprite::create("CloseSelected.png");
    needle->setPosition(kStart);
    addChild(needle);
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](eng::Touch*, eng::Event*) {
      if (deaf) return false;
      if (isPaused()) {  // a hold-to-run machine runs on from where it stood
        needle->resume();
        resume();
        eng::AudioEngine::instance().resume(hum);
        return true;
      }
      needle->stopAllActions();
      schedule([this](float) { needle->setPositionX(needle->position().x + 1); }, "climb");
      needle->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.2f, 10)));
      hum = eng::AudioEngine::instance().play("cuttermachine_1.mp3", true, 1.0f);
      if (slip == Slip::Completes) Chore_Complete = true;
      return true;
    };
    touches->onTouchEnded = [this](eng::Touch*, eng::Event*) {
      if (slip == Slip::Paused) {  // a hold-to-run machine: frozen where it stands
        needle->pause();
        pause();
        eng::AudioEngine::instance().pause(hum);
        return;
      }
      if (slip != Slip::Tick && slip != Slip::Completes) unschedule("climb");
      if (slip != Slip::Shake) needle->stopAllActions();
      if (slip == Slip::Hum_Ends_Soon)
        runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] {
                                          eng::AudioEngine::instance().stop(hum);
                                        })));
      else if (slip != Slip::Hum)
        eng::AudioEngine::instance().stop(hum);
      // The let-go's own: the needle falls back, ticking down to its start.
      schedule(
          [this](float) {
            needle->setPositionX(needle->position().x - 1);
            if (needle->position().x <= kStart.x) unschedule("fall");
          },
          "fall");
    };
    eng::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    return true;
  }
  static constexpr Vec2 kStart{100, 100};
  eng::Sprite* needle = nullptr;
  int hum = -1;
  Slip slip = Slip::None;
  bool deaf = false;  // takes no touch, as a machine busy with its own steps
  bool Chore_Complete = false;
};

// What the finger does right after the let-go.
enum class After { Nothing, Tap, Held_Finger, Press_Again };

struct Press_Case {
  const char* name;
  Slip slip;
  const char* goes_on;  // what the test lets go on after the let-go
  const char* failure;  // null: it passes
  After after = After::Nothing;
};

class PressWatchTest : public Chore_Scene_Test<Press_Machine>, public testing::WithParamInterface<Press_Case> {
 protected:
  PressWatchTest() : Chore_Scene_Test("press-watch", 1) {}
};

TEST_P(PressWatchTest, SaysWhatThePressSetGoingThatItsLetGoLeftRunning) {
  const Press_Case& c = GetParam();
  Press_Machine* machine = open(1);
  ASSERT_NE(machine, nullptr);
  machine->slip = c.slip;
  press_.goesOn(c.goes_on);
  const std::string said = failuresOf([&] {
    press({384, 512});
    frames(30);
    lift({384, 512});
    machine->deaf = c.after == After::Tap || c.after == After::Held_Finger;  // a touch that takes nothing
    if (c.after != After::Nothing) press({384, 512});
    if (c.after == After::Tap) lift({384, 512});
    seconds(3);
  });
  if (!c.failure) {
    EXPECT_EQ(said, "");
    return;
  }
  EXPECT_NE(said.find(c.failure), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PressWatchTest,
    testing::Values(Press_Case{"stops_what_it_started", Slip::None, "", nullptr},
                    Press_Case{"tick_left", Slip::Tick, "", "the tick \"climb\" of layer still runs"},
                    Press_Case{"shake_left", Slip::Shake, "", "CloseSelected.png still runs an endless action"},
                    Press_Case{"hum_left", Slip::Hum, "", "the loop cuttermachine_1.mp3 still plays"},
                    Press_Case{"hum_left_past_a_tap", Slip::Hum, "", "the loop cuttermachine_1.mp3 still plays",
                               After::Tap},
                    Press_Case{"shake_left_under_a_finger", Slip::Shake, "", "still runs an endless action",
                               After::Held_Finger},
                    // What the touch set off may play out a little; what the chore has going on may run on.
                    Press_Case{"hum_ends_a_second_on", Slip::Hum_Ends_Soon, "", nullptr},
                    Press_Case{"tick_going_on", Slip::Tick, "climb", nullptr},
                    Press_Case{"hum_going_on", Slip::Hum, "cuttermachine_", nullptr},
                    Press_Case{"paused_where_it_stands", Slip::Paused, "", nullptr},
                    Press_Case{"paused_and_pressed_again", Slip::Paused, "", nullptr, After::Press_Again},
                    // A press that completes the chore leaves its end to the end-of-chore check.
                    Press_Case{"completes_the_chore", Slip::Completes, "", nullptr}),
    [](const testing::TestParamInfo<Press_Case>& info) { return std::string(info.param.name); });

}  // namespace
