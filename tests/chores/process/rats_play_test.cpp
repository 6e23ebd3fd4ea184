// The rat chore played through by touch: each rat caught where it runs, carried to the box and landed, until the
// praise and the coin pop-up; a rat let go outside the box; the box arrow; the looping rat sound.
#include <optional>
#include <string>

#include "chores/process/process_layouts.h"
#include "chores/process/process_stages.h"
#include "engine/scene/label.h"
#include "tests/chores/process/process_fixture.h"

namespace {

using C = Chores_Process;
using eng::Sprite;
using eng::Vec2;
using namespace process_stage;

constexpr Vec2 kCarry{0, 80};  // the rat rides this far above the finger

class RatsPlayTest : public ProcessTest {
 protected:
  bool waitFor(C& c, int waiting, double seconds = 4) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (c.Busy_Flag == 0 && c.Stage == waiting) return true;
      driver_.advance();
    }
    return c.Busy_Flag == 0 && c.Stage == waiting;
  }
  std::optional<uint64_t> firstPlay(const std::string& prefix) const {
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file").rfind(prefix, 0) == 0) return e.frame;
    return std::nullopt;
  }
  int stopsOf(int id) const {
    int n = 0;
    for (const eng::TraceEvent& e : recorder_.eventsOf("stop")) n += e.integer("id") == id;
    return n;
  }
  void press(Vec2 at) {
    driver_.touchBegan(0, at);
    driver_.advance();
  }
  void lift(Vec2 at) {
    driver_.touchEnded(0, at);
    driver_.advance();
  }
  // A drag in eight moves, one a frame; the frame after the first move that left Stage at `watched` (0: never).
  uint64_t drag(C& c, Vec2 from, Vec2 to, int watched = -1) {
    uint64_t seen = 0;
    for (int i = 1; i <= 8; ++i) {
      driver_.touchMoved(0, from + (to - from) * (i / 8.0f));
      driver_.advance();
      if (!seen && c.Stage == watched) seen = driver_.frame();
    }
    return seen;
  }
  // Lets the rats run on a little, then touches rat k where it is at that moment.
  Vec2 catchRat(C& c, int k) {
    driver_.advance(20);
    const Vec2 at = c.Rats_P182[k]->position();
    press(at);
    return at;
  }
  // Catches rat k and carries it onto the box; the frame of the landing (0: it never landed).
  uint64_t intoBox(C& c, int k) {
    const Vec2 at = catchRat(c, k);
    const uint64_t landed = drag(c, at, c.Tool_Probe->position() - kCarry, kDoneP182);
    lift(c.Tool_Probe->position() - kCarry);
    return landed;
  }
};

struct Rat_Case {
  int chore;
  int waiting, held, locked;
  int rats;
  double praise_after;  // from the last rat's landing to the praise text
};

void PrintTo(const Rat_Case& c, std::ostream* out) { *out << "chore " << c.chore; }

const Rat_Case kCases[] = {
    {182, kWaitingP182, kHeldP182, kDoneP182, 5, 2.2},
};

class RatChoreTest : public RatsPlayTest, public testing::WithParamInterface<Rat_Case> {};

