// The runner killed with SIGKILL at random points of a scripted run, then started again on the same data folder:
// what the store holds is always a state the run passed through after every set whose call had returned, and the
// restart goes on from there. Seeded by CHORES_KILL_SEED (a fixed seed without it); the seed is in every failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using State = std::map<std::string, std::string>;  // key to its value as the trace writes it

struct Set {
  std::string key, value;
  long frame;
};

std::string field(const std::string& line, const std::string& name, char end) {
  size_t at = line.find("\"" + name + "\":");
  if (at == std::string::npos) return {};
  at += name.size() + 3;
  if (line[at] == '"') return line.substr(at + 1, line.find('"', at + 1) - at - 1);
  return line.substr(at, line.find_first_of(std::string(1, end) + ",", at) - at);
}

bool isSet(const std::string& line) { return line.find("\"ev\":\"set\"") != std::string::npos; }
long frameOf(const std::string& line) { return std::atol(field(line, "frame", ',').c_str()); }

// Starts the runner with its trace on a pipe; killAt decides, line by line, when to SIGKILL it (never, if null).
// Returns the trace lines read.
template <typename KillAt>
std::vector<std::string> runRunner(const std::string& args, KillAt killAt, int* code = nullptr) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  ::fcntl(fds[0], F_SETPIPE_SZ, 4096);  // a small pipe keeps the runner close to the line that kills it
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::close(fds[0]);
    ::close(fds[1]);
    std::string command = "exec " + std::string(CHORES_RUNNER_COMMAND) + " " + args;
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  FILE* in = ::fdopen(fds[0], "r");
  std::vector<std::string> lines;
  std::string line;
  bool killed = false;
  for (int c; !killed && (c = std::fgetc(in)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    lines.push_back(line);
    line.clear();
    if (killAt(lines)) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
  }
  std::fclose(in);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return lines;
}

