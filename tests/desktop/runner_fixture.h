// The runner as scripted checks use it: a real `chores` process, its exit code, its trace on standard output and
// its standard error, each test in a folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace chores_runner_test {

struct RunResult {
  int code = -1;
  std::vector<std::string> lines;  // standard output
  std::string err;
};

class RunnerTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("chores-runner-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The runner with these arguments, and the script given (if any) written to a file of the test's folder;
  // `onLine` (if any) sees each line of standard output as it comes, while the runner goes on.
  RunResult run(const std::string& args, const std::string& script = "",
                const std::function<void(const std::string&)>& onLine = {}) {
    const std::filesystem::path scriptFile = dir_ / ("script-" + std::to_string(++runs_) + ".txt");
    std::ofstream(scriptFile, std::ios::binary) << script;
    std::string command = prefix_ + std::string(CHORES_RUNNER_COMMAND) + " " + args;
    if (!script.empty()) command += " --script " + scriptFile.string();
    return shell(command, onLine);
  }

  // A command line as sh runs it.
  RunResult shell(const std::string& command, const std::function<void(const std::string&)>& onLine = {}) {
    const std::filesystem::path errFile = dir_ / ("stderr-" + std::to_string(++runs_) + ".txt");
    RunResult r;
    FILE* pipe = ::popen((command + " 2>" + errFile.string()).c_str(), "r");
    std::array<char, 65536> buffer;
    std::string line;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
      line += buffer.data();
      if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        if (onLine) onLine(line);
        r.lines.push_back(line);
        line.clear();
      }
    }
    int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
  }

  static std::vector<std::string> withEv(const RunResult& r, const std::string& ev) {
    std::vector<std::string> out;
    for (const std::string& l : r.lines)
      if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(l);
    return out;
  }
  std::string data() const { return "--data-dir " + (dir_ / "data").string(); }

  std::filesystem::path dir_;
  std::string prefix_;  // put before the runner's command, such as a time limit
  int runs_ = 0;        // each run its own script and stderr files, so that runs may overlap
};

// A file of the source tree, whole.
inline std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(CHORES_SOURCE_DIR) + "/" + path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline std::string example(const char* name) { return sourceFile(std::string("examples/") + name); }

// The frame a trace line was written in.
inline long frameOf(const std::string& line) {
  const auto at = line.find("\"frame\":");
  return at == std::string::npos ? -1 : std::stol(line.substr(at + 8));
}

}  // namespace chores_runner_test
