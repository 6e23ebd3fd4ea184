// The Morvask chores, one row each, played from the arrival to the coin pop-up by their family's gesture through
// the scene's touch handlers and 1/60 s frames: the waiting and held stages, the counted moves or markers, the bar
// and label before and at the end, the step sound, the completion at its time, and touches afterwards that do
// nothing.
#include <utility>

#include "tests/chores/kit/chore_end.h"
#include "tests/chores/kit/long_game_rows.h"
#include "tests/chores/morvask/morvask_fixture.h"

namespace {

using M = Chores_Morvask;

struct Played {
  uint64_t completed = 0;  // the frame of the completing touch
  int before = 0, after = 0;  // the count just before and after it
  std::string label_before, label_done;
};

class MorvaskPlaythrough;
struct Play_Row;
using Gesture = void (*)(MorvaskPlaythrough&, M&, const Play_Row&, Played&);

struct Play_Row {
  int chore;
  Gesture play;
  int waiting, held;
  eng::Sprite* M::*tool;
  int counted;        // the moves, markers or germs the chore ends on
  bool exact;         // one per move: the completing move is exactly the counted-th
  eng::Vec2 spots[2];  // rub: where the finger makes a move count, worked in turn
  eng::Vec2 tip;      // scratch and spray: the probe's offset from the finger
  int markers;        // scratch: the markers of the chore's range
  int M::*count;      // scratch and spray: the member that counts
  const char* label_before;
  const char* label_done;
  const char* step_sound;  // null: none
  double praise_after;     // from the completing touch to the praise text
};

void PrintTo(const Play_Row& r, std::ostream* out) { *out << "chore " << r.chore; }

class MorvaskPlaythrough : public MorvaskTest, public testing::WithParamInterface<Play_Row> {};

// Arrival: locked until the tool has come, then waiting; the touch on the tool takes it.
void takeTool(MorvaskPlaythrough& t, M& c, const Play_Row& row) {
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  ASSERT_TRUE(t.waitFor(c, row.waiting));
  EXPECT_TRUE((c.*row.tool)->isVisible());
  t.press(middleOf(c.*row.tool));
  ASSERT_EQ(c.Stage, row.held);
  // The camera battery leaves its panel hidden.
  EXPECT_EQ(c.Progress_Back->isVisible(), row.chore != 73);
}

void Play_Rub(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  int counted = 0;
  for (eng::Vec2 spot : row.spots) {
    for (int i = 0, idle = 0; idle < 3 && i < 2000; ++i) {
      const float bar = c.Progress_Bar->percentage();
      const std::string label = c.Percent_Label->string();
      t.move(spot + eng::Vec2{i % 2 ? 3.0f : 0.0f, 0});
      if (c.Progress_Bar->percentage() == bar && c.Stage == row.held) {
        ++idle;
        continue;
      }
      idle = 0;
      ++counted;
      if (c.Stage != row.held) {
        p = {t.frame() - 1, counted - 1, counted, label, c.Percent_Label->string()};
        return;
      }
    }
  }
}

void Play_Scratch(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  eng::Sprite* const* markers = row.chore == 75 || row.chore == 76 ? c.Checkpoint_Markers_M75 : c.Checkpoint_Markers;
  for (int k = 1, i = 0; k <= row.markers; ++k) {
    const eng::Vec2 at = markers[k]->position();
    if (markers[k]->opacity() != 255) continue;
    const int before = c.*row.count;
    const std::string label = c.Percent_Label->string();
    t.move(at - row.tip + eng::Vec2{++i % 2 ? 2.0f : 0.0f, 0});
    if (c.Stage != row.held) {
      // The end overwrites the count; the markers themselves tell how many were done.
      int done = 0;
      for (int j = 1; j <= row.markers; ++j) done += markers[j]->opacity() == 254;
      p = {t.frame() - 1, before, done, label, c.Percent_Label->string()};
      return;
    }
  }
}

void Play_Germs(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int i = 0; i < 60 * 60; ++i) {
    if (c.Stage == Chores_Morvask::kBusy) {
      t.frames();
      continue;
    }
    ASSERT_EQ(c.Stage, row.held);
    eng::Sprite* germ = nullptr;
    for (int n = 1; n <= 8 && !germ; ++n)
      if (c.Germs_M88[n]->isVisible() && c.Germs_M88[n]->scale() > 0) germ = c.Germs_M88[n];
    ASSERT_NE(germ, nullptr);
    const int before = c.*row.count;
    const std::string label = c.Percent_Label->string();
    t.move(germ->position() - row.tip + eng::Vec2{i % 2 ? 2.0f : 0.0f, 0});
    if (c.*row.count == before) continue;
    // Each germ holds the spray back for 0.8 s; the last one for good.
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    if (c.*row.count >= row.counted) {
      p = {t.frame() - 1, before, c.*row.count, label, c.Percent_Label->string()};
      return;
    }
    t.frames(47);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    t.frames(1);
    EXPECT_EQ(c.Stage, row.held);
  }
}

