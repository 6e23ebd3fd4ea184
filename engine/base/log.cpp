/*
 * Formats each line in full, then hands it to the installed sink, to stderr, or to both. One mutex
 * guards the sink, the echo settings and the keys already logged. These live in function statics,
 * built on first use, so logging works even while other files' globals are being set up.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace eng {
namespace {

std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
LogSink& sink() {
  static LogSink s;
  return s;
}
bool& echoWarnings() {
  static bool on = false;
  return on;
}
std::string& echoProgram() {
  static std::string program;
  return program;
}
std::set<std::string>& seenKeys() {
  static std::set<std::string> keys;
  return keys;
}

// The first pass only measures, on a copy because reading a va_list uses it up; the second writes.
// For "%d" with 42, n is 2 and the buffer 3, to fit the closing null. Empty text and a format
// error both give an empty string.
std::string vformat(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(n) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<size_t>(n));
}

void emit(LogLevel level, const char* tag, const std::string& text) {
  LogSink current;
  bool echo = false;
  std::string program;
  {
    // Settings are copied under the lock and used after it, so a sink may itself log or replace
    // the sink without deadlocking.
    std::lock_guard<std::mutex> lock(logMutex());
    current = sink();
    echo = echoWarnings() && level != LogLevel::kInfo;
    program = echoProgram();
  }
  if (current) current(tag ? tag : "", text);
  if (current && echo && !program.empty())
    std::fprintf(stderr, "%s: %s%s%s\n", program.c_str(), tag ? tag : "", tag && *tag ? ": " : "", text.c_str());
  else if (!current || echo)
    std::fprintf(stderr, "[%s] %s\n", tag ? tag : "", text.c_str());
}

bool firstTime(const std::string& key) {
  std::lock_guard<std::mutex> lock(logMutex());
  // insert tells whether the key was new, so testing and marking are one step and two threads
  // cannot both be first. logOnce and logOnceAt share the keys, whatever the tag.
  return seenKeys().insert(key).second;
}

}  // namespace

void logf(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  emit(LogLevel::kInfo, tag, vformat(format, args));
  va_end(args);
}

void logAt(LogLevel level, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  emit(level, tag, vformat(format, args));
  va_end(args);
}

void logOnce(const std::string& key, const char* tag, const char* format, ...) {
  if (!firstTime(key)) return;
  va_list args;
  va_start(args, format);
  emit(LogLevel::kInfo, tag, vformat(format, args));
  va_end(args);
}

void logOnceAt(LogLevel level, const std::string& key, const char* tag, const char* format, ...) {
  if (!firstTime(key)) return;
  va_list args;
  va_start(args, format);
  emit(level, tag, vformat(format, args));
  va_end(args);
}

void echoWarningsToStderr(bool on, std::string program) {
  std::lock_guard<std::mutex> lock(logMutex());
  echoWarnings() = on;
  echoProgram() = std::move(program);
}

LogSink setLogSink(LogSink next) {
  std::lock_guard<std::mutex> lock(logMutex());
  LogSink previous = std::move(sink());
  sink() = std::move(next);
  return previous;
}

void forgetLoggedOnce() {
  std::lock_guard<std::mutex> lock(logMutex());
  seenKeys().clear();
}

}  // namespace eng
