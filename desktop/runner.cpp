#include "desktop/runner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <thread>

#include "desktop/script.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/application.h"
#include "engine/director/director.h"
#include "engine/host/host_bridge.h"
#include "engine/resources/assets.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "desktop/screenshot.h"

namespace chores_desktop {
namespace {

constexpr double kFrame = 1.0 / 60;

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

// Creates the folder and proves it takes a file; returns the reason when it does not.
std::optional<std::string> prepareDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return ec.message();
  if (!std::filesystem::is_directory(dir, ec)) return "not a folder";
  std::filesystem::path probe = dir / ".chores-probe";
  {
    std::ofstream out(probe);
    if (!(out << "ok")) return "cannot write in it";
  }
  std::filesystem::remove(probe, ec);
  return std::nullopt;
}

std::string settingsJson() {
  std::string out = "{";
  bool first = true;
  for (const auto& entry : eng::SettingsStore::instance().allKeys()) {
    if (!first) out += ",";
    first = false;
    out += eng::jsonEscape(entry.key) + ":";
    out += entry.type == "string" ? eng::jsonEscape(entry.value) : entry.value;
  }
  return out + "}";
}

class Session {
 public:
  explicit Session(const Options& options) : options_(options) {}

  void step(int frames = 1) {
    eng::Director& director = eng::Director::instance();
    for (int i = 0; i < frames && !director.hasEnded(); ++i) {
      auto start = std::chrono::steady_clock::now();
      // Rewards due by now are posted before the frame runs its queue, so they land in a fixed frame.
      eng::host::desktopHost().waitForDueCallbacks();
      director.stepFrame(kFrame);
      if (options_.realtime) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
  }
  void stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds / kFrame))); }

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
      case Command::Kind::Drag: {
        driver.touchBegan(0, p);
        step();
        int frames = std::max(1, static_cast<int>(std::lround(c.seconds / kFrame)));
        eng::Vec2 to(c.x2, c.y2);
        for (int i = 1; i <= frames; ++i) {
          driver.touchMoved(0, p + (to - p) * (static_cast<float>(i) / frames));
          step();
        }
        driver.touchEnded(0, to);
        step();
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

 private:
  void screenshot(const std::string& name) {
    std::filesystem::path dir = options_.screenshots ? *options_.screenshots : options_.dataDir / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path file = dir / (name + ".png");
    bool saved = saveScreenshot(file.string());
    eng::trace("screenshot", {{"file", file.string()}, {"saved", saved}});
  }

  const Options& options_;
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

}  // namespace

