// The item chores with pulses played through by touch: every item dragged from its place onto its target until
// the praise and the coin pop-up, and early releases that send the item home and re-arm the chore.
#include <optional>
#include <string>

#include "chores/process/process_layouts.h"
#include "chores/process/process_stages.h"
#include "engine/scene/label.h"
#include "game/globals.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::Node;
using eng::Vec2;

struct Item_Chore {
  int chore;
  int waiting, held, locked;
  int items;
  // The node a touch picks up (for the sorting chore the lying item).
  Node* (*item)(C&, int k);
  // Where the finger must go for item k to land, read from the scene once the item is in the hand.
  Vec2 (*drop)(C&, int k);
  // From the contact of the last item to the praise text.
  double praise_after;
  // The node that follows the finger.
  Node* (*dragged)(C&, int k);
};

void PrintTo(const Item_Chore& c, std::ostream* out) { *out << "chore " << c.chore; }

Node* toy(C& c, int k) { return c.Toys_P1[k]; }
Node* key(C& c, int k) { return c.Keys_P2[k]; }
Node* card(C& c, int k) { return c.Cards_P9[k]; }
Node* thumb(C& c, int k) { return c.Item_Thumbs_P111[k]; }
Node* waste(C& c, int k) { return c.Item_Uses_P111[k]; }
Node* garbage(C& c, int k) { return c.Garbage_P113[k]; }

// Item chores follow the finger at an offset; the finger goes to the target minus that offset.
const Item_Chore kChores[] = {
    {1, 1, 2, 3, 6, toy, [](C& c, int) { return c.Tool_Probe->position() - Vec2(0, 80); }, 2.2, toy},
    {2, 4, 5, 6, 7, key, [](C& c, int) { return c.Tool_Probe->position() - Vec2(110, 0); }, 2.1, key},
    // The finger itself must reach the slot.
    {9, 25, 26, 27, 3, card, [](C& c, int) { return c.Tool_Probe->position(); }, 1.0, card},
    {111, 50, 51, 52, 10, thumb,
     [](C& c, int k) { return c.Bins_P111[k <= 5 ? 2 : 1]->position() - Vec2(0, 100); }, 2.0, waste},
    {113, 56, 57, 58, 11, garbage, [](C& c, int) { return c.Dustbin_P113->position() - Vec2(0, 100); }, 2.0,
     garbage},
};

class ItemPlayTest : public PlaythroughTest, public testing::WithParamInterface<Item_Chore> {};

}  // namespace

void Play_Items(PlaythroughTest& t, C& c, Played& played) {
  const Item_Chore& row = rowFor(kChores, whichChores);
  for (int k = 1; k <= row.items; ++k) {
    ASSERT_TRUE(t.waitFor(c, row.waiting)) << "item " << k;
    EXPECT_FALSE(c.Chore_Complete);
    const Vec2 from = row.item(c, k)->position();
    t.press(from);
    ASSERT_EQ(c.Stage, row.held) << "item " << k << " not picked up";
    EXPECT_EQ(row.item(c, k)->opacity(), 254);
    const Vec2 to = nearestOnTheScreen(row.drop(c, k));  // a finger stops at the screen's edge
    // The whole drag is played: moves after the landing change nothing.
    bool landed = false;
    for (int i = 1; i <= 8; ++i) {
      if (!landed) played.label_before = c.Percent_Label->text();
      t.move(from + (to - from) * (i / 8.0f));
      if (!landed && c.Stage == row.locked) {
        landed = true;
        played.completed = t.frame();
      }
    }
    ASSERT_EQ(c.Stage, row.locked) << "item " << k << " did not land";
    played.label_done = c.Percent_Label->text();
    t.lift(to);
    EXPECT_EQ(c.Busy_Flag, 1);
  }
}

