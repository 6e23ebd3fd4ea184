// The decoration screen's set-up: the catalogue of all six locations on the layer and out of sight, the emitters
// running hidden, the scenery of the shown location only, and the buttons, strips and pop-up as they open.
#include <algorithm>
#include <map>

#include "decoration/decor_catalogue.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_sprite.h"
#include "tests/decoration/upgrade_fixture.h"

namespace {

using eng::Vec2;

// Points exactly on an edge count as inside, so a node at x = 0 is not taken as out of sight.
bool outsideDesignArea(Vec2 p) {
  return p.x < 0 || p.x > kDesignArea.width || p.y < 0 || p.y > kDesignArea.height;
}

// Nothing of it reaches the screen: flat on an axis, hidden, transparent, anchored outside, or wiped to 0.
bool unseen(const eng::Node& n) {
  // The cast gives null for anything but a wipe, and the last test below checks that before it
  // reads the percentage.
  const auto* bar = dynamic_cast<const eng::ProgressSprite*>(&n);
  return n.scaleX() == 0 || n.scaleY() == 0 || !n.isVisible() || n.opacity() == 0 ||
         outsideDesignArea(n.position()) || (bar && bar->percentage() == 0);
}

// Maps the catalogue's kind to the text a node reports from kind(), so the test can check that
// each piece was built as the right node class. A new Piece_Kind needs a case here.
const char* kindOf(Piece_Kind kind) {
  switch (kind) {
    case Piece_Kind::Sprite: return "sprite";
    case Piece_Kind::Progress: return "progress";
    case Piece_Kind::Emitter: return "particles";
  }
  return "";
}

// Opens each of the six locations and checks the pieces of all six each time, 36 combinations,
// because the screen builds the whole catalogue whichever location it shows.
TEST_F(UpgradeTest, EveryPieceOfEveryLocationIsMadeOnTheLayerAndOutOfSight) {
  for (int shown = 1; shown <= kDecorLocations; ++shown) {
    // Each open replaces the previous screen, so this reference and the node pointers taken from
    // it must not be used beyond this pass of the loop.
    Upgrade_Screen& screen = open(shown);
    for (int location = 1; location <= kDecorLocations; ++location) {
      std::span<const Decor_Piece> pieces = cataloguePieces(location);
      // Locations count from 1 and the vector from 0. Within a location, nodes[i] belongs to
      // pieces[i], which is why the sizes must match before the loop.
      const std::vector<eng::Node*>& nodes = screen.Decor.Piece_Nodes[location - 1];
      ASSERT_EQ(nodes.size(), pieces.size()) << location;
      for (size_t i = 0; i < pieces.size(); ++i) {
        const eng::Node* node = nodes[i];
        ASSERT_NE(node, nullptr) << location << "/" << i;
        const std::string what = std::to_string(shown) + ": " + std::string(pieces[i].key.file);
        EXPECT_EQ(node->parent(), &screen) << what;
        EXPECT_STREQ(node->kind(), kindOf(pieces[i].kind)) << what;
        EXPECT_EQ(node->resourceName(), pieces[i].key.file) << what;
        EXPECT_TRUE(unseen(*node)) << what;
        // unseen accepts any position outside the design area, so the parking point has to be
        // ruled out separately: at opening a piece stands at its creation place.
        EXPECT_NE(node->position(), Parking_Point) << what;
        // The expected order is z_after where the catalogue sets one; kZUnchanged means that the
        // creation value z still holds.
        const int z = pieces[i].state.z_after != kZUnchanged ? pieces[i].state.z_after : pieces[i].state.z;
        EXPECT_EQ(node->localZOrder(), z) << what;
      }
    }
  }
}

// Children with equal z draw in the order they were added, so this pins the order in which the
// screen creates pieces and scenery. Creating all scenery before or after the pieces would change
// what covers what.
TEST_F(UpgradeTest, PiecesDrawInCreationOrderWithTheSceneryAmongThem) {
  Upgrade_Screen& screen = open(2);
  // Holds the children at z 0, where creation order decides. Those at another z are sorted by that
  // value first and would say nothing about it.
  std::vector<const eng::Node*> drawn;
  for (const eng::Node* child : screen.sortedChildren())
    if (child->localZOrder() == 0) drawn.push_back(child);
  // The background first, then the pet-house pieces with the four scenery sprites where the table puts them.
  auto indexOf = [&](const eng::Node* n) { return std::find(drawn.begin(), drawn.end(), n) - drawn.begin(); };
  EXPECT_EQ(indexOf(screen.Background), 0);
  // Index 1 is location 2, the one opened above.
  const std::vector<eng::Node*>& pet = screen.Decor.Piece_Nodes[1];
  ASSERT_EQ(screen.Scenery_Sprites.size(), catalogueScenery(2).size());
  for (size_t s = 0; s < screen.Scenery_Sprites.size(); ++s) {
    const Decor_Scenery& row = catalogueScenery(2)[s];
    const eng::Node* sprite = screen.Scenery_Sprites[s];
    EXPECT_EQ(sprite->resourceName(), row.file);
    EXPECT_EQ(sprite->position(), row.position);
    EXPECT_TRUE(sprite->isVisible());
    // before_piece is the zero-based index of the piece that follows the sprite. With a value of
    // 3, the sprite must draw after pet[2] and before pet[3].
    EXPECT_LT(indexOf(pet[static_cast<size_t>(row.before_piece - 1)]), indexOf(sprite)) << row.file;
    EXPECT_GT(indexOf(pet[static_cast<size_t>(row.before_piece)]), indexOf(sprite)) << row.file;
  }
  for (size_t i = 1; i < pet.size(); ++i) {
    // A pair is compared when both neighbours are at z 0; a piece at another z is not in drawn,
    // and its index would be the end position.
    if (pet[i]->localZOrder() == 0 && pet[i - 1]->localZOrder() == 0) {
      EXPECT_LT(indexOf(pet[i - 1]), indexOf(pet[i])) << i;
    }
  }
}

// Unlike the pieces, scenery is made for the opened location alone. The map gives the number of
// sprites for each location, and the base wall must exist in location 5 and be null elsewhere.
TEST_F(UpgradeTest, OnlyTheShownLocationGetsItsScenery) {
  const std::map<int, size_t> expected = {{1, 0}, {2, 4}, {3, 2}, {4, 0}, {5, 0}, {6, 2}};
  for (const auto& [location, count] : expected) {
    Upgrade_Screen& screen = open(location);
    EXPECT_EQ(screen.Scenery_Sprites.size(), count) << location;
    EXPECT_EQ(screen.Bedroom_Base_Wall != nullptr, location == 5) << location;
  }
}

TEST_F(UpgradeTest, FireAndFountainEmitFromTheStartWhileHidden) {
  Upgrade_Screen& screen = open(1);
  // Gives the emitters 30 frames to produce particles before they are counted.
  driver_.advanceSeconds(0.5);
  int emitters = 0;
  // The fires belong to location 1 item 3 and the fountain emitters to location 4 item 2.
  for (const auto& [location, item] : {std::pair{1, 3}, std::pair{4, 2}}) {
    for (int option = 1; option <= kDecorOptions; ++option)
      for (const Decor_Piece* piece : optionPieces(location, item, option)) {
        if (piece->kind != Piece_Kind::Emitter) continue;
        auto* emitter = dynamic_cast<eng::ParticleSystem*>(screen.pieceNode(piece->key));
        ASSERT_NE(emitter, nullptr) << piece->key.file;
        // Hidden, yet active and holding particles: emission must not depend on visibility, so
        // that a reveal which shows the emitter finds it already burning or flowing.
        EXPECT_FALSE(emitter->isVisible()) << piece->key.file;
        EXPECT_TRUE(emitter->isActive()) << piece->key.file;
        EXPECT_GT(emitter->particleCount(), 0) << piece->key.file;
        ++emitters;
      }
  }
  EXPECT_EQ(emitters, 11);  // five fires and six fountain emitters
}

TEST_F(UpgradeTest, OpensWithButtonsUpAndTheShopBelowTheScreen) {
  set("whichChores", 41);
  Upgrade_Screen& screen = open(3);
  // The 41 was put in the settings store before opening, so finding it in the global shows that
  // opening the screen reads the saved chore number.
  EXPECT_EQ(whichChores, 41);
  EXPECT_TRUE(BannerCheck);
  EXPECT_EQ(ExitName, "UpgradeScreenExit");
  EXPECT_EQ(screen.Busy_Flag, 0);
  EXPECT_EQ(screen.Background->resourceName(), "bg_pondpondazes.png");
  EXPECT_EQ(screen.Play_Button->position(), Vec2(407, 208));
  EXPECT_EQ(screen.Upgrade_Button->position(), Vec2(407, 78));
  // Parked 1000 below the resting height: the panel and strips rise to 69, and 69 - 1000 = -931.
  // Go-back rests at 181, hence -819.
  EXPECT_EQ(screen.Bottom_Panel->position().y, -931);
  EXPECT_EQ(screen.Item_Strip->position().y, -931);
  EXPECT_EQ(screen.Option_Strip->position().y, -931);
  EXPECT_EQ(screen.Go_Back_Button->position().y, -819);
  // One step below full opacity marks the button as not yet armed; it answers touches once it
  // reaches 255.
  EXPECT_EQ(screen.Go_Back_Button->opacity(), 254);
  EXPECT_EQ(screen.Not_Enough_Coins_Popup->scale(), 0);
  for (int loop = 0; loop < kDecorOptions; ++loop) {
    // No loop may be running at opening, and kNoSound in each slot records that.
    EXPECT_EQ(screen.Fireplace_Loop_Sound_Ids[loop], kNoSound);
    EXPECT_EQ(screen.Fountain_Loop_Sound_Ids[loop], kNoSound);
  }
  for (int i = 1; i <= kDecorItems; ++i)
    EXPECT_EQ(screen.Item_Buttons[i - 1]->resourceName(), formatName("Plant_Icons_%dpondazes.png", i));
  const char* prices[] = {"300", "300", "500", "1000", "1500"};
  for (int t = 1; t <= kDecorOptions; ++t) {
    // The strip starts with the sofa pictures even in location 3; pressing an item button later
    // swaps in that item's own.
    EXPECT_EQ(screen.Option_Buttons[t - 1]->resourceName(), formatName("sofa_thumb_0%dlroomzes.png", t));
    EXPECT_EQ(screen.Price_Labels[t - 1]->text(), prices[t - 1]);
    EXPECT_TRUE(screen.Price_Tags[t - 1]->isVisible());
  }
  EXPECT_EQ(screen.Price_Labels[1]->position(), Vec2(2000, 2000));  // option 2's label is never seen
  EXPECT_EQ(screen.Option_Strip->innerContainerSize().width, 768);  // asked for 100: it does not scroll
  EXPECT_EQ(fieldsOf("screen", "name"), std::vector<std::string>{"UpgradeScreen"});
  EXPECT_EQ(fieldsOf("event", "name"), std::vector<std::string>{"UpgradeScreenStart"});
}

TEST_F(UpgradeTest, IconAdFrameFollowsWhatTheHostHas) {
  // Marker values: if opening the screen without an icon wrote to these globals, the 7 and 8
  // checked below would be gone.
  StoreiconadX = 7, StoreiconadY = 8;
  eng::host::DesktopHostSettings none;
  none.iconLoaded = false;
  // Must come before open, because the frame's place is decided while the screen is being set up.
  host_.setSettings(none);
  Upgrade_Screen& without = open(1);
  EXPECT_EQ(without.Icon_Ad_Frame->position(), Vec2(-2000, -2000));
  EXPECT_EQ(std::make_pair(StoreiconadX, StoreiconadY), std::make_pair(7.0f, 8.0f));
  bool hidden = false;
  // An empty rectangle is the host's "hide".
  for (const auto& call : host_.calls())
    hidden |= call.method == "showIconAd" && call.args.size() == 4 && call.args[2] == 0 && call.args[3] == 0;
  EXPECT_TRUE(hidden);

  host_.setSettings({});
  Upgrade_Screen& with = open(1);
  EXPECT_EQ(with.Icon_Ad_Frame->position(), Vec2(205, 938));
  // The ad's x is the frame's own, and its y is 10 above the frame's: 938 + 10 = 948.
  EXPECT_EQ(std::make_pair(StoreiconadX, StoreiconadY), std::make_pair(205.0f, 948.0f));
}

// Calls layOutStrip on a bare strip, with no game launched. The three widths differ so that using
// the wrong button's width gives a wrong position.
TEST(UpgradeStripLayoutTest, ButtonsStandFromTheRightEndByTheirOwnWidths) {
  eng::ui::ScrollView* strip = eng::ui::ScrollView::create();
  strip->setContentSize({768, 140});
  strip->setInnerContainerSize({1134, 140});
  // Holds a reference so the strip and its buttons live until the test ends.
  eng::RefPtr<eng::ui::ScrollView> keep(strip);
  const float widths[] = {100, 80, 120};
  eng::ui::Button* buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = eng::ui::Button::create();
    buttons[i]->setContentSize({widths[i], 60});
    strip->addChild(buttons[i]);
  }
  layOutStrip(*strip, buttons, 90);
  // x starts at 1134 - 100 / 2 (button 1's half width), the highest tag first.
  EXPECT_EQ(buttons[2]->position(), Vec2(994, 50));
  // After each button, x moves left by that button's width plus 15. Button 3 takes 120 + 15 = 135,
  // so button 2 stands at 1084 - 135 - 90 = 859.
  EXPECT_EQ(buttons[1]->position(), Vec2(1084 - 135 - 90, 50));
  // Button 2 takes a further 80 + 15 = 95, which puts button 1 at 764. Its own width counts only
  // in the starting x.
  EXPECT_EQ(buttons[0]->position(), Vec2(1084 - 135 - 95 - 90, 50));
}

}  // namespace
