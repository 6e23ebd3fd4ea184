#include "desktop/runner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <regex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/script.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/resident_memory.h"
#include "engine/base/random.h"
#include "engine/base/regular_file.h"
#include "engine/base/ref.h"
#include "engine/director/application.h"
#include "engine/director/director.h"
#include "engine/director/game_start.h"
#include "engine/host/host_bridge.h"
#include "engine/resources/assets.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "desktop/screenshot.h"

namespace chores_desktop {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr uintmax_t kMaxScriptBytes = 256u << 20;

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "chores";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "chores";
  return "chores-data";
}

bool parseDouble(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// Creates the folder and proves it takes a file and the analytics file; returns the reason when it does not.
std::optional<std::string> prepareDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return ec.message();
  if (!std::filesystem::is_directory(dir, ec)) return "not a folder";
  std::filesystem::path probe = dir / ".chores-probe";
  // A probe left by a run that was killed is removed, but only a file: a link or a FIFO there is left for the
  // person who made it. Made afresh, the probe can be no other file's second name.
  std::string why = eng::linkAt(probe);
  if (why.empty()) why = eng::notRegularFile(probe);
  if (!why.empty()) return "cannot write in it (" + probe.filename().string() + ": " + why + ", not used)";
  std::filesystem::remove(probe, ec);
  const int fd = eng::openRegularFile(probe, O_WRONLY | O_CREAT | O_EXCL, why);
  if (fd < 0) return "cannot write in it (" + probe.filename().string() + ": " + why + ")";
  const bool written = ::write(fd, "ok", 2) == 2;
  if (::close(fd) != 0 || !written) return "cannot write in it";
  std::filesystem::remove(probe, ec);
  // The analytics client appends to its file all run long: a link or a FIFO there is refused now, before anything
  // is played, as the probe and the lock are.
  FILE* analytics = eng::fopenRegularFile(dir / eng::Analytics::kFileName, "a", why);
  if (!analytics) return std::string(eng::Analytics::kFileName) + ": " + why;
  std::fclose(analytics);
  return std::nullopt;
}

// Held for the whole run: advisory locks, let go by the system when the process ends, however it ends. The one on
// the folder itself holds even when `.chores-lock` is removed during the run; the one on the file is what earlier
// runners lock.
class DataDirLock {
 public:
  explicit DataDirLock(const std::filesystem::path& dir) {
    folder_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
      unusable_ = std::strerror(errno);
      return;
    }
    file_ = eng::openRegularFile(dir / ".chores-lock", O_RDWR | O_CREAT, unusable_);
    if (file_ < 0) unusable_ = ".chores-lock: " + unusable_;
    else inUse_ = ::flock(folder_, LOCK_EX | LOCK_NB) != 0 || ::flock(file_, LOCK_EX | LOCK_NB) != 0;
  }
  ~DataDirLock() {
    for (int fd : {folder_, file_})
      if (fd >= 0) ::close(fd);
  }
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  // Why the folder or the lock file cannot be used at all, or empty.
  const std::string& unusable() const { return unusable_; }
  bool held() const { return file_ >= 0 && !inUse_; }

 private:
  int folder_ = -1, file_ = -1;
  bool inUse_ = false;
  std::string unusable_;
};

