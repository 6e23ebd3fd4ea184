// The hint overlay's rings and arrows.
#include <array>
#include <cstddef>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "services/hand_indication.h"
#include "services/hand_indication_steps.h"

using eng::DelayTime;
using eng::FadeTo;
using eng::JumpBy;
using eng::Repeat;
using eng::Sequence;
using eng::Vec2;
using hand_steps::End_Hint;
using hand_steps::Fade_And_Park;
using hand_steps::Hide_And_Park;
using hand_steps::Loops;

namespace {

// Entry `index` of a numbered set (1 to count), or null with a log line: the game never asks for another.
template <std::size_t N>
eng::Sprite* Entry(const std::array<eng::Sprite*, N>& set, int index, const char* what) {
  // The arrays have one element more than their set, with slot 0 outside the numbering, so N is 21
  // for the rings: 1 to 20 pass, while 0, 21 and negatives are logged and give null.
  if (index < 1 || index >= static_cast<int>(N)) {
    eng::logf("Hand_Indication", "%s %d does not exist", what, index);
    return nullptr;
  }
  return set[index];
}

// A hop in place, as the arrows bounce.
eng::Action* Hop(float seconds) { return JumpBy::create(seconds, {0, 0}, 10, 1); }

// Actions stop first, since a fade or park step still running could overwrite the opacity and
// position set here. Visibility is untouched, so the next hint only needs its fade to 255 to bring
// the ring back.
void Stop_And_Park_Ring(eng::Sprite* ring) {
  ring->stopAllActions();
  ring->setOpacity(0);
  ring->setPosition(Hand_Indication::kParked);
}

void Stop_And_Hide_Arrow(eng::Sprite* arrow) {
  arrow->stopAllActions();
  arrow->setVisible(false);
  arrow->setPosition(Hand_Indication::kParked);
}

}  // namespace

void Hand_Indication::Round1Indi1(Vec2 pos, float delay, float scale, int repeat, int index, int) {
  eng::Sprite* ring = Entry(Hint_Rings, index, "ring");
  if (!ring) return;
  End_Hint(ring);
  ring->setScale(scale);
  ring->setPosition(pos);
  // During the delay the ring keeps its current opacity: a parked one stays transparent, one
  // restarted mid-hint already shows at the new position. With repeat 2 and no delay it parks
  // after about 10.1 s; with -1 the turning holds back the parking step.
  ring->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.1f, 255),
                                   Repeat::create(eng::RotateBy::create(5.0f, 360), Loops(repeat)),
                                   Fade_And_Park()));
}

void Hand_Indication::HideAllRound1(int n) {
  // A count above 20 is clamped by the loop, and zero or less touches nothing, so no index reaches
  // the log in Entry.
  for (int i = 1; i <= n && i <= kRingCount; ++i) Stop_And_Park_Ring(Hint_Rings[i]);
}

void Hand_Indication::HideRound1(int index) {
  if (eng::Sprite* ring = Entry(Hint_Rings, index, "ring")) Stop_And_Park_Ring(ring);
}

void Hand_Indication::RoundGarden(Vec2 pos, float delay, float scale, int repeat, int index, int) {
  eng::Sprite* ring = Entry(Garden_Rings, index, "garden ring");
  if (!ring) return;
  End_Hint(ring);
  ring->setScale(scale);
  ring->setPosition(pos);
  // Both targets are absolute, so repeats cannot drift: at scale 0.8 each pulse goes to 0.9 and
  // returns to 0.8.
  auto* pulse = Sequence::create(eng::ScaleTo::create(0.4f, scale + 0.1f), eng::ScaleTo::create(0.4f, scale));
  ring->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.1f, 255),
                                   Repeat::create(pulse, Loops(repeat)), Fade_And_Park()));
}

void Hand_Indication::GardenHideRound(int index) {
  if (eng::Sprite* ring = Entry(Garden_Rings, index, "garden ring")) Stop_And_Park_Ring(ring);
}

void Hand_Indication::Arrow1Indi(Vec2 pos, float delay, float scale, int repeat) {
  End_Hint(Hint_Arrow);
  Hint_Arrow->setScale(scale);
  // Set after the old hint has ended, so an arrow interrupted in mid-hop starts again from `pos`
  // and not from its raised height.
  Hint_Arrow->setPosition(pos);
  Hint_Arrow->runAction(Sequence::create(DelayTime::create(delay), eng::Show::create(),
                                         Repeat::create(Hop(0.4f), Loops(repeat)), Hide_And_Park()));
}

void Hand_Indication::HideArrow1() { Stop_And_Hide_Arrow(Hint_Arrow); }

void Hand_Indication::Arrow2Indi(Vec2 pos, float delay, float scale, int repeat, int index) {
  eng::Sprite* arrow = Entry(Hint_Arrows, index, "arrow");
  if (!arrow) return;
  End_Hint(arrow);
  // HideArrow2 leaves the arrow at opacity 0, which Show alone would not undo.
  arrow->setOpacity(255);
  arrow->setScale(scale);
  arrow->setPosition(pos);
  arrow->runAction(Sequence::create(DelayTime::create(delay), eng::Show::create(),
                                    Repeat::create(Hop(0.7f), Loops(repeat)), Hide_And_Park()));
}

void Hand_Indication::MultiTapEffect(Vec2 pos, float delay, float, int repeat, int index) {
  // The scale argument is not applied: the arrow keeps the scale an earlier hint gave it.
  eng::Sprite* arrow = Entry(Hint_Arrows, index, "arrow");
  if (!arrow) return;
  End_Hint(arrow);
  arrow->setPosition(pos);
  arrow->setOpacity(255);
  // Unlike in Arrow2Indi, the arrow is visible at once and stands still at `pos` through the
  // delay. No parking step follows the hops, so it remains there until a hide or another hint
  // moves it.
  arrow->setVisible(true);
  arrow->runAction(
      Sequence::create(DelayTime::create(delay), eng::Show::create(), Repeat::create(Hop(0.4f), Loops(repeat))));
}

void Hand_Indication::HideArrow2(int index) {
  eng::Sprite* arrow = Entry(Hint_Arrows, index, "arrow");
  if (!arrow) return;
  arrow->stopAllActions();
  arrow->setOpacity(0);
  arrow->setPosition(kParked);
}

void Hand_Indication::HideAllArrow2(int n) {
  for (int i = 1; i <= n && i <= kArrowCount; ++i) Stop_And_Hide_Arrow(Hint_Arrows[i]);
}