TEST_P(RatChoreTest, CatchingEveryRatIntoTheBoxEndsWithPraiseAndCoinPopup) {
  const Rat_Case& row = GetParam();
  C* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;

  uint64_t contact = 0;
  for (int k = 1; k <= row.rats; ++k) {
    ASSERT_TRUE(waitFor(c, row.waiting)) << "rat " << k;
    EXPECT_FALSE(c.Chore_Complete);
    Sprite* rat = c.Rats_P182[k];
    // Caught on the run, wherever it is by now.
    const Vec2 before = rat->position();
    const Vec2 caught = catchRat(c, k);
    EXPECT_FALSE(near(before, caught)) << "rat " << k << " was not running";
    ASSERT_EQ(c.Stage, row.held) << "rat " << k << " not caught";
    EXPECT_EQ(c.Dragged_Index_P182, k);
    EXPECT_EQ(rat->opacity(), 254);
    EXPECT_EQ(rat->localZOrder(), c.Box_Front_P182->localZOrder() + 1);
    driver_.advance(10);
    EXPECT_TRUE(near(rat->position(), caught)) << "rat " << k << " ran on in the hand";

    // The others run on while it is carried; it lands at the touch, before the finger is lifted.
    Sprite* other = c.Rats_P182[k == row.rats ? 1 : k + 1];
    const Vec2 otherBefore = other->position();
    const Vec2 drop = c.Tool_Probe->position() - kCarry;
    contact = drag(c, caught, drop, row.locked);
    ASSERT_NE(contact, 0u) << "rat " << k << " did not land";
    EXPECT_EQ(c.Done_Count, k);
    EXPECT_EQ(rat->opacity(), 253);
    if (k < row.rats) {
      EXPECT_FALSE(near(other->position(), otherBefore));
    }
    lift(drop);  // during the jump: nothing
    EXPECT_EQ(c.Stage, row.locked);
    EXPECT_EQ(c.Busy_Flag, 1);
    EXPECT_EQ(timesPlayed("rat.mp3"), k);
    EXPECT_EQ(timesPlayed("bubble_pop.mp3"), k);

    // Settled in its own place, behind the box front.
    driver_.advance(80);
    EXPECT_TRUE(near(rat->position(), Rat_Slot_P182[k])) << "rat " << k;
    EXPECT_EQ(rat->localZOrder(), c.Box_Front_P182->localZOrder() - 1);
    EXPECT_EQ(timesPlayed("item_placed.mp3"), k);
  }

  // The praise text at the end of the last landing, then the coin pop-up 3 s later; neither early.
  const auto praiseFrame = contact + static_cast<uint64_t>(std::llround(row.praise_after * 60));
  driver_.advance(static_cast<int>(praiseFrame - driver_.frame()) - 3);
  EXPECT_FALSE(firstPlay("ViewEndSD_"));
  EXPECT_FALSE(c.Chore_Complete);
  // The rat chore never brings the progress panel.
  EXPECT_EQ(c.Progress_Back->opacity(), 255);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  driver_.advance(6);
  const auto praised = firstPlay("ViewEndSD_");
  ASSERT_TRUE(praised);
  EXPECT_NEAR(static_cast<double>(*praised), static_cast<double>(praiseFrame), 2);
  driver_.advance(3 * 60 + 6);
  const auto popup = firstPlay("pop_up_open.mp3");
  ASSERT_TRUE(popup);
  EXPECT_NEAR(static_cast<double>(*popup - *praised), 3 * 60, 2);
  EXPECT_EQ(timesPlayed("cheer.mp3"), 1);
  EXPECT_TRUE(c.Chore_Complete);
  EXPECT_EQ(c.Stage, row.locked);

  // Done for good: touching the rats in the box changes nothing.
  const int busy = c.Busy_Flag;
  const int touchSounds = timesPlayed("button_touch.mp3");
  for (int k = 1; k <= row.rats; ++k) {
    const Vec2 at = c.Rats_P182[k]->position();
    press(at);
    drag(c, at, at + Vec2(0, 200));
    lift(at + Vec2(0, 200));
  }
  driver_.advance(4 * 60);
  EXPECT_EQ(c.Stage, row.locked);
  EXPECT_EQ(c.Busy_Flag, busy);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touchSounds);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 0);
  for (int k = 1; k <= row.rats; ++k) {
    EXPECT_TRUE(near(c.Rats_P182[k]->position(), Rat_Slot_P182[k])) << "rat " << k;
    EXPECT_EQ(c.Rats_P182[k]->opacity(), 253);
  }
}

