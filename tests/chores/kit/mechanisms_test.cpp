// The mechanisms over spans of nodes: rub-fade, scratch over markers, carry to free targets, drag into a slot,
// the timing bar, and the hint's pick of the targets still left.
#include <vector>

#include "chores/kit/carry.h"
#include "chores/kit/hints.h"
#include "chores/kit/layout.h"
#include "chores/kit/rub_fade.h"
#include "chores/kit/scratch.h"
#include "chores/kit/timing_bar.h"
#include "engine/scene/draw_node.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using eng::Rect;
using eng::Sprite;
using eng::Vec2;

using KitMechanismTest = KitTest;

// One row of the rub table. The expected move count and end opacity are kept apart because a rule
// that snaps jumps from its limit to the full end of the range, so the end can't be read off the
// count.
struct Rub_Case {
  const char* name;
  kit::Rub_Fade rule;
  int start;
  int moves_to_finish;
  int end;
};

TEST_F(KitMechanismTest, RubFadeStepsATargetUntilItsDoneLimit) {
  // The first row falls by 1 a move: 255 - 240 = 15, where the target is done and snaps to 0.
  // Fading in stops at 245 and snaps to 255. Acting on every second move doubles 240 to 480.
  // Without the snap, 120 steps of 2 leave the target standing at 15.
  const Rub_Case cases[] = {
      {"fade out", {}, 255, 240, 0},
      {"fade in", {.delta = 1, .live = 244, .done = 245}, 0, 245, 255},
      {"every second move", {.every_second = true}, 255, 480, 0},
      {"no snap", {.delta = -2, .snap = false}, 255, 120, 15},
      {"own limits", {.delta = -1, .live = 11, .done = 10}, 255, 245, 0},
  };
  for (const Rub_Case& c : cases) {
    // Each row gets a sprite of its own, so a target finished by an earlier rule can't carry its
    // opacity into the next one.
    Sprite* target = sprite({100, 100});
    target->setOpacity(static_cast<uint8_t>(c.start));
    Sprite* const targets[] = {target};
    // The counter lives outside the loop and goes into every step, since the every-second-move
    // rule needs something that lasts from one move to the next.
    int counter = 0, steps = 0, finished = 0, moves = 0;
    // The hit hook accepts without looking at positions, so the number of moves depends on the
    // rule alone. Target numbers start at 1, which is why adding k to `finished` makes it nonzero
    // and ends the loop below.
    const kit::Rub_Hooks hooks{.hit = [](Sprite*, int) { return true; },
                               .stepped = [&](Sprite*, int) { ++steps; },
                               .finished = [&](Sprite*, int k) { finished += k; }};
    // The bound turns a rule that never finishes into a failed count instead of a hang; the
    // longest row needs 480 moves.
    while (finished == 0 && moves < 1000) {
      kit::rubStep(targets, c.rule, hooks, counter);
      ++moves;
    }
    EXPECT_EQ(moves, c.moves_to_finish) << c.name;
    EXPECT_EQ(target->opacity(), c.end) << c.name;
    // Done: further rubbing changes nothing.
    const int before = steps;
    // The hit hook would still say yes here, so a false hit_any shows that a done target is left
    // out before it can count as hit.
    const kit::Rub_Result after = kit::rubStep(targets, c.rule, hooks, counter);
    EXPECT_FALSE(after.hit_any) << c.name;
    EXPECT_EQ(steps, before) << c.name;
  }
}

TEST_F(KitMechanismTest, RubFadeStepsEveryOpenTargetUnderTheToolInOneMove) {
  // The first, second and fourth sprites stand at the tool, the third far from it. Each of the
  // four ends differently: stepped, locked, out of reach and finished.
  Sprite* const targets[] = {sprite({100, 100}), sprite({110, 100}), sprite({500, 500}), sprite({105, 100})};
  // One step below 16 is 15, the default rule's limit, so this target finishes and snaps to 0 in
  // the single move made here.
  targets[3]->setOpacity(16);
  const Rect tool{90, 90, 30, 20};
  int counter = 0;
  std::vector<int> finished;
  const kit::Rub_Hooks hooks{
      .hit = [&](Sprite* t, int) { return t->boundingBox().intersectsRect(tool); },
      // Target 2 is locked while another is worked.
      .open = [](Sprite*, int k) { return k != 2; },
      .finished = [&](Sprite*, int k) { finished.push_back(k); }};
  const kit::Rub_Result r = kit::rubStep(targets, {}, hooks, counter);
  EXPECT_TRUE(r.hit_any);
  // The result holds how many targets finished in the move, while the hook receives which one: a
  // count of 1 here, target number 4 in the list below.
  EXPECT_EQ(r.finished, 1);
  EXPECT_EQ(targets[0]->opacity(), 254);
  // Both this target and the next keep 255, for different reasons: this one is under the tool but
  // closed by the open hook, the next is open but not hit.
  EXPECT_EQ(targets[1]->opacity(), 255);
  EXPECT_EQ(targets[2]->opacity(), 255);
  EXPECT_EQ(targets[3]->opacity(), 0);
  EXPECT_EQ(finished, std::vector{4});
}