void Play_Hammer(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int n = 1; n <= row.counted; ++n) {
    if (n > 1) {
      // The hammer works on its nail and can be taken again 2.1 s after the hit.
      t.frames(2 * 60 + 4);
      EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
      t.frames(4);
      ASSERT_EQ(c.Stage, row.waiting);
      t.press(nearestOnTheScreen(middleOf(c.*row.tool)));  // its middle may stand just past the edge
      ASSERT_EQ(c.Stage, row.held);
    }
    const std::string label = c.Percent_Label->string();
    t.move(c.Nails_M62[n]->position() - row.tip);
    ASSERT_EQ(c.Done_Count, n);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    // A nail already taken never counts again.
    t.move(c.Nails_M62[n]->position() - row.tip + eng::Vec2{2, 0});
    EXPECT_EQ(c.Done_Count, n);
    if (n == row.counted) p = {t.frame() - 2, n - 1, n, label, c.Percent_Label->string()};
  }
}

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
    for (int k = 1; k <= 20 && c.Stage == row.held; ++k) t.move(from + (to - from) * (k / 20.0f));
    ASSERT_EQ(c.Done_Count, i);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    EXPECT_EQ(c.Held_Books_M58[i]->position().x, to.x);
    if (i == row.counted) p = {t.frame() - 1, i - 1, i, label, c.Percent_Label->string()};
  }
}

// Chore 59: each brush chosen in turn, then a stroke over every marker of its colour; the picture ends on the
// last marker of the last colour.
void Play_Colour(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  ASSERT_EQ(c.Stage, row.waiting);  // nothing slides in
  constexpr int kMarkers[] = {21, 18, 12, 16, 12};
  for (int k = 1; k <= row.counted; ++k) {
    t.frames(30);  // past the last choice's settling
    t.press(middleOf(c.Brushes_M59[k]));
    t.lift(middleOf(c.Brushes_M59[k]));
    ASSERT_EQ(c.Chosen_Color, k);
    EXPECT_EQ(c.Picture_Parts_M59[k]->color(), (eng::Color3B{166, 166, 166}));
    const std::string label = c.Percent_Label->string();
    t.press(c.Checkpoint_Marker_Groups[k][1]->position() + eng::Vec2{0, 2});
    int taken = 0;
    for (int j = 1; j <= kMarkers[k - 1]; ++j) {
      eng::Sprite* marker = c.Checkpoint_Marker_Groups[k][j];
      if (marker->opacity() == 255) t.move(marker->position() + eng::Vec2{j % 2 ? 1.0f : 0.0f, 0});
      taken += marker->opacity() == 254;
    }
    EXPECT_EQ(taken, kMarkers[k - 1]);
    t.lift(c.Second_Tool_Probe->position());
    // The next group's slots stay free: the group counts only its own markers.
    EXPECT_EQ(c.Checkpoint_Marker_Groups[k][kMarkers[k - 1] + 1]->opacity(), 255);
    if (k < row.counted) {
      ASSERT_EQ(c.Color_Hits[k], 100);
      ASSERT_EQ(c.Stage, row.waiting);
    } else {
      for (int j = 1; j <= row.counted; ++j) EXPECT_EQ(c.Color_Hits[j], 1000);
      ASSERT_EQ(c.Stage, Chores_Morvask::kBusy);
      p = {t.frame() - 1, k - 1, k, label, c.Percent_Label->string()};
    }
  }
}

