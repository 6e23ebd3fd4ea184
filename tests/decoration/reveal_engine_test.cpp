// The reveal engine itself: the tickers' runs, the fireplace's silent ambience, the release guard, a reveal without
// a script, the vocabulary the other locations use, and what checkRevealTable catches.
#include <gtest/gtest.h>

#include "tests/decoration/reveal_fixture.h"

namespace {

using namespace reveal_testing;
using namespace reveal_rows;

// Returns the start times of the one-shot plays of one file in the order they were asked for.
// Loops are left out, so an ambience loop cannot be counted as a cue.
std::vector<double> timesOf(const Recording_Host& host, const std::string& file) {
  std::vector<double> out;
  for (const auto& s : host.sounds)
    if (s.file == file && !s.loop) out.push_back(s.t);
  return out;
}

// Compares position by position without sorting, so both lists must be in time order. One frame is
// allowed because a play can only fall on a frame, and the 1e-6 absorbs rounding. A wrong size
// ends this helper before it indexes past the shorter list, but the calling test goes on.
void expectTimes(const std::vector<double>& got, const std::vector<double>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], kFrame + 1e-6) << i;
}

// The first run is at `first` itself, not one interval later: every(0.5, 0.5, 3) gives 0.5, 1,
// 1.5.
std::vector<double> every(double first, double interval, int runs) {
  std::vector<double> out;
  for (int i = 0; i < runs; ++i) out.push_back(first + i * interval);
  return out;
}

// --- tickers

struct Ticker_Case {
  Reveal_Ticker ticker;
  float interval;
  // Total plays, the first one included.
  int runs;
  // Seconds from scheduling to the first play; the interval is not added to it.
  float first;
  const char* file;
};

using Reveal_Ticker_Test = Reveal_Test;

TEST_F(Reveal_Ticker_Test, EachTickerPlaysItsFileOncePerRunFromItsFirstDelay) {
  const Ticker_Case cases[] = {
      {Reveal_Ticker::ToolBack_Sound, 0.5f, 4, 0.01f, "Pachhu_gayu.mp3"},
      {Reveal_Ticker::Khode_Sound, 0.5f, 3, 0.01f, "Dig_Land_Zestrel.mp3"},
      {Reveal_Ticker::Metal_Sound, 0.5f, 3, 0.5f, "metalhitsound.mp3"},
      {Reveal_Ticker::Dig_Sound, 0.5f, 3, 0.25f, "tweezers_hair_on_tray.mp3"},
      {Reveal_Ticker::ToolBack_Sound2, 0.75f, 8, 2, "Pachhu_gayu.mp3"},
      {Reveal_Ticker::Metal_Sound2, 1, 5, 2, "metalhitsound.mp3"},
      {Reveal_Ticker::Touch_Sound, 0.5f, 12, 0.01f, "button_touch.mp3"},
      {Reveal_Ticker::Touchwood_Sound, 0.25f, 7, 3.25f, "button_touch_Wood.mp3"},
      {Reveal_Ticker::Vel_Sound, 0.25f, 4, 6, "boxslipstart.mp3"},
  };
  for (const Ticker_Case& c : cases) {
    // The names are indexed by the enum's value, so their order must match the enum's.
    SCOPED_TRACE(kRevealTickerNames[static_cast<size_t>(c.ticker)]);
    // Assigning in place keeps state.Host pointing at this object. It also sets t0 back to 0, so
    // the clock has to be set after it, not before.
    host = {};
    host.t0 = eng::Director::instance().time();
    scheduleTicker(state, c.ticker, c.interval, c.runs, c.first);
    // Runs one interval and a second past the last expected play, so that a surplus run would show
    // as a wrong count. For ToolBack_Sound2 the last play is at 2 + 7 * 0.75 = 7.25 s and a ninth
    // would come at 8 s, before the stop at 9 s.
    runUntil(c.first + c.interval * c.runs + 1);
    expectTimes(timesOf(host, c.file), every(c.first, c.interval, c.runs));
  }
}

