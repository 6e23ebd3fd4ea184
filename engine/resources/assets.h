// The asset folder: files named exactly as the game gives them (spaces, case), looked up under one root, then under
// the folder of pictures drawn by the build.
// A name that would leave the folder (absolute, or with a ".." part) is refused with a log line.
// Also the placeholder sizes of pictures we do not have, and sound lengths, from the tables under assets/.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {

class Assets {
 public:
  // The root starts as defaultRoot().
  static void setRoot(const std::filesystem::path& root);  // reloads the tables found there
  static const std::filesystem::path& root();
  // The "assets" folder beside the running executable, where the build links the project's own; the library
  // itself knows no folder of the machine it was built on.
  static std::filesystem::path besideExecutable();
  // $CHORES_ASSETS when set, else the folder beside the executable; its tables serve any root that has none of
  // its own.
  static std::filesystem::path defaultRoot();
  // The pictures the build draws (the colouring page's), searched after the root: the "generated_assets" folder
  // beside the running executable.
  static const std::filesystem::path& generatedRoot();
  // Another folder in its place (a test's own, or an empty one for a build that drew nothing).
  static void setGeneratedRoot(const std::filesystem::path& folder);

  // False (no log) for an empty name, an absolute one, one with a ".." part or a NUL byte.
  static bool acceptableName(const std::string& name);
  // Every entry of that name, in search order, whatever it is (a FIFO or a folder too); none for a refused name.
  static std::vector<std::filesystem::path> candidates(const std::string& name);
  // The first of them that is a regular file.
  static std::optional<std::filesystem::path> resolve(const std::string& name);
  static bool exists(const std::string& name) { return resolve(name).has_value(); }
  // The bytes of the first candidate that can be read (opened without blocking, a regular file, not too large);
  // nullopt when there is none, with the reason in `why` ("missing", "a FIFO, not a regular file", "too large
  // (N bytes)") for the caller's one log line; without `why`, a file that is there but unreadable is logged here.
  static std::optional<std::vector<uint8_t>> readFile(const std::string& name, std::string* why = nullptr);
  // One candidate's bytes, for a caller that tries the next one when these do not decode.
  static std::optional<std::vector<uint8_t>> readPath(const std::filesystem::path& path, std::string& why);
  static constexpr uintmax_t kMaxFileBytes = 256u << 20;

  // Size of the placeholder for a missing picture: an exact entry, else the first matching name pattern, else
  // the default.
  static Size placeholderSize(const std::string& pictureName);
  // Placeholders stay small whatever a table asks, since every one on screen is painted: at most this per side and
  // in all (a little over the 768 x 1024 design space, the largest picture the game's geometry needs).
  static constexpr int kMaxPlaceholderSide = 2048;
  static constexpr long long kMaxPlaceholderPixels = 1024LL * 1024;
  // Length in seconds of a one-shot sound: its table entry, else kDefaultSoundLength.
  static double soundLength(const std::string& soundName);
  static constexpr double kDefaultSoundLength = 1.0;
  // The TrueType file that stands in for any font name the game uses; empty (logged once) when not installed.
  static std::filesystem::path standInFont();

  // Table patterns: '*' any run of characters, '?' one character, [abc] one of a set; case matters.
  static bool matchesPattern(const std::string& pattern, const std::string& name);
};

}  // namespace eng