// Chore 61: three batches of four fruits, each carried from the bowl into the cutter's mouth; the bar carries on
// across batches while the count starts again.
void Play_Fruits(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  struct Batch {
    int waiting;
    eng::Sprite* (M::*items)[5];
    const char* label_after;
  };
  const Batch batches[] = {{11, &M::Walnuts_M61, "33%"}, {13, &M::Drop_Pieces_M61, "66%"}, {15, &M::Almonds_M61, "99%"}};
  const eng::Vec2 mouth{482, 781};
  for (const Batch& b : batches) {
    ASSERT_TRUE(t.waitFor(c, b.waiting, 3)) << "batch waiting at " << b.waiting;
    for (int i = 1; i <= row.counted; ++i) {
      ASSERT_TRUE(t.waitFor(c, b.waiting, 0.7));
      const eng::Vec2 from = (c.*b.items)[i]->position();
      t.press(from);
      ASSERT_EQ(c.Stage, b.waiting + 1);
      EXPECT_EQ(c.Dragged_Index_M61, i);
      const std::string label = c.Percent_Label->string();
      for (int k = 1; k <= 20 && c.Stage == b.waiting + 1; ++k) t.move(from + (mouth - from) * (k / 20.0f));
      ASSERT_EQ(c.Done_Count, i);
      EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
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

void Play_Cream(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int pass = 1; pass <= row.counted; ++pass) {
    if (pass > 1) {
      // The bag pipes its two rosettes and can be taken again 2.0 s after the hit, once it is home.
      t.frames(2 * 60 - 2);
      EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
      t.frames(2);
      ASSERT_EQ(c.Stage, row.waiting);
      EXPECT_EQ(c.Cream_Rosettes_M63[2 * pass - 2]->scale(), 1);
      t.frames(14);
      t.press(nearestOnTheScreen(middleOf(c.*row.tool)));  // its middle may stand just past the edge
      ASSERT_EQ(c.Stage, row.held);
    }
    const std::string label = c.Percent_Label->string();
    t.move({385, 512});
    ASSERT_EQ(c.Done_Count, pass);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    if (pass == row.counted) p = {t.frame() - 1, pass - 1, pass, label, c.Percent_Label->string()};
  }
}

void Play_Fish_Cut(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int k = 1; k <= row.counted; ++k) {
    if (k > 1) {
      // The knife cuts, goes home and can be taken again 1.5 s after the hit.
      t.frames(88);
      EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
      t.frames(2);
      ASSERT_EQ(c.Stage, row.waiting);
      EXPECT_TRUE(c.Fish_Pieces_M64[k - 1]->isVisible());
      t.press(nearestOnTheScreen(middleOf(c.*row.tool)));  // its middle may stand just past the edge
      ASSERT_EQ(c.Stage, row.held);
    }
    // Over the fish but off the target: nothing.
    t.move(c.Tool_Probe->position() - row.tip + eng::Vec2{0, 260});
    EXPECT_EQ(c.Done_Count, k - 1);
    const std::string label = c.Percent_Label->string();
    t.move(c.Tool_Probe->position() - row.tip);
    ASSERT_EQ(c.Done_Count, k);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    if (k == row.counted) p = {t.frame() - 1, k - 1, k, label, c.Percent_Label->string()};
  }
}

void Play_Cake(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(c.First_Cut_Line_M66->isVisible());
  // The first cut: the blade tip, 280 above the finger, onto the start point, then down the line.
  t.move({389, 452});
  EXPECT_EQ(c.Cut_State_M66, 2);
  EXPECT_FALSE(c.First_Cut_Line_M66->isVisible());
  for (float y = 440; y >= 0 && c.Stage == row.held; y -= 20) t.move({389, y});
  ASSERT_EQ(c.Stage, Chores_Morvask::kBusy);
  EXPECT_GE(c.Knife_M66->position().y, 45);
  EXPECT_EQ(c.Percent_Label->string(), "50%");
  ASSERT_TRUE(t.waitFor(c, row.waiting, 0.6));
  EXPECT_TRUE(c.Second_Cut_Line_M66->isVisible());
  t.press(middleOf(c.*row.tool));
  ASSERT_EQ(c.Stage, row.held);
  EXPECT_EQ(c.Knife_M66->rotation(), -90);
  // The second cut: the tip 300 left of the finger, onto its start, then across.
  t.move({476, 502});
  EXPECT_EQ(c.Cut_State_M66, 2);
  std::string label;
  for (float x = 490; x <= 900 && c.Stage == row.held; x += 20) {
    label = c.Percent_Label->string();
    t.move({x, 502});
  }
  ASSERT_EQ(c.Stage, Chores_Morvask::kBusy);
  EXPECT_LE(c.Knife_M66->position().x, 766);
  p = {t.frame() - 1, 1, 2, label, c.Percent_Label->string()};
}

void Play_Cables(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  ASSERT_TRUE(t.waitFor(c, row.waiting, 1.1));
  // Any order will do: right to left here.
  for (int n = 1; n <= row.counted; ++n) {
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
  if (testing::Test::HasFatalFailure()) return;
  const eng::Vec2 from = c.Battery_M73->position(), to{200, 421};
  const std::string label = c.Percent_Label->string();
  for (int k = 1; k <= 20 && c.Stage == row.held; ++k) t.move(from + (to - from) * (k / 20.0f));
  ASSERT_EQ(c.Stage, Chores_Morvask::kBusy);
  p = {t.frame() - 1, 0, 1, label, c.Percent_Label->string()};
}

// What the carry gesture takes, and where it lands.
std::pair<eng::Sprite*, eng::Vec2> carried(M& c, int chore, int i) {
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

// Items carried one at a time from where they lie to a fixed target, each landing holding the chore for a while.
void Play_Carry(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  if (row.tool) {
    // The basket slides in first.
    EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
    ASSERT_TRUE(t.waitFor(c, row.waiting, 1.1));
  }
  ASSERT_EQ(c.Stage, row.waiting);
  for (int i = 1; i <= row.counted; ++i) {
    ASSERT_TRUE(t.waitFor(c, row.waiting, 1.4));
    const auto [item, to] = carried(c, row.chore, i);
    const eng::Vec2 from = item->position();
    t.press(from);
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
  p = {t.frame() - 1, 5, 5, label, c.Percent_Label->string()};
}

// Chore 71: ten pieces, chicken and paneer in turn, each onto its own skewer's point; then the two loaded
// skewers onto the grill.
void Play_Skewers(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  ASSERT_TRUE(t.waitFor(c, row.waiting, 1.1));
  const int fire = c.Loop_Sound_Id;
  for (int n = 0; n < 10; ++n) {
    ASSERT_TRUE(t.waitFor(c, row.waiting, 0.6));
    const bool chicken = n % 2 == 0;
    eng::Sprite* piece = chicken ? c.Chicken_Pieces_M71[n / 2 + 1] : c.Paneer_Pieces_M71[n / 2 + 1];
    const eng::Vec2 from = piece->position(), to = chicken ? eng::Vec2{442, 375} : eng::Vec2{305, 372};
    t.press(from);
    ASSERT_EQ(c.Stage, chicken ? 42 : 43);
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

// Chore 81: the net held over one swimming fish after another, read from the scene as they swim.
void Play_Net(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int n = 1; n <= row.counted; ++n) {
    ASSERT_TRUE(t.waitFor(c, row.held, 0.7));  // the net stays held after a catch
    eng::Sprite* fish = nullptr;
    for (int i = 1; i <= 8 && !fish; ++i)
      if (c.Fish_M81[i]->isVisible()) fish = c.Fish_M81[i];
    ASSERT_NE(fish, nullptr);
    const std::string label = c.Percent_Label->string();
    t.move(fish->position() + eng::Vec2{100, -100});
    ASSERT_EQ(c.Done_Count, n);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    EXPECT_FALSE(fish->isVisible());
    if (n == row.counted) p = {t.frame() - 1, n - 1, n, label, c.Percent_Label->string()};
  }
}

void Play_Coffee(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  // Nothing slides in: the handle waits at once, and a tap beside it does nothing.
  ASSERT_EQ(c.Stage, row.waiting);
  t.press({250, 250});
  t.lift({250, 250});
  EXPECT_EQ(c.Stage, row.waiting);
  const std::string label = c.Percent_Label->string();
  t.press(middleOf(c.Handle_M72));
  p = {t.frame() - 1, 0, 1, label, c.Percent_Label->string()};
  EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
  // The hum waits paused until the coffee runs, then stops when the bar is full.
  EXPECT_EQ(eng::AudioEngine::instance().state(c.Loop_Sound_Id), eng::AudioState::kPaused);
  t.seconds(0.5);
  EXPECT_EQ(eng::AudioEngine::instance().state(c.Loop_Sound_Id), eng::AudioState::kPlaying);
  EXPECT_TRUE(c.Coffee_Streams_M72[1]->isVisible());
  t.seconds(3.0);
  const std::string pouring = c.Percent_Label->string();
  EXPECT_NE(pouring, "0%");
  EXPECT_NE(pouring, "100%");
}

constexpr eng::Vec2 kNone{};

const Play_Row kRows[] = {
    {56, Play_Rub, 0, 1, &M::Tool_M56, 235, true, {{393, 519}, kNone}, {}, 0, nullptr, "94%", "100%",
     "DT_cotton_rub.mp3", 1.2},
    {57, Play_Rub, 3, 4, &M::Tool_M57, 470, true, {{620, 555}, {621, 171}}, {}, 0, nullptr, "94%", "100%",
     "butter_apply.mp3", 0.2},
    {58, Play_Books, 7, 8, nullptr, 5, true, {}, {}, 0, &M::Done_Count, "80%", "100%", "jumping.mp3", 0.6},
    {59, Play_Colour, 75, 75, nullptr, 5, true, {}, {}, 0, nullptr, "0%", "0%", "CP_Click.mp3", 0},
    {60, Play_Rub, 5, 6, &M::Tool_M60, 235, true, {{450, 452}, kNone}, {}, 0, nullptr, "94%", "100%",
     "DT_cotton_rub.mp3", 1.2},
    {61, Play_Fruits, 11, 12, nullptr, 4, true, {}, {}, 0, &M::Done_Count, "91%", "99%", "machine_vibration.mp3",
     1.6},
    {62, Play_Hammer, 9, 10, &M::Tool_M62, 10, true, {}, {-40, 100}, 0, &M::Done_Count, "90%", "100%", "hammer.mp3",
     3.8},
    {63, Play_Cream, 17, 18, &M::Tool_M63, 4, true, {}, {}, 0, &M::Done_Count, "75%", "100%", "cream 4.mp3", 2.5},
    {64, Play_Fish_Cut, 19, 20, &M::Tool_M64, 6, true, {}, {-40, 100}, 0, &M::Done_Count, "83%", "99%",
     "maker_knife_cut.mp3", 1.5},
    {65, Play_Eggs, 33, 34, nullptr, 4, true, {}, {}, 0, &M::Done_Count, "75%", "100%", "egg_1_Crack.mp3", 2.3},
    {66, Play_Cake, 21, 22, &M::Knife_M66, 2, true, {}, {}, 0, nullptr, "50%", "100%", nullptr, 1.8},
    {67, Play_Cables, 23, 24, nullptr, 4, true, {}, {}, 0, &M::Done_Count, "75%", "100%", "bubble_pop.mp3", 0.5},
    {68, Play_Kit, 27, 28, nullptr, 5, true, {}, {}, 0, nullptr, "100%", "100%", "jumping.mp3", 0.3},
    {69, Play_Carry, 25, 26, nullptr, 4, true, {}, {}, 0, nullptr, "75%", "100%", "bubble_pop.mp3", 1.3},
    {70, Play_Carry, 31, 32, &M::Clothes_Basket_M70, 10, true, {}, {}, 0, nullptr, "90%", "100%", "jumping.mp3",
     2.3},
    {71, Play_Skewers, 41, 81, nullptr, 2, true, {}, {}, 0, nullptr, "100%", "100%", "add.mp3", 1.3},
    {72, Play_Coffee, 49, 49, &M::Handle_M72, 1, true, {}, {}, 0, nullptr, "0%", "0%", "coffee_pouring.mp3", 4.0},
    {73, Play_Battery, 37, 38, &M::Battery_M73, 1, true, {}, {}, 0, nullptr, "0%", "0%", "jumping.mp3", 1.1},
    {74, Play_Rub, 45, 46, &M::Tool_M74, 235, true, {{421, 380}, kNone}, {}, 0, nullptr, "94%", "100%", "dryer_.mp3",
     1.2},
    {75, Play_Scratch, 39, 40, &M::Tool_M75, 29, false, {}, {0, 150}, 30, &M::Done_Count, "92%", "100%",
     "Peeling_Process.mp3", 1.7},
    {76, Play_Scratch, 47, 48, &M::Tool_M76, 10, false, {}, {-70, -120}, 10, &M::Done_Count, "90%", "100%",
     "SC_color_paint.mp3", 1.4},
    {77, Play_Carry, 51, 52, nullptr, 5, true, {}, {}, 0, nullptr, "80%", "100%", "truck_Air_brack.mp3", 1.3},
    {78, Play_Carry, 53, 54, nullptr, 3, true, {}, {}, 0, nullptr, "66%", "99%", "jumping.mp3", 1.2},
    {79, Play_Carry, 55, 56, &M::Basket_Top_M79, 5, true, {}, {}, 0, nullptr, "80%", "100%", "jumping.mp3", 0.6},
    {80, Play_Rub, 57, 58, &M::Tool_M80, 470, true, {{622, 651}, {419, 889}}, {}, 0, nullptr, "94%", "100%",
     "cream_Morvask.mp3", 1.2},
    {81, Play_Net, 65, 66, &M::Net_M81, 8, true, {}, {}, 0, &M::Done_Count, "87%", "100%", "bubble_pop.mp3", 1.0},
    {82, Play_Carry, 59, 60, nullptr, 6, true, {}, {}, 0, nullptr, "83%", "99%", "trash_.mp3", 0.9},
    {83, Play_Scratch, 67, 68, &M::Tool_M83, 90, false, {}, {-100, -50}, 90, &M::Marker_Hits, "95%", "100%",
     "IceRemove_Morvask.mp3", 1.5},
    {84, Play_Scratch, 69, 70, &M::Tool_M84, 100, false, {}, {0, 100}, 101, &M::Done_Count, "99%", "100%",
     "Scrubbing_Tool_Morvask.mp3", 1.5},
    {85, Play_Rub, 61, 62, &M::Tool_M85, 470, true, {{275, 640}, {508, 626}}, {}, 0, nullptr, "94%", "100%",
     "DT_cotton_rub.mp3", 1.2},
    {86, Play_Rub, 73, 74, &M::Tool_M86, 191, true, {{384, 480}, kNone}, {}, 0, nullptr, "95%", "100%", nullptr,
     0.5},
    {87, Play_Scratch, 71, 72, &M::Tool_M87, 60, false, {}, {0, 80}, 60, &M::Done_Count, "94%", "100%",
     "DT_Dustbin_Catch.mp3", 1.5},
    {88, Play_Germs, 63, 64, &M::Tool_M88, 8, false, {}, {-10, 70}, 0, &M::Done_Count, "87%", "100%",
     "germs_out_1.mp3", 2.0},
};

TEST_P(MorvaskPlaythrough, PlaysFromItsArrivalToTheCoinPopup) {
  const Play_Row& row = GetParam();
  Chores_Morvask* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  Chores_Morvask& c = *scene;

  Played p;
  row.play(*this, c, row, p);
  if (HasFatalFailure()) return;
  ASSERT_NE(p.completed, 0u) << "never completed";
  if (row.exact) {
    EXPECT_EQ(p.after, row.counted);
  } else {
    EXPECT_LT(p.before, row.counted);
    EXPECT_GE(p.after, row.counted);
  }
  EXPECT_EQ(p.label_before, row.label_before);
  EXPECT_EQ(p.label_done, row.label_done);
  if (row.step_sound) {
    EXPECT_GE(timesPlayed(row.step_sound), 1);
    // Throttled: far fewer plays than counted moves.
    if (row.counted > 20) {
      EXPECT_LT(timesPlayed(row.step_sound), row.counted / 2);
    }
  }

  // The praise text, then the coin pop-up 2.5 s later; neither early.
  const auto praised = expectPraise(*this, p.completed, row.praise_after);
  ASSERT_TRUE(praised);
  // The battery and colour picture chores never show the panel; the completion alone fills it.
  if (row.play != Play_Battery && row.play != Play_Colour) {
    EXPECT_TRUE(c.Progress_Back->isVisible());
    EXPECT_EQ(c.Progress_Bar->percentage(), 100);
    EXPECT_EQ(c.Percent_Label->string(), "100%");
  }
  // The machine hum stopped with the full bar; the rain stopped at the end.
  EXPECT_EQ(c.Loop_Sound_Id, eng::kInvalidAudioId);
  ASSERT_TRUE(expectPopup(*this, *praised, 2.5));
  EXPECT_FALSE(c.Progress_Back->isVisible());
  // The coffee's label tick runs on to its 99th tick and writes the full bar again under the hidden panel.
  if (row.play != Play_Coffee) {
    EXPECT_EQ(c.Percent_Label->string(), "0%");
  }
  EXPECT_EQ(timesPlayed("Claping.mp3"), 1);

  // Completed for good: a touch on the tool (where it is on the screen) and a drag over the work take nothing.
  const int stage = c.Stage;
  const int touches = timesPlayed("touch_.mp3"), backs = timesPlayed("ToolsBack.mp3");
  const eng::Vec2 at = row.tool && onTheScreen(middleOf(c.*row.tool)) ? middleOf(c.*row.tool) : eng::Vec2{93, 35};
  press(at);
  move(at + eng::Vec2{30, 30});
  move({384, 512});
  lift({384, 512});
  frames(2 * 60);
  EXPECT_EQ(c.Stage, stage);
  EXPECT_EQ(timesPlayed("touch_.mp3"), touches);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(MorvaskChores, MorvaskPlaythrough, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Play_Row>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// The long game plays a row's gesture in the scene the game opened.
const Long_Game_Rows kLongGame{"Chores_Morvask", [](int chore) {
  return playBorrowed<MorvaskPlaythrough>(kRows, chore, [](auto& t, Chores_Morvask& c, const Play_Row& row) {
    Played played;
    row.play(t, c, row, played);
    EXPECT_NE(played.completed, 0u) << "never completed";
  });
}};

}  // namespace
