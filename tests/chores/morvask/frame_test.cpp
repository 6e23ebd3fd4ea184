// The Morvask frame around the chores: an early release in each family, moves that come at the wrong stage, a
// scene opened for a number it does not serve, and the faults it is built against (a never-played sound id, a
// cancelled touch, a call-back of a completed chore, loops left playing, overlay globals left behind).
#include "tests/chores/morvask/morvask_fixture.h"

#include "services/hand_indication.h"

namespace {

using M = Chores_Morvask;

struct Release_Case {
  int chore;
  int waiting, held;
  eng::Sprite* M::*tool;
  eng::Sprite* M::*carried;  // what the finger carries and the release sends home
  eng::Vec2 home;
  eng::Vec2 work;            // a finger spot where moves count
  eng::Vec2 hint_from;
  float hint_delay;
  int M::*sound;             // the member holding the step sound the release must cut; null: none to check
};

void PrintTo(const Release_Case& c, std::ostream* out) { *out << "chore " << c.chore; }

const Release_Case kReleases[] = {
    {56, 0, 1, &M::Tool_M56, &M::Tool_M56, {643, 138}, {393, 519}, {653, 96}, 0.3f, &M::Loop_Sound_Id},
    {80, 57, 58, &M::Tool_M80, &M::Tool_M80, {649, 108}, {622, 651}, {653, 96}, 0.3f, &M::Loop_Sound_Id},
    {75, 39, 40, &M::Tool_M75, &M::Tool_M75, {653, 181}, {370, 593}, {653, 96}, 0.3f, &M::Rub_Sound_Id},
    {76, 47, 48, &M::Tool_M76, &M::Brush_M76, {659, 173}, {257, 621}, {619, 121}, 1.1f, &M::Rub_Sound_Id},
    {88, 63, 64, &M::Tool_M88, &M::Tool_M88, {592, 114}, {0, 0}, {635, 143}, 0.3f, nullptr},
};

class MorvaskRelease : public MorvaskTest, public testing::WithParamInterface<Release_Case> {};

TEST_P(MorvaskRelease, SendsTheHeldThingHomeRestartsTheHintAndKeepsTheProgress) {
  const Release_Case& r = GetParam();
  Chores_Morvask& c = *open(r.chore);
  ASSERT_TRUE(waitFor(c, r.waiting));
  press(middleOf(c.*r.tool));
  ASSERT_EQ(c.Stage, r.held);
  if (r.chore == 88) {
    // One germ sprayed, and the spray handed back 0.8 s later.
    move(c.Germs_M88[6]->position() - eng::Vec2{-10, 70});
    ASSERT_EQ(c.Done_Count, 1);
    ASSERT_TRUE(waitFor(c, r.held, 1));
  } else {
    for (int i = 0; i < 6; ++i) move(r.work + eng::Vec2{i % 2 ? 3.0f : 0.0f, 0});
  }
  const float bar = c.Progress_Bar->percentage();
  const std::string label = c.Percent_Label->string();
  ASSERT_GT(bar, 0);
  const int sound = r.sound ? c.*r.sound : eng::kInvalidAudioId;
  if (r.sound) {
    ASSERT_NE(sound, eng::kInvalidAudioId);
  }

  const int backs = timesPlayed("ToolsBack.mp3");
  lift(middleOf(c.*r.carried));
  const uint64_t released = frame() - 1;
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs + 1);
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  // The hint starts again at once from the chore's point, still transparent.
  const eng::Sprite* hand = Hand_Chores_Morvask->Hint_Hand;
  EXPECT_NEAR(hand->position().x, r.hint_from.x, 0.5f);
  EXPECT_NEAR(hand->position().y, r.hint_from.y, 0.5f);
  EXPECT_EQ(hand->opacity(), 0);
  if (r.sound) {
    EXPECT_EQ(c.*r.sound, eng::kInvalidAudioId);
    EXPECT_EQ(eng::AudioEngine::instance().state(sound), eng::AudioState::kEnded);
  }
  // A touch during the return takes nothing.
  press(middleOf(c.*r.tool));
  lift(middleOf(c.*r.tool));
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  frames(static_cast<int>(released + 13 - frame()));
  EXPECT_EQ(c.Stage, r.waiting);
  EXPECT_NEAR((c.*r.carried)->position().x, r.home.x, 0.5f);
  EXPECT_NEAR((c.*r.carried)->position().y, r.home.y, 0.5f);
  EXPECT_EQ(c.Progress_Bar->percentage(), bar);
  EXPECT_EQ(c.Percent_Label->string(), label);
  EXPECT_TRUE(c.Progress_Back->isVisible());