const char* const kUsage =
    "usage: chores [OPTION]...\n"
    "Plays the game headless: the native entry, a script of touches and keys, then the trace.\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR        the data folder (default $XDG_DATA_HOME/chores)\n"
    "  --assets DIR          the assets folder (default: the assets folder beside this program)\n"
    "  --script FILE|-       the script to play, '-' for standard input\n"
    "  --seconds S           frames to run after the script (default 0 with a script, 10 without)\n"
    "  --trace               print the trace, one JSON object a line\n"
    "  --dump-settings       print every setting at the end\n"
    "  --set KEY=TYPE:VALUE  write a setting before the game starts (TYPE bool, int, float or string; repeatable),\n"
    "                        e.g. --set whichChores=int:55 makes chore 56 the next one\n"
    "  --frame WxH           the device frame in pixels (default 768x1024)\n"
    "  --banner-height H     what the host answers for the banner height (default 0)\n"
    "  --icon-ad yes|no      whether the host has an icon ad loaded (default yes)\n"
    "  --reward earn|fail|never  how a rewarded video ends (default earn)\n"
    "  --seed N              the random seed (default 1)\n"
    "  --screenshots DIR     where screenshots go (default DIR/screenshots of the data folder)\n"
    "  --realtime            pace frames at 60 a second instead of as fast as possible\n"
    "  --help                print this and exit\n"
    "\n"
    "Script commands, one a line ('#' starts a comment; design units, 768 x 1024, y up):\n"
    "  wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 S | key back\n"
    "  screenshot NAME | dump | background | foreground\n"
    "\n"
    "Exit codes: 0 ran, 1 unusable data folder or settings store, or settings left unsaved, 2 bad options, a\n"
    "missing assets folder or a bad script. Warnings and errors go to standard error.\n";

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
               a == "--screenshots" || a == "--set") {
      if (!value(v)) return a + " needs a value";
      if (a == "--data-dir") {
        o.dataDir = v;
      } else if (a == "--assets") {
        o.assets = v;
      } else if (a == "--script") {
        o.script = v;
      } else if (a == "--screenshots") {
        o.screenshots = v;
      } else if (a == "--set") {
        SettingOverride setting;
        if (auto error = parseSetting(v, setting)) return error;
        o.settings.push_back(std::move(setting));
      } else if (a == "--seconds") {
        double s = 0;
        if (!parseDouble(v, s) || s < 0) return "--seconds takes a number of seconds, 0 or more";
        o.seconds = s;
      } else if (a == "--frame") {
        int w = 0, h = 0;
        char x = 0;
        std::istringstream in(v);
        if (!(in >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0 || w > 16384 || h > 16384 || !in.eof())
          return "--frame takes WIDTHxHEIGHT in pixels, for example 768x1024";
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
    std::fputs(kUsage, stdout);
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
      std::ifstream in(*options.script);
      if (!in) {
        std::fprintf(stderr, "chores: cannot read script %s\n", options.script->c_str());
        return 2;
      }
      std::ostringstream all;
      all << in.rdbuf();
      text = all.str();
    }
    ParseResult parsed = parseScript(text);
    if (parsed.error) {
      std::fprintf(stderr, "%s\n", parsed.error->c_str());
      return 2;
    }
    commands = std::move(parsed.commands);
  }

  std::error_code assetsError;
  if (!std::filesystem::is_directory(options.assets, assetsError)) {
    std::fprintf(stderr, "chores: the assets folder %s does not exist\n", options.assets.c_str());
    return 2;
  }

  if (auto reason = prepareDataDir(options.dataDir)) {
    std::fprintf(stderr, "chores: the data folder %s is not usable: %s\n", options.dataDir.c_str(), reason->c_str());
    return 1;
  }

  eng::Recorder recorder;
  eng::ScopedRecorder scoped(recorder);
  if (options.trace)
    recorder.setListener([](const eng::TraceEvent& e) { std::fprintf(stdout, "%s\n", e.toJson().c_str()); });
  // The recorder takes every log line; warnings and errors must still reach the person running the game.
  eng::echoWarningsToStderr(true);

  if (!eng::SettingsStore::instance().open(options.dataDir)) {
    std::fprintf(stderr, "chores: the settings store in %s cannot be opened\n", options.dataDir.c_str());
    return 1;
  }
  for (const SettingOverride& setting : options.settings) writeSetting(setting);
  if (!options.settings.empty()) eng::SettingsStore::instance().flush();
  eng::setDataDirectory(options.dataDir);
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

  Session session(options);
  for (const Command& c : commands) {
    if (eng::Director::instance().hasEnded()) break;
    session.run(c);
  }
  double extra = options.seconds.value_or(options.script ? 0.0 : 10.0);
  session.stepSeconds(extra);

  if (options.dumpSettings) eng::trace("settings", {{"values", eng::Json{settingsJson()}}});
  std::fflush(stdout);
  eng::SettingsStore& store = eng::SettingsStore::instance();
  store.close();  // a last try for what could not be written
  eng::echoWarningsToStderr(false);
  if (store.hasUnsaved()) {
    std::fprintf(stderr, "chores: settings changed in this run could not be saved in %s\n", store.path().c_str());
    return 1;
  }
  return 0;
}

}  // namespace chores_desktop
