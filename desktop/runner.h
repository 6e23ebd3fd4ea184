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

// What --help prints: the options and the script commands.
extern const char* const kUsage;

// Parses the command line; on a mistake returns the message and leaves `options` unspecified.
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options);

// The whole program: 0 when it ran (or printed --help), 1 for an unusable data folder or settings store, settings
// left unsaved at the end (a failed write or sync, a failed read, the store removed or replaced while it ran), or a
// screenshot or memory log that could not be written, 2 for bad arguments, an assets folder that is missing or no
// folder, or a bad script.
int runMain(int argc, char** argv);

}  // namespace chores_desktop