  // It shows after the chore's delay, counted from the release.
  const uint64_t shows = released + static_cast<uint64_t>(std::lround(r.hint_delay * 60));
  frames(static_cast<int>(shows - 2 - frame()));
  EXPECT_EQ(hand->opacity(), 0);
  frames(4);
  EXPECT_EQ(hand->opacity(), 255);

  // Picked up again, the work goes on from where it stopped.
  press(middleOf(c.*r.tool));
  EXPECT_EQ(c.Stage, r.held);
  EXPECT_EQ(c.Progress_Bar->percentage(), bar);
}

INSTANTIATE_TEST_SUITE_P(Families, MorvaskRelease, testing::ValuesIn(kReleases),
                         [](const testing::TestParamInfo<Release_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// The hammer can be taken again before its swing has brought it home (2.1 s after the hit, while it still turns
// upright); let go at once, it is home once, and upright.
TEST_F(MorvaskTest, TheHammerTakenAndLetGoBeforeItsSwingEndsIsHomeOnceAndUpright) {
  Chores_Morvask& c = *open(62);
  ASSERT_TRUE(waitFor(c, 9));
  const eng::Vec2 home = c.Tool_M62->position();
  press(middleOf(c.Tool_M62));
  move(c.Nails_M62[3]->position() + eng::Vec2{40, -100});
  ASSERT_EQ(c.Done_Count, 1);
  lift({300, 300});
  ASSERT_TRUE(waitFor(c, 9));
  ASSERT_FALSE(nearPoint(c.Tool_M62->position(), home)) << "still on its way";
  press(middleOf(c.Tool_M62));
  ASSERT_EQ(c.Stage, 10);
  ASSERT_LT(c.Tool_M62->rotation(), -1.0f) << "still turning upright";
  lift(middleOf(c.Tool_M62));
  frames(60);
  EXPECT_TRUE(nearPoint(c.Tool_M62->position(), home));
  EXPECT_FLOAT_EQ(c.Tool_M62->rotation(), 0);
  EXPECT_EQ(c.Tool_M62->numberOfRunningActions(), 0);
}

TEST_F(MorvaskTest, TheHammerLetGoBetweenNailsGoesHomeAndKeepsItsNails) {
  Chores_Morvask& c = *open(62);
  ASSERT_TRUE(waitFor(c, 9));
  press(middleOf(c.Tool_M62));
  // The head's probe is wide: of the nails under it, the lowest number is taken.
  move(c.Nails_M62[3]->position() + eng::Vec2{40, -100});
  ASSERT_EQ(c.Done_Count, 1);
  EXPECT_EQ(c.Nails_M62[2]->opacity(), 254);
  // Let go while it works: nothing; it finishes the nail and can be taken again.
  lift({300, 300});
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 0);
  ASSERT_TRUE(waitFor(c, 9));
  frames(30);  // home
  press(middleOf(c.Tool_M62));
  ASSERT_EQ(c.Stage, 10);
  lift({300, 300});
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  ASSERT_TRUE(waitFor(c, 9, 0.3));
  EXPECT_NEAR(c.Tool_M62->position().x, 660, 0.5f);
  EXPECT_EQ(c.Percent_Label->string(), "10%");
  EXPECT_EQ(c.Nails_M62[2]->opacity(), 254);
}

TEST_F(MorvaskTest, ThePipingBagLetGoBeforeTheCakeGoesHomeAndTheNextPassIsStillTheSecond) {
  Chores_Morvask& c = *open(63);
  ASSERT_TRUE(waitFor(c, 17));
  press(middleOf(c.Tool_M63));
  move({385, 512});
  ASSERT_EQ(c.Done_Count, 1);
  lift({385, 512});  // during the pass: nothing
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 0);
  ASSERT_TRUE(waitFor(c, 17));
  frames(14);
  press(middleOf(c.Tool_M63));
  move({700, 60});
  lift({700, 60});
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  ASSERT_TRUE(waitFor(c, 17, 0.3));
  EXPECT_EQ(c.Percent_Label->string(), "25%");
  EXPECT_EQ(c.Cream_Rosettes_M63[3]->scale(), 0);
  press(middleOf(c.Tool_M63));
  move({385, 512});
  EXPECT_EQ(c.Done_Count, 2);
  seconds(1.0);
  EXPECT_EQ(c.Cream_Rosettes_M63[3]->scale(), 1);
}

