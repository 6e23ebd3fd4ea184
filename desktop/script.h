// The runner's input scripts: one command a line (wait, tap, down, move, up, drag, pinch, pan2, key back,
// screenshot, dump, background, foreground; '#' starts a comment). The whole script is parsed before anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace chores_desktop {

// The longest time one command or the runner's --seconds may ask for: a day. Longer times would overflow the frame
// count.
constexpr double kMaxSeconds = 24 * 60 * 60;
// The design space every point lies in; a point outside it is refused, as no finger could touch there.
constexpr double kDesignWidth = 768, kDesignHeight = 1024;
// Two-finger pans keep the fingers this far apart, side by side.
constexpr float kTwoFingerGap = 60;

struct Command {
  enum class Kind { Wait, Tap, Down, Move, Up, Drag, Pinch, Pan2, KeyBack, Screenshot, Dump, Background, Foreground };
  Kind kind = Kind::Wait;
  int line = 0;
  double seconds = 0;          // wait, drag, pinch, pan2
  float x = 0, y = 0;          // design coordinates, y up
  float x2 = 0, y2 = 0;        // drag and pan2 end; pinch: the start and end distances of the fingers
  std::string name;            // screenshot
};

struct ParseResult {
  std::vector<Command> commands;
  std::optional<std::string> error;  // "script:LINE: what is wrong"
};

ParseResult parseScript(const std::string& text);

}  // namespace chores_desktop