void After_Items(PlaythroughTest& t, C& c) {
  const Item_Chore& row = rowFor(kChores, whichChores);
  // The item chores never bring the progress panel.
  EXPECT_EQ(c.Progress_Back->opacity(), 255);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  EXPECT_EQ(t.timesPlayed("cheer.mp3"), 1);
  // Touches on any item, placed or not.
  for (int k = 1; k <= row.items; ++k) {
    const Vec2 at = row.item(c, k)->position();
    t.press(at);
    t.move(at + Vec2(5, 5));
    t.lift(at + Vec2(5, 5));
  }
}

namespace {

TEST_P(ItemPlayTest, EarlyReleaseSendsTheItemHomeAndRearms) {
  const Item_Chore& row = GetParam();
  C* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, row.waiting));

  const Vec2 home = row.item(c, 1)->position();
  driver_.touchBegan(0, home);
  driver_.advance();
  ASSERT_EQ(c.Stage, row.held);
  const Vec2 off = home + Vec2(30, 20);
  drag(home, off);
  ASSERT_EQ(c.Stage, row.held);
  EXPECT_FALSE(near(row.dragged(c, 1)->position(), home));
  driver_.touchEnded(0, off);
  driver_.advance();
  // Back to waiting at once, but busy while the item flies home: a touch then does nothing.
  EXPECT_EQ(c.Stage, row.waiting);
  EXPECT_EQ(c.Busy_Flag, 1);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  driver_.touchBegan(0, home);
  driver_.advance();
  driver_.touchEnded(0, home);
  driver_.advance();
  EXPECT_EQ(c.Stage, row.waiting);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);

  driver_.advance(30);
  EXPECT_EQ(c.Busy_Flag, 0);
  EXPECT_TRUE(near(row.dragged(c, 1)->position(), home));
  EXPECT_EQ(row.item(c, 1)->opacity(), 255);
  EXPECT_TRUE(row.item(c, 1)->isVisible());
  EXPECT_EQ(c.Done_Count, row.chore == 9 ? 1 : 0);

  // Re-armed: the same item can be taken again.
  driver_.touchBegan(0, home);
  driver_.advance();
  EXPECT_EQ(c.Stage, row.held);
  EXPECT_EQ(row.item(c, 1)->opacity(), 254);
}

