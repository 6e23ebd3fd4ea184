/*
 * Checks that screens and events reach both a JSON-lines file in the chosen folder and the
 * recorder. Each test gets its own temporary folder and a reset of the shared Analytics instance,
 * then calls it and reads the file back. The frame clock supplies the time written on each line.
 */
#include "engine/analytics/analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/testing/recorder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Returns an empty list when the file cannot be opened, so a missing file shows up as a count
// mismatch.
std::vector<std::string> readLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/analytics_test_XXXXXX";
    dir = ::mkdtemp(pattern);
    // Messages logged once per process would otherwise stay silent in a later test.
    forgetLoggedOnce();
    analytics.reset();
    setCurrentFrame({0, 0});
  }
  void TearDown() override {
    analytics.reset();
    setCurrentFrame({0, 0});
    fs::remove_all(dir);
  }

  fs::path dir;
  Analytics& analytics = Analytics::instance();
  Recorder recorder;
  ScopedRecorder scope{recorder};
};

TEST_F(AnalyticsTest, ScreensAndEventsAreAppendedAsJsonLinesAndRecorded) {
  ASSERT_TRUE(analytics.initialise(dir));
  analytics.setCurrentScreen("LoadingScene", "LoadingScene");
  // The second entry must carry the time of its own call, 1.5 s, and not that of initialise.
  setCurrentFrame({90, 1.5});
  analytics.logEvent("Exit \"Yes\"\n");

  EXPECT_EQ(readLines(dir / "analytics.jsonl"),
            (std::vector<std::string>{R"({"t":0.000,"kind":"screen","name":"LoadingScene"})",
                                      R"({"t":1.500,"kind":"event","name":"Exit \"Yes\"\n"})"}));
  ASSERT_EQ(recorder.events().size(), 2u);
  EXPECT_EQ(recorder.events()[0].ev, "screen");
  EXPECT_EQ(recorder.events()[0].str("name"), "LoadingScene");
  EXPECT_EQ(recorder.events()[1].ev, "event");
  EXPECT_EQ(recorder.events()[1].str("name"), "Exit \"Yes\"\n");
}

TEST_F(AnalyticsTest, SecondInitialiseIsIgnoredAndAReopenedFileIsAppendedTo) {
  ASSERT_TRUE(analytics.initialise(dir));
  fs::path other = dir / "other";
  // Returns true because analytics is already running, but the first folder stays in use.
  EXPECT_TRUE(analytics.initialise(other));
  analytics.logEvent("first");
  EXPECT_FALSE(fs::exists(other / "analytics.jsonl"));

  analytics.reset();  // a new run on the same folder
  ASSERT_TRUE(analytics.initialise(dir));
  analytics.logEvent("second");
  std::vector<std::string> lines = readLines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"first\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"second\""), std::string::npos);
}

TEST_F(AnalyticsTest, UnwritableFolderIsLoggedAndCallsAreStillRecorded) {
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // the user's permissions.
  std::ofstream(dir / "plain-file") << "x";
  EXPECT_FALSE(analytics.initialise(dir / "plain-file" / "sub"));
  analytics.logEvent("Play");
  analytics.setCurrentScreen("GameScene", "GameScene");
  ASSERT_EQ(recorder.eventsOf("log").size(), 1u);
  EXPECT_NE(recorder.eventsOf("log")[0].str("text").find("analytics are not saved"), std::string::npos);
  EXPECT_EQ(recorder.eventsOf("event").size(), 1u);
  EXPECT_EQ(recorder.eventsOf("screen").size(), 1u);
}

}  // namespace
}  // namespace eng
