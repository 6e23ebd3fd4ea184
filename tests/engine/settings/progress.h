// A child's progress as the store's tests keep it (777 coins, chore 40, an owned option, the first run done), in one
// table: written through the store's setters or the runner's --set options, and read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/settings/settings_store.h"

namespace eng::testing {

struct ProgressValue {
  const char* key;
  bool isBool;  // else an int
  int value;
};

inline constexpr ProgressValue kProgress[] = {
    {"IsFirst", true, 1},
    {"TotalGameCoin", false, 777},
    {"whichChores", false, 40},
    {"ToolUnlock_2_3_4", false, 1},
};

inline void setProgress(SettingsStore& store) {
  for (const ProgressValue& v : kProgress)
    v.isBool ? store.setBool(v.key, v.value != 0) : store.setInt(v.key, v.value);
}

// The progress written to the store in `dir`, through the default file system.
inline void writeProgressTo(const std::filesystem::path& dir) {
  SettingsStore store;
  ASSERT_TRUE(store.open(dir));
  setProgress(store);
}

// Each value read back; a fallback no value holds shows one that is missing.
inline void expectProgressIn(SettingsStore& store) {
  for (const ProgressValue& v : kProgress) {
    if (v.isBool) EXPECT_EQ(store.getBool(v.key, !v.value), v.value != 0) << v.key;
    else EXPECT_EQ(store.getInt(v.key, -1), v.value) << v.key;
  }
}

// The runner's options that set it ("--set", "TotalGameCoin=int:777", ...).
inline std::vector<std::string> progressSetOptions() {
  std::vector<std::string> options;
  for (const ProgressValue& v : kProgress) {
    options.push_back("--set");
    options.push_back(std::string(v.key) + "=" +
                      (v.isBool ? std::string("bool:") + (v.value ? "true" : "false") : "int:" + std::to_string(v.value)));
  }
  return options;
}

}  // namespace eng::testing