// Both tickers play the same file, so this fails if scheduling the second replaced the first or if
// they shared a run counter.
TEST_F(Reveal_Ticker_Test, TickersOfOneFileRunSideBySide) {
  host.t0 = eng::Director::instance().time();
  scheduleTicker(state, Reveal_Ticker::ToolBack_Sound, 0.5f, 4, 0.01f);
  scheduleTicker(state, Reveal_Ticker::ToolBack_Sound2, 0.75f, 8, 2);
  runUntil(9);
  // The first ticker's last play is at 1.51 s and the second's first at 2 s, so appending one list
  // to the other keeps the time order that expectTimes needs.
  std::vector<double> expected = every(0.01, 0.5, 4);
  for (double t : every(2, 0.75, 8)) expected.push_back(t);
  expectTimes(timesOf(host, "Pachhu_gayu.mp3"), expected);
}

// --- the fireplace's ambience

struct Fire_Case {
  int option;
  // Seconds after the call at which the loop is resumed and the fire appears.
  double resume;
};

class Reveal_Fireplace_Test : public Reveal_Test, public ::testing::WithParamInterface<Fire_Case> {};

// The loop is started and paused within the call, then resumed together with the fire's
// appearance. The test follows that one sound id through the start, the slot, the pause and the
// resume.
TEST_P(Reveal_Fireplace_Test, LoopIsSilentAndFireHiddenUntilTheResume) {
  const Fire_Case c = GetParam();
  eng::Node* fire = node(1, 3, c.option, "Gorvel_fire.plist");
  start(1, 3, c.option);
  ASSERT_EQ(host.sounds.size(), 1u);  // the loop; the shadow's cue at 0.01 s is still to come
  // A copy, not a reference: later cues are pushed onto the same vector and may move its elements.
  const Recording_Host::Sound loop = host.sounds[0];
  EXPECT_EQ(loop.file, "Fire_Short.mp3");
  EXPECT_TRUE(loop.loop);
  EXPECT_FLOAT_EQ(loop.volume, 1);
  // Options count from 1 and slots from 0, so option 5 uses slot 4.
  EXPECT_EQ(state.Fireplace_Loop_Sound_Ids[static_cast<size_t>(c.option - 1)], loop.id);
  ASSERT_FALSE(host.calls.empty());
  EXPECT_EQ(host.calls[0].what, "pause");
  EXPECT_EQ(host.calls[0].id, loop.id);
  // Exact comparison is right here: no frame has run since t0 was taken, so the clock reads the
  // same time less itself.
  EXPECT_EQ(host.calls[0].t, 0);

  // Stops two frames early, so that frame rounding cannot bring the resume inside this check.
  runUntil(c.resume - 2 * kFrame);
  EXPECT_FALSE(fire->isVisible());
  EXPECT_EQ(host.calls.size(), 1u);
  runUntil(c.resume + 0.5);
  EXPECT_TRUE(fire->isVisible());
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[1].what, "resume");
  EXPECT_EQ(host.calls[1].id, loop.id);
  EXPECT_NEAR(host.calls[1].t, c.resume, kFrame + 1e-6);
  EXPECT_EQ(state.Busy_Flag, 1);  // the fire's resume frees nothing; the release comes later
  // The resume must show the fire of its own option and leave the other options' fires hidden,
  // though they share one file name.
  for (int other = 1; other <= kDecorOptions; ++other) {
    if (other != c.option) {
      EXPECT_FALSE(node(1, 3, other, "Gorvel_fire.plist")->isVisible()) << other;
    }
  }
}

// The last option resumes 0.2 s later than the others, hence the time as a parameter.
INSTANTIATE_TEST_SUITE_P(FireplaceOptions, Reveal_Fireplace_Test,
                         ::testing::Values(Fire_Case{1, 1}, Fire_Case{2, 1}, Fire_Case{3, 1}, Fire_Case{4, 1},
                                           Fire_Case{5, 1.2}));

using Reveal_Ambience_Test = Reveal_Test;

TEST_F(Reveal_Ambience_Test, LeafBurstsAreAskedForAtTheCallWithTheirOwnDelays) {
  struct Leaf {
    int option;
    eng::Vec2 point;
    float delay;
  };
  for (const Leaf& leaf : {Leaf{2, {659, 521}, 2.2f}, Leaf{4, {643, 499}, 2}, Leaf{5, {687, 503}, 2.2f}}) {
    host = {};
    start(1, 3, leaf.option);
    // Checked before any frame has run: the burst must be requested inside the call, with its
    // delay handed to the host rather than waited out by the reveal.
    ASSERT_EQ(host.bursts.size(), 1u) << leaf.option;
    EXPECT_EQ(host.bursts[0].point, leaf.point);
    EXPECT_FLOAT_EQ(host.bursts[0].scale, 2);
    EXPECT_FLOAT_EQ(host.bursts[0].delay, leaf.delay);
    EXPECT_EQ(host.bursts[0].file, "leaf_pot.plist");
    runUntil(4);
    EXPECT_EQ(host.bursts.size(), 2u);  // and the sparkle after it
  }
}