// A stored value as JSON: numbers and booleans as they are, anything else (a row whose value does not fit its
// type) as a string, so the dump stays valid JSON whatever the store holds.
std::string jsonValue(const eng::SettingsStore::Entry& entry) {
  static const std::regex number(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
  bool asIs = (entry.type == "bool" && (entry.value == "true" || entry.value == "false")) ||
              ((entry.type == "int" || entry.type == "float") && std::regex_match(entry.value, number));
  return asIs ? entry.value : eng::jsonEscape(entry.value);
}

std::string settingsJson() {
  std::string out = "{";
  bool first = true;
  for (const auto& entry : eng::SettingsStore::instance().allKeys()) {
    if (!first) out += ",";
    first = false;
    out += eng::jsonEscape(entry.key) + ":" + jsonValue(entry);
  }
  return out + "}";
}

// What the process holds over a long run, for the storm's check that memory stays flat: a line at each scene
// change and every kMemoryEvery frames ("scene|frames FRAME CLASS OBJECTS RSS_KB"), and at the end
// "end FRAME CLASS OBJECTS RSS_KB PEAK_KB".
class MemoryLog {
 public:
  static constexpr long kMemoryEvery = 600;

  // False with the reason when the file cannot be opened: one that is not a regular file (a FIFO would block
  // the run) is refused.
  bool open(const std::filesystem::path& file, std::string& why) {
    out_ = eng::fopenRegularFile(file, "w", why);
    return out_ != nullptr;
  }
  // After each frame.
  void frameDone() {
    if (!out_) return;
    ++frame_;
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (scene != scene_) {
      scene_ = scene;
      line("scene");
    } else if (frame_ % kMemoryEvery == 0) {
      line("frames");
    }
  }
  // False when a line could not be written (a full disk): the log the run was asked for is incomplete.
  bool finish() {
    if (!out_) return true;
    line("end", true);
    failed_ = std::fclose(out_) != 0 || failed_;
    out_ = nullptr;
    return !failed_;
  }
  ~MemoryLog() {
    if (out_) std::fclose(out_);
  }

 private:
  void line(const char* what, bool withPeak = false) {
    const eng::Resident_Memory r = eng::residentMemory();
    std::fprintf(out_, "%s %ld %s %ld %ld", what, frame_, scene_ ? scene_->className().c_str() : "none",
                 static_cast<long>(eng::Ref::liveObjects()), r.now_kb);
    if (withPeak) std::fprintf(out_, " %ld", r.peak_kb);
    std::fputc('\n', out_);
    // Flushed each line: a run that crashes or hangs still leaves what it held up to then.
    failed_ = std::fflush(out_) != 0 || std::ferror(out_) || failed_;
  }

  FILE* out_ = nullptr;
  bool failed_ = false;
  long frame_ = 0;
  eng::Scene* scene_ = nullptr;  // compared only, never followed: it may be gone
};

class Session {
 public:
  Session(const Options& options, MemoryLog& memory) : options_(options), memory_(memory) {}

  void step(int frames = 1) {
    eng::Director& director = eng::Director::instance();
    for (int i = 0; i < frames && !director.hasEnded(); ++i) {
      auto start = std::chrono::steady_clock::now();
      // Rewards due by now are posted before the frame runs its queue, so they land in a fixed frame.
      eng::host::desktopHost().waitForDueCallbacks();
      director.stepFrame(kFrame);
      memory_.frameDone();
      if (options_.realtime) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
  }
  void stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds / kFrame))); }

  // Fingers 0, 1, ... go down at `from` plus their start offsets, move once a frame for round(seconds * 60)
  // frames (at least one) to `to` plus their end offsets, all in one event a frame, and lift there.
  void gesture(eng::Vec2 from, eng::Vec2 to, const std::vector<eng::Vec2>& startOffsets,
               const std::vector<eng::Vec2>& endOffsets, double seconds) {
    eng::Driver driver;
    auto fingersAt = [&](float t) {
      std::vector<std::pair<int, eng::Vec2>> fingers;
      for (size_t i = 0; i < startOffsets.size(); ++i) {
        const eng::Vec2 a = from + startOffsets[i], b = to + endOffsets[i];
        fingers.emplace_back(static_cast<int>(i), a + (b - a) * t);
      }
      return fingers;
    };
    driver.touches(eng::TouchPhase::Began, fingersAt(0));
    step();
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 1; i <= frames; ++i) {
      driver.touches(eng::TouchPhase::Moved, fingersAt(static_cast<float>(i) / frames));
      step();
    }
    driver.touches(eng::TouchPhase::Ended, fingersAt(1));
    step();
  }

  void run(const Command& c) {
    eng::Driver driver;
    eng::Vec2 p(c.x, c.y);
    switch (c.kind) {
      case Command::Kind::Wait: stepSeconds(c.seconds); break;
      case Command::Kind::Tap:
        driver.touchBegan(0, p);
        step();
        driver.touchEnded(0, p);
        step();
        break;
      case Command::Kind::Down: driver.touchBegan(0, p); step(); break;
      case Command::Kind::Move: driver.touchMoved(0, p); step(); break;
      case Command::Kind::Up: driver.touchEnded(0, p); step(); break;
      case Command::Kind::Drag: gesture(p, {c.x2, c.y2}, {{0, 0}}, {{0, 0}}, c.seconds); break;
      case Command::Kind::Pinch: {
        // x2 and y2 hold the fingers' distances at the start and at the end.
        const eng::Vec2 start(c.x2 / 2, 0), end(c.y2 / 2, 0);
        gesture(p, p, {start * -1.0f, start}, {end * -1.0f, end}, c.seconds);
        break;
      }
      case Command::Kind::Pan2: {
        const eng::Vec2 half(kTwoFingerGap / 2, 0);
        gesture(p, {c.x2, c.y2}, {half * -1.0f, half}, {half * -1.0f, half}, c.seconds);
        break;
      }
      case Command::Kind::KeyBack:
        driver.keyPressed(eng::KeyCode::Back);
        driver.keyReleased(eng::KeyCode::Back);
        step();
        break;
      case Command::Kind::Screenshot: screenshot(c.name); break;
      case Command::Kind::Dump: eng::trace("nodes", {{"nodes", eng::Json{driver.describeJson()}}}); break;
      case Command::Kind::Background:
        if (auto* app = eng::Application::instance()) app->applicationDidEnterBackground();
        break;
      case Command::Kind::Foreground:
        if (auto* app = eng::Application::instance()) app->applicationWillEnterForeground();
        break;
    }
  }

  // Screenshots asked for that were not written (each named in a log line).
  int unsavedShots() const { return unsavedShots_; }

 private:
  void screenshot(const std::string& name) {
    std::filesystem::path dir = options_.screenshots ? *options_.screenshots : options_.dataDir / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path file = dir / (name + ".png");
    bool saved = saveScreenshot(file.string());
    eng::trace("screenshot", {{"file", file.string()}, {"saved", saved}});
    if (!saved) ++unsavedShots_;
  }

  const Options& options_;
  MemoryLog& memory_;
  int unsavedShots_ = 0;
};

