// The log lines a recorder heard, for a test that looks for one by a part of its text. Relies on the recorder.
#pragma once

#include <string>
#include <vector>

#include "engine/testing/recorder.h"

// In the order logged: all of them, or those that contain `part`.
inline std::vector<std::string> logLines(const eng::Recorder& recorder, const std::string& part = "") {
  std::vector<std::string> lines;
  for (const eng::TraceEvent& e : recorder.eventsOf("log"))
    if (e.str("text").find(part) != std::string::npos) lines.push_back(e.str("text"));
  return lines;
}

inline bool logged(const eng::Recorder& recorder, const std::string& part) {
  return !logLines(recorder, part).empty();
}

// Each line followed by a newline, as a child process reports them.
inline std::string logText(const eng::Recorder& recorder) {
  std::string text;
  for (const std::string& line : logLines(recorder)) text += line + "\n";
  return text;
}
