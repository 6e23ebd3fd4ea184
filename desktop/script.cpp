#include "desktop/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace chores_desktop {
namespace {

bool parseNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size() && std::isfinite(out);
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A byte as two hex digits, as messages show the bytes that are no text.
std::string hex(unsigned char c) {
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02x", c);
  return digits;
}

// A word of the script as a message shows it, quoted: bytes other than printable ASCII as \xNN, so that a binary
// file or a stray byte cannot reach the terminal as it is.
std::string quoted(const std::string& word) {
  std::string out = "'";
  for (unsigned char c : word) out += c >= 0x20 && c < 0x7f ? std::string(1, static_cast<char>(c)) : "\\x" + hex(c);
  return out + "'";
}

// The first control byte (other than tab, and the carriage return of a CRLF line) anywhere, comments included:
// it means the file is no text at all, a picture or a program given by mistake. Returns its line (0 for none) and
// the error text.
std::pair<int, std::string> controlByte(const std::string& text) {
  int line = 1;
  for (unsigned char c : text) {
    if (c == '\n') {
      ++line;
    } else if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "%02x", c);
      return {line, std::string("the script is not text (a byte 0x") + hex + ")"};
    }
  }
  return {0, {}};
}

// Reads `count` numbers after the command word; returns an error text or "".
std::string numbers(const std::vector<std::string>& w, size_t count, std::vector<double>& out) {
  if (w.size() != count + 1)
    return w[0] + " takes " + std::to_string(count) + (count == 1 ? " number" : " numbers");
  for (size_t i = 1; i < w.size(); ++i) {
    double v = 0;
    if (!parseNumber(w[i], v)) return quoted(w[i]) + " is not a number";
    out.push_back(v);
  }
  return {};
}

// A finger can only touch the screen: the design space, 0-768 across and 0-1024 up.
bool onScreen(double x, double y) { return x >= 0 && x <= kDesignWidth && y >= 0 && y <= kDesignHeight; }

std::string offScreen(double x, double y) {
  std::ostringstream out;
  out << "the point (" << x << ", " << y << ") is off the screen (x 0-768, y 0-1024)";
  return out.str();
}

// Every finger's point at the start and the end; the fingers move in straight lines between them, so they stay on
// the screen in between too.
std::string checkFingers(const Command& c) {
  struct Point {
    double x, y;
  };
  std::vector<Point> points;
  switch (c.kind) {
    case Command::Kind::Tap:
    case Command::Kind::Down:
    case Command::Kind::Move:
    case Command::Kind::Up: points = {{c.x, c.y}}; break;
    case Command::Kind::Drag: points = {{c.x, c.y}, {c.x2, c.y2}}; break;
    case Command::Kind::Pinch: {
      const double half = std::max(c.x2, c.y2) / 2.0;
      points = {{c.x - half, c.y}, {c.x + half, c.y}};
      break;
    }
    case Command::Kind::Pan2: {
      const double half = kTwoFingerGap / 2.0;
      points = {{c.x - half, c.y}, {c.x + half, c.y}, {c.x2 - half, c.y2}, {c.x2 + half, c.y2}};
      break;
    }
    default: break;
  }
  for (const Point& p : points)
    if (!onScreen(p.x, p.y)) return offScreen(p.x, p.y);
  return {};
}

std::string checkTime(const std::string& verb, double seconds) {
  if (seconds < 0) return verb + " needs a time of 0 or more";
  if (seconds > kMaxSeconds) return verb + " takes at most a day (86400 seconds)";
  return {};
}

// One command line's words (at least one) into `c`; returns an error text or "".
std::string readCommand(const std::vector<std::string>& w, Command& c) {
  std::vector<double> v;
  std::string error;
  const std::string& verb = w[0];
  if (verb == "wait") {
    c.kind = Command::Kind::Wait;
    error = numbers(w, 1, v);
    if (error.empty()) error = checkTime("wait", v[0]);
    if (error.empty()) c.seconds = v[0];
  } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
    c.kind = verb == "tap" ? Command::Kind::Tap
             : verb == "down" ? Command::Kind::Down
             : verb == "move" ? Command::Kind::Move
                              : Command::Kind::Up;
    error = numbers(w, 2, v);
    if (error.empty()) {
      c.x = static_cast<float>(v[0]);
      c.y = static_cast<float>(v[1]);
    }
  } else if (verb == "drag" || verb == "pinch" || verb == "pan2") {
    c.kind = verb == "drag" ? Command::Kind::Drag : verb == "pinch" ? Command::Kind::Pinch : Command::Kind::Pan2;
    error = numbers(w, 5, v);
    if (error.empty()) error = checkTime(verb, v[4]);
    if (error.empty() && verb == "pinch" && (v[2] < 0 || v[3] < 0)) error = "pinch needs distances of 0 or more";
    if (error.empty()) {
      c.x = static_cast<float>(v[0]);
      c.y = static_cast<float>(v[1]);
      c.x2 = static_cast<float>(v[2]);
      c.y2 = static_cast<float>(v[3]);
      c.seconds = v[4];
    }
  } else if (verb == "key") {
    c.kind = Command::Kind::KeyBack;
    if (w.size() != 2 || w[1] != "back") error = "the only key is 'key back'";
  } else if (verb == "screenshot") {
    c.kind = Command::Kind::Screenshot;
    if (w.size() != 2) {
      error = "screenshot takes one name";
    } else if (w[1].find('/') != std::string::npos || w[1] == "." || w[1] == "..") {
      error = "a screenshot name may not contain '/' or be '.' or '..'";
    } else {
      c.name = w[1];
    }
  } else if (verb == "dump" || verb == "background" || verb == "foreground") {
    c.kind = verb == "dump" ? Command::Kind::Dump
             : verb == "background" ? Command::Kind::Background
                                    : Command::Kind::Foreground;
    if (w.size() != 1) error = verb + " takes nothing";
  } else {
    error = "unknown command " + quoted(verb);
  }
  return error;
}

}  // namespace

ParseResult parseScript(const std::string& text) {
  ParseResult result;
  auto fail = [&](int line, const std::string& error) {
    result.error = "script:" + std::to_string(line) + ": " + error;
    result.commands.clear();
    return result;
  };
  if (auto [line, error] = controlByte(text); line > 0) return fail(line, error);
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::vector<std::string> w = words(raw);
    if (w.empty()) continue;

    Command c;
    c.line = lineNumber;
    std::string error = readCommand(w, c);
    if (error.empty()) error = checkFingers(c);
    if (!error.empty()) return fail(lineNumber, error);
    result.commands.push_back(c);
  }
  return result;
}

}  // namespace chores_desktop
