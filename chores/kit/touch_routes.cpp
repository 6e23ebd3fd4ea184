// The touch wiring of the chore scenes.
#include "chores/kit/touch_routes.h"

#include <memory>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"

using namespace eng;

namespace kit {

namespace {

constexpr int kNoFinger = -1;

struct Wired {
  Touch_Wiring wiring;
  int finger = kNoFinger;  // the finger being followed when only one is

  // Without one_finger the id is not consulted and all touches pass.
  bool follows(const Touch* touch) const { return !wiring.one_finger || finger == touch->id(); }

  void run(Touch_Phase phase, Touch* touch) {
    if (wiring.record) wiring.record(phase, touch);
    if (wiring.gate && !wiring.gate(phase)) return;
    if (wiring.act) wiring.act(phase);
  }

  bool began(Touch* touch) {
    if (wiring.one_finger) {
      // With finger 0 down, a touch with id 1 is refused here, before record, so it leaves the
      // scene's touch points alone.
      if (finger != kNoFinger) return false;
      finger = touch->id();
    }
    if (wiring.record) wiring.record(Touch_Phase::Began, touch);
    const bool open = !wiring.gate || wiring.gate(Touch_Phase::Began);
    if (open && wiring.act) wiring.act(Touch_Phase::Began);
    // The gate is asked again on later phases, so a touch claimed while it was closed may still
    // act when moved or ended.
    const bool claimed = wiring.claim_every_touch || open;
    // An unclaimed touch gets no ended call, so without this reset its id would block later
    // touches.
    if (!claimed && wiring.one_finger) finger = kNoFinger;
    return claimed;
  }

  void moved(Touch* touch) {
    if (follows(touch)) run(Touch_Phase::Moved, touch);
  }

  void ended(Touch* touch) {
    if (!follows(touch)) return;
    // Freed even if the gate then stops act, so the next touch can begin.
    finger = kNoFinger;
    run(Touch_Phase::Ended, touch);
  }
};

}  // namespace

EventListenerTouchOneByOne* wireTouches(Node* owner, Touch_Wiring wiring) {
  // The callbacks share this one state, which lives as long as any of them holds it.
  auto wired = std::make_shared<Wired>();
  wired->wiring = std::move(wiring);
  auto* touches = EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(wired->wiring.swallow);
  touches->onTouchBegan = [wired](Touch* t, Event*) { return wired->began(t); };
  touches->onTouchMoved = [wired](Touch* t, Event*) { wired->moved(t); };
  touches->onTouchEnded = [wired](Touch* t, Event*) { wired->ended(t); };
  if (wired->wiring.cancel_as_ended) {
    // Copies the handler, so onTouchEnded must already be set.
    touches->onTouchCancelled = touches->onTouchEnded;
  } else {
    // Not ended, but the finger is no longer followed.
    touches->onTouchCancelled = [wired](Touch* t, Event*) {
      if (wired->follows(t)) wired->finger = kNoFinger;
    };
  }
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, owner);
  return touches;
}

}  // namespace kit