// A hook that fades the targets itself (one hit fading another piece too): its change stands, and the rule's step
// comes on top of it.
TEST_F(KitMechanismTest, RubFadeKeepsWhatATouchedHookDidToItsTarget) {
  // With a delta of 0 and a done limit of -1, which no opacity reaches, the first rule changes
  // nothing itself, so 245 is the hook's ten steps alone. The second adds its own ten: 255 - 10 -
  // 10 = 235.
  const struct {
    const char* name;
    kit::Rub_Fade rule;
    int end;
  } cases[] = {
      {"count only", {.delta = 0, .live = 0, .done = -1}, 245},
      {"fade out", {}, 235},
  };
  for (const auto& c : cases) {
    // The two sprites share a place because the hit hook goes by number, not position. Only the
    // second is hit; the first changes through the touched hook alone and so ends at 245 under
    // both rules.
    Sprite* const targets[] = {sprite({100, 100}), sprite({100, 100})};
    int counter = 0;
    const kit::Rub_Hooks hooks{.hit = [](Sprite*, int k) { return k == 2; },
                               .touched = [&](Sprite*, int) {
                                 for (Sprite* t : targets) t->setOpacity(static_cast<uint8_t>(t->opacity() - 1));
                               }};
    // The rule has to step from the opacity the hook left. A step worked out from a value read
    // before the hook would overwrite the hook's change, and the second row would end at 245
    // instead of 235.
    for (int move = 0; move < 10; ++move) kit::rubStep(targets, c.rule, hooks, counter);
    EXPECT_EQ(targets[0]->opacity(), 245) << c.name;
    EXPECT_EQ(targets[1]->opacity(), c.end) << c.name;
  }
}

TEST_F(KitMechanismTest, ScratchCountsEachMarkerOnceAndStopsWhenTheSceneSays) {
  std::vector<Sprite*> markers;
  // These five stand at x 100 to 140, inside the probe's span of 90 to 150; the sixth, added next,
  // is far outside and must stay uncounted.
  for (int k = 0; k < 5; ++k) markers.push_back(sprite({100.0f + 10 * k, 100}));
  markers.push_back(sprite({600, 600}));
  std::vector<int> counted;
  const Rect probe{90, 90, 60, 20};
  // The callback's true ends the count after the marker it was called for. Numbers start at 1, so
  // a stopAt of 0 matches none and lets the count run through.
  auto count = [&](int stopAt) {
    return kit::countMarkers(markers, *layer_, probe, [&, stopAt](int k) {
      counted.push_back(k);
      return k == stopAt;
    });
  };
  // Marker 3 is itself counted before the stop takes effect. Markers 4 and 5 stay fresh although
  // the probe covers them, which leaves 2 for the next call.
  EXPECT_EQ(count(3), 3);
  EXPECT_EQ(counted, (std::vector{1, 2, 3}));
  EXPECT_EQ(count(0), 2);  // only the ones not yet counted
  EXPECT_EQ(count(0), 0);
  EXPECT_EQ(counted, (std::vector{1, 2, 3, 4, 5}));
  EXPECT_TRUE(kit::hasMark(markers[5], kit::Mark::Fresh));
  EXPECT_TRUE(kit::hasMark(markers[0], kit::Mark::Taken));
}