// "KEY=TYPE:VALUE", checked as the store will read it back: a value the store would not hold as given is refused.
std::optional<std::string> parseSetting(const std::string& text, SettingOverride& out) {
  const std::string usage = "--set takes KEY=TYPE:VALUE with TYPE bool, int, float or string, for example "
                            "whichChores=int:55; '" + text + "' ";
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return usage + "has no KEY=";
  const size_t colon = text.find(':', equals);
  if (colon == std::string::npos) return usage + "has no TYPE:";
  out.key = text.substr(0, equals);
  out.type = text.substr(equals + 1, colon - equals - 1);
  out.value = text.substr(colon + 1);
  const std::string& v = out.value;
  if (out.type == "bool") {
    if (v != "true" && v != "false") return usage + "needs true or false";
  } else if (out.type == "int") {
    int n = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (error != std::errc() || end != v.data() + v.size()) return usage + "needs a whole number that fits an int";
  } else if (out.type == "float") {
    double n = 0;
    if (!parseDouble(v, n) || std::fabs(n) > std::numeric_limits<float>::max()) return usage + "needs a number";
  } else if (out.type != "string") {
    return usage + "has an unknown TYPE '" + out.type + "'";
  }
  return std::nullopt;
}

void writeSetting(const SettingOverride& s) {
  eng::SettingsStore& store = eng::SettingsStore::instance();
  if (s.type == "bool") store.setBool(s.key, s.value == "true");
  else if (s.type == "int") store.setInt(s.key, std::stoi(s.value));
  else if (s.type == "float") store.setFloat(s.key, static_cast<float>(std::strtod(s.value.c_str(), nullptr)));
  else store.setString(s.key, s.value);
}

