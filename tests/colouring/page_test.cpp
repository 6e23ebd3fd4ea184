// The colouring page: its entry, the highlights of a colour, a colour's end, a pinch, the seed rows, and the whole
// page played from its opening to the coin pop-up.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "engine/resources/assets.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "tests/chores/kit/completion_timeline.h"
#include "tests/chores/kit/long_game_rows.h"
#include "tests/colouring/page_fixture.h"
#include "tests/support/log_lines.h"

using eng::Vec2;

namespace {

TEST_F(PageTest, TheButtonsComeInOneByOneAndIgnorePressesUntilTheGuardEnds) {
  chores_tug_19_color& page = *open();
  EXPECT_EQ(page.Color_Count, 10);
  EXPECT_EQ(totalInternalParts, 28);
  EXPECT_FLOAT_EQ(page.Color_Buttons[0]->position().y, 63 - 300);
  EXPECT_EQ(page.Pan_Layer->position(), (Vec2{384, 512}));
  at(1.5);
  EXPECT_EQ(page.Color_Buttons[0]->position(), page.Button_Homes[0]);
  EXPECT_LT(page.Color_Buttons[9]->position().y, 0);
  tap(page.Button_Homes[2]);  // in place, but the entry guard still runs
  EXPECT_EQ(Select_BtnColor, 0);
  at(2.8);
  EXPECT_EQ(page.Color_Buttons[9]->position(), page.Button_Homes[9]);
  EXPECT_EQ(timesPlayed("Entry_SFX.mp3"), 11);
  tap(page.Button_Homes[2]);
  EXPECT_EQ(Select_BtnColor, 3);
  EXPECT_EQ(timesPlayed("CP_Click.mp3"), 1);
}

TEST_F(PageTest, AColourGreysExactlyItsRegionsAndTheNextTurnsThemWhiteAgain) {
  chores_tug_19_color& page = openAndEnter();
  auto expectShades = [&](int selected) {
    for (int k = 1; k <= page.Color_Count; ++k)
      for (int n = 1; n <= color_done[k]; ++n)
        EXPECT_EQ(cellAt(seed(k, n)), k == selected ? kGrey : kWhite) << "colour " << k << " region " << n;
  };
  press(3);
  expectShades(3);
  press(5);
  expectShades(5);
  EXPECT_EQ(partsCount, 0);
}

TEST_F(PageTest, APinchNeverPaintsButALiftAfterADragDoes) {
  chores_tug_19_color& page = openAndEnter();
  press(1);
  const Vec2 a = seed(1, 1);
  driver_.touches(eng::TouchPhase::Began, {{0, a}, {1, a + Vec2(40, 0)}});
  driver_.advance();
  driver_.touches(eng::TouchPhase::Moved, {{0, a - Vec2(10, 0)}, {1, a + Vec2(50, 0)}});
  driver_.advance();
  driver_.touches(eng::TouchPhase::Ended, {{0, a - Vec2(10, 0)}, {1, a + Vec2(50, 0)}});
  driver_.advance();
  EXPECT_EQ(partsCount, 0);
  EXPECT_GT(page.Pan_Layer->scale(), 1.0f);
  page.Pan_Layer->setScale(1.0f);
  // A one-finger drag that ends over a grey region paints it.
  driver_.drag(seed(1, 2) + Vec2(0, 20), seed(1, 2), 0.2);
  driver_.advance(2);
  EXPECT_EQ(partsCount, 1);
  EXPECT_TRUE(sameColour(cellAt(seed(1, 2)), page.Palette_RGBA[1]));
}

TEST_F(PageTest, SeedRowsCountFromTheBottomAndOnlyFoundSeedsAreUsed) {
  // A seed picture of our own with one seed of colour 1, ten rows below the top, and nothing else.
  const std::filesystem::path root = world_.dataDir / "assets";
  std::filesystem::create_directories(root);
  eng::Image dots;
  dots.width = 768;
  dots.height = 1024;
  dots.rgba.assign(768 * 1024 * 4, 0);
  uint8_t* p = dots.pixel(100, 10);
  p[0] = 240, p[1] = 57, p[2] = 57, p[3] = 255;
  ASSERT_TRUE(eng::savePng((root / "Color_Dot_1_tg_colorPage.png").string(), dots));
  const std::filesystem::path before = eng::Assets::root();
  eng::Assets::setRoot(root);
  chores_tug_19_color& page = openAndEnter();
  eng::Assets::setRoot(before);

  EXPECT_EQ(page.Seed_Counts[1], 1);
  EXPECT_EQ(Position[1][1], (Vec2{100 - 384, 1013 - 512}));
  EXPECT_EQ(logLines(recorder_, "seeds found").size(), 10u);
  press(1);
  // The cell greyed is the one under the seed pixel: image row 10 is picture row 1013.
  EXPECT_EQ(page.Fill_Layer->cell(100, 1013), kGrey);
}

struct Page_Playthrough {
  int chore;
  double praise_after;  // from the last region to the praise text
  double popup_after;   // from the praise text to the coin pop-up
};
constexpr Page_Playthrough kPlaythroughs[] = {{.chore = 19, .praise_after = 4.0, .popup_after = 1.5}};

class PagePlaythroughTest : public PageTest, public testing::WithParamInterface<Page_Playthrough> {
 public:
  // Every region of every colour, in order, from a page whose entry guard is over; the frame the last region was
  // painted in, 0 if it never was.
  uint64_t paintEveryRegion(chores_tug_19_color& page) {
    int painted = 0;
    for (int k = 1; k <= page.Color_Count; ++k) {
      press(k);
      EXPECT_EQ(Select_BtnColor, k);
      if (Select_BtnColor != k) return 0;
      for (int n = 1; n <= color_done[k]; ++n) {
        const int clicks = timesPlayed("button_cp_new.mp3");
        tap(seed(k, n));
        ++painted;
        EXPECT_EQ(partsCount, painted) << "colour " << k << " region " << n;
        if (partsCount != painted) return 0;
        EXPECT_EQ(timesPlayed("button_cp_new.mp3"), clicks + 1);
        EXPECT_TRUE(sameColour(cellAt(seed(k, n)), page.Palette_RGBA[k]));
        tap(seed(k, n));  // a painted region takes no second paint
        EXPECT_EQ(partsCount, painted);
      }
      if (painted == totalInternalParts) return driver_.frame() - 2;
      // The colour is done: its numbers go, a magic sound plays, its button hops away and takes no press.
      EXPECT_FALSE(page.Number_Overlays[k - 1]->isVisible());
      EXPECT_EQ(timesPlayedStartingWith("sfx-magic"), k);
      EXPECT_EQ(page.Color_Buttons[k - 1]->tag(), chores_tug_19_color::kButtonDone);
      seconds(2.0);
      EXPECT_FALSE(page.Color_Buttons[k - 1]->isVisible());
      EXPECT_LT(page.Color_Buttons[k - 1]->position().y, 0);
    }
    return 0;
  }
  using PageTest::adopt;
  using PageTest::at;
};

TEST_P(PagePlaythroughTest, EveryColourAndRegionToTheCoinPopup) {
  const Page_Playthrough& row = GetParam();
  whichChores = row.chore;
  chores_tug_19_color& page = openAndEnter();
  const Completion_Timeline timeline(start_);
  const uint64_t completed = paintEveryRegion(page);
  ASSERT_NE(completed, 0u);
  const int painted = partsCount;
  ASSERT_EQ(painted, 28);
  EXPECT_EQ(Select_BtnColor, chores_tug_19_color::kFinished);
  EXPECT_EQ(_isHolding, 1);
  // The last colour's button drops out with the others rather than hopping.
  EXPECT_EQ(page.Color_Buttons[9]->tag(), -1);

  const auto praiseFrame = completed + static_cast<uint64_t>(std::llround(row.praise_after * 60));
  driver_.advance(static_cast<int>(praiseFrame - driver_.frame()) - 3);
  EXPECT_FALSE(firstPlay("ViewEndSD_"));
  EXPECT_TRUE(firstPlay("NB_Full_Screen.mp3"));
  driver_.advance(6);
  const auto praised = firstPlay("ViewEndSD_");
  ASSERT_TRUE(praised);
  EXPECT_NEAR(static_cast<double>(*praised), static_cast<double>(praiseFrame), 2);
  const int popupFrames = static_cast<int>(std::lround(row.popup_after * 60));
  driver_.advance(popupFrames + 3);
  const auto popup = firstPlay("pop_up_open.mp3");
  ASSERT_TRUE(popup);
  EXPECT_NEAR(static_cast<double>(*popup - *praised), popupFrames, 2);
  // From the last region's own click.
  expectCompletionAsKept(timeline.since(playFrames("button_cp_new.mp3").back(), recorder()), "tests/colouring",
                         row.chore);

  // Touches after the end do nothing.
  const int clicks = timesPlayed("CP_Click.mp3");
  for (int k = 1; k <= page.Color_Count; ++k) tap(page.Button_Homes[k - 1]);
  tap(seed(1, 1));
  EXPECT_EQ(timesPlayed("CP_Click.mp3"), clicks);
  EXPECT_EQ(partsCount, 28);
  EXPECT_EQ(Select_BtnColor, chores_tug_19_color::kFinished);
}

void PrintTo(const Page_Playthrough& p, std::ostream* out) { *out << "chore " << p.chore; }

INSTANTIATE_TEST_SUITE_P(Chores, PagePlaythroughTest, testing::ValuesIn(kPlaythroughs));

class PageAssetTest : public PagePlaythroughTest {
 protected:
  static constexpr const char* kPage = "Color_Page_1_tg_colorPage.png";
};

// A bad copy of the page in the asset root must not hide the good one the build drew, searched after it; nor may
// an empty or garbage table of placeholder sizes there shrink the page: the project's table stands in for it.
TEST_F(PageAssetTest, ABadPageOrTableInTheAssetRootStillLeavesAPageThatCanBeFinished) {
  std::string drawn;
  {
    std::ifstream in(eng::Assets::generatedRoot() / kPage, std::ios::binary);
    drawn.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(drawn.size(), 100u);
  std::string garbage;  // 4 KB of binary lines, none of them a row
  for (int i = 0; garbage.size() < 4096; ++i)
    garbage += std::string(200 + i % 50, static_cast<char>(0x80 + i % 64)) + "\n";
  const struct {
    const char* name;
    const char* file;
    std::string bytes;
    const char* logged;
  } cases[] = {
      {"a corrupt page", kPage, "not a picture", "corrupt PNG"},
      {"an empty page", kPage, "", "corrupt PNG"},
      {"a truncated page", kPage, drawn.substr(0, drawn.size() / 2), "corrupt PNG"},
      {"an empty table", "placeholders.txt", "", "placeholders.txt is empty; the table is not used"},
      {"a garbage table", "placeholders.txt", garbage, "the table is not used"},
  };
  const std::filesystem::path before = eng::Assets::root();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    recorder_.clear();
    eng::TextureCache::instance().removeAllTextures();  // each case loads the page afresh
    const std::filesystem::path root = world_.dataDir / "assets";
    std::filesystem::create_directories(root);
    std::ofstream(root / c.file, std::ios::binary) << c.bytes;
    eng::Assets::setRoot(root);
    chores_tug_19_color& page = openAndEnter();
    EXPECT_FALSE(page.No_Page);
    EXPECT_EQ(page.Line_Art->contentSize(), eng::Size(768, 1024));
    EXPECT_NE(paintEveryRegion(page), 0u);
    EXPECT_EQ(partsCount, 28);
    EXPECT_EQ(logLines(recorder_, c.logged).size(), 1u);
    eng::Assets::setRoot(before);
  }
  eng::TextureCache::instance().removeAllTextures();
}

// A page picture or a seed picture that leaves some region out of reach is no usable page: the page says so in
// one line on standard error, and each tap off the buttons with a colour chosen counts one of its regions, so the
// child still reaches the coins.
TEST_F(PageAssetTest, APictureThatCannotServeEveryRegionCountsTapsAndThePageEnds) {
  static constexpr const char* kSeeds = "Color_Dot_1_tg_colorPage.png";
  // Where the picture of the case comes from: the drawn one altered goes into the asset root.
  enum class From { Nowhere, Root, DrawnWithoutSeeds, DrawnAltered };
  // The first seed of the drawn seed picture, as a pixel of the image (rows from the top).
  static const auto firstSeed = [](const eng::Image& dots) {
    for (int x = 0; x < dots.width; ++x)
      for (int y = 0; y < dots.height; ++y)
        if (const uint8_t* px = dots.pixel(x, y); px[0] != 0 || px[1] != 0 || px[2] != 0) return std::pair{x, y};
    return std::pair{-1, -1};
  };
  const struct {
    const char* name;
    From from;
    const char* file;  // a white picture of width x height in the asset root
    int width, height;
    const char* reason;
    // For DrawnAltered: what is changed in the drawn picture, given the drawn seed picture.
    void (*alter)(eng::Image& picture, const eng::Image& dots) = nullptr;
  } cases[] = {
      {"a page from no folder", From::Nowhere, kPage, 0, 0, "it loads from no folder"},
      {"a page of 1 x 1", From::Root, kPage, 1, 1, "0 of its 28 regions"},
      {"a page larger than the fill takes", From::Root, kPage, 771, 1151,
       "the fill cannot take a picture of 771 x 1151"},
      {"a blank page, one region for every seed", From::Root, kPage, 768, 1024, "0 of its 28 regions"},
      {"a seed picture of 1 x 1", From::Root, kSeeds, 1, 1, "0 of its 28 regions"},
      {"a seed picture in no folder", From::DrawnWithoutSeeds, kSeeds, 0, 0, "0 of its 28 regions"},
      // One region short is as unusable as all of them: that region can never be painted.
      {"a seed picture one seed short", From::DrawnAltered, kSeeds, 0, 0, "27 of its 28 regions",
       [](eng::Image& dots, const eng::Image&) {
         const auto [x, y] = firstSeed(dots);
         std::fill_n(dots.pixel(x, y), 3, uint8_t{0});
       }},
      {"a seed on a line of the page", From::DrawnAltered, kPage, 0, 0, "27 of its 28 regions",
       [](eng::Image& page, const eng::Image& dots) {
         const auto [x, y] = firstSeed(dots);
         for (int dx = -2; dx <= 2; ++dx)
           for (int dy = -2; dy <= 2; ++dy) std::fill_n(page.pixel(x + dx, y + dy), 3, uint8_t{0});
       }},
  };
  const std::filesystem::path before = eng::Assets::root(), drawn = eng::Assets::generatedRoot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    recorder_.clear();
    eng::TextureCache::instance().removeAllTextures();
    const std::filesystem::path root = world_.dataDir / "assets", others = world_.dataDir / "drawn";
    std::filesystem::create_directories(root);
    if (c.from == From::Nowhere) {
      eng::TextureCache::instance().addTexture(kPage, eng::Texture::createPlaceholder(kPage, {768, 1024}));
    } else if (c.from == From::Root) {
      eng::Image white;
      white.width = c.width;
      white.height = c.height;
      white.rgba.assign(static_cast<size_t>(c.width) * c.height * 4, 255);
      ASSERT_TRUE(eng::savePng((root / c.file).string(), white));
    } else if (c.from == From::DrawnAltered) {
      eng::Image picture, dots;
      ASSERT_TRUE(eng::loadPng(c.file, picture));
      ASSERT_TRUE(eng::loadPng(kSeeds, dots));
      ASSERT_EQ(picture.width, dots.width);
      ASSERT_EQ(picture.height, dots.height);
      ASSERT_GE(firstSeed(dots).first, 2);
      c.alter(picture, dots);
      ASSERT_TRUE(eng::savePng((root / c.file).string(), picture));
    } else {
      std::filesystem::create_directories(others);
      for (const auto& entry : std::filesystem::directory_iterator(drawn))
        if (const auto name = entry.path().filename(); name != c.file)
          std::filesystem::copy_file(entry.path(), others / name);
      eng::Assets::setGeneratedRoot(others);
    }
    eng::Assets::setRoot(root);
    eng::echoWarningsToStderr(true);
    testing::internal::CaptureStderr();
    chores_tug_19_color& page = openAndEnter();
    const std::string err = testing::internal::GetCapturedStderr();
    eng::echoWarningsToStderr(false);
    eng::Assets::setRoot(before);
    eng::Assets::setGeneratedRoot(drawn);

    EXPECT_TRUE(page.No_Page);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no usable colouring page"), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    const Vec2 onThePage{384, 600};
    int done = 0;
    for (int k = 1; k <= page.Color_Count; ++k) {
      press(k);
      EXPECT_EQ(partsCount, done) << "pressing a button counts nothing";
      for (int n = 1; n <= color_done[k] + 1; ++n) tap(onThePage);  // one more than the colour has counts nothing
      done += color_done[k];
      if (k < page.Color_Count) {
        EXPECT_EQ(partsCount, done) << "colour " << k;
        seconds(2.0);
      }
    }
    EXPECT_EQ(partsCount, 28);
    EXPECT_EQ(Select_BtnColor, chores_tug_19_color::kFinished);
    seconds(6.0);
    EXPECT_TRUE(firstPlay("pop_up_open.mp3"));
  }
  eng::TextureCache::instance().removeAllTextures();  // later pages load the drawn one
}

// The long game paints the page the game opened, once its entry guard is over.
const Long_Game_Rows kLongGame{"chores_tug_19_color", [](int chore) {
  return playBorrowed<PagePlaythroughTest>(kPlaythroughs, chore,
                                           [](auto& t, chores_tug_19_color& page, const Page_Playthrough&) {
                                             t.at(3.0);
                                             EXPECT_NE(t.paintEveryRegion(page), 0u) << "never completed";
                                           });
}};

}  // namespace