// Option 2 uses slot 1. The recording host numbers sounds upwards without reuse, so a new id in
// the slot proves that a second loop was started, and the stop must name the old id or that loop
// would play on with no slot to reach it by.
TEST_F(Reveal_Ambience_Test, ALoopStartedAgainReplacesTheOneInItsSlot) {
  start(1, 3, 2);
  int first = state.Fireplace_Loop_Sound_Ids[1];
  runUntil(4);
  start(1, 3, 2);  // no reset in between
  int second = state.Fireplace_Loop_Sound_Ids[1];
  EXPECT_NE(second, first);
  // Searched for rather than indexed, since the pauses and resumes of both runs are in the same
  // list.
  bool stopped = std::any_of(host.calls.begin(), host.calls.end(),
                             [&](const auto& c) { return c.what == "stop" && c.id == first; });
  EXPECT_TRUE(stopped);
}

TEST_F(Reveal_Ambience_Test, LeavingTheScreenStopsEveryFilledSlotAndEmptiesIt) {
  start(1, 3, 1);
  runUntil(3);
  // Another option has another slot, so option 1's loop stays in slot 0 while option 4's fills
  // slot 3.
  start(1, 3, 4);
  runUntil(3);
  int one = state.Fireplace_Loop_Sound_Ids[0], four = state.Fireplace_Loop_Sound_Ids[3];
  // Drops the pauses and resumes of the two reveals, so the indices below count the stops alone.
  host.calls.clear();
  stopAmbience(state);
  ASSERT_EQ(host.calls.size(), 2u);  // empty slots never reach the audio engine
  EXPECT_EQ(host.calls[0].what, "stop");
  EXPECT_EQ(host.calls[0].id, one);
  EXPECT_EQ(host.calls[1].id, four);
  for (int id : state.Fireplace_Loop_Sound_Ids) EXPECT_EQ(id, kNoAudio);
  for (int id : state.Fountain_Loop_Sound_Ids) EXPECT_EQ(id, kNoAudio);
}

// --- releasing the screen

using Reveal_Release_Test = Reveal_Test;

TEST_F(Reveal_Release_Test, AMissingScriptFreesTheScreenWithOneLogLine) {
  struct Triple {
    int location, item, option;
  };
  for (Triple t : {Triple{3, 1, 1}, Triple{1, 8, 1}, Triple{1, 1, 0}, Triple{7, 1, 1}, Triple{0, 0, 0}}) {
    // Made anew for every triple, so the count is of one call's lines; the destructor puts the
    // previous sink back.
    Log_Capture log;
    state.Busy_Flag = 0;
    start(t.location, t.item, t.option);
    EXPECT_EQ(state.Busy_Flag, 0) << t.location << " " << t.item << " " << t.option;
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(host.sounds.empty());
  }
}

// A bedroom-like reveal that frees the screen at 1 s and writes the release again at 3 s.
constexpr Reveal_Step kTwoReleases[] = {
    item(1, 0, 0, 1, "Gen_Par.plist"),
    option(1, 1, 3),
    screen(), wait(1), release(1), wait(2), release(3),
};

// The old reveal's second release falls at 3 s, which is 1.5 s into the sofa's reveal and well
// before the sofa's own release. It must not clear the flag the sofa has set.
TEST_F(Reveal_Release_Test, ALaterReleaseOfAnOlderRevealLeavesTheNewOneBusy) {
  startTable(1, 1, 1, kTwoReleases);
  runUntil(1.5);
  EXPECT_EQ(state.Busy_Flag, 0);
  double second_start = now();
  // Called directly instead of through start(), which would reset t0: the times here go on
  // counting from the first reveal's call. With a second start near 1.5 s the sofa is released
  // near 4.7 s.
  RunAction_Method(state, 1, 1, 1);  // the sofa, released 3.2 s after its start
  runUntil(second_start + 3.2 - 2 * kFrame);
  EXPECT_EQ(state.Busy_Flag, 1);
  runUntil(second_start + 3.2 + kFrame);
  EXPECT_EQ(state.Busy_Flag, 0);
}

