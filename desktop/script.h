// The runner's input scripts: one command a line (wait, tap, down, move, up, drag, key back, screenshot, dump,
// background, foreground; '#' starts a comment). The whole script is parsed before anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace chores_desktop {

// The longest time one command or the runner's --seconds may ask for: a day. Longer times would overflow the frame
// count.
constexpr double kMaxSeconds = 24 * 60 * 60;

struct Command {
  enum class Kind { Wait, Tap, Down, Move, Up, Drag, KeyBack, Screenshot, Dump, Background, Foreground };
  Kind kind = Kind::Wait;
  int line = 0;
  double seconds = 0;          // wait, drag
  float x = 0, y = 0;          // design coordinates, y up
  float x2 = 0, y2 = 0;        // drag end
  std::string name;            // screenshot
};

struct ParseResult {
  std::vector<Command> commands;
  std::optional<std::string> error;  // "script:LINE: what is wrong"
};

ParseResult parseScript(const std::string& text);

}  // namespace chores_desktop