TEST_F(MorvaskTest, TheKnifeLetGoBetweenCutsGoesHomeAndTheHintFollowsTheCutsMade) {
  struct Case {
    int cuts;
    eng::Vec2 hint_from;
    float delay;
  };
  for (const Case k : {Case{0, {653, 96}, 0.3f}, Case{1, {653, 96}, 1.3f}}) {
    SCOPED_TRACE(k.cuts);
    Chores_Morvask& c = *open(64);
    ASSERT_TRUE(waitFor(c, 19));
    press(middleOf(c.Tool_M64));
    if (k.cuts == 1) {
      move(c.Tool_Probe->position() + eng::Vec2{40, -100});
      ASSERT_EQ(c.Done_Count, 1);
      ASSERT_TRUE(waitFor(c, 19));
      press(middleOf(c.Tool_M64));
    }
    ASSERT_EQ(c.Stage, 20);
    const int backs = timesPlayed("ToolsBack.mp3");
    lift({600, 900});
    const uint64_t released = frame() - 1;
    EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs + 1);
    const eng::Sprite* hand = Hand_Chores_Morvask->Hint_Hand;
    EXPECT_NEAR(hand->position().x, k.hint_from.x, 0.5f);
    frames(13);
    EXPECT_EQ(c.Stage, 19);
    EXPECT_NEAR(c.Tool_M64->position().x, 645, 0.5f);
    EXPECT_NEAR(c.Tool_M64->position().y, 213, 0.5f);
    frames(static_cast<int>(released + std::lround(k.delay * 60) - 2 - frame()));
    EXPECT_EQ(hand->opacity(), 0);
    frames(4);
    EXPECT_EQ(hand->opacity(), 255);
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
  }
}

TEST_F(MorvaskTest, ACableLetGoGoesDownWithNoHintAndTheBatteryGoesHomeWithItsHint) {
  {
    Chores_Morvask& c = *open(67);
    ASSERT_TRUE(waitFor(c, 23));
    press(middleOf(c.Cables_M67[1]));
    for (int k = 1; k <= 30 && c.Stage == 24; ++k) move(eng::Vec2{93, 35} + eng::Vec2{0, 10.0f * k});
    ASSERT_EQ(c.Done_Count, 1);
    ASSERT_TRUE(waitFor(c, 23, 0.6));
    // A plugged cable is not taken again.
    press(middleOf(c.Cables_M67[1]));
    EXPECT_EQ(c.Stage, 23);
    lift({93, 300});
    press(middleOf(c.Cables_M67[2]));
    ASSERT_EQ(c.Stage, 24);
    move({305, 120});
    lift({305, 120});
    EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
    frames(13);
    EXPECT_EQ(c.Stage, 23);
    EXPECT_NEAR(c.Cables_M67[2]->position().y, 75, 0.5f);
    EXPECT_EQ(c.Percent_Label->string(), "25%");
    seconds(1.5);
    EXPECT_EQ(Hand_Chores_Morvask->Hint_Hand->opacity(), 0);
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
  }
  Chores_Morvask& c = *open(73);
  ASSERT_TRUE(waitFor(c, 37));
  press(middleOf(c.Battery_M73));
  move({300, 250});
  lift({300, 250});
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 2);
  EXPECT_NEAR(Hand_Chores_Morvask->Hint_Hand->position().x, 371, 0.5f);
  frames(13);
  EXPECT_EQ(c.Stage, 37);
  EXPECT_NEAR(c.Battery_M73->position().x, 375, 0.5f);
  EXPECT_NEAR(c.Battery_M73->position().y, 128, 0.5f);
  EXPECT_FALSE(c.Progress_Back->isVisible());
}