TEST_F(Reveal_Release_Test, ASupersededRevealStillFinishesItsPiecesButFreesNothing) {
  constexpr Reveal_Step kSlide[] = {
      item(7, 415, 254, 0.5f, "Gen_Par.plist"),
      option(1, 2, 2),
      track("table_01lroomzes.png"), wait(1), release(1), slideIn(-1000, 0), release(2),
  };
  eng::Node* table = node(1, 7, 1, "table_01lroomzes.png");
  startTable(1, 7, 1, kSlide);
  runUntil(1.5);
  // Comes at 1.5 s, halfway through the slide that runs from 1 to 2 s, so both the rest of the
  // slide and the release at 2 s are still ahead.
  supersedeReveals(state);  // the reset of the next reveal
  // Plays the part of the next reveal taking the screen; the old release at 2 s would show by
  // clearing it.
  state.Busy_Flag = 1;
  runUntil(2.5);
  EXPECT_EQ(state.Busy_Flag, 1);
  // The slide still has to reach its end, or the piece would be left standing off its place.
  EXPECT_NEAR(table->position().x, finalPosition(*findPiece({1, 7, 1, "table_01lroomzes.png", 1})).x, 1e-3);
}

TEST_F(Reveal_Release_Test, ARevealWhoseReleasingTrackCannotStartFreesTheScreen) {
  state.Owner = nullptr;  // curtain option 1 sparkles from the screen, but frees it from its pieces
  start(1, 5, 1);
  runUntil(2.5);
  EXPECT_EQ(state.Busy_Flag, 0);
  // With the room's list empty no track finds a node to run on, so nothing is left to carry the
  // release. The flag is checked without running a frame: it must be free when the call returns.
  std::vector<eng::Node*> made = std::move(state.Piece_Nodes[0]);
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
  state.Piece_Nodes[0].clear();  // nothing of the living room was made
  Log_Capture log;
  start(1, 2, 1);
  EXPECT_EQ(state.Busy_Flag, 0);
  EXPECT_FALSE(log.lines.empty());
  // TearDown releases the nodes through this list, so they must be put back. The checks above are
  // EXPECTs, which do not leave the test early and skip this.
  state.Piece_Nodes[0] = std::move(made);
}

// --- the vocabulary the constructions, the fountain and the lake use

using Reveal_Vocabulary_Test = Reveal_Test;

// Three fence bars dropped 0.2 s apart by piece steps fired at 2 s, the second form rising with a nested cue.
constexpr Reveal_Step kConstruction[] = {
    item(6, 385, 797, 0.5f, "Gen_Par.plist"),
    option(3, 3, 4),
    ticker(Metal_Sound, 0.5f, 3, 0.5f),
    row(1, 0.2f), entries("3_Fense_metalpondazes.png", 1, 3), moveBy(1, 0, -1000),
    row(2, 0.5f), entry("3_Fense_metalpondazes.png", 4), entry("3_Fense_metalpondazes.png", 5),
        moveBy(0.5f, 0, -1000), together(), cue("MacroTool_Come.mp3"), moveBy(1, 0, -500), end(),
    screen(), wait(2), pieceSteps(1, 1, 3, 2),
    screen(), wait(2), pieceStep(2, 1, 2), pieceStep(2, 2, 2),
    screen(), wait(3), release(3), sparkle(3),
};

