// Option ownership as the game stores it, "ToolUnlock_<location>_<item>_<option>": 1 owned, 0 not. A value outside
// 0-1 (a damaged or hand-edited store) is read here, by one rule, with one log line a key, so that the shop, the
// restore and the location chooser never disagree about one option. Relies on the engine's log only.
#pragma once

#include <string>

// Any value but 0 counts as owned: an option the child paid for is never taken away by a stray value.
bool OptionOwned(int stored, const std::string& key);
