// A store's test on the power-cut file system: a fresh folder of its own, the file system installed with no file,
// count or fault left from an earlier test, the log lines recorded, and the folder removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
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
#include "tests/engine/settings/progress.h"
#include "tests/support/log_lines.h"

namespace eng::testing {

inline std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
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
  void writeProgress() {
    SettingsStore store;
    ASSERT_TRUE(open(store));
    setProgress(store);
  }
  // The progress on a fresh open, read without a failure, and nothing moved aside.
  void expectProgress() {
    SettingsStore store;
    ASSERT_TRUE(open(store));
    expectProgressIn(store);
    EXPECT_FALSE(store.readFailed());
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }
  std::vector<std::string> logLines() const { return ::logLines(recorder_); }
  bool logged(const std::string& part) const { return ::logged(recorder_, part); }

  std::filesystem::path dir_;
  Recorder recorder_;
  ScopedRecorder scope_{recorder_};
};

}  // namespace eng::testing
