// The renderer's frames of the benchmark scenes (their middle) and the game's own screens as the runner's screenshot
// lines save them, held against stored screenshots: a faster path may round differently by one unit a channel, no
// more. CHORES_WRITE_SCREENSHOTS=1 stores the frames of the current renderer instead (review them before committing).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/scenes.h"
#include "engine/render/renderer.h"
#include "engine/resources/image.h"
#include "tests/engine/render/simd_levels.h"

namespace {

using bench::Look;

struct Shot {
  const char* name;
  std::function<void(eng::Renderer&)> draw;
};

void drawSprites(eng::Renderer& renderer, Look look) {
  eng::RefPtr<eng::Scene> scene = bench::scatteredSprites(look);
  renderer.renderFrame(scene.get());
}

const Shot kShots[] = {
    {"upright.png", [](eng::Renderer& r) { drawSprites(r, Look::Upright); }},
    {"faded.png", [](eng::Renderer& r) { drawSprites(r, Look::Faded); }},
    {"turned.png", [](eng::Renderer& r) { drawSprites(r, Look::Turned); }},
    {"soap.png",
     [](eng::Renderer& r) {
       bench::SoapPlay play;
       for (int i = 0; i < 40; ++i) play.move();
       r.renderFrame(play.scene());
     }},
};

// The middle of the frame, half its width and height: a hundred sprites with every kind of edge, or the bubbles
// under the hand, in a quarter of the stored bytes.
eng::Image middle(const eng::Image& frame) {
  eng::Image out;
  out.width = frame.width / 2;
  out.height = frame.height / 2;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(frame.pixel(frame.width / 4, frame.height / 4 + y), out.width * 4, out.pixel(0, y));
  return out;
}

// The largest difference of any channel, and the first pixel that shows it.
struct Difference {
  int most = 0;
  int x = -1, y = -1;
};

Difference compare(const eng::Image& a, const eng::Image& b) {
  Difference d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int diff = std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]);
        if (diff > d.most) d = {diff, x, y};
      }
  return d;
}

bool writing() { return std::getenv("CHORES_WRITE_SCREENSHOTS") != nullptr; }

bool readPng(const std::string& path, eng::Image& out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return eng::decodePng(bytes.data(), bytes.size(), out);
}

class ScreenshotTest : public eng::testing::SimdLevelTest {
 protected:
  // Held against the stored picture of that name, or stored in its place when writing.
  void holdAsStored(const std::string& name, const eng::Image& frame) {
    const std::string path = std::string(CHORES_SCREENSHOTS_DIR) + "/" + name;
    if (writing()) {
      ASSERT_TRUE(eng::savePng(path, frame)) << path;
      return;
    }
    eng::Image stored;
    ASSERT_TRUE(readPng(path, stored)) << path;
    ASSERT_EQ(stored.width, frame.width) << name;
    ASSERT_EQ(stored.height, frame.height) << name;
    Difference d = compare(frame, stored);
    EXPECT_LE(d.most, 1) << name << " differs by " << d.most << " at (" << d.x << ", " << d.y << "), " << level();
  }
};
INSTANTIATE_TEST_SUITE_P(EveryLevel, ScreenshotTest, ::testing::ValuesIn(eng::kSimdLevels),
                         eng::testing::simdLevelTestName);

TEST_P(ScreenshotTest, BenchmarkScenesDrawAsStoredWithinOneUnitAChannel) {
  for (const Shot& shot : kShots) {
    eng::Renderer renderer;
    shot.draw(renderer);
    holdAsStored(shot.name, middle(renderer.frame().toImage()));
  }
  if (writing()) GTEST_SKIP() << "screenshots written to " << CHORES_SCREENSHOTS_DIR;
}

// From a fresh data folder to the decoration screen of the living room, and Play there.
constexpr const char* kToPlay =
    "wait 8.7\ntap 367 118\nwait 8.6\ntap 407 188\nwait 1.0\ntap 219 715\nwait 1.0\ntap 407 208\n";

std::string repeated(const std::string& lines, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += lines;
  return out;
}

// A run of the runner: what it sets, its script, and the screenshots the script saves, each stored as
// "screen_NAME.png".
struct GameRun {
  const char* what;
  const char* settings;
  std::string script;
  std::vector<std::string> shots;
};