constexpr const char* kUsageHead =
    "usage: chores [OPTION]...\n"
    "Plays the game headless: the native entry, a script of touches and keys, then the trace.\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR        the data folder, which keeps the game's progress from run to run (default\n"
    "                        $XDG_DATA_HOME/chores, else $HOME/.local/share/chores, else ./chores-data)\n"
    "  --assets DIR          the assets folder (default: the assets folder beside this program)\n"
    "  --script FILE|-       the script to play, '-' for standard input\n"
    "  --seconds S           frames to run after the script (default 0 with a script, 10 without; at most a day)\n"
    "  --trace               print the trace, one JSON object a line\n"
    "  --dump-settings       print every setting at the end\n"
    "  --set KEY=TYPE:VALUE  write a setting before the game starts (TYPE bool, int, float or string; repeatable),\n"
    "                        e.g. --set whichChores=int:55 makes chore 56 the next one\n"
    "  --frame WxH           the device frame in pixels (default 768x1024)\n"
    "  --banner-height H     what the host answers for the banner height (default 0)\n"
    "  --icon-ad yes|no      whether the host has an icon ad loaded (default yes)\n"
    "  --reward earn|fail|never  how a rewarded video ends (default earn)\n"
    "  --seed N              the random seed (default 1)\n"
    "  --screenshots DIR     the folder for the script's screenshots (default: screenshots/ in the data folder)\n"
    "  --realtime            pace frames at 60 a second instead of as fast as possible\n"
    "  --memory-log FILE     write the live engine objects and resident memory at each scene change and every\n"
    "                        600 frames, and the peak at the end\n"
    "  --help                print this and exit\n"
    "\n"
    "Script commands, one a line ('#' starts a comment; design units, 768 x 1024, y up):\n"
    "  wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 S | key back\n"
    "  pinch X Y D1 D2 S (two fingers about X Y, D1 apart to D2 apart) | pan2 X1 Y1 X2 Y2 S (two fingers)\n"
    "  screenshot NAME | dump | background | foreground        (times S at most a day)\n"
    "  Every finger's point must lie on the screen (x 0-768, y 0-1024, both fingers of pinch and pan2); a line\n"
    "  that touches off it is a bad script.\n";

constexpr const char* kUsageTail =
    "\n"
    "One runner at a time may use a data folder; a new one, such as --data-dir \"$(mktemp -d)\", plays as a first\n"
    "launch. A settings.sqlite there that is no store is moved aside as settings.sqlite.corrupt-N and the run\n"
    "starts with empty settings. Warnings and errors go to standard error, each line starting 'chores: '.\n";

// The words after `indent`, in lines of at most `width` characters, each but the first indented as far.
std::string wrapped(const std::string& indent, const std::string& words, size_t width = 112) {
  std::string out = indent, gap;
  size_t column = indent.size();
  std::istringstream in(words);
  for (std::string word; in >> word; gap = " ") {
    if (column + gap.size() + word.size() > width) {
      out += "\n" + std::string(indent.size(), ' ');
      column = indent.size();
      gap.clear();
    }
    out += gap + word;
    column += gap.size() + word.size();
  }
  return out + "\n";
}

}  // namespace

std::string usage() {
  std::string out = kUsageHead;
  out += "\nExit codes:\n";
  for (const ExitCase& exit : kExitCodes) out += wrapped("  " + std::to_string(exit.code) + "  ", exit.when);
  return out + kUsageTail;
}

