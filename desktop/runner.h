// The headless runner: hosts the game the way the Java host does on a phone (view, desktop host, audio engine,
// settings store, analytics client), calls the native entry, plays a script of touches and keys, prints the trace.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/desktop_host.h"

namespace chores_desktop {

// One --set KEY=TYPE:VALUE: a value written to the settings store before the game starts.
struct SettingOverride {
  std::string key;
  std::string type;  // "bool", "int", "float" or "string", as the store keeps them
  std::string value;
};

struct Options {
  std::filesystem::path dataDir;
  std::filesystem::path assets;
  std::optional<std::string> script;  // a path, or "-" for standard input
  std::optional<double> seconds;
  bool trace = false;
  bool dumpSettings = false;
  float frameWidth = 768, frameHeight = 1024;
  std::string bannerHeight = "0";
  bool iconAd = true;
  eng::host::RewardOutcome reward = eng::host::RewardOutcome::Earn;
  unsigned seed = 1;
  std::optional<std::filesystem::path> screenshots;
  std::optional<std::filesystem::path> memoryLog;
  bool realtime = false;
  std::vector<SettingOverride> settings;  // in command-line order: a later one of a key wins
  bool help = false;
};

// When the runner gives each exit code, one case a row: --help prints these rows, and the README's table holds the
// same words.
struct ExitCase {
  int code;
  const char* when;
};
inline constexpr ExitCase kExitCodes[] = {
    {0, "the script was played and --seconds more passed, or the game quit earlier (quit in the trace); or --help "
        "printed its text"},
    {1, "the data folder cannot be used: it cannot be made or written in, or a link or a file that is not a regular "
        "one stands where the runner writes at the start (.chores-probe, .chores-lock, analytics.jsonl, the memory "
        "log)"},
    {1, "another runner is using the data folder"},
    {1, "the settings store cannot be opened now (no permission, one that opens only read-only, locked, an I/O "
        "error, found damaged once but not on a second open, or a link or a file with a second name as "
        "settings.sqlite, -wal or -shm): it is left as it is and the game does not start"},
    {1, "settings were left unsaved at the end: a write or a sync failed, a read of the store failed, or the store "
        "was removed or replaced during the run"},
    {1, "output the run was asked for could not be written: a screenshot or the memory log (a full disk, a link or "
        "a file that is not a regular one there)"},
    {1, "the game made no application object"},
    {2, "bad options, or an assets folder that is missing or not a folder"},
    {2, "a script that cannot be read (not a regular file or -, too large, an I/O error) or a bad script "
        "(script:LINE: says what is wrong)"},
};

// What --help prints: the options, the script commands and the exit codes.
std::string usage();

// Parses the command line; on a mistake returns the message and leaves `options` unspecified.
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options);

// The whole program: returns a code of kExitCodes.
int runMain(int argc, char** argv);

}  // namespace chores_desktop