TEST_F(MorvaskTest, TheCakeKnifeLetGoOnTheLineStartsTheCutAgainAndPointsAtItsCut) {
  Chores_Morvask& c = *open(66);
  ASSERT_TRUE(waitFor(c, 21));
  press(middleOf(c.Knife_M66));
  move({389, 452});
  move({389, 300});
  ASSERT_EQ(c.Cut_State_M66, 2);
  lift({389, 300});
  EXPECT_EQ(c.Cut_State_M66, 0);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  const eng::Sprite* hand = Hand_Chores_Morvask->Hint_Hand;
  EXPECT_NEAR(hand->position().x, 653, 0.5f);
  frames(25);
  EXPECT_EQ(c.Stage, 21);
  EXPECT_NEAR(c.Knife_M66->position().x, 655, 0.5f);
  // The guide stays hidden until the next pick-up shows it; the tip must reach the start again.
  EXPECT_FALSE(c.First_Cut_Line_M66->isVisible());
  press(middleOf(c.Knife_M66));
  EXPECT_TRUE(c.First_Cut_Line_M66->isVisible());
  move({600, 300});
  EXPECT_EQ(c.Cut_State_M66, 0);
  EXPECT_EQ(c.Progress_Bar->percentage(), 0);
}

TEST_F(MorvaskTest, PackedThingsLetGoGoBackToWhereTheyLay) {
  {
    Chores_Morvask& c = *open(69);
    press({700, 444});
    ASSERT_EQ(c.Dragged_Index, 4);
    move({600, 450});
    lift({600, 450});
    EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
    // The fourth thing's hint comes from its own corner.
    EXPECT_NEAR(Hand_Chores_Morvask->Hint_Hand->position().x, 699, 0.5f);
    frames(13);
    EXPECT_EQ(c.Stage, 25);
    EXPECT_NEAR(c.Bag_Items_M69[4]->position().x, 700, 0.5f);
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
  }
  {
    Chores_Morvask& c = *open(68);
    press({644, 656});
    ASSERT_EQ(c.Item_Index, 2);
    seconds(0.6);
    EXPECT_GT(c.Kit_Shadows_M68[2]->scale(), 0.5f);  // its place pulses while it is held
    lift({500, 500});
    frames(13);
    EXPECT_EQ(c.Stage, 27);
    EXPECT_EQ(c.Kit_Shadows_M68[2]->scale(), 0);
    EXPECT_NEAR(c.Kit_Items_M68[2]->position().x, 644, 0.5f);
    seconds(1);
    EXPECT_EQ(Hand_Chores_Morvask->Hint_Hand->opacity(), 0);
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
  }
  {
    // The hint comes back after a release only while the fifth app is there.
    Chores_Morvask& c = *open(77);
    for (int app : {5, 1}) {
      SCOPED_TRACE(app);
      ASSERT_TRUE(waitFor(c, 51, 1.4));
      press(c.Apps_M77[app]->position());
      ASSERT_EQ(c.Item_Index, app);
      if (app == 5) {
        move(c.Uninstall_Icon_M77->position());
        ASSERT_EQ(c.Done_Count, 1);
        continue;
      }
      move({600, 300});
      lift({600, 300});
      EXPECT_NE(Hand_Chores_Morvask->Hint_Hand->position().x, 321);
      frames(13);
      EXPECT_EQ(c.Stage, 51);
      EXPECT_NEAR(c.Apps_M77[1]->position().x, 427, 0.5f);
    }
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
  }
  Chores_Morvask& c = *open(78);
  press({685, 123});  // clear of the second diamond, which is tested first
  ASSERT_EQ(c.Item_Index, 3);
  EXPECT_FALSE(c.Plate_Diamonds_M78[3]->isVisible());
  // The first diamond's setting does not take the third.
  move({295, 460});
  EXPECT_EQ(c.Done_Count, 0);
  lift({295, 460});
  frames(13);
  EXPECT_EQ(c.Stage, 53);
  EXPECT_TRUE(c.Plate_Diamonds_M78[3]->isVisible());
  EXPECT_FALSE(c.Loose_Diamonds_M78[3]->isVisible());
  EXPECT_NEAR(Hand_Chores_Morvask->Hint_Hand->position().x, 665, 0.5f);
}

