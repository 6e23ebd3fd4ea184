// What the README promises a reader who copies its commands: the example commands end where it says, run after
// run, and scripts/chores says nothing of a build that has nothing to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/desktop/runner_fixture.h"

namespace {

using chores_runner_test::RunnerTest;
using chores_runner_test::RunResult;
using chores_runner_test::sourceFile;

// Each command of the README, run twice (the second round in the other order), exits 0 with nothing on standard
// error, ends where the README says, and prints the same trace both times; none touches the default data folder.
TEST_F(RunnerTest, EveryReadmeExampleCommandEndsWhereItSaysRunAfterRun) {
  struct Ending {
    const char* script;
    const char* lastScreen;  // the last screen the game reports
    int popupSounds;         // pop_up_open.mp3 after the last scene began: 1 while the coin pop-up is open
  };
  const Ending endings[] = {
      {"first_launch.txt", "UpgradeScreen", 0},     {"whole_loop.txt", "ProcessNumber2", 0},
      {"morvask_rub.txt", "ProcessNumber56", 1},    {"morvask_drag.txt", "ProcessNumber58", 1},
      {"plinder_rub.txt", "ProcessNumber26", 1},    {"plinder_scratch.txt", "ProcessNumber28", 1},
      {"colouring.txt", "ProcessNumber19", 1},      {"zestrel.txt", "ProcessNumber46", 1},
      {"ombrix.txt", "ProcessNumber36", 1},         {"tuglet.txt", "ProcessNumber11", 1},
  };
  std::vector<std::string> commands;  // each as the README writes it, without "scripts/chores "
  std::istringstream readme(sourceFile("README.md"));
  const std::string runner = "    scripts/chores ";
  for (std::string line; std::getline(readme, line);)
    if (line.rfind(runner, 0) == 0) commands.push_back(line.substr(runner.size()));
  ASSERT_EQ(commands.size(), std::size(endings));

  // Run from the source tree as a reader would, with the temporary and the default folders inside the test's own;
  // the one folder the commands name outside a fresh data folder becomes the test's too.
  const std::filesystem::path tmp = dir_ / "tmp", shots = dir_ / "shots";
  std::filesystem::create_directories(tmp);
  prefix_ = "cd " + std::string(CHORES_SOURCE_DIR) + " && export TMPDIR=" + tmp.string() + " XDG_DATA_HOME=" +
            (dir_ / "xdg").string() + " HOME=" + (dir_ / "home").string() + " && ";
  const auto play = [&](std::string command) {
    for (size_t at; (at = command.find("/tmp/shots")) != std::string::npos;)
      command.replace(at, 10, shots.string());
    return run(command);
  };
  // The trace but its screenshot lines, which name the run's own folder.
  const auto story = [](const RunResult& r) {
    std::vector<std::string> kept;
    std::copy_if(r.lines.begin(), r.lines.end(), std::back_inserter(kept),
                 [](const std::string& l) { return l.find("\"ev\":\"screenshot\"") == std::string::npos; });
    return kept;
  };
  std::vector<RunResult> first;
  for (const std::string& c : commands) first.push_back(play(c));
  for (size_t i = commands.size(); i-- > 0;) {
    SCOPED_TRACE(commands[i]);
    std::smatch script;
    ASSERT_TRUE(std::regex_search(commands[i], script, std::regex("examples/([a-z_]+\\.txt)")));
    const Ending* ending = std::find_if(std::begin(endings), std::end(endings),
                                        [&](const Ending& e) { return script[1] == e.script; });
    ASSERT_NE(ending, std::end(endings)) << "no ending for " << script[1];
    const RunResult second = play(commands[i]);
    const RunResult* both[] = {&first[i], &second};
    for (const RunResult* r : both) {
      ASSERT_EQ(r->code, 0) << r->err;
      EXPECT_EQ(r->err, "");
      std::string lastScreen;
      int popupSounds = 0;
      for (const std::string& l : r->lines) {
        if (l.find("\"ev\":\"screen\"") != std::string::npos) lastScreen = l.substr(l.find("\"name\":"));
        if (l.find("\"ev\":\"scene\"") != std::string::npos) popupSounds = 0;
        popupSounds += l.find("\"file\":\"pop_up_open.mp3\"") != std::string::npos;
        if (l.find("\"ev\":\"screenshot\"") != std::string::npos) {
          EXPECT_NE(l.find("\"file\":\"" + dir_.string() + "/"), std::string::npos) << l;
          EXPECT_NE(l.find("\"saved\":true"), std::string::npos) << l;
        }
      }
      EXPECT_EQ(lastScreen, std::string("\"name\":\"") + ending->lastScreen + "\"}");
      EXPECT_EQ(popupSounds, ending->popupSounds);
    }
    EXPECT_TRUE(story(first[i]) == story(second)) << "the second run played differently";
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "xdg"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "home"));
}