std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& o) {
  o.dataDir = defaultDataDir();
  o.assets = eng::Assets::besideExecutable();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help") {
      o.help = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--dump-settings") {
      o.dumpSettings = true;
    } else if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--data-dir" || a == "--assets" || a == "--script" || a == "--seconds" || a == "--frame" ||
               a == "--banner-height" || a == "--icon-ad" || a == "--reward" || a == "--seed" ||
               a == "--screenshots" || a == "--set" || a == "--memory-log") {
      if (!value(v)) return a + " needs a value";
      // An empty name would put the files in the current folder, or nowhere.
      const bool path = a == "--data-dir" || a == "--assets" || a == "--script" || a == "--screenshots" ||
                        a == "--memory-log";
      if (path && v.empty()) return a + " needs a name, not an empty one";
      if (a == "--data-dir") {
        o.dataDir = v;
      } else if (a == "--assets") {
        o.assets = v;
      } else if (a == "--script") {
        o.script = v;
      } else if (a == "--screenshots") {
        o.screenshots = v;
      } else if (a == "--memory-log") {
        o.memoryLog = v;
      } else if (a == "--set") {
        SettingOverride setting;
        if (auto error = parseSetting(v, setting)) return error;
        o.settings.push_back(std::move(setting));
      } else if (a == "--seconds") {
        double s = 0;
        if (!parseDouble(v, s) || s < 0 || s > kMaxSeconds)
          return "--seconds takes a number of seconds, from 0 to a day (86400)";
        o.seconds = s;
      } else if (a == "--frame") {
        int w = 0, h = 0;
        char x = 0;
        std::istringstream in(v);
        if (!(in >> w >> x >> h) || x != 'x' || !in.eof() ||
            !eng::View::isScreenSize({static_cast<float>(w), static_cast<float>(h)}))
          return "--frame takes WIDTHxHEIGHT in pixels, each from 1 to 16384, for example 768x1024";
        o.frameWidth = static_cast<float>(w);
        o.frameHeight = static_cast<float>(h);
      } else if (a == "--banner-height") {
        o.bannerHeight = v;  // the host answers a text; the game parses it
      } else if (a == "--icon-ad") {
        if (v != "yes" && v != "no") return "--icon-ad takes yes or no";
        o.iconAd = v == "yes";
      } else if (a == "--reward") {
        if (v == "earn") o.reward = eng::host::RewardOutcome::Earn;
        else if (v == "fail") o.reward = eng::host::RewardOutcome::Fail;
        else if (v == "never") o.reward = eng::host::RewardOutcome::Never;
        else return "--reward takes earn, fail or never";
      } else if (a == "--seed") {
        double s = 0;
        if (!parseDouble(v, s) || s < 0 || s > 4294967295.0 || s != std::floor(s)) return "--seed takes a whole number";
        o.seed = static_cast<unsigned>(s);
      }
    } else {
      return "unknown option '" + a + "'";
    }
  }
  return std::nullopt;
}