const GameRun kRuns[] = {
    {"the screens before a chore", "",
     "wait 3.0\nscreenshot loading\nwait 5.7\ntap 367 118\nwait 8.6\nscreenshot title\ntap 407 188\nwait 1.0\n"
     "screenshot locations\nwait 1.7\nkey back\nwait 0.5\nscreenshot exit_popup\ntap 387 250\nwait 1.0\ntap 219 715\n"
     "wait 1.0\ntap 407 78\nwait 2.0\ntap 127 49\nwait 3.2\nscreenshot shop\ntap 228 49\nwait 3.0\ntap 228 49\n"
     "wait 5.0\nscreenshot decoration_applied\n",
     {"loading", "title", "locations", "exit_popup", "shop", "decoration_applied"}},
    {"Process, chore 1", "",
     std::string(kToPlay) + "wait 3.0\ndrag 121 379 376 272 0.5\nwait 2.5\ndrag 154 145 376 272 0.5\nwait 1.0\n"
     "screenshot process\n",
     {"process"}},
    {"colouring, chore 19", "--set whichChores=int:18",
     std::string(kToPlay) + "wait 3.5\npinch 384 600 100 300 0.5\npinch 384 600 300 100 0.5\nwait 0.2\n"
     "tap 40 63\nwait 0.5\ntap 36 487\nwait 0.2\ntap 292 797\nwait 0.5\nscreenshot colouring\n",
     {"colouring"}},
    {"Morvask, chore 58, to its coin pop-up", "--set whichChores=int:57",
     std::string(kToPlay) + "wait 1.2\ndrag 414 157 658 588 0.5\nwait 0.7\ndrag 654 135 215 767 0.5\nwait 0.7\n"
     "screenshot morvask\ndrag 91 127 329 768 0.5\nwait 0.7\ndrag 285 45 132 409 0.5\nwait 0.7\n"
     "drag 543 45 409 590 0.5\nwait 3.5\nscreenshot coin_popup\n",
     {"morvask", "coin_popup"}},
    {"Plinder, chore 28", "--set whichChores=int:27",
     std::string(kToPlay) + "wait 2.0\ndown 633 155\nmove 233 511\nmove 287 521\nmove 347 521\nmove 389 521\n"
     "move 440 520\nmove 505 512\nmove 555 495\nmove 589 461\nmove 591 425\nmove 590 366\nscreenshot plinder\n",
     {"plinder"}},
    {"Tuglet, chore 11", "--set whichChores=int:10",
     std::string(kToPlay) + "wait 2.0\ndown 591 217\n" + repeated("move 398 653\nmove 402 653\n", 50) +
         "screenshot tuglet\n",
     {"tuglet"}},
    {"Ombrix, chore 36", "--set whichChores=int:35",
     std::string(kToPlay) + "wait 2.0\ndrag 660 60 437 440 5\nwait 1.0\nscreenshot ombrix\n",
     {"ombrix"}},
    {"Zestrel, chore 46", "--set whichChores=int:45",
     std::string(kToPlay) + "wait 3.0\ndrag 460.2 195.2 507 690 0.5\nwait 4.9\ndrag 597 312.4 507 690 0.5\n"
     "wait 1.0\nscreenshot zestrel\n",
     {"zestrel"}},
};

// The runner's frame for these: half the design's size each way, a quarter of the stored bytes.
constexpr const char* kFrame = "384x512";

TEST_P(ScreenshotTest, TheGamesScreensShowAsStoredWithinOneUnitAChannel) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("chores-screens-" + std::to_string(::getpid()) + "-" + level());
  for (const GameRun& run : kRuns) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "script.txt";
    std::ofstream(script) << run.script;
    // The runner draws at the level this run holds the test to.
    const std::string command = std::string("env CHORES_SIMD=") + level() + " " + CHORES_RUNNER_COMMAND +
                                " --data-dir " + (dir / "data").string() + " --screenshots " +
                                (dir / "shots").string() + " --frame " + kFrame + " " + run.settings + " --script " +
                                script.string() + " >" + (dir / "out.txt").string() + " 2>&1";
    if (std::system(command.c_str()) != 0) {
      std::ifstream out(dir / "out.txt");
      FAIL() << run.what << ": the runner failed:\n" << std::string(std::istreambuf_iterator<char>(out), {});
    }
    for (const std::string& shot : run.shots) {
      eng::Image frame;
      ASSERT_TRUE(readPng((dir / "shots" / (shot + ".png")).string(), frame)) << run.what << ": " << shot;
      holdAsStored("screen_" + shot + ".png", frame);
    }
  }
  std::filesystem::remove_all(dir);
  if (writing()) GTEST_SKIP() << "screenshots written to " << CHORES_SCREENSHOTS_DIR;
}

}  // namespace
