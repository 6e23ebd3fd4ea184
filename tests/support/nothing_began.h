// For a start on a settings store that cannot be opened or read now: what of the game began anyway (nothing, when
// the start stopped it as it should), and a folder's files as they are, to compare before and after.
// Relies on the director and the recorder.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/recorder.h"

// "" when the game has ended with no scene running or on its way, and nothing it shows, plays or writes was
// traced; else what was.
inline std::string whatBegan(const eng::Recorder& recorder) {
  const eng::Director& director = eng::Director::instance();
  std::string began;
  if (!director.hasEnded()) began += "the game has not ended; ";
  if (director.runningScene() || director.nextScene()) began += "a scene is running; ";
  for (const char* kind : {"scene", "screen", "event", "play", "preload", "set", "flush", "sync"})
    if (!recorder.eventsOf(kind).empty()) began += std::string(kind) + " traced; ";
  return began;
}

// Each entry of the folder by name: a link as what it names, a file as its size and a hash of its bytes.
inline std::map<std::string, std::string> folderState(const std::filesystem::path& dir) {
  std::map<std::string, std::string> state;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      state[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      const std::string content = bytes.str();
      state[name] = std::to_string(content.size()) + " bytes, hash " +
                    std::to_string(std::hash<std::string>{}(content));
    } else {
      state[name] = "not a file";
    }
  }
  return state;
}
