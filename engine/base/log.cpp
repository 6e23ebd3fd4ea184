#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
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
std::set<std::string>& seenKeys() {
  static std::set<std::string> keys;
  return keys;
}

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

void emit(const char* tag, const std::string& text) {
  LogSink current;
  {
    std::lock_guard<std::mutex> lock(logMutex());
    current = sink();
  }
  if (current) {
    current(tag ? tag : "", text);
  } else {
    std::fprintf(stderr, "[%s] %s\n", tag ? tag : "", text.c_str());
  }
}

}  // namespace

void logf(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  emit(tag, text);
}

void logOnce(const std::string& key, const char* tag, const char* format, ...) {
  {
    std::lock_guard<std::mutex> lock(logMutex());
    if (!seenKeys().insert(key).second) return;
  }
  va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  emit(tag, text);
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