TEST_F(KitMechanismTest, ScratchStrokeDrawsOneDotPerUnitOfTravel) {
  auto* stencil = eng::DrawNode::create();
  layer_->addChild(stencil);
  // The travel from x 100 to 110 is 10 units, hence 10 dots.
  kit::drawStroke(stencil, *layer_, {100, 100}, {110, 100}, {0, 50}, 80);
  EXPECT_EQ(stencil->shapeCount(), 10u);
  kit::drawStroke(stencil, *layer_, {110, 100}, {110, 100}, {}, 80);  // no travel, no dot
  EXPECT_EQ(stencil->shapeCount(), 10u);
  // The points run from the current end back towards the previous one, which the next move starts from.
  std::vector<eng::Vec2> points;
  // The move is 6 across and 8 up, so 10 long, with unit steps of 0.6 and 0.8. The tenth point is
  // nine steps back from (106, 108), at (100.6, 100.8); the start itself is left out, so two
  // joined strokes don't both put a dot there.
  kit::alongStroke({100, 100}, {106, 108}, [&](eng::Vec2 p) { points.push_back(p); });
  // This has to stop the test on failure, since front() and back() on an empty vector are
  // undefined.
  ASSERT_EQ(points.size(), 10u);
  EXPECT_FLOAT_EQ(points.front().x, 106);
  EXPECT_FLOAT_EQ(points.back().x, 100.6f);
  EXPECT_FLOAT_EQ(points.back().y, 100.8f);
}

TEST_F(KitMechanismTest, CarryTakesTheFirstFreeTargetTheProbeReaches) {
  Sprite* tool = sprite({0, 0});
  Sprite* probe = sprite({0, 0});
  Sprite* const targets[] = {sprite({200, 200}), sprite({205, 200}), sprite({400, 400})};
  kit::setMark(targets[0], kit::Mark::Placed);  // already served
  const kit::Carry carry{.tool_offset = {0, 100}, .probe_offset = {0, 0}, .taken = kit::Mark::Placed};
  // A step moves the tool even when nothing is reached: the finger at (600, 100) plus the offset
  // (0, 100) puts it at (600, 200). The return value is the taken target's number, 0 for none.
  EXPECT_EQ(kit::carryStep(*layer_, tool, probe, {600, 100}, targets, carry), 0);
  EXPECT_EQ(tool->position(), Vec2(600, 200));
  // Targets 1 and 2 both stand at the probe, but the first already carries a mark, so the second
  // is taken and marked. Repeating the same move then finds neither free.
  EXPECT_EQ(kit::carryStep(*layer_, tool, probe, {202, 200}, targets, carry), 2);
  EXPECT_TRUE(kit::hasMark(targets[1], kit::Mark::Placed));
  EXPECT_EQ(kit::carryStep(*layer_, tool, probe, {202, 200}, targets, carry), 0);

  // A carry that serves shown targets only passes over a hidden one, and takes it once it shows.
  const kit::Carry shown{.open = kit::shown};
  // Being passed over must leave the target fresh, or it could not be taken by the same move once
  // it is visible.
  targets[2]->setVisible(false);
  EXPECT_EQ(kit::carryStep(*layer_, tool, probe, {400, 400}, targets, shown), 0);
  EXPECT_TRUE(kit::hasMark(targets[2], kit::Mark::Fresh));
  targets[2]->setVisible(true);
  EXPECT_EQ(kit::carryStep(*layer_, tool, probe, {400, 400}, targets, shown), 3);
}

TEST_F(KitMechanismTest, CarryingEveryTargetTakesAllFreeOnesUnderTheProbeInOrderWhileTheToolMoves) {
  Sprite* tool = sprite({0, 0});
  Sprite* probe = sprite({0, 0});
  Sprite* const targets[] = {sprite({200, 200}), sprite({400, 400}), sprite({204, 200}), sprite({206, 200})};
  kit::setMark(targets[2], kit::Mark::Placed);  // already served
  std::vector<int> taken;
  // The third target is marked Placed while this carry marks with Taken, so skipping it shows that
  // a target has to be fresh, not merely without the carry's own mark.
  const kit::Carry carry{.tool_offset = {0, 100}, .area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Taken};
  // Each take sends the tool away; the probe stays, so the later targets are still met.
  const auto take = [&](int k) {
    taken.push_back(k);
    tool->setPosition(700, 700);
  };
  // The tool is placed before the takes and not again after them; otherwise it would stand at
  // (202, 300) instead of where the callback sent it.
  EXPECT_EQ(kit::carryEvery(*layer_, tool, probe, {202, 200}, targets, carry, take), 2);
  EXPECT_EQ(taken, (std::vector<int>{1, 4}));
  EXPECT_TRUE(kit::hasMark(targets[0], kit::Mark::Taken));
  EXPECT_TRUE(kit::hasMark(targets[3], kit::Mark::Taken));
  EXPECT_TRUE(kit::hasMark(targets[1], kit::Mark::Fresh));
  EXPECT_EQ(tool->position(), Vec2(700, 700));
  EXPECT_EQ(kit::carryEvery(*layer_, tool, probe, {202, 200}, targets, carry, take), 0) << "each is taken once";
  // With nothing left to take the tool still follows the finger: (202, 200) plus (0, 100).
  EXPECT_EQ(tool->position(), Vec2(202, 300));
}

