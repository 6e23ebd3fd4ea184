// The Morvask chores whose pieces are carried one at a time to their own places (clothes, skewer pieces and
// skewers, fruits, fish in a net, dirty fruits): what a piece let go early does, what one touch takes where two
// pieces lie under it (and what ends in hand), and the fire loop that a threading release silences for good.
#include "tests/chores/morvask/morvask_fixture.h"

#include "services/hand_indication.h"

namespace {

using M = Chores_Morvask;

void fresh() {
  eng::Director::instance().reset();
  eng::AutoreleasePool::instance().drain();
}

// Drags `piece` from where it lies to `to` in 20 moves, stopping once the chore leaves `held`.
void carry(MorvaskTest& t, M& c, eng::Sprite* piece, eng::Vec2 to, int held) {
  const eng::Vec2 from = piece->position();
  t.press(from);
  ASSERT_EQ(c.Stage, held);
  for (int k = 1; k <= 20 && c.Stage == held; ++k) t.move(from + (to - from) * (k / 20.0f));
}

// Chore 71's ten pieces threaded, chicken and paneer in turn; returns at the skewers' stage.
void threadAll(MorvaskTest& t, M& c) {
  for (int n = 0; n < 10; ++n) {
    ASSERT_TRUE(t.waitFor(c, 41, 0.6));
    const bool chicken = n % 2 == 0;
    eng::Sprite* piece = chicken ? c.Chicken_Pieces_M71[n / 2 + 1] : c.Paneer_Pieces_M71[n / 2 + 1];
    carry(t, c, piece, chicken ? eng::Vec2{442, 375} : eng::Vec2{305, 372}, chicken ? 42 : 43);
    ASSERT_EQ(c.Piece_Count_M71, n + 1);
  }
  ASSERT_TRUE(t.waitFor(c, 80, 0.6));
}

float hintX() { return Hand_Chores_Morvask->Hint_Hand->position().x; }

TEST_F(MorvaskTest, AClothLetGoGoesBackIntoTheBasketAndTheNextTouchTakesTheLowestLeft) {
  Chores_Morvask& c = *open(70);
  ASSERT_TRUE(waitFor(c, 31, 1.1));
  press(middleOf(c.Clothes_Basket_M70));
  ASSERT_EQ(c.Item_Index, 1);
  EXPECT_TRUE(c.Basket_Clothes_M70[1]->isVisible());
  // Over another cloth's place it does not land.
  move(c.Hanger_Places_M70[2]->position());
  EXPECT_EQ(c.Done_Count, 0);
  lift({300, 300});
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  EXPECT_NEAR(hintX(), 641, 0.5f);
  frames(13);
  EXPECT_EQ(c.Stage, 31);
  EXPECT_FALSE(c.Basket_Clothes_M70[1]->isVisible());
  EXPECT_NEAR(c.Basket_Clothes_M70[1]->position().x, 637, 0.5f);
  press(middleOf(c.Clothes_Basket_M70));
  EXPECT_EQ(c.Item_Index, 1);
}

TEST_F(MorvaskTest, ASkewerPieceLetGoGoesHomePointsAtItsSkewerAndSilencesTheFireForGood) {
  Chores_Morvask& c = *open(71);
  ASSERT_TRUE(waitFor(c, 41, 1.1));
  const int fire = c.Loop_Sound_Id;
  ASSERT_EQ(eng::AudioEngine::instance().state(fire), eng::AudioState::kPlaying);
  struct Case {
    bool chicken;
    int held;
    float hint_from;
  };
  for (const Case& k : {Case{true, 42, 657}, Case{false, 43, 115}}) {
    SCOPED_TRACE(k.held);
    eng::Sprite* piece = k.chicken ? c.Chicken_Pieces_M71[1] : c.Paneer_Pieces_M71[1];
    const eng::Vec2 home = piece->position();
    press(home);
    ASSERT_EQ(c.Stage, k.held);
    EXPECT_EQ(piece->localZOrder(), 2);
    // Over the other kind's skewer point nothing is threaded.
    move(k.chicken ? eng::Vec2{305, 372} : eng::Vec2{442, 375});
    EXPECT_EQ(c.Piece_Count_M71, 0);
    lift({300, 600});
    EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
    EXPECT_NEAR(hintX(), k.hint_from, 0.5f);
    frames(13);
    EXPECT_EQ(c.Stage, 41);
    EXPECT_NEAR(piece->position().x, home.x, 0.5f);
  }
  EXPECT_EQ(eng::AudioEngine::instance().state(fire), eng::AudioState::kEnded);
  EXPECT_EQ(c.Loop_Sound_Id, eng::kInvalidAudioId);
  // Nothing starts it again, not the threading nor the grilling.
  threadAll(*this, c);
  if (HasFatalFailure()) return;
  EXPECT_EQ(c.Loop_Sound_Id, eng::kInvalidAudioId);
  EXPECT_EQ(timesPlayed("Fire_Short.mp3"), 1);
}

TEST_F(MorvaskTest, OfTwoSkewerPiecesOrSkewersUnderOneTouchTheLastTakenIsInHand) {
  Chores_Morvask& c = *open(71);
  ASSERT_TRUE(waitFor(c, 41, 1.1));
  // A paneer piece lying on a chicken piece: the chicken piece is taken, then the paneer piece replaces it.
  const eng::Vec2 chicken_at = c.Chicken_Pieces_M71[1]->position();
  c.Paneer_Pieces_M71[1]->setPosition(chicken_at);
  press(chicken_at);
  ASSERT_EQ(c.Stage, 43);
  EXPECT_EQ(c.Item_Index, 1);
  EXPECT_EQ(timesPlayed("touch_.mp3"), 2);
  move({520, 300});
  EXPECT_NEAR(c.Paneer_Pieces_M71[1]->position().x, 520, 0.5f);
  // The chicken piece stays where the finger took it, in front.
  EXPECT_NEAR(c.Chicken_Pieces_M71[1]->position().x, chicken_at.x, 0.5f);
  EXPECT_EQ(c.Chicken_Pieces_M71[1]->localZOrder(), 2);
  lift({520, 300});
  frames(13);
  EXPECT_NEAR(c.Paneer_Pieces_M71[1]->position().x, 87, 0.5f);
  // Both can be threaded still.
  threadAll(*this, c);
  if (HasFatalFailure()) return;

  // The right skewer over the left one: both are taken in turn, the right one stays in hand.
  c.Loaded_Sticks_M71[2]->setPosition(c.Loaded_Sticks_M71[1]->position());
  const int touches = timesPlayed("touch_.mp3");
  press(c.Loaded_Sticks_M71[1]->position());
  ASSERT_EQ(c.Stage, 81);
  EXPECT_EQ(c.Item_Index, 2);
  EXPECT_EQ(timesPlayed("touch_.mp3"), touches + 2);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_TRUE(c.Loaded_Sticks_M71[k]->isVisible());
    EXPECT_FALSE(c.Empty_Sticks_M71[k]->isVisible());
  }
  for (int i = 1; i <= 5; ++i) {
    EXPECT_FALSE(c.Paneer_Pieces_M71[i]->isVisible());
    EXPECT_FALSE(c.Chicken_Pieces_M71[i]->isVisible());
  }