INSTANTIATE_TEST_SUITE_P(RatChore, RatChoreTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Rat_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

TEST_F(RatsPlayTest, RatLetGoOutsideTheBoxRunsBackHomeAndRunsAgain) {
  C* c = open(182);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP182));
  Sprite* rat = c->Rats_P182[3];
  driver_.advance(40);  // well away from home by now
  const Vec2 caught = catchRat(*c, 3);
  ASSERT_EQ(c->Stage, kHeldP182);
  ASSERT_FALSE(near(caught, Rat_Home_P182[3], 5));
  const Vec2 away = caught + Vec2(60, 120);
  drag(*c, caught, away);
  ASSERT_EQ(c->Stage, kHeldP182);
  lift(away);

  // Waiting again at once, but busy while it runs home: a touch on it then does nothing.
  EXPECT_EQ(c->Stage, kWaitingP182);
  EXPECT_EQ(c->Busy_Flag, 1);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  press(rat->position());
  lift(rat->position());
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);

  // Home, not where it was caught, free, back on the floor, and running again.
  ASSERT_TRUE(waitFor(*c, kWaitingP182, 0.5));
  EXPECT_TRUE(near(rat->position(), Rat_Home_P182[3], 2));
  EXPECT_EQ(rat->opacity(), 255);
  EXPECT_EQ(rat->localZOrder(), 0);
  EXPECT_EQ(c->Done_Count, 0);
  driver_.advance(30);
  EXPECT_GT(rat->position().x, Rat_Home_P182[3].x + 5);  // towards the far end of its run
  EXPECT_FLOAT_EQ(rat->position().y, Rat_Home_P182[3].y);
  EXPECT_FALSE(rat->isFlippedX());

  // And it can be caught again.
  catchRat(*c, 3);
  EXPECT_EQ(c->Stage, kHeldP182);
  EXPECT_EQ(c->Dragged_Index_P182, 3);
}

TEST_F(RatsPlayTest, BoxArrowShowsOnlyUntilTheFirstRatIsIn) {
  C* c = open(182);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP182));
  Sprite* arrow = overlay().Hint_Arrow;
  const Vec2 probe = c->Tool_Probe->position();

  // Caught: the arrow bounces over the box; let go: it is gone.
  Vec2 at = catchRat(*c, 1);
  driver_.advance();
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_NEAR(arrow->position().x, probe.x, 0.5f);
  EXPECT_GT(arrow->position().y, probe.y + 25);
  lift(at);
  EXPECT_FALSE(arrow->isVisible());
  ASSERT_TRUE(waitFor(*c, kWaitingP182));

  // Caught again, it shows again, and is hidden when the rat lands.
  at = catchRat(*c, 1);
  driver_.advance();
  EXPECT_TRUE(arrow->isVisible());
  ASSERT_NE(drag(*c, at, probe - kCarry, kDoneP182), 0u);
  EXPECT_FALSE(arrow->isVisible());
  lift(probe - kCarry);

  // With one rat in the box the next catch shows no arrow.
  ASSERT_TRUE(waitFor(*c, kWaitingP182));
  catchRat(*c, 2);
  ASSERT_EQ(c->Stage, kHeldP182);
  driver_.advance(5);
  EXPECT_FALSE(arrow->isVisible());
}

TEST_F(RatsPlayTest, LoopingRatSoundStopsWhenTheLastRatHasSettled) {
  C* c = open(182);
  ASSERT_NE(c, nullptr);
  const int loop = c->Loop_Sound_Id_P182;
  ASSERT_TRUE(eng::AudioEngine::instance().isLoop(loop));
  for (int k = 1; k <= 4; ++k) {
    ASSERT_TRUE(waitFor(*c, kWaitingP182)) << "rat " << k;
    ASSERT_NE(intoBox(*c, k), 0u) << "rat " << k;
    ASSERT_TRUE(waitFor(*c, kWaitingP182)) << "rat " << k;
    EXPECT_TRUE(eng::AudioEngine::instance().isLoop(loop)) << "after rat " << k;
  }
  // A rat let go on the way keeps it going too.
  Vec2 at = catchRat(*c, 5);
  lift(at);
  ASSERT_TRUE(waitFor(*c, kWaitingP182));
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(loop));

  // The fifth rat's landing still has it; it ends as the rat has settled, with the praise.
  const uint64_t landed = intoBox(*c, 5);
  ASSERT_NE(landed, 0u);
  driver_.advance(2 * 60);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(loop));
  EXPECT_EQ(stopsOf(loop), 0);
  driver_.advance(20);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(loop));
  EXPECT_EQ(stopsOf(loop), 1);
  const auto praised = firstPlay("ViewEndSD_");
  ASSERT_TRUE(praised);
  const auto stops = recorder_.eventsOf("stop");
  for (const eng::TraceEvent& e : stops) {
    if (e.integer("id") == loop) {
      EXPECT_EQ(e.frame, *praised);
    }
  }
  EXPECT_EQ(c->Loop_Sound_Id_P182, eng::kInvalidAudioId);
}

}  // namespace
