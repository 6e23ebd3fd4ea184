/*
 * Reads a stored ownership value by comparing it with 0 alone: 2 or -1 gives true, after a
 * warning.
 */
#include "game/option_owned.h"

#include "engine/base/log.h"

bool OptionOwned(int stored, const std::string& key) {
  if (stored != 0 && stored != 1)
    eng::logOnceAt(eng::LogLevel::kWarning, "option-owned:" + key, "settings",
                   "\"%s\" holds %d, not 0 or 1: the option counts as owned", key.c_str(), stored);
  return stored != 0;
}
