// Shared by the resource tests: a temporary asset folder that becomes the root for one test, and a log capture.
// Relies on Assets::setRoot and the log sink.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources/assets.h"

namespace eng::testing {

class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = Assets::root();
    folder_ = std::filesystem::temp_directory_path() /
              ("chores_resources_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    forgetLoggedOnce();
    previousSink_ = setLogSink([this](const std::string& tag, const std::string& text) {
      logs_.push_back(tag + ": " + text);
    });
  }
  void TearDown() override {
    setLogSink(previousSink_);
    Assets::setRoot(previousRoot_);
    std::filesystem::remove_all(folder_);
  }

  // Makes the temporary folder the asset root (its tables, if any, take effect).
  void useFolderAsRoot() { Assets::setRoot(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  void write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories((folder_ / name).parent_path());
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  size_t logsContaining(const std::string& part) const {
    size_t n = 0;
    for (const auto& line : logs_) n += line.find(part) != std::string::npos;
    return n;
  }

  std::filesystem::path folder_;
  std::vector<std::string> logs_;

 private:
  std::filesystem::path previousRoot_;
  LogSink previousSink_;
};

}  // namespace eng::testing