TEST_F(MorvaskTest, ABookLetGoOnItsWayLiesOnTheFloorAgainWithNoHint) {
  Chores_Morvask& c = *open(58);
  ASSERT_TRUE(waitFor(c, 7));
  press({654, 135});
  ASSERT_EQ(c.Dragged_Index, 2);
  EXPECT_FALSE(c.Floor_Books_M58[2]->isVisible());
  move({500, 400});
  lift({500, 400});
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  frames(13);
  EXPECT_EQ(c.Stage, 7);
  EXPECT_FALSE(c.Held_Books_M58[2]->isVisible());
  EXPECT_TRUE(c.Floor_Books_M58[2]->isVisible());
  EXPECT_EQ(c.Held_Books_M58[2]->localZOrder(), 1);
  EXPECT_EQ(c.Done_Count, 0);
  seconds(1);
  EXPECT_EQ(Hand_Chores_Morvask->Hint_Hand->opacity(), 0);
}

// Carries fruit i of the batch waiting at `waiting` into the cutter's mouth.
void landFruit(MorvaskTest& t, Chores_Morvask& c, eng::Sprite* const* items, int i, int waiting) {
  ASSERT_TRUE(t.waitFor(c, waiting, 3));
  const eng::Vec2 from = items[i]->position(), mouth{482, 781};
  t.press(from);
  ASSERT_EQ(c.Stage, waiting + 1);
  for (int k = 1; k <= 20 && c.Stage == waiting + 1; ++k) t.move(from + (mouth - from) * (k / 20.0f));
  ASSERT_EQ(c.Stage, Chores_Morvask::kBusy);
}

TEST_F(MorvaskTest, TheCutterRunsOneMachineSoundABatchAndAFruitLetGoSilencesIt) {
  Chores_Morvask& c = *open(61);
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  // Batch 1: four landings start one machine sound, stopped 1 s after the fourth.
  for (int i = 1; i <= 4; ++i) {
    landFruit(*this, c, c.Walnuts_M61, i, 11);
    if (HasFatalFailure()) return;
    seconds(0.75);
    EXPECT_EQ(audio.state(c.Loop_Sound_Id), eng::AudioState::kPlaying) << "after walnut " << i;
  }
  EXPECT_EQ(timesPlayed("machine_vibration.mp3"), 1);
  const int first = c.Loop_Sound_Id;
  seconds(0.3);
  EXPECT_EQ(c.Loop_Sound_Id, eng::kInvalidAudioId);
  EXPECT_EQ(audio.state(first), eng::AudioState::kEnded);
  EXPECT_EQ(c.Percent_Label->string(), "33%");
  EXPECT_EQ(c.Fruit_Mix_M61->scale(), 1);

  // Batch 2 comes through its own arrival; a piece let go goes back into the bowl and silences the machine.
  landFruit(*this, c, c.Drop_Pieces_M61, 1, 13);
  if (HasFatalFailure()) return;
  EXPECT_EQ(c.Done_Count, 1);
  seconds(0.75);
  ASSERT_EQ(audio.state(c.Loop_Sound_Id), eng::AudioState::kPlaying);
  const int second = c.Loop_Sound_Id;
  press(c.Drop_Pieces_M61[2]->position());
  ASSERT_EQ(c.Stage, 14);
  move({500, 500});
  lift({500, 500});
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  EXPECT_EQ(audio.state(second), eng::AudioState::kEnded);
  frames(13);
  EXPECT_EQ(c.Stage, 13);
  EXPECT_NEAR(c.Drop_Pieces_M61[2]->position().x, 611, 0.5f);
  EXPECT_EQ(c.Done_Count, 1);
  // The next landing starts it again, once.
  landFruit(*this, c, c.Drop_Pieces_M61, 2, 13);
  seconds(0.75);
  EXPECT_EQ(audio.state(c.Loop_Sound_Id), eng::AudioState::kPlaying);
  EXPECT_EQ(timesPlayed("machine_vibration.mp3"), 3);
}