// scripts/chores on a copy of the tree whose build is a stand-in cmake: a build with nothing to do prints nothing,
// one that does work shows it on standard error, and one that fails shows why and starts no runner.
TEST_F(RunnerTest, ScriptsChoresPrintsNothingOfABuildWithNothingToDoAndWhyABuildFailed) {
  const std::filesystem::path tree = dir_ / "tree", bin = dir_ / "bin";
  for (const std::filesystem::path& d : {tree / "scripts", tree / "build" / "default", bin})
    std::filesystem::create_directories(d);
  const auto program = [](const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  };
  program(tree / "scripts" / "chores", sourceFile("scripts/chores"));
  program(tree / "scripts" / "setup", "#!/bin/sh\nexit 0\n");
  std::ofstream(tree / "build" / "default" / "build.ninja").close();
  program(tree / "build" / "default" / "chores", "#!/bin/sh\necho \"runner $*\"\n");
  program(bin / "cmake", "#!/bin/sh\ncat \"$0.says\"\nexit \"$(cat \"$0.exit\")\"\n");
  struct Case {
    const char* name;
    std::string says;  // what the build prints
    int exit;
    std::string err;   // standard error, whole
  };
  const std::string work = "[1/2] Building CXX object x.o\n[2/2] Linking CXX executable chores\n";
  const std::string failed = "[1/2] Building CXX object x.o\nFAILED: x.o\nx.cpp:4:1: error: 'broken' does not "
                             "name a type\nninja: build stopped: subcommand failed.\n";
  const Case cases[] = {
      {"nothing to do", "[0/2] Re-checking globbed directories...\nninja: no work to do.\n", 0, ""},
      {"work", "[0/2] Re-checking globbed directories...\n" + work, 0, work},
      {"a failed build", failed, 1, failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(bin / "cmake.says") << c.says;
    std::ofstream(bin / "cmake.exit") << c.exit;
    RunResult r = shell("PATH=" + bin.string() + ":$PATH " + (tree / "scripts" / "chores").string() + " --help");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.code, c.exit);
    EXPECT_EQ(r.lines, c.exit == 0 ? std::vector<std::string>{"runner --help"} : std::vector<std::string>{});
  }
}

// The exit codes are told once: --help prints the README's table, row for row and word for word (the README's
// code marks aside).
TEST_F(RunnerTest, HelpGivesTheExitCodesOfTheReadmesTable) {
  using Rows = std::vector<std::pair<std::string, std::string>>;
  Rows readme, help;
  std::istringstream in(sourceFile("README.md"));
  bool inSection = false;
  std::smatch row;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#", 0) == 0) inSection = line == "### Exit codes and messages";
    if (!inSection || !std::regex_match(line, row, std::regex(R"(\| ([0-9]) \| (.*) \|)"))) continue;
    std::string when = row[2];
    when.erase(std::remove(when.begin(), when.end(), '`'), when.end());
    readme.emplace_back(row[1], when);
  }
  const RunResult r = run("--help");
  ASSERT_EQ(r.code, 0);
  bool inCodes = false;
  for (const std::string& line : r.lines) {
    if (line.empty() || line == "Exit codes:") {
      inCodes = !line.empty();
    } else if (inCodes && std::regex_match(line, row, std::regex("  ([0-9])  (.*)"))) {
      help.emplace_back(row[1], row[2]);
    } else if (inCodes && !help.empty() && line.rfind("     ", 0) == 0) {
      help.back().second += " " + line.substr(5);
    }
  }
  ASSERT_FALSE(readme.empty());
  EXPECT_EQ(help, readme);
}

}  // namespace
