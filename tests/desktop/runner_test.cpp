// The runner's behaviour as a script and its options give it: what it plays, writes, refuses and reports.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/runner.h"
#include "tests/desktop/runner_fixture.h"

namespace {

using chores_runner_test::example;
using chores_runner_test::frameOf;
using chores_runner_test::RunnerTest;
using chores_runner_test::RunResult;

// Starts the real `chores` process through the fixture's run() and judges it from outside: the
// exit code, stderr, the trace lines on stdout picked by withEv(), and the files left in the
// test's folder. Trace lines are matched as plain text, so the order of their JSON fields matters
// here. Runs of one test on the same data folder share its settings store, so a later run starts
// from what an earlier one saved, and their order counts. DuringARunTest nests a second run inside
// the first one's output callback. The last test calls parseOptions directly, without a process.
TEST_F(RunnerTest, FirstLaunchWalksToADecorationScreenAndASecondRunWritesNoKey) {
  RunResult first = run(data() + " --trace", example("first_launch.txt"));
  // An ASSERT leaves the test here, so the checks below never read the output of a failed run; the
  // runner's stderr is printed as the reason.
  ASSERT_EQ(first.code, 0) << first.err;
  // Without --screenshots its one screenshot goes to the data folder.
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "screenshots" / "chooser.png"));
  std::vector<std::string> scenes = withEv(first, "scene");
  // The size has to be asserted, not merely expected, because the four lines after it index the
  // vector.
  ASSERT_EQ(scenes.size(), 4u);
  EXPECT_NE(scenes[0].find("\"class\":\"Loding_Screen_Brightloft\""), std::string::npos);
  EXPECT_NE(scenes[1].find("\"class\":\"MainScreen\""), std::string::npos);
  EXPECT_NE(scenes[2].find("\"class\":\"Level_Screen\""), std::string::npos);
  EXPECT_NE(scenes[3].find("\"class\":\"Upgrade_Screen\""), std::string::npos);
  // These counts are exact: another preloaded sound or another setting written at first launch
  // changes them. Flushes equal sets, so there are as many flushes as written keys.
  EXPECT_EQ(withEv(first, "preload").size(), 243u);
  EXPECT_EQ(withEv(first, "flush").size(), 212u);
  EXPECT_EQ(withEv(first, "set").size(), 212u);
  ASSERT_FALSE(withEv(first, "play").empty());
  // The first sound played is the background music. The text spans two neighbouring fields, so it
  // also proves that the loop flag belongs to this file.
  EXPECT_NE(withEv(first, "play")[0].find("\"file\":\"BG_FV_Fountain_View_Finish.mp3\",\"loop\":true"),
            std::string::npos);
  // rfind with position 0 can match at the start alone, which makes it a "starts with" test: under
  // --trace nothing but trace lines may reach stdout.
  for (const std::string& l : first.lines) EXPECT_EQ(l.rfind("{\"t\":", 0), 0u) << l;

  // The same data folder again: this run finds the settings the first one stored, so it has no
  // first-launch values to write.
  RunResult second = run(data() + " --trace --dump-settings", "wait 0.1\n");
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_TRUE(withEv(second, "set").empty());
  ASSERT_FALSE(second.lines.empty());
  // The settings dump comes after the trace, as the last line of stdout. The 500 coins below were
  // written by the first run, so they prove the store was read back.
  const std::string& last = second.lines.back();
  EXPECT_NE(last.find("\"ev\":\"settings\",\"values\":{"), std::string::npos);
  EXPECT_NE(last.find("\"TotalGameCoin\":500"), std::string::npos);
  EXPECT_NE(last.find("\"IsFirst\":true"), std::string::npos);
}

