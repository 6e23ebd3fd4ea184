// printf-style log with a tag. Lines go to a sink (stderr by default); the recorder installs its own.
#pragma once

#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string& tag, const std::string& text)>;

void logf(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Logs a line only the first time this key is seen (missing files are reported once per name).
void logOnce(const std::string& key, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Replaces the sink; returns the previous one. An empty sink restores stderr.
LogSink setLogSink(LogSink sink);
void forgetLoggedOnce();  // tests: report missing files again

}  // namespace eng
