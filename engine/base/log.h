// printf-style log with a tag. Lines go to a sink (stderr by default); the recorder installs its own.
#pragma once

#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string& tag, const std::string& text)>;

// Info is for traces; a warning or an error is something the person running the program should see.
enum class LogLevel { kInfo, kWarning, kError };

void logf(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logAt(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Logs a line only the first time this key is seen (missing files are reported once per name).
void logOnce(const std::string& key, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
void logOnceAt(LogLevel level, const std::string& key, const char* tag, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// With a sink installed, warnings and errors go to stderr as well when this is on (the runner without --trace
// would otherwise hide them). Given a program name, each echoed line reads "PROGRAM: TAG: TEXT", in the style of
// the program's own messages; without one, "[TAG] TEXT".
void echoWarningsToStderr(bool on, std::string program = {});
// Replaces the sink; returns the previous one. An empty sink restores stderr.
LogSink setLogSink(LogSink sink);
void forgetLoggedOnce();  // tests: report missing files again

}  // namespace eng