// A row whose targets keep their look: each target under the probe is taken once in the move and left as it was.
TEST_F(KitMechanismTest, CarryingEveryTargetMarksNothingTheRowDoesNotAskFor) {
  Sprite* probe = sprite({0, 0});
  Sprite* const targets[] = {sprite({200, 200}), sprite({204, 200}), sprite({400, 400})};
  std::vector<int> taken;
  const auto take = [&](int k) { taken.push_back(k); };
  // The tool may be null when only a probe is moved. The default carry names no mark, so a target
  // is met once within a call but stays free for the next one, as the carryStep below finds target
  // 1 again.
  EXPECT_EQ(kit::carryEvery(*layer_, nullptr, probe, {202, 200}, targets, {}, take), 2);
  EXPECT_EQ(taken, (std::vector<int>{1, 2}));
  for (const Sprite* target : targets) EXPECT_TRUE(kit::hasMark(target, kit::Mark::Fresh));
  EXPECT_EQ(kit::carryStep(*layer_, nullptr, probe, {202, 200}, targets, {}), 1);
  EXPECT_TRUE(kit::hasMark(targets[0], kit::Mark::Fresh));
  const eng::Rect box = targets[0]->boundingBox();
  // The callback may be null too; the return value still counts the targets met.
  EXPECT_EQ(kit::takeEvery(*layer_, box, targets, {}, nullptr), 2);
  EXPECT_TRUE(kit::hasMark(targets[1], kit::Mark::Fresh));
}

TEST_F(KitMechanismTest, TakingEveryTargetInABoxMovesNothingAndPassesOverClosedOnes) {
  Sprite* const targets[] = {sprite({200, 200}), sprite({205, 200}), sprite({210, 200}), sprite({600, 600})};
  targets[1]->setVisible(false);
  const eng::Rect box = targets[0]->boundingBox();
  std::vector<int> taken;
  const kit::Carry carry{.area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Taken, .open = kit::shown};
  // The box is the first target's own, wide enough to meet its neighbours at 205 and 210. The
  // hidden one keeps its number, so the third is reported as 3, not 2.
  EXPECT_EQ(kit::takeEvery(*layer_, box, targets, carry, [&](int k) { taken.push_back(k); }), 2);
  EXPECT_EQ(taken, (std::vector<int>{1, 3}));
  EXPECT_TRUE(kit::hasMark(targets[1], kit::Mark::Fresh)) << "hidden, so passed over";
  EXPECT_EQ(targets[0]->position(), Vec2(200, 200));
  EXPECT_EQ(kit::takeEvery(*layer_, box, targets, carry, nullptr), 0) << "each is taken once";
}

TEST_F(KitMechanismTest, CarryPassesOverAFreshTargetItsRowKeepsClosed) {
  Sprite* tool = sprite({0, 0});
  Sprite* probe = sprite({0, 0});
  Sprite* const targets[] = {sprite({200, 200}), sprite({205, 200}), sprite({210, 200})};
  targets[1]->setVisible(false);
  probe->setScale(4);  // over all three
  const kit::Carry carry{.taken = kit::Mark::Taken, .open = [](const Sprite& target) { return target.isVisible(); }};
  // Unlike carryEvery, a step takes one target per call even with several under the probe, so the
  // two open ones need two calls and the third call finds none.
  EXPECT_EQ(kit::carryStep(*layer_, tool, probe, {300, 200}, targets, carry), 1);
  EXPECT_EQ(kit::carryStep(*layer_, tool, probe, {300, 200}, targets, carry), 3);
  EXPECT_EQ(kit::carryStep(*layer_, tool, probe, {300, 200}, targets, carry), 0);
  EXPECT_TRUE(kit::hasMark(targets[1], kit::Mark::Fresh));
}