TEST_F(Reveal_Vocabulary_Test, PieceStepsStartTheirPiecesOneGapApart) {
  // The streamed message is evaluated only on failure, when the list has at least one entry, so
  // the [0] is not reached on an empty list.
  EXPECT_TRUE(checkRevealTable(3, kConstruction).empty()) << checkRevealTable(3, kConstruction)[0];
  std::vector<eng::Node*> bars;
  std::vector<float> start_y;
  for (int i = 1; i <= 5; ++i) {
    // The five bars share one file name; the occurrence, counted from 1, tells them apart.
    bars.push_back(node(3, 6, 3, "3_Fense_metalpondazes.png", i));
    start_y.push_back(bars.back()->position().y);
  }
  startTable(3, 6, 3, kConstruction);
  // -1 marks a bar that has not moved yet.
  std::vector<double> moved(5, -1);
  while (now() < 5) {
    // One frame at a time, so that the first change of height is caught in the frame where it
    // happens. The run goes to 5 s, past the last move's end at 4 s.
    runUntil(now() + kFrame);
    for (size_t i = 0; i < 5; ++i)
      if (moved[i] < 0 && bars[i]->position().y != start_y[i]) moved[i] = now();
  }
  // A move is first seen one frame after it starts.
  const double starts[] = {2, 2.2, 2.4, 2, 2.5};
  // Bars 1 to 3 are fired by one step with row 1's gap of 0.2 s, giving 2, 2.2 and 2.4 s. Bars 4
  // and 5 have a step each with row 2's gap of 0.5 s, giving 2 and 2.5 s.
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(moved[i], starts[i] + kFrame, kFrame + 1e-6) << i;
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(bars[i]->position().y, start_y[i] - 1000, 1e-3);
  // Row 2 moves by -1000 and then by a further -500 in its together() block, hence -1500.
  for (size_t i = 3; i < 5; ++i) EXPECT_NEAR(bars[i]->position().y, start_y[i] - 1500, 1e-3);
  // The nested cue plays once per bar of row 2, after that bar's first move of 0.5 s: 2 + 0.5 and
  // 2.5 + 0.5.
  expectTimes(timesOf(host, "MacroTool_Come.mp3"), {2.5, 3});
  expectTimes(timesOf(host, "metalhitsound.mp3"), {0.5, 1, 1.5});
  EXPECT_NEAR(released_at, 3, kFrame + 1e-6);
}

TEST_F(Reveal_Vocabulary_Test, ShowingFormsShowTheirPieceWithTheStep) {
  constexpr Reveal_Step kBridge[] = {
      item(7, 451, 456, 1, "Gen_Par.plist"),
      option(1, 1, 1),
      screen(), wait(1), releaseShowing("Shadow_Bridge1pondazes.png", 1),
          sparkleShowing("Shadow_Bridge1pondazes.png", 1),
  };
  eng::Node* shadow = node(3, 7, 1, "Shadow_Bridge1pondazes.png");
  startTable(3, 7, 1, kBridge);
  runUntil(1 - 2 * kFrame);
  EXPECT_FALSE(shadow->isVisible());
  runUntil(1 + kFrame);
  EXPECT_TRUE(shadow->isVisible());
  EXPECT_EQ(state.Busy_Flag, 0);
  ASSERT_EQ(host.bursts.size(), 1u);
  // The burst is placed at the point given in the table's item() line.
  EXPECT_EQ(host.bursts[0].point, (eng::Vec2{451, 456}));
}

TEST_F(Reveal_Vocabulary_Test, TheFountainsResumeFreesTheScreenAndShowsItsWater) {
  constexpr Reveal_Step kFountain[] = {
      item(2, 376, 706, 1, "Gen_Par.plist"),
      option(1, 1, 1),
      ambienceStart(),
      track("Fountian_1_1gardzes.png"), popIn(), ambienceResume(1), sparkle(1),
  };
  EXPECT_TRUE(checkRevealTable(4, kFountain).empty());
  startTable(4, 2, 1, kFountain);
  ASSERT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(host.sounds[0].file, "Fountain.mp3");
  EXPECT_EQ(state.Fountain_Loop_Sound_Ids[0], host.sounds[0].id);
  runUntil(1.2);
  // The table has no release() step: for the fountain the ambience resume frees the screen itself,
  // at 1 s when the pop-in ends. The fireplace's resume leaves the screen busy.
  EXPECT_NEAR(released_at, 1, kFrame + 1e-6);
  EXPECT_TRUE(node(4, 2, 1, "HW_fountain1.plist")->isVisible());
  EXPECT_TRUE(node(4, 2, 1, "waterFountain1.plist")->isVisible());
  // Another option's water must stay hidden.
  EXPECT_FALSE(node(4, 2, 2, "HW_fountain2.plist")->isVisible());
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[1].what, "resume");
}

