// Tool travel of the chore scenes.
#include "chores/kit/tool_travel.h"

#include <vector>

#include "chores/kit/completion.h"
#include "chores/kit/sounds.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace kit {

namespace {

// The tag of a tool's motion; no scene gives its tools' actions tags this high.
constexpr int kToolMotionTag = 0x7001;

// The move with its sound beside it, or the move alone.
Action* withSound(Action* move, const char* sound) { return sound ? Spawn::create(move, soundStep(sound)) : move; }

}  // namespace

Action* eased(Action* move, Ease ease) {
  switch (ease) {
    case Ease::None: return move;
    case Ease::Back_Out: return EaseBackOut::create(move);
    case Ease::Back_In: return EaseBackIn::create(move);
    case Ease::Back_In_Out: return EaseBackInOut::create(move);
  }
  // Reached only by a value outside the enumerators; the move then goes uneased.
  return move;
}

Action* runReplacing(Node* node, int tag, Action* action) {
  // The old action stops before the new one runs; in the other order the stop could take the new
  // one, which has the same tag.
  node->stopActionByTag(tag);
  action->setTag(tag);
  return node->runAction(action);
}

Action* runToolMotion(Node* tool, Action* motion) { return runReplacing(tool, kToolMotionTag, motion); }

void slideIn(Node* node, std::function<void()> arrival, const Slide& slide) {
  std::vector<Action*> steps{withSound(eased(MoveBy::create(slide.seconds, slide.by), slide.ease), slide.sound)};
  if (arrival) steps.push_back(CallFunc::create(std::move(arrival)));
  // The slide does not carry the tool motion tag, so a flight home started during it does not
  // replace it.
  node->runAction(Sequence::create(steps));
}

namespace {

// The move home with the rest pose set back beside it.
std::vector<Action*> homeSteps(const Home_Flight& flight) {
  // Every part lasts `flight.seconds`, so the pose is restored just as the tool arrives. The ease
  // shapes the move alone.
  std::vector<Action*> together{eased(MoveTo::create(flight.seconds, flight.home), flight.ease)};
  if (flight.rest.rotation) together.push_back(RotateTo::create(flight.seconds, *flight.rest.rotation));
  if (flight.rest.scale) together.push_back(ScaleTo::create(flight.seconds, *flight.rest.scale));
  if (flight.rest.opacity) together.push_back(FadeTo::create(flight.seconds, *flight.rest.opacity));
  Action* move = together.size() > 1 ? Spawn::create(together) : together.front();
  std::vector<Action*> steps{withSound(move, flight.sound)};
  // Placed after the flight so the tool stays visible on its way, and before the step sendHome
  // appends, so `rearm` finds it already hidden.
  if (flight.hide_at_home) steps.push_back(Hide::create());
  return steps;
}

}  // namespace

void sendHome(Node* node, const Home_Flight& flight, const bool& complete, std::function<void()> rearm) {
  std::vector<Action*> steps = homeSteps(flight);
  // The re-arm is part of the tagged sequence, so a motion that replaces this flight drops it too.
  // flyHome instead runs its `then` in a sequence of its own.
  steps.push_back(unlessComplete(complete, std::move(rearm)));
  runToolMotion(node, Sequence::create(steps));
}

void flyHome(Node* node, const Home_Flight& flight, std::function<void()> then) {
  runToolMotion(node, Sequence::create(homeSteps(flight)));
  if (then) node->runAction(Sequence::create(DelayTime::create(flight.seconds), CallFunc::create(std::move(then))));
}

// With the default times and a home set, `then` runs after 0.5 + 0.5 + 1.0 = 2 s; with no home,
// after 1.5 s.
void toolExit(Node* tool, Tool_Exit exit) {
  std::vector<Action*> steps;
  if (exit.home) {
    flyHome(tool, {.home = *exit.home, .seconds = exit.home_seconds, .ease = exit.home_ease, .sound = exit.home_sound});
    // The flight runs beside this sequence, so the delay must match its length; a shorter one
    // would start the move away while the tool is still flying home.
    steps.push_back(DelayTime::create(exit.home_seconds));
  }
  // Not tied to `home`: without a flight `at_home` runs at once, and the wait after it still
  // applies.
  if (exit.at_home) steps.push_back(CallFunc::create(std::move(exit.at_home)));
  if (exit.home_wait > 0) steps.push_back(DelayTime::create(exit.home_wait));
  steps.push_back(withSound(eased(MoveBy::create(exit.away_seconds, exit.away), exit.away_ease), exit.away_sound));
  if (exit.away_wait > 0) steps.push_back(DelayTime::create(exit.away_wait));
  if (exit.then) steps.push_back(CallFunc::create(std::move(exit.then)));
  tool->runAction(Sequence::create(steps));
}

void thumbExit(Node* in_hand, Node* thumb, Vec2 home, std::function<void()> then) {
  flyHome(in_hand, {.home = home, .hide_at_home = true});
  // The first 0.5 s delay matches the default length of the flight home, so the thumb appears as
  // the in-hand picture arrives. The later 1.5 s covers the thumb's 0.5 s wait and 1 s slide,
  // which puts `then` at 2 s. A change to one of these times needs the matching change in the
  // other.
  in_hand->runAction(Sequence::create(
      DelayTime::create(0.5f), CallFunc::create([thumb] {
        // Runs on the thumb itself, so the in-hand picture stays at home while the thumb leaves.
        thumb->runAction(Sequence::create(Show::create(), DelayTime::create(0.5f),
                                          withSound(EaseBackIn::create(MoveBy::create(1.0f, {1000, 0})), "ToolCome.mp3")));
      }),
      DelayTime::create(1.5f), CallFunc::create(std::move(then))));
}

}  // namespace kit
