// A store's test on the power-cut file system: a fresh folder of its own, the file system installed with no file,
// count or fault left from an earlier test, the log lines recorded, and the folder removed afterwards.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/recorder.h"
#include "tests/engine/settings/power_cut_vfs.h"

namespace eng::testing {

constexpr uid_t kNobody = 65534;

inline std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs body in a child process (as nobody when run as root, who ignores file modes) and returns its wait status.
template <typename Body>
int inChild(const std::filesystem::path& dir, bool plainUser, Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (plainUser && ::geteuid() == 0) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        ::lchown(entry.path().c_str(), kNobody, kNobody);
      ::chown(dir.c_str(), kNobody, kNobody);
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    }
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

class PowerCutStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/settings_power_cut_XXXXXX";
    dir_ = ::mkdtemp(pattern);
    PowerCutVfs::install();
    forgetLoggedOnce();
  }
  void TearDown() override {
    PowerCutVfs::clearFaults();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The store in this test's folder, on the power-cut file system, with no folder syncs of its own.
  bool open(SettingsStore& store) { return store.open(dir_, {.vfs = PowerCutVfs::kName, .syncFolder = {}}); }
  std::vector<std::string> logLines() const {
    std::vector<std::string> lines;
    for (const TraceEvent& e : recorder_.eventsOf("log")) lines.push_back(e.str("text"));
    return lines;
  }
  bool logged(const std::string& part) const {
    for (const std::string& line : logLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir_;
  Recorder recorder_;
  ScopedRecorder scope_{recorder_};
};

}  // namespace eng::testing