INSTANTIATE_TEST_SUITE_P(ItemChores, ItemPlayTest, testing::ValuesIn(kChores),
                         [](const testing::TestParamInfo<Item_Chore>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace

namespace {

class ItemEdgeTest : public ProcessTest {
 protected:
  void lift(Vec2 at) {
    driver_.touchEnded(0, at);
    driver_.advance();
  }
  void press(Vec2 at) {
    driver_.touchBegan(0, at);
    driver_.advance();
  }
};

TEST_F(ItemEdgeTest, OverlappingFreeToysGiveTheLowerIndexAndPlacedToysStayPut) {
  C* c = open(1);
  ASSERT_NE(c, nullptr);
  driver_.advance();
  const Vec2 home1 = c->Toys_P1[1]->position();
  c->Toys_P1[2]->setPosition(home1);  // toy 2 now lies on toy 1, drawn over it
  press(home1);
  ASSERT_EQ(c->Stage, process_stage::kHeldP1);
  EXPECT_EQ(c->Dragged_Index_P1, 1);
  drag(home1, c->Tool_Probe->position() - Vec2(0, 80));
  EXPECT_EQ(c->Stage, process_stage::kDoneP1);
  lift(c->Tool_Probe->position());
  driver_.advance(3 * 60);
  ASSERT_EQ(c->Stage, process_stage::kWaitingP1);
  ASSERT_EQ(c->Busy_Flag, 0);
  EXPECT_EQ(c->Toys_P1[1]->opacity(), 253);

  // The placed toy cannot be taken out of the box again.
  press(c->Toys_P1[1]->position());
  EXPECT_EQ(c->Stage, process_stage::kWaitingP1);
  lift(c->Toys_P1[1]->position());
}

TEST_F(ItemEdgeTest, BoxArrowShowsAtPickUpOnlyUntilTheFirstToyIsPlacedAndARelease) {
  C* c = open(1);
  ASSERT_NE(c, nullptr);
  driver_.advance();
  eng::Sprite* arrow = overlay().Hint_Arrow;
  const Vec2 probe = c->Tool_Probe->position();

  // Picked up: the arrow bobs over the box; let go: it is gone.
  Vec2 home = c->Toys_P1[1]->position();
  press(home);
  driver_.advance();
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_NEAR(arrow->position().x, probe.x, 0.5f);
  lift(home);
  EXPECT_FALSE(arrow->isVisible());
  driver_.advance(35);

  // Placed: hidden at the contact, and not shown again for the next toy.
  press(home);
  drag(home, probe - Vec2(0, 80));
  EXPECT_FALSE(arrow->isVisible());
  lift(probe);
  driver_.advance(3 * 60);
  ASSERT_EQ(c->Busy_Flag, 0);
  home = c->Toys_P1[2]->position();
  press(home);
  driver_.advance();
  EXPECT_EQ(c->Stage, process_stage::kHeldP1);
  EXPECT_FALSE(arrow->isVisible());
}

TEST_F(ItemEdgeTest, PulseComesBackThreeSecondsAfterAnEarlyRelease) {
  C* c = open(1);
  ASSERT_NE(c, nullptr);
  at(1.5);  // the opener's pulse has run once
  const int pulses = timesPlayed("magical_stars.mp3");
  ASSERT_EQ(pulses, 1);
  const Vec2 home = c->Toys_P1[3]->position();
  press(home);
  drag(home, home + Vec2(-40, 0));
  lift(home + Vec2(-40, 0));
  driver_.advance(170);
  EXPECT_EQ(timesPlayed("magical_stars.mp3"), pulses);
  driver_.advance(15);
  EXPECT_EQ(timesPlayed("magical_stars.mp3"), pulses + 1);
}

TEST_F(ItemEdgeTest, KeyOverAnotherHookDoesNotLandAndFliesHome) {
  C* c = open(2);
  ASSERT_NE(c, nullptr);
  driver_.advance();
  const Vec2 home = c->Keys_P2[1]->position();
  press(home);
  ASSERT_EQ(c->Stage, process_stage::kHeldP2);
  const Vec2 otherHook = Hook_Pos_P2[2] - Vec2(110, 0);
  drag(home, otherHook);
  EXPECT_EQ(c->Stage, process_stage::kHeldP2);
  lift(otherHook);
  EXPECT_EQ(c->Stage, process_stage::kWaitingP2);
  driver_.advance(35);
  EXPECT_TRUE(near(c->Keys_P2[1]->position(), home));
  EXPECT_EQ(c->Keys_P2[1]->opacity(), 255);
  EXPECT_EQ(c->Done_Count, 0);
}

TEST_F(ItemEdgeTest, WasteReleasedOverTheWrongBinPlaysAVoiceAndOverNothingIsSilent) {
  C* c = open(111);
  ASSERT_NE(c, nullptr);
  at(1.2);
  ASSERT_EQ(c->Busy_Flag, 0);
  const auto voices = [this] {
    return timesPlayed("Noo.mp3") + timesPlayed("Oho.mp3") + timesPlayed("no.mp3");
  };
  // Item 1 is of kind 1; the front of bin 1 is the wrong bin for it.
  const Vec2 home = c->Item_Thumbs_P111[1]->position();
  press(home);
  const Vec2 wrong = c->Bins_P111[1]->position() - Vec2(0, 100);
  drag(home, wrong);
  EXPECT_EQ(c->Stage, process_stage::kHeldP111);
  lift(wrong);
  EXPECT_EQ(voices(), 1);
  EXPECT_EQ(c->Stage, process_stage::kWaitingP111);
  driver_.advance(40);
  ASSERT_EQ(c->Busy_Flag, 0);
  EXPECT_TRUE(c->Item_Thumbs_P111[1]->isVisible());
  EXPECT_FALSE(c->Item_Uses_P111[1]->isVisible());

  press(home);
  drag(home, home + Vec2(-30, -30));
  lift(home + Vec2(-30, -30));
  EXPECT_EQ(voices(), 1);
}

}  // namespace