  // Let go, the right skewer is not flown home: its pieces and bare stick come back on view; the left one lies
  // loaded where the finger took it and is taken again there.
  move({400, 400});
  lift({400, 400});
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  EXPECT_NEAR(hintX(), 307, 0.5f);
  frames(13);
  EXPECT_EQ(c.Stage, 80);
  EXPECT_FALSE(c.Loaded_Sticks_M71[2]->isVisible());
  EXPECT_TRUE(c.Empty_Sticks_M71[2]->isVisible());
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(c.Chicken_Pieces_M71[i]->isVisible());
  EXPECT_TRUE(c.Loaded_Sticks_M71[1]->isVisible());
  EXPECT_EQ(c.Done_Count, 0);
  press(c.Loaded_Sticks_M71[1]->position());
  EXPECT_EQ(c.Stage, 81);
  EXPECT_EQ(c.Item_Index, 1);
}

TEST_F(MorvaskTest, FruitsLetGoGoHomeAndTheirSpotsPulseOnlyWhileHeld) {
  {
    Chores_Morvask& c = *open(79);
    ASSERT_TRUE(waitFor(c, 55, 1.1));
    // Fruit 1 is drawn the other way while held; over another fruit's spot it does not land.
    press(c.Fruits_M79[1]->position());
    ASSERT_EQ(c.Dragged_Index, 1);
    EXPECT_TRUE(c.Fruits_M79[1]->isFlippedX());
    move(c.Fruit_Spots_M79[2]->position());
    EXPECT_EQ(c.Done_Count, 0);
    seconds(0.7);
    EXPECT_GT(c.Fruit_Spots_M79[1]->opacity(), 100);
    EXPECT_EQ(c.Fruit_Spots_M79[2]->opacity(), 0);
    lift({300, 300});
    EXPECT_EQ(c.Fruit_Spots_M79[1]->opacity(), 0);
    EXPECT_EQ(c.Fruit_Spots_M79[1]->numberOfRunningActions(), 0);
    EXPECT_FALSE(c.Fruits_M79[1]->isFlippedX());
    EXPECT_NEAR(hintX(), 230, 0.5f);
    frames(13);
    EXPECT_EQ(c.Stage, 55);
    EXPECT_NEAR(c.Fruits_M79[1]->position().x, 131, 0.5f);
    fresh();
  }
  // The hint comes back after a dirty fruit is let go only while the fifth is not in the bin.
  Chores_Morvask& c = *open(82);
  for (int fruit : {5, 1}) {
    SCOPED_TRACE(fruit);
    ASSERT_TRUE(waitFor(c, 59, 0.7));
    press(c.Dirty_Fruits_M82[fruit]->position());
    ASSERT_EQ(c.Dragged_Index, fruit);
    EXPECT_EQ(c.Dirty_Fruits_M82[fruit]->localZOrder(), 3);
    move({400, 900});
    lift({400, 900});
    if (fruit == 5) {
      EXPECT_NEAR(hintX(), 232, 0.5f);
    }
    frames(13);
    EXPECT_EQ(c.Stage, 59);
    EXPECT_NEAR(c.Dirty_Fruits_M82[fruit]->position().x, 223, 0.5f);  // both lie at x 223
    seconds(0.5);
    EXPECT_EQ(Hand_Chores_Morvask->Hint_Hand->opacity(), fruit == 5 ? 255 : 0);
    if (fruit == 5) {
      carry(*this, c, c.Dirty_Fruits_M82[5], {630, 144}, 60);
      ASSERT_EQ(c.Done_Count, 1);
    }
  }
}

