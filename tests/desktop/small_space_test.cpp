// A nearly full phone: the game's first run and a pay-out are saved in 512 KB, of free space or of file-size limit.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/desktop/runner_fixture.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using chores_runner_test::RunnerTest;

constexpr rlim_t kRoom = 512 * 1024;

class SmallSpaceTest : public RunnerTest {
 protected:
  // The whole game loop from a fresh folder (the first run, chore 1 and its coins), in a child that `narrow`
  // sets up first; its answer is "exit N coins M", or why it could not run.
  std::string playWholeLoop(const std::function<bool()>& narrow) {
    std::string script;
    std::istringstream lines(chores_runner_test::example("whole_loop.txt"));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("screenshot", 0) != 0) script += line + "\n";  // pictures are not the store's
    const fs::path scriptFile = dir_ / "loop.txt";
    std::ofstream(scriptFile) << script;
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    const ChildEnd child = runInChild({}, [&](std::string& answer) {
      if (!narrow()) {
        answer = std::string("cannot narrow: ") + std::strerror(errno);
        return 0;
      }
      ::signal(SIGXFSZ, SIG_DFL);
      const std::string command = std::string(CHORES_RUNNER_COMMAND) + " --data-dir " + data.string() +
                                  " --script " + scriptFile.string() + " >/dev/null 2>" + (dir_ / "err.txt").string();
      const int status = std::system(command.c_str());
      std::ostringstream out;
      if (WIFSIGNALED(status)) out << "killed by " << WTERMSIG(status);
      else out << "exit " << WEXITSTATUS(status);
      sqlite3* db = nullptr;
      sqlite3_stmt* q = nullptr;
      if (sqlite3_open_v2((data / "settings.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
          sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'TotalGameCoin'", -1, &q, nullptr) ==
              SQLITE_OK &&
          sqlite3_step(q) == SQLITE_ROW)
        out << " coins " << sqlite3_column_int(q, 0);
      sqlite3_finalize(q);
      sqlite3_close(db);
      answer = out.str();
      return 0;
    });
    std::ifstream err(dir_ / "err.txt");
    return child.report + std::string((std::istreambuf_iterator<char>(err)), {});
  }
};

// Under a file-size limit anywhere from 512 KB up, the first start is not killed (SIGXFSZ) and saves it all.
TEST_F(SmallSpaceTest, AFirstRunAndAPayOutFitUnderAFileSizeLimitOfHalfAMegabyte) {
  for (rlim_t limit : {kRoom, kRoom * 3 / 2, 900 * rlim_t{1024}}) {
    SCOPED_TRACE(limit);
    fs::remove_all(dir_ / "data");
    EXPECT_EQ(playWholeLoop([&] {
                const rlimit size{limit, limit};
                return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
              }),
              "exit 0 coins 1000");
  }
}

// With 512 KB free in the data folder's file system, a first run is saved (a file system of that size of its own).
TEST_F(SmallSpaceTest, AFirstRunAndAPayOutFitInHalfAMegabyteOfFreeSpace) {
  const fs::path data = dir_ / "data";
  const std::string answer = playWholeLoop([&] {
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    const std::string size = "size=" + std::to_string(kRoom);
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", data.c_str(), "tmpfs", 0, size.c_str()) == 0;
  });
  if (answer.rfind("cannot narrow", 0) == 0) GTEST_SKIP() << answer;
  EXPECT_EQ(answer, "exit 0 coins 1000");
}

}  // namespace