State stored(const std::filesystem::path& data) {
  State s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((data / "settings.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &q, nullptr) == SQLITE_OK) {
      while (sqlite3_step(q) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
        std::string value = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
        if (type == "bool") value = value == "1" ? "true" : "false";
        s[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = value;
      }
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return s;
}

struct Script {
  const char* file;
  // What may never be stored, whatever the moment of the kill.
  bool (*sound)(const State&);
};

int valueOf(const State& s, const char* key) {
  auto it = s.find(key);
  return it == s.end() ? -1 : std::atoi(it->second.c_str());
}

TEST(KillTest, EverySetThatReturnedSurvivesAKillAndTheRestartGoesOnFromThere) {
  unsigned seed = 20261227;
  if (const char* s = std::getenv("CHORES_KILL_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  SCOPED_TRACE("CHORES_KILL_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);

  const Script scripts[] = {
      // The first run's writes, chore 1, the coin pop-up's payout, Play for chore 2.
      {"whole_loop.txt", [](const State&) { return true; }},
      // The first run's writes and a purchase of 300: owned exactly when paid.
      {"buy_and_play.txt",
       [](const State& s) {
         int coins = valueOf(s, "TotalGameCoin"), owned = valueOf(s, "ToolUnlock_1_1_1");
         return coins == -1 || (owned == 1 ? coins == 200 : coins == 500);
       }},
  };
  constexpr int kKillsPerScript = 5;
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("chores-kill-" + std::to_string(::getpid()));
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.file);
    const std::string scriptArg = " --trace --script " + std::string(CHORES_SOURCE_DIR) + "/examples/" + script.file;
    std::filesystem::remove_all(root);
    const std::vector<std::string> reference =
        runRunner("--data-dir " + (root / "reference").string() + scriptArg, [](auto&) { return false; });
    std::vector<Set> sets;
    for (const std::string& l : reference)
      if (isSet(l)) sets.push_back({field(l, "key", ','), field(l, "value", '}'), frameOf(l)});
    ASSERT_FALSE(sets.empty());
    const State finalState = stored(root / "reference");
    const long lastFrame = frameOf(reference.back());

    for (int kill = 0; kill < kKillsPerScript; ++kill) {
      // Half the kills fall among the sets, most of which the first run makes in its first frame; half at any frame.
      const bool atASet = kill % 2 == 0;
      const size_t killSet = std::uniform_int_distribution<size_t>(1, sets.size())(random);
      const long killFrame = std::uniform_int_distribution<long>(0, lastFrame)(random);
      SCOPED_TRACE(atASet ? "killed after set " + std::to_string(killSet) : "killed at frame " + std::to_string(killFrame));
      const std::filesystem::path data = root / std::to_string(kill);
      size_t seen = 0;
      runRunner("--data-dir " + data.string() + scriptArg, [&](const std::vector<std::string>& lines) {
        if (isSet(lines.back())) ++seen;
        return atASet ? seen >= killSet : frameOf(lines.back()) >= killFrame;
      });

      // A set is traced as it is called: every set before the last one seen had returned.
      const State now = stored(data);
      EXPECT_TRUE(script.sound(now));
      State passed;
      bool found = false;
      for (size_t i = 0; i <= sets.size() && !found; ++i) {
        if (i > 0) passed[sets[i - 1].key] = sets[i - 1].value;
        found = i + 1 >= seen && passed == now;
      }
      EXPECT_TRUE(found) << "the store holds a state the run never passed through after " << seen << " sets";

      int code = -1;
      const std::vector<std::string> restart =
          runRunner("--data-dir " + data.string() + scriptArg, [](auto&) { return false; }, &code);
      EXPECT_EQ(code, 0);
      EXPECT_FALSE(std::filesystem::exists(data / "settings.sqlite.corrupt-1"));
      // A first run that had ended is not made again: nothing is set before the first frame has passed.
      const bool firstRunEnded = now.count("IsFirst") > 0;
      bool setAtTheStart = false;
      for (const std::string& l : restart) setAtTheStart |= isSet(l) && frameOf(l) == 0;
      EXPECT_NE(setAtTheStart, firstRunEnded);
      State again = stored(data);
      EXPECT_TRUE(script.sound(again));
      if (now.count("whichChores")) {
        // Play had stored the chore: the restart's Play opens the next one and nothing is paid twice or lost.
        EXPECT_EQ(valueOf(again, "whichChores"), valueOf(now, "whichChores") + 1);
        EXPECT_EQ(valueOf(again, "TotalGameCoin"), valueOf(now, "TotalGameCoin"));
      } else {
        for (const auto& [key, value] : finalState) EXPECT_EQ(again[key], value) << key;
      }
    }
  }
  std::filesystem::remove_all(root);
}

// The wrap of the chore sequence through the runner: chore 188 played to its coin pop-up with the stored number at
// 188, Close, and the decoration screen's Play opens chore 1; a kill right after the reset keeps 0, and the
// restart's Play opens chore 1 as well.
TEST(KillTest, TheLastChoreStoresZeroSoPlayStartsAgainAtChoreOneAndAKillKeepsIt) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("chores-wrap-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  const std::string toPlay =
      "wait 8.7\ntap 367 118\nwait 8.6\ntap 407 188\nwait 1.0\ntap 219 715\nwait 1.0\ntap 407 208\n";
  // The wiper's head rides 50 above the finger; 64 rubs dry a puddle.
  std::string script = toPlay + "wait 1.2\ndown 670 130\n";
  for (const auto& [x, y] : {std::pair{249, 40}, {616, 18}, {274, 193}, {682, 284}})
    for (int m = 0; m < 64; ++m) script += "move " + std::to_string(x + m % 2) + " " + std::to_string(y) + "\n";
  script += "up 682 284\nwait 4.5\ntap 570 665\nwait 4.5\ntap 407 208\nwait 1.0\n";
  std::ofstream(root / "wrap.txt") << script;
  std::ofstream(root / "play.txt") << toPlay << "wait 1.0\n";
  const auto args = [&root](const std::string& data, const char* file, const char* set) {
    return "--data-dir " + (root / data).string() + " --trace " + set + " --script " + (root / file).string();
  };
  const auto screens = [](const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const std::string& l : lines)
      if (l.find("\"ev\":\"screen\"") != std::string::npos) names.push_back(field(l, "name", '}'));
    return names;
  };
  const auto isReset = [](const std::vector<std::string>& lines) {
    const std::string& l = lines.back();
    return isSet(l) && field(l, "key", ',') == "whichChores" && field(l, "value", '}') == "0";
  };

  int code = -1;
  const std::vector<std::string> whole =
      runRunner(args("whole", "wrap.txt", "--set whichChores=int:187"), [](auto&) { return false; }, &code);
  ASSERT_EQ(code, 0);
  std::vector<std::string> stores;
  for (const std::string& l : whole)
    if (isSet(l) && field(l, "key", ',') == "whichChores") stores.push_back(field(l, "value", '}'));
  EXPECT_EQ(stores, (std::vector<std::string>{"187", "188", "0", "1"}));
  EXPECT_EQ(screens(whole), (std::vector<std::string>{"MainScreen", "LevelScreen", "UpgradeScreen", "ProcessNumber188",
                                                      "UpgradeScreen", "ProcessNumber1"}));
  EXPECT_EQ(valueOf(stored(root / "whole"), "whichChores"), 1);

  runRunner(args("killed", "wrap.txt", "--set whichChores=int:187"), isReset);
  EXPECT_EQ(valueOf(stored(root / "killed"), "whichChores"), 0);
  const std::vector<std::string> restart = runRunner(args("killed", "play.txt", ""), [](auto&) { return false; }, &code);
  EXPECT_EQ(code, 0);
  ASSERT_FALSE(screens(restart).empty());
  EXPECT_EQ(screens(restart).back(), "ProcessNumber1");
  EXPECT_EQ(valueOf(stored(root / "killed"), "whichChores"), 1);
  std::filesystem::remove_all(root);
}

}  // namespace