TEST_F(MorvaskTest, AnEggBreaksOnlyInTheBowlAndIsNeverTakenAgain) {
  Chores_Morvask& c = *open(65);
  ASSERT_TRUE(waitFor(c, 33, 1.2));
  const eng::Vec2 place = c.Plate_Eggs_M65[1]->position();
  EXPECT_NEAR(place.x, 591, 0.5f);
  // Carried about and let go short of the bowl: no crack, back on the plate.
  press(place);
  ASSERT_EQ(c.Stage, 34);
  for (int k = 1; k <= 5; ++k) move(place + eng::Vec2{-30.0f * k, 60.0f * k});
  lift({441, 443});
  seconds(1);
  EXPECT_EQ(timesPlayed("egg_1_Crack.mp3"), 0);
  EXPECT_EQ(c.Held_Eggs_M65[1]->picture(), "egg_1_Morvask.png");
  EXPECT_EQ(c.Stage, 33);
  EXPECT_TRUE(c.Plate_Eggs_M65[1]->isVisible());
  EXPECT_FALSE(c.Held_Eggs_M65[1]->isVisible());

  press(place);
  ASSERT_EQ(c.Stage, 34);
  move({393, 519});
  ASSERT_EQ(c.Done_Count, 1);
  EXPECT_EQ(c.Percent_Label->string(), "25%");
  seconds(1.4);
  EXPECT_EQ(timesPlayed("egg_1_Crack.mp3"), 1);
  EXPECT_EQ(c.Held_Eggs_M65[1]->picture(), "egg_2_Morvask.png");
  ASSERT_EQ(c.Stage, 33);
  // The broken egg's place takes nothing; a whole egg is taken.
  press(place);
  lift(place);
  EXPECT_EQ(c.Stage, 33);
  press(c.Plate_Eggs_M65[2]->position());
  EXPECT_EQ(c.Stage, 34);
  EXPECT_EQ(c.Item_Index, 2);
}

TEST_F(MorvaskTest, MovesAtAWaitingOrLockedStageRunNoStep) {
  Chores_Morvask& c = *open(56);
  // During the slide the towel cannot be taken.
  press({643, 138});
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  lift({643, 138});
  ASSERT_TRUE(waitFor(c, 0));
  // A touch beside the towel takes nothing, and its moves over the water count nothing.
  press({300, 300});
  for (int i = 0; i < 10; ++i) move({393.0f + i, 519});
  lift({393, 519});
  EXPECT_EQ(c.Stage, 0);
  EXPECT_EQ(c.Mirror_Water_M56->opacity(), 255);
  EXPECT_EQ(c.Progress_Bar->percentage(), 0);
  EXPECT_NEAR(c.Tool_M56->position().x, 643, 0.5f);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 0);
  EXPECT_EQ(timesPlayed("DT_cotton_rub.mp3"), 0);
}

TEST_F(MorvaskTest, ANumberItDoesNotServeBuildsEverythingAndTakesNoTouch) {
  Chores_Morvask& c = *open(89);
  for (eng::Sprite* s : {c.Tool_M56, c.Tool_M57, c.Tool_M60, c.Handle_M72, c.Tool_M74, c.Tool_M75, c.Brush_M76,
                         c.Tool_M80, c.Tool_M83, c.Tool_M84, c.Tool_M85, c.Tool_M86, c.Tool_M87, c.Tool_M88,
                         c.Germs_M88[8], c.Checkpoint_Markers_M75[30], c.Checkpoint_Markers[150],
                         c.Checkpoint_Marker_Groups[5][40], c.Tool_Probe, c.Fourth_Tool_Probe}) {
    ASSERT_NE(s, nullptr);
  }
  EXPECT_EQ(c.Checkpoint_Marker_Groups[5][41], nullptr);
  EXPECT_FALSE(c.Background->isVisible());
  EXPECT_FALSE(c.Tool_M56->isVisible());
  EXPECT_FALSE(c.Progress_Back->isVisible());
  seconds(2);
  for (eng::Vec2 at : {eng::Vec2{643, 138}, eng::Vec2{573, 541}, eng::Vec2{592, 114}}) {
    press(at);
    move(at + eng::Vec2{5, 5});
    lift(at);
  }
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  EXPECT_EQ(timesPlayed("touch_.mp3"), 0);
  EXPECT_EQ(timesPlayed("MacroTool_Come.mp3"), 0);
}