TEST_F(MorvaskTest, TheNetLetGoAfterACatchStaysAndNetsOnWhileLetGoWhileNettingItGoesHome) {
  Chores_Morvask& c = *open(81);
  ASSERT_TRUE(waitFor(c, 65, 1.1));
  press(middleOf(c.Net_M81));
  ASSERT_EQ(c.Stage, 66);
  const auto netFish = [&](int n) {
    eng::Sprite* fish = nullptr;
    for (int i = 1; i <= 8 && !fish; ++i)
      if (c.Fish_M81[i]->isVisible()) fish = c.Fish_M81[i];
    ASSERT_NE(fish, nullptr);
    move(fish->position() + eng::Vec2{100, -100});
    ASSERT_EQ(c.Done_Count, n);
  };
  netFish(1);
  if (HasFatalFailure()) return;
  const eng::Vec2 net = c.Net_M81->position();
  lift(net);
  EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 0);
  ASSERT_TRUE(waitFor(c, 66, 0.7));
  EXPECT_EQ(c.Net_M81->position().x, net.x);
  // The next touch anywhere carries the netting on.
  press({100, 100});
  netFish(2);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(waitFor(c, 66, 0.7));
  lift({100, 100});
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_NEAR(hintX(), 635, 0.5f);
  frames(13);
  EXPECT_EQ(c.Stage, 65);
  EXPECT_NEAR(c.Net_M81->position().x, 643, 0.5f);
  EXPECT_EQ(c.Done_Count, 2);
  EXPECT_EQ(c.Percent_Label->string(), "25%");
}

}  // namespace
