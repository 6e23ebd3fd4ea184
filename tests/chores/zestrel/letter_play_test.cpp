// Letter gluing (chore 55): the gesture of the playthrough table, with an early release of the tube and a quick
// second tap that counts once.
#include "chores/kit/layout.h"
#include "tests/chores/zestrel/playthrough.h"

using eng::Vec2;

namespace {

constexpr Vec2 kTubeHome{608.399048f, 82.028427f};
constexpr Vec2 kPaper{384, 512};

}  // namespace

void Play_Letter(ZestrelPlaythrough& t, Zestrel& z, Zestrel_Played& played) {
  played.tools = {z.Glue_Tube_P55, z.Folding_Paper_P55, z.Letter_P55};
  t.at(1.35);
  ASSERT_EQ(z.Busy_Flag, 0);
  ASSERT_EQ(z.stageOf(10), 0);
  EXPECT_TRUE(near(z.Glue_Tube_P55->position(), kTubeHome));

  // Let go short of the corner: home in 0.5 s.
  t.press(kTubeHome);
  ASSERT_EQ(z.stageOf(10), 1);
  t.move({400, 300});
  t.lift({400, 300});
  EXPECT_EQ(z.stageOf(10), 0);
  ASSERT_TRUE(t.waitForStage(z, 10, 0, 1));
  EXPECT_TRUE(near(z.Glue_Tube_P55->position(), kTubeHome));

  // The corner starts the circuit; the finger no longer moves the tube.
  t.press(kTubeHome);
  t.move({300, 450});
  t.move({120, 520});
  ASSERT_EQ(z.stageOf(10), 2);
  const double hit = t.now();
  t.move({500, 300});
  EXPECT_FALSE(near(z.Glue_Tube_P55->position(), {500, 300}));
  t.lift({500, 300});
  EXPECT_EQ(z.stageOf(10), 2);
  t.at(hit + 4.1);
  EXPECT_EQ(t.timesPlayed("glue.mp3"), 4);
  for (int n = 1; n <= Zestrel::kGlueLines - 1; ++n) EXPECT_FLOAT_EQ(z.Glue_Lines_P55[n]->percentage(), 100) << n;
  t.at(hit + 6.05);
  EXPECT_EQ(z.stageOf(10), 3);
  EXPECT_EQ(t.timesPlayed("glue.mp3"), 4);
  EXPECT_NE(z.Busy_Flag, 0) << "taps wait for 7.2 s";

  const char* const kLetters[] = {"letter_fix_1gluezes.png", "letter_fix_2gluezes.png", "letter_fix_3gluezes.png",
                                  "letter_fix_4gluezes.png"};
  for (int tap = 1; tap <= 4; ++tap) {
    ASSERT_TRUE(t.waitForStage(z, 10, 2 * tap + 1, 8)) << "tap " << tap;
    const int papers = t.timesPlayed("paper.mp3");
    t.press(kPaper);
    t.lift(kPaper);
    t.press(kPaper);  // a quick second tap counts once
    t.lift(kPaper);
    EXPECT_EQ(t.timesPlayed("paper.mp3"), papers + 1);
    EXPECT_EQ(z.stageOf(10), 2 * tap + 2);
    EXPECT_TRUE(z.Letter_P55->isVisible());
    EXPECT_EQ(z.Letter_P55->picture(), kLetters[tap - 1]);
    if (tap == 4) played.completed = t.frame() - 4;
  }
  played.label_before = played.label_done = z.Percent_Label->string();
  EXPECT_FALSE(z.Folding_Paper_P55->isVisible());
}

void After_Letter(ZestrelPlaythrough& t, Zestrel& z) {
  EXPECT_EQ(z.stageOf(10), 11);
  t.press(kPaper);
  t.lift(kPaper);
  t.press(kTubeHome);
  t.move({120, 520});
  t.lift({150, 520});
}