TEST_F(KitMechanismTest, DragPicksTheLowestFreeItemAndLandsItInItsSlot) {
  Sprite* const items[] = {sprite({100, 100}), sprite({104, 100}), sprite({300, 300})};
  EXPECT_EQ(kit::freeItemAt(std::span<Sprite* const>(items), {102, 100}), 1);
  // This mark stays on for the rest of the test. The picks by visibility further down still return
  // item 1, so they don't look at the mark.
  kit::setMark(items[0], kit::Mark::Taken);
  EXPECT_EQ(kit::freeItemAt(std::span<Sprite* const>(items), {102, 100}), 2);
  EXPECT_EQ(kit::freeItemAt(std::span<Sprite* const>(items), {700, 700}), 0);
  // Items free while shown: a hidden one is passed over, whatever its opacity.
  EXPECT_EQ(kit::shownItemAt(std::span<Sprite* const>(items), {102, 100}), 1);
  items[0]->setVisible(false);
  EXPECT_EQ(kit::shownItemAt(std::span<Sprite* const>(items), {102, 100}), 2);
  EXPECT_EQ(kit::shownItemAt(std::span<Sprite* const>(items), {700, 700}), 0);
  items[0]->setVisible(true);

  const Rect slot{500, 500, 10, 10};
  // The item is moved to finger plus offset whether or not it lands: (200, 200) plus (0, 80) is
  // (200, 280), outside the slot. The next drag puts it at (505, 505), the middle of the slot.
  EXPECT_FALSE(kit::dragStep(*layer_, items[0], {200, 200}, {0, 80}, slot));
  EXPECT_EQ(items[0]->position(), Vec2(200, 280));
  EXPECT_TRUE(kit::dragStep(*layer_, items[0], {505, 425}, {0, 80}, slot));

  // Both ends belong to the range. The 0 that a pick returns for nothing found falls outside it,
  // so a pick's result can be tested this way before it is used as a number.
  EXPECT_TRUE(kit::inRange(1, 5));
  EXPECT_TRUE(kit::inRange(5, 5));
  EXPECT_FALSE(kit::inRange(0, 5));
  EXPECT_FALSE(kit::inRange(6, 5));
}

TEST_F(KitMechanismTest, APickTakesTheItemItsRuleAllowsFromEitherEndOfTheSpan) {
  // The null entry is skipped by the picks but keeps its place in the numbering, so the last
  // sprite is item 4.
  Sprite* const items[] = {sprite({100, 100}), sprite({104, 100}), nullptr, sprite({108, 100})};
  const std::span<Sprite* const> span(items);
  const auto visible = [](const Sprite& s) { return s.isVisible(); };
  EXPECT_EQ(kit::itemAt(span, {104, 100}, visible), 1);
  EXPECT_EQ(kit::itemAt(span, {104, 100}, visible, kit::Pick_From::Highest), 4);
  items[3]->setVisible(false);
  EXPECT_EQ(kit::itemAt(span, {104, 100}, visible, kit::Pick_From::Highest), 2);
  // The mark rule: the highest Fresh one, a Taken one on top of it passed over.
  kit::setMark(items[1], kit::Mark::Taken);
  // Item 4 is still hidden at this point but fresh, and the mark rule doesn't ask about
  // visibility, so it is the one returned.
  EXPECT_EQ(kit::freeItemAt(span, {104, 100}, kit::Pick_From::Highest), 4);
  EXPECT_EQ(kit::itemAt(span, {900, 900}, visible), 0);
}

TEST_F(KitMechanismTest, AProbeBoxMeetsTheFirstItemItsRuleAllows) {
  Sprite* const items[] = {sprite({100, 100}), nullptr, sprite({130, 100}), sprite({500, 500})};
  const std::span<Sprite* const> span(items);
  const auto full = [](const Sprite& s) { return s.opacity() == 255; };
  const eng::Rect probe = items[2]->boundingBox();
  // A box that meets the first and the third: the first wins, until it is used up.
  const eng::Rect both{items[0]->boundingBox().maxX() - 1, 100, 31, 1};
  EXPECT_EQ(kit::itemMeeting(span, both, full), 1);
  items[0]->setOpacity(250);
  EXPECT_EQ(kit::itemMeeting(span, both, full), 3);
  // This box is the third item's own. The first is at opacity 250 by now and fails the rule, so it
  // can't be picked even where the boxes overlap.
  EXPECT_EQ(kit::itemMeeting(span, probe, full), 3);
  EXPECT_EQ(kit::itemMeeting(span, eng::Rect{900, 900, 3, 3}, full), 0);
}