int runMain(int argc, char** argv) {
  Options options;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = parseOptions(args, options)) {
    std::fprintf(stderr, "chores: %s\n", error->c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }

  std::vector<Command> commands;
  if (options.script) {
    std::string text;
    if (*options.script == "-") {
      std::ostringstream in;
      in << std::cin.rdbuf();
      text = in.str();
    } else {
      std::error_code ec;
      if (std::filesystem::is_directory(*options.script, ec)) {
        std::fprintf(stderr, "chores: the script %s is a folder, not a file\n", options.script->c_str());
        return 2;
      }
      // A device such as /dev/zero would be read without end, a FIFO until its writer closes it.
      std::string why;
      auto bytes = eng::readRegularFile(*options.script, kMaxScriptBytes, why);
      if (!bytes) {
        std::fprintf(stderr, "chores: cannot read script %s: %s\n", options.script->c_str(), why.c_str());
        return 2;
      }
      text.assign(bytes->begin(), bytes->end());
    }
    ParseResult parsed = parseScript(text);
    if (parsed.error) {
      std::fprintf(stderr, "chores: %s\n", parsed.error->c_str());
      return 2;
    }
    commands = std::move(parsed.commands);
  }

  std::error_code assetsError;
  if (!std::filesystem::is_directory(options.assets, assetsError)) {
    if (std::filesystem::exists(options.assets, assetsError)) {
      std::string kind = eng::notRegularFile(options.assets);
      std::fprintf(stderr, "chores: the assets folder %s is %s, not a folder\n", options.assets.c_str(),
                   kind.empty() ? "a file" : kind.c_str());
    } else {
      std::fprintf(stderr, "chores: the assets folder %s does not exist\n", options.assets.c_str());
    }
    return 2;
  }

  if (auto reason = prepareDataDir(options.dataDir)) {
    std::fprintf(stderr, "chores: the data folder %s is not usable: %s\n", options.dataDir.c_str(), reason->c_str());
    return 1;
  }
  // Two runners on one folder would each play from a balance the other is changing.
  DataDirLock lock(options.dataDir);
  if (!lock.held() && !lock.unusable().empty()) {
    std::fprintf(stderr, "chores: the data folder %s is not usable: %s\n", options.dataDir.c_str(),
                 lock.unusable().c_str());
    return 1;
  }
  if (!lock.held()) {
    std::fprintf(stderr, "chores: another chores runner is using the data folder %s; try again when it has ended\n",
                 options.dataDir.c_str());
    return 1;
  }

  MemoryLog memory;
  std::string memoryWhy;
  if (options.memoryLog && !memory.open(*options.memoryLog, memoryWhy)) {
    std::fprintf(stderr, "chores: cannot write the memory log %s: %s\n", options.memoryLog->c_str(),
                 memoryWhy.c_str());
    return 1;
  }

  eng::Recorder recorder;
  recorder.setKeeping(options.trace);  // nothing reads the events back: without a trace they would only pile up
  eng::ScopedRecorder scoped(recorder);
  if (options.trace)
    recorder.setListener([](const eng::TraceEvent& e) { std::fprintf(stdout, "%s\n", e.toJson().c_str()); });
  // The recorder takes every log line; warnings and errors must still reach the person running the game.
  eng::echoWarningsToStderr(true, "chores");

  // The engine's start opens the store, and refuses to begin on one that cannot be opened now.
  eng::setDataDirectory(options.dataDir);
  if (eng::startGame() == eng::GameStart::kStopped) {
    std::fprintf(stderr, "chores: the settings store in %s cannot be opened\n", options.dataDir.c_str());
    return 1;
  }
  // One commit: a kill between two of them would leave, say, a started game with no coins.
  if (!options.settings.empty()) {
    eng::SettingsStore::instance().together([&] {
      for (const SettingOverride& setting : options.settings) writeSetting(setting);
    });
    eng::SettingsStore::instance().flush();
  }
  eng::seedRandom(options.seed);
  eng::Assets::setRoot(options.assets);
  eng::View::instance().open("desktop", {options.frameWidth, options.frameHeight});

  eng::host::DesktopHostSettings host = eng::host::desktopHost().settings();
  host.bannerHeight = options.bannerHeight;
  host.iconLoaded = options.iconAd;
  host.reward = options.reward;
  eng::host::desktopHost().setSettings(host);

  eng_native_app_init(nullptr);
  eng::Application* app = eng::Application::instance();
  if (!app) {
    std::fprintf(stderr, "chores: the game made no application object\n");
    return 1;
  }
  app->initGLContextAttrs();
  app->applicationDidFinishLaunching();

  Session session(options, memory);
  for (const Command& c : commands) {
    if (eng::Director::instance().hasEnded()) break;
    session.run(c);
  }
  double extra = options.seconds.value_or(options.script ? 0.0 : 10.0);
  session.stepSeconds(extra);
  const bool memoryWritten = memory.finish();

  // Asked for on its own, the dump is printed without the rest of the trace.
  if (options.dumpSettings && !options.trace)
    recorder.setListener([](const eng::TraceEvent& e) {
      if (e.ev == "settings") std::fprintf(stdout, "%s\n", e.toJson().c_str());
    });
  if (options.dumpSettings) eng::trace("settings", {{"values", eng::Json{settingsJson()}}});
  std::fflush(stdout);
  eng::SettingsStore& store = eng::SettingsStore::instance();
  store.close();  // a last try for what could not be written
  eng::echoWarningsToStderr(false);
  if (store.readFailed()) {
    std::fprintf(stderr, "chores: the settings store %s could not be read; the run saved nothing after that\n",
                 store.path().c_str());
    return 1;
  }
  if (!store.stillAtPath()) {
    std::fprintf(stderr,
                 "chores: the settings store %s was removed or replaced during the run; what it saved is not there\n",
                 store.path().c_str());
    return 1;
  }
  if (store.syncFailed()) {
    std::fprintf(stderr,
                 "chores: a sync of the settings store %s failed; settings changed in this run may be unsaved\n",
                 store.path().c_str());
    return 1;
  }
  if (store.hasUnsaved()) {
    std::fprintf(stderr, "chores: settings changed in this run could not be saved in %s\n", store.path().c_str());
    return 1;
  }
  // Output the run was asked for and did not write fails it, as settings left unsaved do.
  if (!memoryWritten) {
    std::fprintf(stderr, "chores: the memory log %s could not be written in full\n", options.memoryLog->c_str());
    return 1;
  }
  if (session.unsavedShots() > 0) {
    std::fprintf(stderr, "chores: %d screenshot%s could not be written\n", session.unsavedShots(),
                 session.unsavedShots() == 1 ? "" : "s");
    return 1;
  }
  return 0;
}

}  // namespace chores_desktop
