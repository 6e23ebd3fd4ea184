/*
 * Checks how asset names become files, placeholder sizes and sound lengths, using real files on
 * disk. The lookups are static and work from one current root, so a test that depends on the root
 * sets it before asking, and the tables are already written by then. Log lines are counted along
 * with the answers, since a bad name or table is to be reported once and not on every lookup. The
 * glob and font tests at the end need neither a root nor the log.
 */
#include "engine/resources/assets.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "tests/engine/resources/fixture.h"

namespace eng {
namespace {

using AssetsTest = testing::ResourceTest;

TEST_F(AssetsTest, NamesThatWouldLeaveTheFolderAreRefusedWithOneLogLine) {
  useFolderAsRoot();
  write("a b/Sofa Picture.PNG", "x");
  write("b", "y");
  write("..x/y..", "z");
  struct Case {
    // A std::string and not a char pointer, so that the name with a zero byte inside keeps all
    // three bytes. As a pointer it would end at "b", a file that exists, and the case would test
    // nothing.
    std::string name;
    bool found;
  };
  const Case cases[] = {
      {"a b/Sofa Picture.PNG", true},  // spaces and case kept
      {"a b/sofa picture.png", false},
      {"./b", true},
      {"..x/y..", true},  // dots inside a part are fine
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {"../b", false},
      {"a b/../b", false},
      {"a b/..", false},
      {std::string("b\0c", 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Assets::exists(c.name), c.found) << c.name;

  // The name with the zero byte is left out because a char pointer would cut it to "b", which is
  // acceptable.
  const char* refused[] = {"", "/etc/passwd", "..", "../b", "a b/../b", "a b/.."};
  for (const char* name : refused) {
    EXPECT_FALSE(Assets::acceptableName(name)) << name;
    // Each name was already tried by exists() above, so a count of one also shows that asking
    // again adds no line. The quotes on both sides keep names apart: ".." is not counted in the
    // line for "../b", nor "../b" in the one for "a b/../b".
    EXPECT_EQ(logsContaining(std::string("refused asset name \"") + name + "\""), 1u) << name;
  }
  EXPECT_FALSE(Assets::readFile("../b"));
  EXPECT_EQ(logsContaining("refused asset name \"../b\""), 1u);  // once per name
}

TEST_F(AssetsTest, ReadFileGivesTheBytesAndNothingForMissingOrFolders) {
  useFolderAsRoot();
  // The explicit length is needed because the first byte is zero, where a plain literal would end
  // and leave the file empty.
  write("data.bin", std::string("\x00\x01\xff", 3));
  std::filesystem::create_directories(folder_ / "folder");
  auto bytes = Assets::readFile("data.bin");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<uint8_t>{0, 1, 255}));
  EXPECT_FALSE(Assets::readFile("missing.bin"));
  EXPECT_FALSE(Assets::readFile("folder"));
  ASSERT_EQ(logs_.size(), 1u) << "missing is for the caller to report, once a name";
  EXPECT_EQ(logsContaining("cannot read \"folder\": a folder, not a regular file"), 1u);
}

// A FIFO would block the read for ever and /dev/zero never ends: each is refused at once and called what it is,
// so that the caller's one line does not say "missing".
TEST_F(AssetsTest, WhatIsNotARegularFileIsRefusedWithoutBlockingAndNamed) {
  useFolderAsRoot();
  ASSERT_EQ(::mkfifo((folder_ / "fifo.png").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", folder_ / "zero.plist");
  std::filesystem::create_directories(folder_ / "folder.ttf");
  const struct {
    const char* name;
    const char* why;
  } cases[] = {
      {"fifo.png", "a FIFO, not a regular file"},
      {"zero.plist", "a link to /dev/zero (a character device), not a regular file"},
      {"folder.ttf", "a folder, not a regular file"},
      {"missing.png", "missing"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a reason left by the one before cannot pass for this one.
    std::string why;
    EXPECT_FALSE(Assets::readFile(c.name, &why)) << c.name;
    EXPECT_EQ(why, c.why);
  }
}

TEST_F(AssetsTest, PicturesTheBuildDrewAreFoundAfterTheRoot) {
  useFolderAsRoot();
  const std::string drawn = "Color_Page_1_tg_colorPage.png";
  // With an empty generated root the path expected below would shrink to the bare file name.
  ASSERT_FALSE(Assets::generatedRoot().empty());
  EXPECT_EQ(Assets::resolve(drawn), Assets::generatedRoot() / drawn);
  // A file of that name under the root comes first.
  write(drawn, "mine");
  // The same name was resolved a moment ago to the generated picture, so this also shows that the
  // earlier answer does not stick once the root has the file.
  EXPECT_EQ(Assets::resolve(drawn), folder_ / drawn);
  EXPECT_FALSE(Assets::resolve("../" + drawn));
}

TEST_F(AssetsTest, PlaceholderTablePrefersExactNamesThenTheFirstMatchingPattern) {
  write("placeholders.txt",
        "# comment\n"
        "default 50 60\n"
        "big*.png 300 400\n"
        "bigger*.png 1 1\n"  // never reached: the line above matches first
        "big one.png 10 20\n"
        "b?t[0-9].png 7 8\n"
        "broken line\n"
        "huge 99999 5\n"
        "square 4096 4096\n"  // within the old per-side bound, but 64 MiB painted
        "wide 2048 513\n"
        "largest 2048 512\n");
  useFolderAsRoot();
  // "big*.png" stands earlier in the table and matches this name too, so only the preference for
  // exact names gives 10 by 20.
  EXPECT_EQ(Assets::placeholderSize("big one.png"), Size(10, 20));
  EXPECT_EQ(Assets::placeholderSize("bigger_x.png"), Size(300, 400));
  EXPECT_EQ(Assets::placeholderSize("bat7.png"), Size(7, 8));
  // The "?" takes the "a", but "x" is not in [0-9], so no line matches and the default line
  // answers.
  EXPECT_EQ(Assets::placeholderSize("batx.png"), Size(50, 60));
  EXPECT_EQ(Assets::placeholderSize("Big.png"), Size(50, 60));  // case matters
  EXPECT_EQ(Assets::placeholderSize("huge"), Size(50, 60));
  EXPECT_EQ(Assets::placeholderSize("square"), Size(50, 60));
  EXPECT_EQ(Assets::placeholderSize("wide"), Size(50, 60));
  // The limit on area is pinned from both sides at four bytes a pixel: 2048 x 512 is exactly 4 MiB
  // and is accepted, while one more row, 2048 x 513, is refused. "huge" has fewer pixels than
  // either, so it is its side of 99999 that rules it out.
  EXPECT_EQ(Assets::placeholderSize("largest"), Size(2048, 512));
  EXPECT_EQ(logsContaining("skipped"), 1u) << "one line for the table";
  // The four are "broken line", "huge", "square" and "wide"; sizes out of range are counted
  // together with lines that do not parse.
  EXPECT_EQ(logsContaining(": 4 lines are not NAME WIDTH HEIGHT"), 1u);
}

TEST_F(AssetsTest, ShippedTableSizesBackgroundsButtonsAndTheRest) {
  Assets::setRoot(CHORES_ASSETS_DIR);
  struct Case {
    const char* name;
    Size size;
  };
  const Case cases[] = {
      {"Process_01_bg_plinder.png", {768, 1024}},      {"Coffee_cup_bg_Morvask.png", {768, 1024}},
      {"sofa_bg.png", {768, 1024}},                    {"living_room_bglroomzes.png", {768, 1024}},
      {"Stone_Bg_Plinder.png", {768, 1024}},           {"Loding_Screen_Portrait_Bg.png", {768, 1024}},
      {"Black_Tras_Bg_Common_Coin.png", {768, 1024}},  {"BGgardzes.png", {768, 1024}},
      {"BG_New_home.png", {768, 1024}},                {"Bg_p36.png", {768, 1024}},
      {"Bgbdroomzes.png", {768, 1024}},                {"bg_pondpondazes.png", {768, 1024}},
      {"bg_part_01pethzes.png", {768, 1024}},          {"bg_part_04pethzes.png", {100, 100}},
      {"Color_Page_1_tg_colorPage.png", {768, 1024}},  {"house_button_01pethzes.png", {140, 140}},
      {"Home_Button_UI.png", {160, 160}},              {"CP_Btn_Up.png", {160, 160}},
      {"Tomota_btn_tg_143.png", {160, 160}},           {"some_tool.png", {100, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(Assets::placeholderSize(c.name), c.size) << c.name;
  // A skipped table line would be logged, so silence means that every line of the shipped table
  // was accepted.
  EXPECT_TRUE(logs_.empty());
}

TEST_F(AssetsTest, TheDefaultRootIsTheEnvironmentsElseTheFolderBesideTheExecutable) {
  const char* set = std::getenv("CHORES_ASSETS");
  // Copied before the variable is changed, because setenv and unsetenv may invalidate the pointer
  // getenv returned. After this the pointer only tells whether the variable was set.
  const std::string saved = set ? set : "";
  ::setenv("CHORES_ASSETS", "/somewhere/else", 1);
  EXPECT_EQ(Assets::defaultRoot(), std::filesystem::path("/somewhere/else"));
  ::unsetenv("CHORES_ASSETS");
  EXPECT_EQ(Assets::defaultRoot(), Assets::besideExecutable());
  // The build links the project's assets beside every folder of programs, this one's included.
  EXPECT_EQ(Assets::besideExecutable().parent_path(), std::filesystem::canonical("/proc/self/exe").parent_path());
  Assets::setRoot(Assets::besideExecutable());
  EXPECT_EQ(Assets::placeholderSize("sofa_bg.png"), Size(768, 1024));
  // If the variable was not set at the start, the unsetenv above has already put things back.
  if (set) ::setenv("CHORES_ASSETS", saved.c_str(), 1);
}

TEST_F(AssetsTest, SoundLengthsComeFromTheTableElseTheDefault) {
  write("sound_lengths.txt", "Door Open.mp3 2.5\nbad.mp3 -1\n");
  useFolderAsRoot();
  // The name holds a space, so the length is what follows the last one.
  EXPECT_DOUBLE_EQ(Assets::soundLength("Door Open.mp3"), 2.5);
  EXPECT_DOUBLE_EQ(Assets::soundLength("door open.mp3"), Assets::kDefaultSoundLength);
  EXPECT_DOUBLE_EQ(Assets::soundLength("bad.mp3"), Assets::kDefaultSoundLength);
  EXPECT_EQ(logsContaining("skipped"), 1u);
}

TEST_F(AssetsTest, RootWithoutTablesUsesTheProjectTables) {
  useFolderAsRoot();
  // The folder has no placeholders.txt, so this size can only come from the project's table.
  EXPECT_EQ(Assets::placeholderSize("Process_01_bg_plinder.png"), Size(768, 1024));
}

TEST(AssetsPatternTest, GlobMatching) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // A pattern must cover the whole name: in "axxbyyc" the stars take "xx" and "yy", while "axxbyy"
  // has no "c" left to end on. A star may match nothing, a "?" needs one character, and a bracket
  // that is never closed stands for itself.
  const Case cases[] = {
      {"*", "", true},          {"*_bg*", "a_bg_b.png", true}, {"*_bg*", "a_Bg.png", false},
      {"a*b*c", "axxbyyc", true}, {"a*b*c", "axxbyy", false},   {"?x", "ax", true},
      {"?x", "x", false},       {"[Bb]g", "bg", true},         {"[a-c]", "d", false},
      {"[abc", "[abc", true},   {"**a", "ba", true},           {"a", "ab", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Assets::matchesPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

TEST(AssetsStandInTest, StandInFontIsTheInstalledDejaVu) {
  // Only the file name is compared, since the folder fonts are installed in differs between
  // systems.
  EXPECT_EQ(Assets::standInFont().filename(), "DejaVuSans.ttf");
}

}  // namespace
}  // namespace eng
