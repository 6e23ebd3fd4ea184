// The kept completion timelines: a file's whole timelines come back as they were written, the ending most chores
// share stands once, rewrites of different chores at once lose none, and a rewrite that changes nothing leaves the
// file as it is.
#include "tests/chores/kit/kept_completions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A chore's timeline, in frame order: its own lines, then the scene's ending from frame `end` (`burst` frames on, its bursts).
std::vector<std::string> timeline(int chore, long end, long burst = 90) {
  const std::string own = "tool_" + std::to_string(chore) + ".png";
  return {"+1 Drop.png #1 hides at (10000, 10000) off the screen at no size",
          "+1 Drop.png #2 hides at (10000, 10000) off the screen at no size",
          "+1 " + own + " starts an action of 0.20 s at (393, 519)",
          "+" + std::to_string(end) + " plays ViewEndSD_1_Quasp.mp3",
          "+" + std::to_string(end + 1) + " " + own + " stops at (1643, 138) off the screen",
          "+" + std::to_string(end + burst) + " effect_juqing01_star01.plist comes at (512, 512)",
          "+" + std::to_string(end + burst) + " okicon.plist comes at (493, 320)",
          "+" + std::to_string(end + burst) + " plays Claping.mp3",
          "+" + std::to_string(end + burst) + " plays cheer.mp3",
          "+" + std::to_string(end + 150) + " plays pop_up_open.mp3"};
}

std::string text(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int linesOf(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

class KeptCompletionsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kept-completions-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file() const { return (dir_ / "completions.txt").string(); }

  fs::path dir_;
};

TEST_F(KeptCompletionsTest, TheSharedEndingStandsOnceAndEveryTimelineComesBackWhole) {
  kept::Timelines all;
  for (int chore = 56; chore <= 60; ++chore) all[chore] = timeline(chore, 60 + chore);
  // One chore's bursts come early: it is kept whole, beside the others.
  all[61] = timeline(61, 70, 80);
  // One has no pop-up at all.
  all[62] = {"+0 plays button_cp_new.mp3"};
  const std::string written = kept::render(all);
  EXPECT_EQ(kept::parse(written), all);
  std::size_t endings = 0;
  for (std::size_t at = written.find("plays cheer.mp3"); at != std::string::npos;
       at = written.find("plays cheer.mp3", at + 1))
    ++endings;
  EXPECT_EQ(endings, 2u) << written;  // the ending, and chore 61's own
  EXPECT_NE(written.find("+116 the ending"), std::string::npos) << written;
}

TEST_F(KeptCompletionsTest, AMovedBurstRewritesTheEndingOnly) {
  kept::Timelines all;
  for (int chore = 1; chore <= 30; ++chore) all[chore] = timeline(chore, 50 + chore);
  const std::string before = kept::render(all);
  for (auto& [chore, lines] : all) lines = timeline(chore, 50 + chore, 96);
  const std::string after = kept::render(all);
  EXPECT_EQ(kept::parse(after), all);
  // The ending's four lines of the bursts, and nothing else.
  std::istringstream b(before), a(after);
  std::string lb, la;
  int changed = 0;
  while (std::getline(b, lb) && std::getline(a, la)) changed += lb != la;
  EXPECT_EQ(changed, 4);
  EXPECT_EQ(linesOf(before), linesOf(after));
}

TEST_F(KeptCompletionsTest, WritersOfDifferentChoresAtOnceLoseNone) {
  constexpr int kWriters = 8, kRounds = 5;
  std::vector<std::thread> writers;
  std::vector<std::string> failures(kWriters);
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (int round = 0; round < kRounds && failures[w].empty(); ++round)
        failures[w] = kept::keep(file(), 100 + w, timeline(100 + w, 40 + round));
    });
  for (std::thread& t : writers) t.join();
  for (const std::string& f : failures) EXPECT_EQ(f, "");
  const kept::Timelines all = kept::read(file());
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kWriters));
  for (int w = 0; w < kWriters; ++w) EXPECT_EQ(all.at(100 + w), timeline(100 + w, 40 + kRounds - 1)) << w;
  // No file made on the way is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(KeptCompletionsTest, ARewriteThatChangesNothingLeavesTheFileAlone) {
  ASSERT_EQ(kept::keep(file(), 1, timeline(1, 40)), "");
  ASSERT_EQ(kept::keep(file(), 2, timeline(2, 50)), "");
  struct stat before {};
  ASSERT_EQ(::stat(file().c_str(), &before), 0);
  const std::string was = text(file());
  for (int chore : {2, 1}) ASSERT_EQ(kept::keep(file(), chore, timeline(chore, chore == 1 ? 40 : 50)), "");
  struct stat after {};
  ASSERT_EQ(::stat(file().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(text(file()), was);
  // A change is written, and only the chore's.
  ASSERT_EQ(kept::keep(file(), 2, timeline(2, 51)), "");
  EXPECT_EQ(kept::read(file()).at(1), timeline(1, 40));
  EXPECT_EQ(kept::read(file()).at(2), timeline(2, 51));
}

// A file that cannot be replaced (a folder stands in its place) or a folder that is not there is told, and nothing
// is left or made.
TEST_F(KeptCompletionsTest, AFileThatCannotBeWrittenIsToldAndNothingIsLeft) {
  fs::create_directory(file());
  EXPECT_NE(kept::keep(file(), 1, timeline(1, 40)), "");
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  const std::string nowhere = (dir_ / "missing" / "completions.txt").string();
  EXPECT_NE(kept::keep(nowhere, 1, timeline(1, 40)), "");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
