// The analytics client: screens and events by name. The desktop client appends one JSON object a line to
// "analytics.jsonl" in the data folder, stamped with game time, and reports each call to the recorder.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace eng {

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  static Analytics& instance();
  Analytics() = default;
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // Once per run; a second call is ignored. False (with one log line) when the file cannot be opened; calls are
  // then still recorded, only not written.
  bool initialise(const std::filesystem::path& dataDir);
  bool initialised() const { return initialised_; }
  void reset();  // tests: close the file and allow a new initialise

  // The game passes the same text for both.
  void setCurrentScreen(const std::string& name, const std::string& className);
  void logEvent(const std::string& name);

  std::filesystem::path path() const { return path_; }

 private:
  void append(const char* kind, const std::string& name);

  bool initialised_ = false;
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
};

}  // namespace eng