TEST_F(MorvaskTest, AReleaseBeforeAnyRubSoundLeavesTheMusicPlaying) {
  // The music is the run's first sound, id 0; a never-set id must not name it.
  const int music = eng::AudioEngine::instance().play("BG_FV_Fountain_View_Finish.mp3", true, 0.2f);
  Chores_Morvask& c = *open(60);
  EXPECT_EQ(c.Loop_Sound_Id, eng::kInvalidAudioId);
  EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
  ASSERT_TRUE(waitFor(c, 5));
  press(middleOf(c.Tool_M60));
  lift(middleOf(c.Tool_M60));
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_EQ(eng::AudioEngine::instance().state(music), eng::AudioState::kPlaying);
}

TEST_F(MorvaskTest, ACancelledTouchReleasesTheToolLikeALift) {
  Chores_Morvask& c = *open(85);
  ASSERT_TRUE(waitFor(c, 61));
  press(middleOf(c.Tool_M85));
  for (int i = 0; i < 4; ++i) move({275.0f + 3 * (i % 2), 640});
  driver_.touchCancelled(0, {275, 640});
  frames();
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_TRUE(waitFor(c, 61, 0.3));
  EXPECT_NEAR(c.Tool_M85->position().x, 592, 0.5f);
}

TEST_F(MorvaskTest, TheSeventhAndEighthGermInOneMoveCompleteOnceAndNeverHandTheSprayBack) {
  Chores_Morvask& c = *open(88);
  ASSERT_TRUE(waitFor(c, 63));
  // Six germs gone already; the last two meet under the nozzle.
  for (int n = 1; n <= 6; ++n) c.Germs_M88[n]->setVisible(false);
  c.Done_Count = 6;
  for (int n : {7, 8}) {
    c.Germs_M88[n]->stopAllActions();
    c.Germs_M88[n]->setPosition(400, 400);
  }
  press(middleOf(c.Tool_M88));
  move(eng::Vec2{400, 400} - eng::Vec2{-10, 70});
  const uint64_t sprayed = frame() - 1;
  EXPECT_EQ(c.Done_Count, 8);
  EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
  // The seventh germ's sparkle still comes, but the spray is not handed back.
  seconds(0.9);
  EXPECT_NE(c.Last_Sparkle, nullptr);
  EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
  move({300, 300});
  lift({300, 300});
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 0);
  seconds(1.2);
  const auto praised = firstPlay("ViewEndSD_");
  ASSERT_TRUE(praised);
  EXPECT_NEAR(static_cast<double>(*praised - sprayed), 120, 2);
  seconds(3);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
}

TEST_F(MorvaskTest, TwoSparklesLeaveTwoBurstsAndTheLastIsKept) {
  Chores_Morvask& c = *open(89);
  const int before = count("play");
  c.ToolEnd({100, 100});
  eng::ParticleSystem* first = c.Last_Sparkle;
  c.ToolEnd({200, 200});
  ASSERT_NE(first, nullptr);
  EXPECT_NE(c.Last_Sparkle, first);
  EXPECT_EQ(first->parent(), &c);
  EXPECT_EQ(c.Last_Sparkle->parent(), &c);
  EXPECT_EQ(c.Last_Sparkle->scale(), 1);
  EXPECT_EQ(count("play") - before, 4);  // a praise and a magic sound each
}

TEST_F(MorvaskTest, LeavingTheSceneStopsItsLoopsAndClearsItsOverlayGlobals) {
  Chores_Morvask& c = *open(86);
  ASSERT_TRUE(waitFor(c, 73));
  const int rain = c.Loop_Sound_Id;
  ASSERT_EQ(eng::AudioEngine::instance().state(rain), eng::AudioState::kPlaying);
  ASSERT_NE(Hand_Chores_Morvask, nullptr);
  eng::Director::instance().replaceScene(eng::Scene::create());
  frames(2);
  eng::AutoreleasePool::instance().drain();
  EXPECT_EQ(eng::AudioEngine::instance().state(rain), eng::AudioState::kEnded);
  EXPECT_EQ(Hand_Chores_Morvask, nullptr);
  EXPECT_EQ(coin_Chores_Morvask, nullptr);
}

}  // namespace