TEST_F(RunnerTest, TheBackKeyOnTheChooserOpensTheExitPopupNoClosesItAndYesLeaves) {
  RunResult r = run(data() + " --trace", example("exit_popup.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  // The pop-up's story, in order: open (pause, rectangle ad), No (hide, banner, resume), open again, Yes (hide,
  // interstitial, stop, resume, a fresh chooser).
  const std::vector<std::string> expected = {
      "\"ev\":\"pauseAll\"",        "\"method\":\"showRectangleBanner\"", "\"method\":\"rectangleBannerHide\"",
      "\"method\":\"bannerAdTop\"", "\"ev\":\"resumeAll\"",               "\"ev\":\"pauseAll\"",
      "\"method\":\"showRectangleBanner\"", "\"method\":\"rectangleBannerHide\"", "\"method\":\"interstitialAd\"",
      "\"ev\":\"stopAll\"",         "\"ev\":\"resumeAll\"",               "\"class\":\"Level_Screen\""};
  // A cursor into `expected`: the trace is walked once and the cursor moves on when a line holds
  // the entry it points at. Unrelated lines in between are passed over, but the entries must come
  // in this order.
  size_t next = 0;
  bool onChooser = false;
  for (const std::string& l : r.lines) {
    // The first chooser scene starts the matching and is itself skipped. Without that, the sounds
    // and ads of the scenes before it could be matched, and the last entry, which is also a
    // Level_Screen, would not have to be a second chooser.
    if (l.find("\"class\":\"Level_Screen\"") != std::string::npos && !onChooser) {
      onChooser = true;
      continue;
    }
    // One line moves the cursor by one step at most. With next at 3, for example, a resumeAll is
    // passed over until bannerAdTop has been seen. The bound check comes first, because lines go
    // on after the last entry has matched.
    if (onChooser && next < expected.size() && l.find(expected[next]) != std::string::npos) ++next;
  }
  // The message names the entry that was never reached; the inner condition keeps it from indexing
  // past the end when all twelve were found.
  EXPECT_EQ(next, expected.size()) << "stopped before " << (next < expected.size() ? expected[next] : "");
  // Loading screen, main screen, chooser, and the fresh chooser that Yes opens.
  EXPECT_EQ(withEv(r, "scene").size(), 4u);
}


TEST_F(RunnerTest, ABuyingRunPaysThreeHundredAtOnceAndPlayAsksForChoreOne) {
  RunResult r = run(data() + " --trace --dump-settings", example("buy_and_play.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> balances;
  // The balance is cut out after the last colon of the line, so it keeps the closing brace of the
  // JSON object: "500}", not "500". Comparing the whole vector also rules out any further write of
  // the coins.
  for (const std::string& l : withEv(r, "set"))
    if (l.find("\"key\":\"TotalGameCoin\"") != std::string::npos) balances.push_back(l.substr(l.rfind(':') + 1));
  // The first run's 500, then the price in one write with the option owned.
  EXPECT_EQ(balances, (std::vector<std::string>{"500}", "200}"}));
  bool ended = false;
  for (const std::string& l : withEv(r, "event")) ended |= l.find("\"name\":\"UpgradeScreenEnd\"") != std::string::npos;
  EXPECT_TRUE(ended);
  // The dump shows the settings after the whole script: the bought option is stored as owned, and
  // Play has left whichChores at 1.
  const std::string& last = r.lines.back();
  EXPECT_NE(last.find("\"whichChores\":1"), std::string::npos);
  EXPECT_NE(last.find("\"ToolUnlock_1_1_1\":1"), std::string::npos);
}

TEST_F(RunnerTest, AnAppliedOptionIsSavedAndShownAgainByTheRestore) {
  // The test does not create the `shots` folder; the runner has to make it for its pictures. The
  // pictures are checked for being there, not for what they show.
  RunResult r = run(data() + " --trace --screenshots " + (dir_ / "shots").string(), example("decorate.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  bool saved = false;
  for (const std::string& l : withEv(r, "set"))
    saved |= l.find("\"key\":\"ShopaUnlock1\",\"type\":\"int\",\"value\":1") != std::string::npos;
  EXPECT_TRUE(saved);
  for (const char* shot : {"applied.png", "reopened.png", "restored.png"})
    EXPECT_TRUE(std::filesystem::exists(dir_ / "shots" / shot)) << shot;
}

TEST_F(RunnerTest, PlayOnTheDecorationScreenOpensChoreOne) {
  RunResult r = run(data() + " --trace --screenshots " + (dir_ / "shots").string(), example("chore_one.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes = withEv(r, "scene");
  // The walk to the decoration screen takes four scenes, as on a first launch; Play adds the
  // fifth, the chore's own.
  ASSERT_EQ(scenes.size(), 5u);
  EXPECT_NE(scenes[3].find("\"class\":\"Upgrade_Screen\""), std::string::npos);
  EXPECT_NE(scenes[4].find("\"class\":\"Chores_Process\""), std::string::npos);
  bool screen = false, started = false;
  // A screen and an event are separate kinds of trace line: one names the screen shown, the other
  // reports that the chore has started. Both are required.
  for (const std::string& l : withEv(r, "screen")) screen |= l.find("\"name\":\"ProcessNumber1\"") != std::string::npos;
  for (const std::string& l : withEv(r, "event")) started |= l.find("\"name\":\"ProcessNumber1Start\"") != std::string::npos;
  EXPECT_TRUE(screen);
  EXPECT_TRUE(started);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "shots" / "chore1_arriving.png"));
}

TEST_F(RunnerTest, TugletExamplePlaysChoreElevenToItsCoinPopup) {
  // The stored number is one less than the chore wanted, because Play raises it before the chore
  // opens: 10 here leads to ProcessNumber11Start below.
  RunResult r = run(data() + " --trace --set whichChores=int:10 --screenshots " + (dir_ / "shots").string(),
                    example("tuglet.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes = withEv(r, "scene");
  ASSERT_EQ(scenes.size(), 5u);
  EXPECT_NE(scenes[4].find("\"class\":\"chores_Tuglet\""), std::string::npos);
  bool started = false;
  for (const std::string& l : withEv(r, "event")) started |= l.find("\"name\":\"ProcessNumber11Start\"") != std::string::npos;
  EXPECT_TRUE(started);
  int popups = 0;
  // A comparison adds 0 or 1, so this counts the lines that name the sound. The exact count also
  // catches a pop-up that opens twice.
  for (const std::string& l : withEv(r, "play")) popups += l.find("\"file\":\"pop_up_open.mp3\"") != std::string::npos;
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "shots" / "tuglet_coin_popup.png"));
}

TEST_F(RunnerTest, ThePlinderExamplePolishesTheShoeToItsCoinPopup) {
  // Stored 25, raised by Play to 26, the number in the start event below.
  RunResult r = run(data() + " --trace --set whichChores=int:25 --screenshots " + (dir_ / "shots").string(),
                    example("plinder_rub.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes = withEv(r, "scene");
  ASSERT_EQ(scenes.size(), 5u);
  EXPECT_NE(scenes[4].find("\"class\":\"Chores_Plinder\""), std::string::npos);
  bool started = false, praised = false, popup = false;
  for (const std::string& l : withEv(r, "event")) started |= l.find("\"name\":\"ProcessNumber26Start\"") != std::string::npos;
  for (const std::string& l : withEv(r, "play")) {
    // The file name is matched by its beginning alone, so any of the praise sounds will do.
    praised |= l.find("\"file\":\"ViewEndSD_") != std::string::npos;
    popup |= l.find("\"file\":\"pop_up_open.mp3\"") != std::string::npos;
  }
  EXPECT_TRUE(started);
  EXPECT_TRUE(praised);
  EXPECT_TRUE(popup);
}

TEST_F(RunnerTest, ThePlinderScratchExampleScrubsTheBasinToItsCoinPopup) {
  // Stored 27 becomes chore 28, which opens the same scene class as chore 26; the start event and
  // the rubbing sound tell the two apart.
  RunResult r = run(data() + " --trace --set whichChores=int:27 --screenshots " + (dir_ / "shots").string(),
                    example("plinder_scratch.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes = withEv(r, "scene");
  ASSERT_EQ(scenes.size(), 5u);
  EXPECT_NE(scenes[4].find("\"class\":\"Chores_Plinder\""), std::string::npos);
  bool started = false, scrubbed = false;
  int popups = 0;
  for (const std::string& l : withEv(r, "event")) started |= l.find("\"name\":\"ProcessNumber28Start\"") != std::string::npos;
  for (const std::string& l : withEv(r, "play")) {
    scrubbed |= l.find("\"file\":\"Gorvel_soap_rubbing.mp3\"") != std::string::npos;
    popups += l.find("\"file\":\"pop_up_open.mp3\"") != std::string::npos;
  }
  EXPECT_TRUE(started);
  EXPECT_TRUE(scrubbed);
  EXPECT_EQ(popups, 1);
  for (const char* shot : {"plinder_scratch_half.png", "plinder_scratch_coin_popup.png"})
    EXPECT_TRUE(std::filesystem::exists(dir_ / "shots" / shot)) << shot;
}

TEST_F(RunnerTest, TheColouringExamplePaintsAllTwentyEightRegionsToTheCoinPopup) {
  // Stored 18 becomes chore 19, whose number is part of the scene class checked below.
  RunResult r = run(data() + " --set whichChores=int:18 --trace --screenshots " + (dir_ / "shots").string(),
                    example("colouring.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes = withEv(r, "scene");
  ASSERT_EQ(scenes.size(), 5u);
  EXPECT_NE(scenes[4].find("\"class\":\"chores_tug_19_color\""), std::string::npos);
  int paints = 0, popups = 0;
  for (const std::string& l : withEv(r, "play")) {
    // The paint sound is played once for each region, so the count of 28 shows that every region
    // was painted and none was painted twice.
    paints += l.find("\"file\":\"button_cp_new.mp3\"") != std::string::npos;
    popups += l.find("\"file\":\"pop_up_open.mp3\"") != std::string::npos;
  }
  EXPECT_EQ(paints, 28);
  EXPECT_EQ(popups, 1);
  for (const char* shot : {"colouring_half_painted.png", "colouring_finished.png", "colouring_coin_popup.png"})
    EXPECT_TRUE(std::filesystem::exists(dir_ / "shots" / shot)) << shot;
}

TEST_F(RunnerTest, TheZestrelExamplePairsTenSocksToTheCoinPopup) {
  RunResult r = run(data() + " --set whichChores=int:45 --trace --screenshots " + (dir_ / "shots").string(),
                    example("zestrel.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes = withEv(r, "scene");
  ASSERT_EQ(scenes.size(), 5u);
  EXPECT_NE(scenes[4].find("\"class\":\"Zestrel\""), std::string::npos);
  // Each pair sends the legs up and back with two calls of their sound.
  int legs = 0, wrong = 0, popups = 0;
  for (const std::string& l : withEv(r, "play")) {
    legs += l.find("\"file\":\"Pachhu_gayu.mp3\"") != std::string::npos;
    wrong += l.find("\"file\":\"no.mp3\"") != std::string::npos;
    popups += l.find("\"file\":\"pop_up_open.mp3\"") != std::string::npos;
  }
  // Ten pairs with two calls each make 20. A tap in the script that pairs nothing would lower this
  // count, and no.mp3 must not be heard at all.
  EXPECT_EQ(legs, 20);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "shots" / "zestrel_coin_popup.png"));
}

TEST_F(RunnerTest, TheOmbrixExampleWashesTheCarToTheCoinPopup) {
  // No --screenshots here: this example is judged by its scene and its sounds.
  RunResult r = run(data() + " --set whichChores=int:35 --trace", example("ombrix.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes = withEv(r, "scene");
  ASSERT_EQ(scenes.size(), 5u);
  EXPECT_NE(scenes[4].find("\"class\":\"Chores_ombrix\""), std::string::npos);
  int pickups = 0, popups = 0;
  for (const std::string& l : withEv(r, "play")) {
    pickups += l.find("\"file\":\"shower.mp3\"") != std::string::npos;
    popups += l.find("\"file\":\"pop_up_open.mp3\"") != std::string::npos;
  }
  EXPECT_EQ(pickups, 2);  // an early release, then the wash to its end
  EXPECT_EQ(popups, 1);
}

TEST_F(RunnerTest, TheWholeLoopPaysForChoreOneAndPlayReachesChoreTwo) {
  // Nothing is set beforehand, so the loop starts as a first launch and both chore numbers come
  // from Play: 1 at the first tap, 2 at the second.
  RunResult r = run(data() + " --trace --dump-settings", example("whole_loop.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> screens;
  // Each entry runs from the name field to the end of the line, closing brace included, which is
  // why the expected texts end in "}". The loading scene reports no screen, so the list starts at
  // MainScreen and is one shorter than the seven scenes checked later.
  for (const std::string& l : withEv(r, "screen")) screens.push_back(l.substr(l.find("\"name\":")));
  EXPECT_EQ(screens, (std::vector<std::string>{"\"name\":\"MainScreen\"}", "\"name\":\"LevelScreen\"}",
                                                "\"name\":\"UpgradeScreen\"}", "\"name\":\"ProcessNumber1\"}",
                                                "\"name\":\"UpgradeScreen\"}", "\"name\":\"ProcessNumber2\"}"}));

  // The praise, the coin pop-up 3 s later, then Close (the one button touch after the pop-up opened).
  long praised = -1, popup = -1, closed = -1;
  for (const std::string& l : withEv(r, "play")) {
    // Each step waits for the one before it and keeps its first hit. Button touches earlier in the
    // game, such as those that led to the chore, therefore cannot be taken for Close.
    if (praised < 0 && l.find("\"file\":\"ViewEndSD_") != std::string::npos) praised = frameOf(l);
    if (praised >= 0 && popup < 0 && l.find("\"file\":\"pop_up_open.mp3\"") != std::string::npos) popup = frameOf(l);
    if (popup >= 0 && closed < 0 && l.find("\"file\":\"button_touch.mp3\"") != std::string::npos) closed = frameOf(l);
  }
  ASSERT_GE(praised, 0);
  // The game counts 60 frames to a second, so the 3 s between praise and pop-up are 180 frames
  // exactly.
  EXPECT_EQ(popup - praised, 180);
  ASSERT_GE(closed, 0);
  const std::vector<std::string> scenes = withEv(r, "scene");
  ASSERT_EQ(scenes.size(), 7u);
  EXPECT_NE(scenes[5].find("\"class\":\"Upgrade_Screen\""), std::string::npos);
  // 4.3 s times 60 is 258 frames, with one frame of tolerance either way. scenes[5] is the second
  // visit to the decoration screen; scenes[3] was the first.
  EXPECT_NEAR(frameOf(scenes[5]) - closed, 258, 1) << "the decoration screen 4.3 s after Close";

  // 500 coins from the first run, 500 more for chore 1, stored at the Close tap.
  std::vector<std::string> balances;
  for (const std::string& l : withEv(r, "set"))
    if (l.find("\"key\":\"TotalGameCoin\"") != std::string::npos) {
      balances.push_back(l.substr(l.rfind(':') + 1));
      // The second write of the coins is the payment; it must carry the very frame of the Close
      // tap, not that of a later scene change.
      if (balances.size() == 2) {
        EXPECT_EQ(frameOf(l), closed);
      }
    }
  EXPECT_EQ(balances, (std::vector<std::string>{"500}", "1000}"}));
  const std::string& last = r.lines.back();
  EXPECT_NE(last.find("\"TotalGameCoin\":1000"), std::string::npos);
  EXPECT_NE(last.find("\"whichChores\":2"), std::string::npos);
}

TEST_F(RunnerTest, ABadScriptLineStopsBeforeAnythingRuns) {
  // The first line is valid and the fault is in the second. Empty stdout and the absent data
  // folder show that the whole script is parsed before the first command is played or anything is
  // created.
  RunResult r = run(data() + " --trace", "wait 1\ntap 10\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "chores: script:2: tap takes 2 numbers\n");
  EXPECT_TRUE(r.lines.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
}

TEST_F(RunnerTest, AnUnusableDataFolderIsAClearErrorWithCodeOne) {
  // A folder below a regular file cannot be created by any user, so this fails even where the
  // tests run as root, which a folder without write permission would not.
  std::ofstream(dir_ / "file") << "x";
  RunResult r = run("--data-dir " + (dir_ / "file" / "sub").string(), "wait 0.1\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("is not usable"), std::string::npos) << r.err;
}

// Without --trace the log goes nowhere, but warnings and errors still reach stderr; settings that could not be
// saved end the run with code 1, and a missing assets folder is named.
TEST_F(RunnerTest, WarningsAndErrorsReachStderrAndUnsavedSettingsEndWithCodeOne) {
  // Each case prepares a data folder of its own, runs the game briefly without --trace, and
  // compares the exit code and stderr.
  struct Case {
    const char* name;
    const char* sql;      // run on a new store file first, or null
    const char* content;  // written as the store file, or null
    std::string args;
    int code;
    std::vector<std::string> err;  // parts of stderr, or none for an empty stderr
  };
  const std::string missing = (dir_ / "no-assets").string();
  // The refusing store has the table the runner expects, so it is accepted when opened. Its
  // trigger then aborts each insert with 'no room', a text that has to come through in the
  // message. The first-launch values are what fails to be written.
  const Case cases[] = {
      {"a fresh store", nullptr, nullptr, "", 0, {}},
      {"a text file as the store", nullptr, "IsFirst=1\n", "", 0, {"moved it to settings.sqlite.corrupt-1"}},
      {"a store that refuses writes",
       "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
       "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no room'); END",
       nullptr, "", 1, {"saving settings failed (no room)", "could not be saved"}},
      {"a missing assets folder", nullptr, nullptr, "--assets " + missing, 2,
       {"chores: the assets folder " + missing + " does not exist\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One folder per case, so no store carries over to the next. The names contain spaces, which
    // is why the path is quoted on the command line below.
    std::filesystem::path data = dir_ / c.name;
    // The folder must exist before the run, because the store file is put into it first.
    std::filesystem::create_directories(data);
    if (c.content) std::ofstream(data / "settings.sqlite") << c.content;
    if (c.sql) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((data / "settings.sqlite").c_str(), &db), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
      // Closed before the runner starts, so that it opens the store with no second connection
      // around.
      sqlite3_close(db);
    }
    RunResult r = run("--data-dir '" + data.string() + "' " + c.args, "wait 0.1\n");
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_TRUE(r.lines.empty()) << "nothing on stdout without --trace";
    // An empty list would make the loop below check nothing, so silence on stderr is asserted
    // here.
    if (c.err.empty()) {
      EXPECT_EQ(r.err, "");
    }
    for (const std::string& part : c.err) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
  }
}

TEST_F(RunnerTest, ScreenshotsAndDumpsOfTheRunningScene) {
  // The screenshot command takes a bare name; the folder comes from --screenshots and the runner
  // adds ".png". One dump command gives one "nodes" line.
  RunResult r = run(data() + " --trace --screenshots " + (dir_ / "shots").string(), "wait 0.5\nscreenshot loading\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "shots" / "loading.png"));
  std::vector<std::string> nodes = withEv(r, "nodes");
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_NE(nodes[0].find("\"file\":\"Loding_Screen_Title.png\""), std::string::npos);
}

// Inputs the runner refuses before it plays anything, each with a message that names what is wrong, and a large
// script it plays.
TEST_F(RunnerTest, BadInputsAreRefusedWithAClearMessage) {
  std::filesystem::create_directories(dir_ / "folder");
  std::ofstream(dir_ / "file") << "x";
  // Over the cap of 256 MiB, sparse: a few bytes on the disk.
  const std::filesystem::path huge = dir_ / "huge.txt";
  std::ofstream(huge).close();
  // 256 MiB is 268435456 bytes; one more gives the 268435457 that the expected message names.
  std::filesystem::resize_file(huge, (256u << 20) + 1);
  std::string large;  // over 256 KiB, far under the cap
  while (large.size() < 300 * 1024) large += "# a comment line that only makes the script longer\n";
  // A case with an empty script makes run() leave out its own --script, so that `args` can name
  // the script instead. `message` is the whole of stderr, not a part of it.
  struct Case {
    std::string args, script;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {data(), "wait 1\nwait 1e9\n", 2, "chores: script:2: wait takes at most a day (86400 seconds)\n"},
      {data(), "wait 35791394\n", 2, "chores: script:1: wait takes at most a day (86400 seconds)\n"},
      // A program or a picture given as the script: named by the first byte that is no text, never echoed.
      {data(), std::string("\x7f" "ELF\x02\x01\x01\0\0\0wait 1\n", 17), 2,
       "chores: script:1: the script is not text (a byte 0x7f)\n"},
      {data(), "\x89PNG\r\n\x1a\n", 2, "chores: script:2: the script is not text (a byte 0x1a)\n"},
      {data(), "wait 1\nw\xc3\xa4it 1\n", 2, "chores: script:2: unknown command 'w\\xc3\\xa4it'\n"},
      {data(), "wait 1\nscreenshot ..\n", 2,
       "chores: script:2: a screenshot name may not contain '/' or be '.' or '..'\n"},
      {data(), large + "wait 0.1\n", 0, ""},
      {data() + " --script " + huge.string(), "", 2,
       "chores: cannot read script " + huge.string() + ": too large (268435457 bytes)\n"},
      {data() + " --seconds 1e9", "", 2, "chores: --seconds takes a number of seconds, from 0 to a day (86400)\n"},
      {data() + " --frame 768x1024junk", "wait 1\n", 2,
       "chores: --frame takes WIDTHxHEIGHT in pixels, each from 1 to 16384, for example 768x1024\n"},
      // An empty name would put the screenshots in the current folder.
      {data() + " --screenshots ''", "wait 1\nscreenshot x\n", 2,
       "chores: --screenshots needs a name, not an empty one\n"},
      {"--data-dir ''", "wait 1\n", 2, "chores: --data-dir needs a name, not an empty one\n"},
      {data() + " --assets " + (dir_ / "file").string(), "wait 1\n", 2,
       "chores: the assets folder " + (dir_ / "file").string() + " is a file, not a folder\n"},
      {data() + " --script " + (dir_ / "folder").string(), "", 2,
       "chores: the script " + (dir_ / "folder").string() + " is a folder, not a file\n"},
      // It would be read without end.
      {data() + " --script /dev/zero", "", 2,
       "chores: cannot read script /dev/zero: a character device, not a regular file\n"},
      {data() + " --memory-log " + (dir_ / "folder").string(), "wait 1\n", 1,
       "chores: cannot write the memory log " + (dir_ / "folder").string() + ": a folder, not a regular file\n"},
  };
  // The change of folder makes dir_ the current folder, so a screenshot written to a relative path
  // would land where the last check looks. The time limit turns a run that never ends, such as one
  // reading /dev/zero, into a wrong exit code instead of a hanging test.
  prefix_ = "cd " + dir_.string() + " && timeout 60 ";
  for (const Case& c : cases) {
    // One script is over 300000 characters long, so the label shows its first 80.
    SCOPED_TRACE(c.args + " / " + c.script.substr(0, 80));
    RunResult r = run(c.args, c.script);
    EXPECT_EQ(r.code, c.code);
    // Equality, so a second message or a stray warning fails too. The large script expects an
    // empty stderr together with code 0.
    EXPECT_EQ(r.err, c.message);
    EXPECT_TRUE(r.lines.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png")) << "a screenshot in the current folder";
}

// The memory log of a run that leaves the chooser for a fresh one: a line at each scene change, as the trace
// counts them, one every 600 frames, and the end with the peak resident memory.
TEST_F(RunnerTest, TheMemoryLogHoldsEachSceneChangeEveryTenSecondsAndThePeak) {
  const std::filesystem::path log = dir_ / "memory.txt";
  // The memory log is written beside the trace of the same run, so the two can be compared at the
  // end.
  RunResult r = run(data() + " --trace --memory-log " + log.string(), example("exit_popup.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(log);
  std::vector<std::string> scenes;
  long lastFrame = 0, frameLines = 0, objects = 0, rss = 0, peak = 0;
  std::string kind, scene;
  // Five fields separated by blanks make up a line; the end line has a sixth, read separately
  // below. When the file runs out, the failed read leaves `kind` as it was, so a log without its
  // end line is caught after the loop by the kind of its last line.
  for (long frame = 0; in >> kind >> frame >> scene >> objects >> rss;) {
    SCOPED_TRACE(kind + " " + std::to_string(frame));
    // Frames rise strictly from above 0, so no two lines of the log share a frame.
    EXPECT_GT(frame, lastFrame);
    lastFrame = frame;
    EXPECT_GT(objects, 0);
    EXPECT_GT(rss, 0);
    if (kind == "scene") scenes.push_back(scene);
    if (kind == "frames") {
      EXPECT_EQ(frame % 600, 0);
      ++frameLines;
    }
    if (kind == "end") {
      // Asserted, because a peak that could not be read would make the comparison below
      // meaningless.
      ASSERT_TRUE(in >> peak);
      EXPECT_GE(peak, rss);
      break;
    }
  }
  EXPECT_EQ(kind, "end");
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loding_Screen_Brightloft", "MainScreen", "Level_Screen",
                                              "Level_Screen"}));
  EXPECT_EQ(scenes.size(), withEv(r, "scene").size());
  // lastFrame is now the frame of the end line. Whole-number division gives the multiples of 600
  // passed on the way: a run ending at frame 1500 has lines at 600 and 1200, so 2.
  EXPECT_EQ(frameLines, lastFrame / 600);
}

// Lets a test act while a runner is alive. shell() calls its line callback from the loop that
// reads the pipe, so nothing is read while `during` runs; the runner fills the pipe and then waits
// in its write until the callback returns.
class DuringARunTest : public RunnerTest {
 protected:
  // A run with these arguments on a script long enough that `during` runs once the game is on screen, while the
  // runner is still playing (its output unread from there until `during` has returned).
  RunResult whilePlaying(const std::string& args, const std::function<void()>& during) {
    std::string script = "wait 0.1\n";
    for (int i = 0; i < 100; ++i) script += "dump\n";  // far more output than a pipe holds
    bool done = false;
    // The trace is switched on here because the scene event is the sign that the game has started;
    // without it `during` would never be called.
    RunResult r = run(args + " --trace", script, [&](const std::string& line) {
      // Acts on the first scene line alone. Later scene lines and the dumps go by, as `done` is
      // set once `during` has returned.
      if (done || line.find("\"ev\":\"scene\"") == std::string::npos) return;
      during();
      done = true;
    });
    // If no scene line came, `during` never ran and the checks inside it did not either; this
    // makes such a run fail instead of passing unnoticed.
    EXPECT_TRUE(done) << "the game came on screen";
    return r;
  }
};

TEST_F(DuringARunTest, ASecondRunnerOnTheSameDataFolderIsRefused) {
  // With IsFirst already true the game skips its first-launch values, so the coins stay at 777 and
  // are not set to 500. Any change to that number later in the test comes from a second runner.
  ASSERT_EQ(run(data() + " --set IsFirst=bool:true --set TotalGameCoin=int:777", "wait 0.1\n").code, 0);
  const std::filesystem::path lockFile = dir_ / "data" / ".chores-lock";
  // What a refusal looks like: code 1, a message naming the folder, and no setting written.
  const auto refused = [&](const RunResult& second) {
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("another chores runner is using the data folder " + (dir_ / "data").string()),
              std::string::npos)
        << second.err;
    EXPECT_TRUE(withEv(second, "set").empty());
  };
  {
    SCOPED_TRACE("the lock file held");
    // The test holds the lock itself in place of a first runner. O_CREAT covers the case where the
    // seeding run has left no lock file.
    int held = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    // LOCK_NB makes a lock that is still held elsewhere fail at once instead of blocking the test.
    // The lock belongs to this open file, so it lasts until the close below.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    refused(run(data() + " --trace", "wait 0.1\n"));
    ::close(held);
  }
  {
    SCOPED_TRACE("the lock file removed while the first runs");
    const RunResult first = whilePlaying(data(), [&] {
      // With the file gone, a second runner could create a new one at the path and lock that
      // without trouble. The refusal asked for here therefore cannot rest on the file at that path
      // alone.
      std::filesystem::remove(lockFile);
      // This run would store 5 coins. If it were refused only after its --set had been applied,
      // the last check would find 5 instead of 777.
      refused(run(data() + " --trace --set TotalGameCoin=int:5", "wait 0.1\n"));
    });
    // Losing its lock file and facing a second runner must not disturb the first run.
    EXPECT_EQ(first.code, 0) << first.err;
  }
  const RunResult after = run(data() + " --dump-settings", "wait 0.1\n");  // free again once the first has ended
  ASSERT_EQ(after.code, 0) << after.err;
  ASSERT_FALSE(after.lines.empty());
  EXPECT_NE(after.lines.back().find("\"TotalGameCoin\":777"), std::string::npos) << after.lines.back();
}

// Another file moved over the store while the game plays: what the run saved is not in the file now at the path,
// and the run says so; the file moved in is left as it came.
TEST_F(DuringARunTest, AFileMovedOverTheStoreDuringTheRunEndsItWithCodeOne) {
  ASSERT_EQ(run(data() + " --set IsFirst=bool:true --set TotalGameCoin=int:777", "wait 0.1\n").code, 0);
  // `other` lies in the same test folder as the data, so the rename stays within one file system
  // and replaces the store in a single step.
  const std::filesystem::path store = dir_ / "data" / "settings.sqlite", other = dir_ / "other.sqlite";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  // A store with the right table and its own balance of 3: the run must notice that the file was
  // exchanged, even though the new one is readable.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
                         "INSERT INTO settings VALUES ('TotalGameCoin', 'int', 3)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const auto bytesOf = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Read before the run, because the rename takes the file away from this path.
  const std::string moved = bytesOf(other);
  // The --set gives the run something to save. The rename puts the other file at the store's path,
  // while the file the runner had opened there loses its name.
  const RunResult r = whilePlaying(data() + " --set whichChores=int:9", [&] { std::filesystem::rename(other, store); });
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("the settings store " + store.string() + " was removed or replaced during the run"),
            std::string::npos)
      << r.err;
  // Byte for byte the same: neither the saved settings nor a repair may have gone into the file
  // moved in.
  EXPECT_EQ(bytesOf(store), moved);
}

// Rows whose value does not fit their type (written by hand, or by an older build) still dump as valid JSON.
TEST_F(RunnerTest, DumpedSettingsAreValidJsonWhateverARowHolds) {
  // Creates the store with the first-launch values, which the statements below then alter.
  ASSERT_EQ(run(data(), "wait 0.1\n").code, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "data" / "settings.sqlite").c_str(), &db), SQLITE_OK);
  // The value column has no declared type, so SQLite takes anything. 9e999 is too large for a
  // double and becomes infinity, for which JSON has no number, so it is dumped as the text "inf".
  // A null becomes an empty text, '1,2' stays a quoted text, and '-12' is a whole number and is
  // dumped bare.
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE settings SET value = 'lots' WHERE key = 'TotalGameCoin';"
                         "INSERT INTO settings VALUES ('a', 'int', NULL), ('b', 'float', 9e999),"
                         " ('c', 'int', '1,2'), ('d', 'odd', 'x\"y'), ('e', 'int', '-12')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  RunResult r = run(data() + " --trace --dump-settings", "wait 0.1\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string& last = r.lines.back();
  // The rows come out in key order, capitals before small letters: IsFirst opens the object, and
  // the five added rows follow TotalGameCoin and close it. The joined text thus checks order,
  // quoting and the end of the dump at once.
  const char* fields[] = {"{\"IsFirst\":true,",
                          "\"TotalGameCoin\":\"lots\",\"a\":\"\",\"b\":\"inf\",\"c\":\"1,2\",\"d\":\"x\\\"y\",\"e\":-12}}"};
  for (const char* field : fields)
    EXPECT_NE(last.find(field), std::string::npos) << field;
}

TEST_F(RunnerTest, SetWritesSettingsBeforeTheGameStartsSoAScriptBeginsAtAnyChore) {
  // The single quotes are for sh, as the value holds a space. That value holds a colon too, so the
  // first colon alone separates type from value. whichChores is given twice, which must be
  // accepted, and 0.25 has an exact binary form, so it is dumped unchanged.
  RunResult r = run(data() + " --trace --dump-settings --set whichChores=int:55 --set Probe=float:0.25"
                             " --set 'Note=string:a b:c' --set Flag=bool:false --set whichChores=int:55",
                    example("chore_one.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  // Play raised the stored 55: chore 56 opens its scene.
  bool opened = false;
  for (const std::string& l : withEv(r, "scene")) opened |= l.find("\"class\":\"Chores_Morvask\"") != std::string::npos;
  EXPECT_TRUE(opened);
  ASSERT_FALSE(r.lines.empty());
  const std::string& last = r.lines.back();
  for (const char* value : {"\"whichChores\":56", "\"Probe\":0.25", "\"Note\":\"a b:c\"", "\"Flag\":false"})
    EXPECT_NE(last.find(value), std::string::npos) << value;
}

TEST_F(RunnerTest, TheAssetsComeFromTheOptionOrBesideTheRunnerNeverFromTheSourceTree) {
  // A copy of the runner elsewhere: the library must not find the source tree's assets on its own.
  const std::filesystem::path bin = dir_ / "bin";
  std::filesystem::create_directories(bin);
  // The copy stands alone in its folder, with no assets beside it yet. The three runs below build
  // on one another: no folder, an empty one, then a folder given by option.
  std::filesystem::copy_file(std::string(CHORES_BINARY_DIR) + "/chores", bin / "chores");
  struct Ran {
    int code;
    std::string out, err;
  };
  // run() always starts the configured runner, so the copy needs a command line of its own.
  // CHORES_ASSETS is removed from the environment, since a value inherited from the caller could
  // supply the assets and hide a wrong lookup.
  auto runCopy = [&](const std::string& args) {
    const std::filesystem::path errFile = dir_ / "copy-stderr.txt";
    const std::string command = "env -u CHORES_ASSETS " + std::string(CHORES_RUNNER_EMULATOR) + " " +
                                (bin / "chores").string() + " " + data() + " --trace " + args +
                                " --seconds 0.1 2>" + errFile.string();
    Ran r{-1, {}, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.out += buffer.data();
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
  };
  // This text in the trace tells which folder was used: the empty one has no such table, the
  // source tree's has.
  const std::string noTables = "no usable placeholders.txt";

  Ran none = runCopy("");
  EXPECT_EQ(none.code, 2);
  // The message names the folder beside the copy, so that is where the runner looks when no option
  // is given.
  EXPECT_EQ(none.err, "chores: the assets folder " + (bin / "assets").string() + " does not exist\n");

  std::filesystem::create_directory(bin / "assets");  // beside it, but empty
  Ran empty = runCopy("");
  // An empty assets folder is no reason to stop: the game runs to the end and logs what it could
  // not find.
  EXPECT_EQ(empty.code, 0) << empty.err;
  EXPECT_NE(empty.out.find(noTables), std::string::npos);

  Ran given = runCopy("--assets " + std::string(CHORES_SOURCE_DIR) + "/assets");
  EXPECT_EQ(given.code, 0) << given.err;
  // The empty folder still lies beside the copy, so the absence of the text shows that the option
  // takes precedence over it.
  EXPECT_EQ(given.out.find(noTables), std::string::npos);
}

TEST_F(RunnerTest, TheMorvaskExamplesPlayTheirChoreFromTheLoadingScreenToItsCoinPopup) {
  struct Example {
    const char* script;
    const char* set;
  };
  // Play raises the stored number, so 55 opens chore 56 and 57 opens chore 58. Both examples use
  // one data folder: the second starts from what the first left, with whichChores overwritten by
  // its --set.
  for (const Example e : {Example{"morvask_rub.txt", "whichChores=int:55"},
                          Example{"morvask_drag.txt", "whichChores=int:57"}}) {
    SCOPED_TRACE(e.script);
    RunResult r = run(data() + " --trace --set " + e.set, example(e.script));
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> scenes = withEv(r, "scene");
    ASSERT_FALSE(scenes.empty());
    // The chore must be the last scene of the run: the script ends at the coin pop-up and does not
    // leave the chore.
    EXPECT_NE(scenes.back().find("\"class\":\"Chores_Morvask\""), std::string::npos);
    int praised = 0, popups = 0;
    for (const std::string& l : withEv(r, "play")) {
      praised += l.find("\"file\":\"ViewEndSD_") != std::string::npos;
      popups += l.find("\"file\":\"pop_up_open.mp3\"") != std::string::npos;
    }
    EXPECT_EQ(praised, 1);
    EXPECT_EQ(popups, 1);
  }
}

TEST_F(RunnerTest, HelpListsTheOptionsAndScriptCommandsAndABadSetIsRefusedWithCodeTwo) {
  RunResult help = run("--help");
  EXPECT_EQ(help.code, 0);
  std::string text;
  // The lines are joined again so that each phrase can be looked for in the help as a whole.
  for (const std::string& l : help.lines) text += l + "\n";
  for (const char* word : {"--data-dir", "--set KEY=TYPE:VALUE", "--realtime", "--help", "drag X1 Y1 X2 Y2 S",
                           "key back", "screenshot NAME",
                           "$XDG_DATA_HOME/chores, else $HOME/.local/share/chores, else ./chores-data",
                           "(default: screenshots/ in the data folder)"})
    EXPECT_NE(text.find(word), std::string::npos) << word;

  // No script is given, and none is needed: the malformed number is refused while the options are
  // read.
  RunResult bad = run(data() + " --set whichChores=int:many");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--set takes KEY=TYPE:VALUE"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));  // refused before anything is written
}

// A store the game cannot read is kept aside, never deleted, and the game starts afresh; rows whose values do not fit
// their type are left as they are; progress in a sound store survives a run that only reads it.
TEST_F(RunnerTest, HostileSettingsFilesGetOneMessageAndKeepWhatWasSaved) {
  // Each case first lets a run save its progress, then damages the store or leaves it alone, and
  // looks at what a second run makes of it.
  struct Case {
    const char* name;
    const char* sql;    // run on the saved store before the run, or null
    bool halve;         // cut the saved store file in half
    std::string err;    // stderr, whole
    std::vector<std::string> values;  // parts of the dumped settings
    bool keptAside;     // the unreadable file is kept as settings.sqlite.corrupt-1
  };
  const std::string progress = "--set IsFirst=bool:true --set TotalGameCoin=int:4321 --set whichChores=int:55";
  // Where the expected dump has "500}", the brace matters: the coins are the last key, so the
  // whichChores that would follow in key order is gone and the game has started afresh. The
  // foreign schema keeps the table's name but renames its columns, so it is the layout that gives
  // it away.
  const Case cases[] = {
      {"a sound store", nullptr, false, "", {"\"TotalGameCoin\":4321", "\"whichChores\":55"}, false},
      {"a truncated store", nullptr, true,
       "is not a readable settings store (database disk image is malformed); moved it to settings.sqlite.corrupt-1",
       {"\"TotalGameCoin\":500}"}, true},
      {"a foreign schema",
       "ALTER TABLE settings RENAME TO old; CREATE TABLE settings(k TEXT, v TEXT);"
       "INSERT INTO settings SELECT key, value FROM old; DROP TABLE old",
       false, "a foreign database: the settings table is not ours", {"\"TotalGameCoin\":500}"}, true},
      {"values of the wrong type",
       "UPDATE settings SET value = 'lots' WHERE key = 'TotalGameCoin';"
       "UPDATE settings SET type = 'string', value = 'x' WHERE key = 'whichChores'",
       false, "", {"\"TotalGameCoin\":\"lots\"", "\"whichChores\":\"x\""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path data = dir_ / c.name;
    const std::string dataArg = "--data-dir '" + data.string() + "'";
    // The store is made by the runner itself, so the damage below is done to a real one holding
    // 4321 coins.
    ASSERT_EQ(run(dataArg + " " + progress, "wait 0.1\n").code, 0);
    std::filesystem::path store = data / "settings.sqlite";
    // Half the file keeps its beginning, so it still looks like a database and is found to be
    // damaged when read.
    if (c.halve) std::filesystem::resize_file(store, std::filesystem::file_size(store) / 2);
    if (c.sql) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    RunResult r = run(dataArg + " --trace --dump-settings", "wait 0.1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    if (c.err.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
      // Exactly one line on stderr: one fault must not be reported again by each part that meets
      // it.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    ASSERT_FALSE(r.lines.empty());
    for (const std::string& v : c.values) EXPECT_NE(r.lines.back().find(v), std::string::npos) << v;
    // Checked both ways: an unreadable store has to be kept, and a readable one must not be moved,
    // even with odd values in it.
    EXPECT_EQ(std::filesystem::exists(data / "settings.sqlite.corrupt-1"), c.keptAside);
  }
}

// Broken files among the assets: each is named once in the log, drawn or played with its fallback, and the whole
// loop still pays for chore 1 and reaches chore 2.
TEST_F(RunnerTest, BrokenAssetsAreEachLoggedOnceAndTheGameStillPlaysThrough) {
  std::filesystem::path assets = dir_ / "assets";
  // The broken files go into a copy, so the source tree stays as it is for the other tests.
  std::filesystem::copy(std::string(CHORES_SOURCE_DIR) + "/assets", assets, std::filesystem::copy_options::recursive);
  std::string particle;
  {
    // A sound particle description is read here; its first half, written under another name below,
    // is XML that breaks off in the middle.
    std::ifstream in(assets / "DRWSteamParticle_2.plist");
    particle.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* file;
    std::string bytes;
    const char* log;  // the log line's text
  };
  // The length is given because the bytes include nulls. The 18 bytes are the 8 of the PNG
  // signature, 4 of chunk length, 4 of the name IHDR and 2 of the width, so the picture starts
  // correctly and breaks off inside its header.
  const std::string pngHead("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0", 18);
  const Case cases[] = {
      {"Loding_Screen_Title.png", "not a picture at all",
       "picture \"Loding_Screen_Title.png\": corrupt PNG (not a PNG file), drawn as a 100 x 100 placeholder"},
      {"Loding_Screen_Progress_1.png", pngHead, "picture \"Loding_Screen_Progress_1.png\": corrupt PNG"},
      {"fonts/arial.ttf", "junk",
       "font \"fonts/arial.ttf\" is unreadable (not a font FreeType reads): using the stand-in"},
      {"Cheese Toast.ttf", std::string(200, '\xff'),
       "font \"Cheese Toast.ttf\" is unreadable (not a font FreeType reads): using the stand-in"},
      {"CoinParticle.plist", particle.substr(0, particle.size() / 2),
       "particle description \"CoinParticle.plist\" unreadable: broken XML"},
      {"Gorvel_fire.plist", "", "particle description \"Gorvel_fire.plist\" unreadable"},
      {"", "", "particle description \"Dust_longline.plist\" not found"},
      {"", "", "sound file \"awesome.mp3\" is missing; it plays silently"},
  };
  for (const Case& c : cases) {
    // A case without a file name writes nothing; its log line concerns a file that the assets do
    // not contain in the first place, and it is checked below like the others.
    if (!*c.file) continue;
    // Needed for names with a folder in them, such as fonts/arial.ttf; a folder that exists
    // already is no error.
    std::filesystem::create_directories((assets / c.file).parent_path());
    std::ofstream(assets / c.file, std::ios::binary) << c.bytes;
  }
  RunResult r = run(data() + " --trace --dump-settings --assets " + assets.string(), example("whole_loop.txt"));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> logs = withEv(r, "log");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    std::string quoted;  // as the trace's JSON writes it
    // Quotation marks are the one character escaped here, so a new expected text with a backslash
    // or a control character would need more.
    for (const char* p = c.log; *p; ++p) quoted += *p == '"' ? std::string("\\\"") : std::string(1, *p);
    // One line in the whole run, although the loop comes back to scenes it has shown before: a
    // broken file must not be reported at each use.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [&](const std::string& l) { return l.find(quoted) != std::string::npos; }),
              1);
  }
  ASSERT_FALSE(r.lines.empty());
  for (const char* value : {"\"TotalGameCoin\":1000", "\"whichChores\":2"})
    EXPECT_NE(r.lines.back().find(value), std::string::npos) << value;
}

// A FIFO would block the run for ever (an open for writing waits for a reader, a read for a writer) and /dev/zero
// never ends: every file of the data folder and the assets is opened without blocking, and one that is not a
// regular file is refused with one line that says what it is, on stderr without --trace.
TEST_F(RunnerTest, FilesThatAreNotRegularAreRefusedWithOneLineAndNothingHangs) {
  // If the runner did block on one of the files, it would be stopped after a minute and the exit
  // code would be wrong.
  prefix_ = "timeout 60 ";
  const std::filesystem::path assets = dir_ / "assets";
  std::filesystem::copy(std::string(CHORES_SOURCE_DIR) + "/assets", assets, std::filesystem::copy_options::recursive);
  // A symbolic link cannot be created over an existing file, so the copied table goes first.
  std::filesystem::remove(assets / "placeholders.txt");
  std::filesystem::create_symlink("/dev/zero", assets / "placeholders.txt");
  std::filesystem::create_directories(assets / "fonts");
  // mkfifo fails where the name is taken, so the test relies on the source assets having no files
  // of these three names; if one is added there, it has to be removed from the copy first.
  for (const char* file : {"Loding_Screen_Title.png", "fonts/arial.ttf", "CoinParticle.plist"})
    ASSERT_EQ(::mkfifo((assets / file).c_str(), 0644), 0) << file;
  const std::filesystem::path folder = dir_ / "data";
  std::filesystem::create_directories(folder / "shots");
  // The FIFO stands at the very path where the script's last command will write its picture.
  ASSERT_EQ(::mkfifo((folder / "shots" / "loading.png").c_str(), 0644), 0);

  // The extra command is joined straight to the example's text, so the example has to end with a
  // newline.
  RunResult r = run(data() + " --assets " + assets.string() + " --screenshots " + (folder / "shots").string(),
                    example("whole_loop.txt") + "screenshot loading\n");
  ASSERT_EQ(r.code, 1) << "the screenshot was not written\n" << r.err;
  const std::string fifo = "a FIFO, not a regular file";
  const std::string lines[] = {
        "picture \"Loding_Screen_Title.png\": " + fifo + ", drawn as a",
        "font \"fonts/arial.ttf\" is unreadable (" + fifo + "): using the stand-in",
        "particle description \"CoinParticle.plist\": " + fifo,
        "placeholders.txt: a link to /dev/zero (a character device), not a regular file",
        "loading.png: " + fifo};
  for (const std::string& line : lines) {
    EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    // The first and the last place of the text are the same, so it occurs once.
    EXPECT_EQ(r.err.find(line), r.err.rfind(line)) << "one line: " << line;
  }
  // A FIFO does exist at the path, so it must not be reported like a file that is not there.
  EXPECT_EQ(r.err.find("missing"), std::string::npos) << r.err;

  // What the runner itself opens in the data folder, the lock and the analytics file, ends the run before it plays,
  // as does the memory log it is given.
  for (const char* file : {".chores-lock", "analytics.jsonl"}) {
    // Each of the two files gets a data folder of its own, so that the message can be blamed on
    // one FIFO alone.
    const std::filesystem::path locked = dir_ / (std::string("fifo") + file);
    std::filesystem::create_directories(locked);
    ASSERT_EQ(::mkfifo((locked / file).c_str(), 0644), 0);
    RunResult r = run("--data-dir " + locked.string() + " --trace", "wait 0.1\n");
    EXPECT_EQ(r.code, 1) << file;
    // The whole of stderr is compared: the message names the folder, the file and its kind, and
    // nothing comes after it.
    EXPECT_EQ(r.err, "chores: the data folder " + locked.string() + " is not usable: " + file + ": " + fifo + "\n");
    EXPECT_TRUE(r.lines.empty()) << "nothing played";
  }
  ASSERT_EQ(::mkfifo((dir_ / "memory.fifo").c_str(), 0644), 0);
  RunResult memory = run(data() + " --memory-log " + (dir_ / "memory.fifo").string(), "wait 0.1\n");
  EXPECT_EQ(memory.code, 1);
  EXPECT_NE(memory.err.find("cannot write the memory log " + (dir_ / "memory.fifo").string() + ": " + fifo),
            std::string::npos)
      << memory.err;
}

// What the README promises reaches the person running the game without --trace: warnings for broken assets and a
// garbage table (one line with its count), the dump asked for, a screenshot that was not saved, and a memory log
// that could not be written (a failed run).
TEST_F(RunnerTest, WarningsTheReadmePromisesReachStderrWithoutTrace) {
  const std::filesystem::path assets = dir_ / "assets";
  std::filesystem::copy(std::string(CHORES_SOURCE_DIR) + "/assets", assets, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(assets / "fonts");
  std::ofstream(assets / "Loding_Screen_Title.png") << "not a picture at all";
  std::ofstream(assets / "fonts/arial.ttf") << "junk";
  std::ofstream(assets / "CoinParticle.plist") << "<plist><dict><key>";
  {
    // The inner block closes the table, and so writes it out, before the runner reads it.
    std::ofstream table(assets / "sound_lengths.txt");
    for (int i = 0; i < 17; ++i) table << "garbage line " << i << " x\n";
  }
  // Nothing can be created under /proc, not even by root, so the screenshot at the end is sure to
  // fail while the rest of the loop plays on.
  RunResult r = run(data() + " --dump-settings --assets " + assets.string() + " --screenshots /proc/none",
                    example("whole_loop.txt") + "screenshot end\n");
  ASSERT_EQ(r.code, 1) << "the screenshot was not written\n" << r.err;
  for (const char* line : {"picture \"Loding_Screen_Title.png\": corrupt PNG",
                           "font \"fonts/arial.ttf\" is unreadable (not a font FreeType reads)",
                           "particle description \"CoinParticle.plist\" unreadable: broken XML",
                           "sound_lengths.txt: 17 lines are not NAME SECONDS, skipped (the first is line 1); "
                           "the table is not used",
                           "cannot write /proc/none/end.png"}) {
    EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    EXPECT_EQ(r.err.find(line), r.err.rfind(line)) << "one line: " << line;
  }
  // One style for every line: the runner's own and the game's warnings it passes on.
  std::istringstream err(r.err);
  for (std::string line; std::getline(err, line);) EXPECT_EQ(line.rfind("chores: ", 0), 0u) << line;
  ASSERT_EQ(r.lines.size(), 1u) << "the dump alone on stdout";
  EXPECT_NE(r.lines[0].find("\"ev\":\"settings\""), std::string::npos) << r.lines[0];
  // 1000 coins mean that chore 1 was played and paid for in spite of all the broken files.
  EXPECT_NE(r.lines[0].find("\"TotalGameCoin\":1000"), std::string::npos) << r.lines[0];

  // /dev/full can be opened like any file, but every write to it fails for lack of space.
  RunResult full = run(data() + " --memory-log /dev/full", "wait 0.1\n");
  EXPECT_EQ(full.code, 1);
  EXPECT_NE(full.err.find("the memory log /dev/full"), std::string::npos) << full.err;
}

// Output the run was asked for and could not write fails it, whichever output it is; the game itself still played.
TEST_F(RunnerTest, AScreenshotOrMemoryLogThatCannotBeWrittenEndsTheRunWithCodeOne) {
  ASSERT_EQ(run(data(), "wait 0.1\n").code, 0);  // the first run's settings, so that the runs below write none
  const std::filesystem::path log = dir_ / "memory.txt";
  struct Case {
    const char* name;
    std::string prefix, args, script, said;
  };
  // 300 letters exceed the 255 bytes that common file systems allow for a name. In the second case
  // ulimit counts blocks of 512 bytes, so 128 are 64 KB; ignoring XFSZ makes a write beyond that
  // fail instead of killing the runner. A day has 5184000 frames, which at one line per 600 gives
  // 8640 lines, more than fit.
  const Case cases[] = {
      {"a screenshot name too long for the file system", "", " --screenshots " + (dir_ / "shots").string(),
       "wait 0.1\nscreenshot " + std::string(300, 'n') + "\n", "chores: 1 screenshot could not be written\n"},
      // Files may grow to 64 KB (the store needs half of it): the memory log of a day's frames fills it up.
      {"a memory log on a full disk", "trap '' XFSZ; ulimit -f 128; ", " --seconds 86400 --memory-log " + log.string(),
       "wait 0.1\n", "chores: the memory log " + log.string() + " could not be written in full\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, so a limit from one cannot leak into the next.
    prefix_ = c.prefix;
    RunResult r = run(data() + c.args, c.script);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

// A link where the runner writes (its probe, its lock, the analytics, a screenshot, the store) would have it write
// into what the link names: the settings store, or a file outside the folder. Each is refused with a line, the run ends with
// code 1, and the link and what it names stay as they were; without the link the progress is all there.
TEST_F(RunnerTest, ALinkWhereTheRunnerWritesIsRefusedAndWhatItNamesIsKept) {
  // The local `data` hides the fixture's method of that name, hence this->data() wherever the
  // option is meant.
  const std::filesystem::path data = dir_ / "data", store = data / "settings.sqlite", outside = dir_ / "outside";
  ASSERT_EQ(run(this->data() + " --set IsFirst=bool:true --set TotalGameCoin=int:777 --set ToolUnlock_1_1_1=int:1",
                "wait 0.1\n")
                .code,
            0);
  const std::filesystem::path real = dir_ / "real" / "settings.sqlite";
  std::filesystem::create_directories(real.parent_path());
  struct Case {
    std::filesystem::path link, target;
    std::string args, said;
  };
  // The first target is relative and so counts from the link's own folder, where it names the
  // settings store. `made` does not exist: a runner that followed the link to create its lock
  // would create that file. In the last case the store itself is moved away and a link takes its
  // place.
  const Case cases[] = {
      {data / ".chores-probe", "settings.sqlite", "", ".chores-probe: a link to settings.sqlite, not used"},
      {data / ".chores-probe", outside, "", ".chores-probe: a link to " + outside.string() + ", not used"},
      {data / ".chores-lock", dir_ / "made", "",
       ".chores-lock: a link to " + (dir_ / "made").string() + ", not followed"},
      {data / "analytics.jsonl", store, "", "analytics.jsonl: a link to " + store.string() + ", not followed"},
      {data / "shots" / "end.png", store, " --screenshots " + (data / "shots").string(),
       "end.png: a link to " + store.string() + ", not followed"},
      {store, real, "", "settings.sqlite is a link to " + real.string() + ", not followed"},
  };
  const auto bytesOf = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link.filename().string() + " -> " + c.target.string());
    std::ofstream(outside) << "another program's file";
    // For the last case the store moves to `real` first, so the link has a genuine store to point
    // to; `stored` is wherever its bytes now lie.
    if (c.link == store) std::filesystem::rename(store, real);
    const std::filesystem::path stored = c.link == store ? real : store;
    const std::string before = bytesOf(stored);
    // Creates the shots folder for the screenshot case; the other links lie in the data folder,
    // which exists.
    std::filesystem::create_directories(c.link.parent_path());
    std::filesystem::remove(c.link);  // the lock file a run left
    std::filesystem::create_symlink(c.target, c.link);
    // Every case takes the screenshot, though the link stands in its way in one of them alone.
    RunResult r = run(this->data() + c.args, "wait 0.1\nscreenshot end\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    // Compared as the link's own text, so a link that was replaced by a file or pointed elsewhere
    // fails.
    EXPECT_EQ(std::filesystem::read_symlink(c.link), c.target);
    EXPECT_EQ(bytesOf(stored), before);
    EXPECT_EQ(bytesOf(outside), "another program's file");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "made"));
    // Refusing a link must not be treated as finding a damaged store, which would be moved aside.
    EXPECT_FALSE(std::filesystem::exists(data / "settings.sqlite.corrupt-1"));
    std::filesystem::remove(c.link);
    // Puts the store back under its own name, so that the run below finds the progress again.
    if (c.link == store) std::filesystem::rename(real, store);
    RunResult after = run(this->data() + " --dump-settings", "wait 0.1\n");
    EXPECT_EQ(after.code, 0) << after.err;
    ASSERT_FALSE(after.lines.empty());
    for (const char* value : {"\"TotalGameCoin\":777", "\"ToolUnlock_1_1_1\":1"})
      EXPECT_NE(after.lines.back().find(value), std::string::npos) << value;
  }
}

TEST(RunnerOptionsTest, RejectsMalformedOptions) {
  // The values sit just outside what is accepted: 16385 is one over the largest frame side,
  // 2147483648 one over the largest 32-bit int, and 1e39 is beyond the range of a float. Some
  // entries are an option with nothing after it, which must be refused as well.
  const std::vector<std::vector<std::string>> bad = {
      {"--frame", "768"}, {"--frame", "0x10"}, {"--frame", "-768x-1024"}, {"--frame", "nanxnan"},
      {"--frame", "16385x1024"}, {"--frame", "768x1024junk"}, {"--icon-ad", "maybe"}, {"--reward", "later"},
      {"--data-dir", ""}, {"--assets", ""}, {"--script", ""}, {"--screenshots", ""}, {"--memory-log", ""},
      {"--seconds", "-1"}, {"--seed", "1.5"}, {"--bogus"}, {"--script"}, {"--set"}, {"--memory-log"},
      {"--set", "whichChores"}, {"--set", "=int:1"}, {"--set", "whichChores=55"}, {"--set", "whichChores=long:55"},
      {"--set", "whichChores=int:"}, {"--set", "whichChores=int:5.5"}, {"--set", "whichChores=int:1e3"},
      {"--set", "whichChores=int:2147483648"}, {"--set", "IsFirst=bool:yes"}, {"--set", "Probe=float:nan"},
      {"--set", "Probe=float:1e39"}};
  for (const auto& args : bad) {
    chores_desktop::Options o;
    // A value in the result is the error message; an empty result means the options were accepted.
    // Fresh Options for each case keep one from affecting the next.
    EXPECT_TRUE(chores_desktop::parseOptions(args, o).has_value()) << args[0] << " " << args.back();
  }
  chores_desktop::Options o;
  // Asserted, because the fields checked below mean nothing if the parse was refused.
  ASSERT_FALSE(chores_desktop::parseOptions({"--frame", "1080x1920", "--reward", "never", "--seed", "7"}, o));
  EXPECT_EQ(o.frameWidth, 1080);
  EXPECT_EQ(o.reward, eng::host::RewardOutcome::Never);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_FALSE(o.help);

  // Parses into the same object: the first call added no settings, so the three here are all there
  // are. The number is the lowest 32-bit int, still accepted, and an empty value is allowed for a
  // string although it is refused for an int.
  ASSERT_FALSE(chores_desktop::parseOptions(
      {"--set", "TotalGameCoin=int:-2147483648", "--set", "Name=string:", "--set", "x=float:-1.5", "--help"}, o));
  ASSERT_EQ(o.settings.size(), 3u);
  EXPECT_EQ(o.settings[0].key, "TotalGameCoin");
  EXPECT_EQ(o.settings[0].type, "int");
  // The value is kept as the text that was given; the type beside it says how it is to be read.
  EXPECT_EQ(o.settings[0].value, "-2147483648");
  EXPECT_EQ(o.settings[1].type, "string");
  EXPECT_EQ(o.settings[1].value, "");
  EXPECT_EQ(o.settings[2].value, "-1.5");
  EXPECT_TRUE(o.help);
}

}  // namespace
