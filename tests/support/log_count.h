// Counts the log lines of one tag while it lives, and puts the previous sink back when it goes, also when a failed
// assertion leaves the test early. Relies on the engine's log (engine/base/log.h).
#pragma once

#include <string>
#include <utility>

#include "engine/base/log.h"

class Log_Count {
 public:
  explicit Log_Count(std::string tag) : tag_(std::move(tag)) {
    eng::forgetLoggedOnce();
    previous_ = eng::setLogSink([this](const std::string& tag, const std::string&) { lines_ += tag == tag_; });
  }
  ~Log_Count() { eng::setLogSink(previous_); }
  Log_Count(const Log_Count&) = delete;
  Log_Count& operator=(const Log_Count&) = delete;

  int lines() const { return lines_; }
  // Starts counting again; lines logged once are logged again.
  void restart() {
    eng::forgetLoggedOnce();
    lines_ = 0;
  }

 private:
  std::string tag_;
  int lines_ = 0;
  eng::LogSink previous_;
};
