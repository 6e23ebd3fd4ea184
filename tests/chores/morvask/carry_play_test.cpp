// Morvask's carried items: each pressed where it lies and dragged to its place.
#include "tests/chores/morvask/playthrough.h"

#include <string>
#include <utility>

#include "engine/audio/audio_engine.h"

namespace morvask_play {

// Carries the books one by one, each to the shelf slot of its own number. An assertion that fails
// returns early and leaves `p` as the caller passed it, because only the last landing fills it.
void Play_Books(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  ASSERT_TRUE(t.waitFor(c, row.waiting, 0.4));
  for (int i = 1; i <= row.counted; ++i) {
    ASSERT_TRUE(t.waitFor(c, row.waiting, 0.7));
    const eng::Vec2 from = c.Floor_Books_M58[i]->position(), to = c.Shelf_Slots_M58[i]->position();
    t.press(from);
    ASSERT_EQ(c.Stage, row.held);
    EXPECT_EQ(c.Dragged_Index, i);
    const std::string label = c.Percent_Label->string();
    // Each move covers a twentieth of the way, and the loop ends as soon as the chore leaves the
    // held stage, so a landing short of the slot sends no further moves.
    for (int k = 1; k <= 20 && c.Stage == row.held; ++k) t.move(from + (to - from) * (k / 20.0f));
    ASSERT_EQ(c.Done_Count, i);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    EXPECT_EQ(c.Held_Books_M58[i]->position().x, to.x);
    // The last landing is what gets reported: the frame counter less one, the count before and
    // after, and the bar's text before and after.
    if (i == row.counted) p = {t.frame() - 1, i - 1, i, label, c.Percent_Label->string()};
  }
}

// Chore 61: three batches of four fruits, each carried from the bowl into the cutter's mouth; the bar carries on
// across batches while the count starts again.
void Play_Fruits(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  struct Batch {
    int waiting;
    // A pointer to a member array, so one loop can serve three differently named arrays. All must
    // have exactly five entries, of which 1 to 4 are played.
    eng::Sprite* (M::*items)[5];
    const char* label_after;
  };
  // Each batch is held at its waiting stage plus one: 11 gives 12, 13 gives 14 and 15 gives 16.
  // The bar gains 33 a batch and so ends at 99%, not 100%.
  const Batch batches[] = {{11, &M::Walnuts_M61, "33%"}, {13, &M::Drop_Pieces_M61, "66%"}, {15, &M::Almonds_M61, "99%"}};
  const eng::Vec2 mouth{482, 781};
  for (const Batch& b : batches) {
    ASSERT_TRUE(t.waitFor(c, b.waiting, 3)) << "batch waiting at " << b.waiting;
    for (int i = 1; i <= row.counted; ++i) {
      ASSERT_TRUE(t.waitFor(c, b.waiting, 0.7));
      // The brackets are needed: indexing binds tighter than the member pointer operator.
      const eng::Vec2 from = (c.*b.items)[i]->position();
      t.press(from);
      ASSERT_EQ(c.Stage, b.waiting + 1);
      EXPECT_EQ(c.Dragged_Index_M61, i);
      const std::string label = c.Percent_Label->string();
      for (int k = 1; k <= 20 && c.Stage == b.waiting + 1; ++k) t.move(from + (mouth - from) * (k / 20.0f));
      ASSERT_EQ(c.Done_Count, i);
      EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
      // Done_Count starts again with each batch, so the last fruit of the last batch is reported
      // as 3 to 4, not 11 to 12.
      if (i == row.counted && b.waiting == 15) p = {t.frame() - 1, i - 1, i, label, c.Percent_Label->string()};
    }
    EXPECT_EQ(c.Percent_Label->string(), b.label_after);
  }
}

// Chore 65: four eggs carried from the plate into the bowl, each breaking there.
void Play_Eggs(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  ASSERT_TRUE(t.waitFor(c, row.waiting, 1.2));
  const eng::Vec2 bowl{393, 519};
  for (int i = 1; i <= row.counted; ++i) {
    // Asked before every egg, since each landing leaves the chore busy and a press is meant to
    // find it waiting again.
    ASSERT_TRUE(t.waitFor(c, row.waiting, 1.4));
    const eng::Vec2 from = c.Plate_Eggs_M65[i]->position();
    t.press(from);
    ASSERT_EQ(c.Stage, row.held);
    EXPECT_EQ(c.Item_Index, i);
    const std::string label = c.Percent_Label->string();
    for (int k = 1; k <= 20 && c.Stage == row.held; ++k) t.move(from + (bowl - from) * (k / 20.0f));
    ASSERT_EQ(c.Done_Count, i);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    if (i == row.counted) p = {t.frame() - 1, i - 1, i, label, c.Percent_Label->string()};
  }
}

// Pulls each cable straight up instead of towards a target: up to 30 moves of 10, so it must come
// loose within 300 of where it was taken.
void Play_Cables(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  ASSERT_TRUE(t.waitFor(c, row.waiting, 1.1));
  // Any order will do: right to left here.
  for (int n = 1; n <= row.counted; ++n) {
    // Counts down while `n` counts up: with three cables, n = 1, 2, 3 would take cables 3, 2, 1.
    // Done_Count is therefore compared with `n`, and the dragged index with `i`.
    const int i = row.counted + 1 - n;
    if (n > 1) {
      ASSERT_TRUE(t.waitFor(c, row.waiting, 0.6));
    }
    eng::Sprite* cable = c.Cables_M67[i];
    const eng::Vec2 at = middleOf(cable);
    t.press(at);
    ASSERT_EQ(c.Stage, row.held);
    EXPECT_EQ(c.Dragged_Index_M67, i);
    const std::string label = c.Percent_Label->string();
    for (int k = 1; k <= 30 && c.Stage == row.held; ++k) t.move(at + eng::Vec2{0, 10.0f * k});
    ASSERT_EQ(c.Done_Count, n);
    EXPECT_EQ(cable->opacity(), 254);
    if (n == row.counted) p = {t.frame() - 1, n - 1, n, label, c.Percent_Label->string()};
  }
}

void Play_Battery(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  // A failed ASSERT inside a helper leaves only the helper, so the caller has to look for it
  // before going on.
  if (testing::Test::HasFatalFailure()) return;
  const eng::Vec2 from = c.Battery_M73->position(), to{200, 421};
  const std::string label = c.Percent_Label->string();
  for (int k = 1; k <= 20 && c.Stage == row.held; ++k) t.move(from + (to - from) * (k / 20.0f));
  // The stage alone tells that the battery landed; if all 20 moves pass without a landing, the
  // chore is still held and this stops the play before `p` is filled.
  ASSERT_EQ(c.Stage, Chores_Morvask::kBusy);
  p = {t.frame() - 1, 0, 1, label, c.Percent_Label->string()};
}

namespace {

// What the carry gesture takes, and where it lands.
std::pair<eng::Sprite*, eng::Vec2> carried(M& c, int chore, int i) {
  // Chores 69, 77 and 82 have one target for all their items; the others pair item `i` with place
  // `i`. The default serves the diamonds, so a new carried chore needs its own case or it would be
  // played with theirs.
  switch (chore) {
    case 68: return {c.Kit_Items_M68[i], c.Kit_Shadows_M68[i]->position()};
    case 69: return {c.Bag_Items_M69[i], {390, 490}};
    case 70: return {c.Basket_Clothes_M70[i], c.Hanger_Places_M70[i]->position()};
    case 77: return {c.Apps_M77[i], c.Uninstall_Icon_M77->position()};
    case 79: return {c.Fruits_M79[i], c.Fruit_Spots_M79[i]->position()};
    case 82: return {c.Dirty_Fruits_M82[i], {630, 144}};
    default: return {c.Plate_Diamonds_M78[i], c.Ring_Slots_M78[i]->position()};
  }
}

}  // namespace

// Items carried one at a time from where they lie to a fixed target, each landing holding the chore for a while.
void Play_Carry(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  if (row.tool) {
    // The basket slides in first.
    EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
    ASSERT_TRUE(t.waitFor(c, row.waiting, 1.1));
  }
  // Without a tool to slide in, the chore must be waiting from the start, with no time allowed for
  // it.
  ASSERT_EQ(c.Stage, row.waiting);
  for (int i = 1; i <= row.counted; ++i) {
    ASSERT_TRUE(t.waitFor(c, row.waiting, 1.4));
    const auto [item, to] = carried(c, row.chore, i);
    const eng::Vec2 from = item->position();
    t.press(from);
    // Which item was taken is not compared here, as the chores keep it in different members: chore
    // 70 in Item_Index, chores 79 and 82 in Dragged_Index.
    ASSERT_EQ(c.Stage, row.held);
    const std::string label = c.Percent_Label->string();
    for (int k = 1; k <= 20 && c.Stage == row.held; ++k) t.move(from + (to - from) * (k / 20.0f));
    ASSERT_EQ(c.Done_Count, i);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    if (i == row.counted) p = {t.frame() - 1, i - 1, i, label, c.Percent_Label->string()};
  }
}

void Play_Kit(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  Play_Carry(t, c, row, p);
  if (testing::Test::HasFatalFailure()) return;
  // The full kit waits for the tap that closes it; a tap beside it does nothing.
  ASSERT_TRUE(t.waitFor(c, 29, 1.4));
  t.press({700, 950});
  t.lift({700, 950});
  EXPECT_EQ(c.Stage, 29);
  const std::string label = c.Percent_Label->string();
  t.press({368, 486});
  EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
  // Replaces what Play_Carry reported for the last item: the closing tap is the chore's final
  // step, and it adds nothing to the count, hence 5 before and after.
  p = {t.frame() - 1, 5, 5, label, c.Percent_Label->string()};
}

// Chore 71: ten pieces, chicken and paneer in turn, each onto its own skewer's point; then the two loaded
// skewers onto the grill.
void Play_Skewers(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  ASSERT_TRUE(t.waitFor(c, row.waiting, 1.1));
  // Kept to check after the threading that this same loop still plays. Letting a piece go early
  // would end it for good, so every piece here is carried until it lands.
  const int fire = c.Loop_Sound_Id;
  for (int n = 0; n < 10; ++n) {
    ASSERT_TRUE(t.waitFor(c, row.waiting, 0.6));
    const bool chicken = n % 2 == 0;
    // Two turns share one number: n = 0 and 1 take chicken 1 and paneer 1, and n = 8 and 9 take
    // chicken 5 and paneer 5.
    eng::Sprite* piece = chicken ? c.Chicken_Pieces_M71[n / 2 + 1] : c.Paneer_Pieces_M71[n / 2 + 1];
    const eng::Vec2 from = piece->position(), to = chicken ? eng::Vec2{442, 375} : eng::Vec2{305, 372};
    t.press(from);
    ASSERT_EQ(c.Stage, chicken ? 42 : 43);
    // Waits for the busy stage rather than for leaving a held one, since the held stage is 42 or
    // 43 depending on the piece.
    for (int k = 1; k <= 20 && c.Stage != Chores_Morvask::kBusy; ++k) t.move(from + (to - from) * (k / 20.0f));
    ASSERT_EQ(c.Piece_Count_M71, n + 1);
    EXPECT_EQ(piece->opacity(), 253);
  }
  // The bar belongs to the threading; the grilling counts its skewers from zero.
  ASSERT_TRUE(t.waitFor(c, 80, 0.6));
  EXPECT_EQ(c.Percent_Label->string(), "100%");
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_EQ(eng::AudioEngine::instance().state(fire), eng::AudioState::kPlaying);
  for (int k = 1; k <= row.counted; ++k) {
    ASSERT_TRUE(t.waitFor(c, 80, 0.8));
    const eng::Vec2 from = c.Loaded_Sticks_M71[k]->position(), to = c.Grill_Slots_M71[k]->position();
    t.press(from);
    ASSERT_EQ(c.Stage, row.held);
    EXPECT_EQ(c.Item_Index, k);
    const std::string label = c.Percent_Label->string();
    for (int i = 1; i <= 20 && c.Stage == row.held; ++i) t.move(from + (to - from) * (i / 20.0f));
    ASSERT_EQ(c.Done_Count, k);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    if (k == row.counted) p = {t.frame() - 1, k - 1, k, label, c.Percent_Label->string()};
  }
}

}  // namespace morvask_play