TEST_F(KitMechanismTest, TimingBarIsInItsBandOnlyStrictlyInsideAndStopsAtItsEnd) {
  Sprite* arrow = sprite({170, 800});
  // From 170 in steps of 2 the arrow lands exactly on 412, so the first value in the band being
  // 414 proves that the edge is excluded. It passes 492 and 494 but not 493, so the last is 492.
  const kit::Timing_Bar bar{.start = {170, 800}, .step = 2, .stop = 600, .band_from = 412, .band_to = 493};
  std::vector<float> inBand;
  int ticks = 0;
  kit::Timing_Tick tick;
  // The call that reports the stop isn't counted, so `ticks` holds only the calls before it. The
  // bound keeps a bar that never stops from hanging the test.
  while (!(tick = kit::timingTick(arrow, bar)).stopped && ticks < 1000) {
    ++ticks;
    if (tick.in_band) inBand.push_back(tick.x);
  }
  EXPECT_EQ(ticks, 215);  // (600 - 170) / 2 frames of travel
  ASSERT_FALSE(inBand.empty());
  EXPECT_EQ(inBand.front(), 414);
  EXPECT_EQ(inBand.back(), 492);
  EXPECT_EQ(arrow->position().x, 600);

  // The return's length follows from the distance at 150 units a second: 430 / 150 is about 2.87
  // seconds, or 172 frames.
  EXPECT_FLOAT_EQ(kit::returnArrow(arrow, bar), (600 - 170) / 150.0f);
  // After 60 of those 172 frames the arrow is still under way, so the hold catches it between the
  // two ends.
  driver_.advance(60);
  kit::holdArrow(arrow);  // a new press ends the return where the arrow is
  const float held = arrow->position().x;
  EXPECT_GT(held, 170);
  EXPECT_LT(held, 600);
  // At 120 frames an unstopped return would still be moving, so an unchanged x shows that the hold
  // really ended it.
  driver_.advance(60);
  EXPECT_EQ(arrow->position().x, held);
}

struct Remaining_Case {
  kit::Remaining test;
  int first;  // with the opacities below
};

TEST_F(KitMechanismTest, HintPointsAtTheFirstTargetStillLeft) {
  // Opacities 0, 255, 254, 100: cleared, fresh, taken, fading.
  Sprite* const targets[] = {sprite({1, 1}), sprite({2, 2}), sprite({3, 3}), sprite({4, 4})};
  const int opacities[] = {0, 255, 254, 100};
  for (int i = 0; i < 4; ++i) targets[i]->setOpacity(static_cast<uint8_t>(opacities[i]));
  // The last two tests accept the cleared target at opacity 0, which is neither fresh nor taken,
  // and so give 1. The one that rules out both fresh and cleared skips 0 and 255 and lands on 254,
  // the third.
  const Remaining_Case cases[] = {
      {kit::Remaining::Fresh, 2},
      {kit::Remaining::Not_Cleared, 2},
      {kit::Remaining::Neither_Fresh_Nor_Cleared, 3},
      {kit::Remaining::Not_Fresh, 1},
      {kit::Remaining::Not_Taken, 1},
  };
  const std::span<Sprite* const> span(targets);
  for (const Remaining_Case& c : cases)
    EXPECT_EQ(kit::firstRemaining(span, c.test), c.first) << static_cast<int>(c.test);

  std::vector<int> shown;
  // The callback gets each target's number in the whole span, not a running count of those left,
  // so the numbers start at 2 here.
  kit::forEachRemaining(span, kit::Remaining::Not_Cleared, [&](Sprite*, int k) { shown.push_back(k); });
  EXPECT_EQ(shown, (std::vector{2, 3, 4}));
  for (Sprite* t : targets) t->setOpacity(0);
  EXPECT_EQ(kit::firstRemaining(span, kit::Remaining::Not_Cleared), 0);
}

TEST_F(KitMechanismTest, OneBasedArraysBecomeSpansWithoutTheirUnusedFirstElement) {
  Sprite* a = sprite({1, 1});
  Sprite* b = sprite({2, 2});
  // The trailing null is kept: the span drops the first element alone, so 4 elements give 3. Index
  // 0 of the span is then the array's element 1, in line with the numbers from 1 that the picks
  // return.
  Sprite* const array[4] = {nullptr, a, b, nullptr};
  EXPECT_EQ(kit::oneBased(array).size(), 3u);
  EXPECT_EQ(kit::oneBased(array)[0], a);
  EXPECT_EQ(kit::oneBased(array, 2).size(), 2u);
  // A count beyond the array is cut to what is there: 9 asked for, 3 given.
  EXPECT_EQ(kit::oneBased(array, 9).size(), 3u);
}

}  // namespace