TEST_F(Reveal_Vocabulary_Test, LakeScriptsRetextureSharedPiecesAndMoveToFinalPlaces) {
  constexpr Reveal_Step kFlowerItem[] = {
      item(1, 392, 543, 1, "Gen_Par.plist"),
      option(3, 0, 0),
      sharedTexture("flower_01lakearzes.png", 3, "flower_03lakearzes.png"),
      screen(), release(0),
  };
  EXPECT_TRUE(checkRevealTable(6, kFlowerItem).empty());
  startTable(6, 1, 3, kFlowerItem);
  // The piece belongs to the item as a whole, so it is looked up under kShared, not option 3. No
  // frame is run first: the picture must have changed within the call. The cast works because the
  // fixture makes a Picture_Node for each piece that is not a progress bar.
  auto* flower = dynamic_cast<Picture_Node*>(node(6, 1, kShared, "flower_01lakearzes.png", 3));
  EXPECT_EQ(flower->picture(), "flower_03lakearzes.png");

  constexpr Reveal_Step kGazebo[] = {
      item(4, 211, 770, 1, "attrection_star.plist"),
      option(1, 1.5f, 1.5f),
      track("gazebo_01_01lakearzes.png"), wait(0.2f), cue("woosh.mp3", 0.2f), moveToFinal(0.5f),
      screen(), wait(1.5f), release(1.5f), sparkle(1.5f),
  };
  EXPECT_TRUE(checkRevealTable(6, kGazebo).empty());
  startTable(6, 4, 1, kGazebo);
  runUntil(1);
  // The expected place comes from the lake's own target table. It is checked at 1 s, before the
  // release at 1.5 s, so the move must be over by then.
  eng::Vec2 target = Lake_Piece_Targets.gazebo[0][0];
  EXPECT_NEAR(node(6, 4, 1, "gazebo_01_01lakearzes.png")->position().x, target.x, 1e-3);
  EXPECT_NEAR(node(6, 4, 1, "gazebo_01_01lakearzes.png")->position().y, target.y, 1e-3);
}

// --- checking tables

TEST(RevealTableCheckTest, NamesTheFaultsOfABrokenTable) {
  struct Case {
    // Part of the expected message, matched as a substring.
    const char* fault;
    std::vector<Reveal_Step> table;
  };
  // Declares option 1 as freeing the screen at 1 s and ending at 1 s. The cases break one of these
  // promises or the grammar of the steps; for instance popIn() takes 1 s, so a release listed at
  // 0.5 s after it comes at 1 s, and a second popIn() ends the option at 2 s.
  const Reveal_Step head[] = {item(4, 382, 936, 1, "attrection_star.plist"), option(1, 1, 1)};
  // Puts the lines behind the head, so they belong to option 1. The last case does without it,
  // since its fault is having no option() at all.
  auto with = [&](std::initializer_list<Reveal_Step> lines) {
    std::vector<Reveal_Step> t(std::begin(head), std::end(head));
    t.insert(t.end(), lines);
    return t;
  };
  const Case cases[] = {
      {"no piece", with({track("chandelier_09lroomzes.png"), popIn(), release(1)})},
      {"listed at 0.50 s comes at 1.000 s", with({track("chandelier_01lroomzes.png"), popIn(), release(0.5f)})},
      {"first release at 0.500 s, listed 1.00 s",
       with({track("chandelier_01lroomzes.png"), wait(0.5f), release(0.5f), wait(0.5f)})},
      {"ends at 2.000 s, listed 1.00 s", with({track("chandelier_01lroomzes.png"), popIn(), release(1), popIn()})},
      {"never frees the screen", with({track("chandelier_01lroomzes.png"), popIn()})},
      {"without its listed time", with({track("chandelier_01lroomzes.png"), popIn(), release()})},
      {"together() without end()", with({track("chandelier_01lroomzes.png"), together(), popIn(), release(1)})},
      {"end() without together()", with({track("chandelier_01lroomzes.png"), popIn(), end(), release(1)})},
      {"a step before any track()", with({popIn(), screen(), wait(1), release(1)})},
      {"does not declare", with({screen(), wait(1), pieceStep(1, 1, 1), release(1)})},
      {"without loop ambience", with({ambienceStart(), screen(), wait(1), release(1)})},
      {"written twice", with({screen(), wait(1), release(1), option(1, 1, 1), screen(), wait(1), release(1)})},
      {"a line outside any option()", {screen(), wait(1), release(1)}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems = checkRevealTable(1, c.table);
    // One mistake may be reported in several ways, so the named fault only has to be among the
    // problems, not first or alone.
    bool named = std::any_of(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(c.fault) != std::string::npos; });
    EXPECT_TRUE(named) << c.fault << (problems.empty() ? " (no problem found)" : ", found: " + problems[0]);
  }
}

}  // namespace
