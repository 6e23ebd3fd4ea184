/*
 * Reports each screen or event to the recorder first and then tries to write it as a JSON line, so
 * a call is recorded even when no file is open. initialise opens the file for appending; reset
 * closes it and permits another initialise, and the destructor goes through reset too.
 */
#include "engine/analytics/analytics.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/regular_file.h"
#include "engine/testing/recorder.h"

namespace eng {
namespace {
constexpr const char* kTag = "analytics";
}  // namespace

Analytics& Analytics::instance() {
  static Analytics analytics;
  return analytics;
}

Analytics::~Analytics() { reset(); }

bool Analytics::initialise(const std::filesystem::path& dataDir) {
  if (initialised_) return file_ != nullptr;
  // Set before the open is tried: a failed open is then not retried until reset, and append stays
  // silent instead of logging that analytics was used too early.
  initialised_ = true;
  path_ = dataDir / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string why;
  file_ = fopenRegularFile(path_, "a", why);  // a FIFO there would block the first frame for ever
  if (!file_) {
    logAt(LogLevel::kWarning, kTag, "cannot open %s (%s); analytics are not saved", path_.c_str(), why.c_str());
    return false;
  }
  return true;
}

void Analytics::reset() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  initialised_ = false;
  path_.clear();
}

void Analytics::setCurrentScreen(const std::string& name, const std::string& /*className*/) {
  trace("screen", {{"name", name}});
  append("screen", name);
}

void Analytics::logEvent(const std::string& name) {
  trace("event", {{"name", name}});
  append("event", name);
}

void Analytics::append(const char* kind, const std::string& name) {
  if (!file_) {
    if (!initialised_) logOnce("analytics-uninitialised", kTag, "used before initialise; not saved");
    return;
  }
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", currentFrame().seconds);
  // An event named start at 1.5 s is stamped 1.500. No quotes are put around name here, so
  // jsonEscape has to supply them; kind is not escaped and must be plain text.
  std::string line = std::string("{\"t\":") + stamp + ",\"kind\":\"" + kind + "\",\"name\":" + jsonEscape(name) + "}\n";
  // Flushed per line so that a reader (or a kill) sees every call made so far.
  if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0)
    logOnce("analytics-write", kTag, "writing %s failed", path_.c_str());
}

}  // namespace eng
