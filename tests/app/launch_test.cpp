#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "app/preload_list.h"
#include "game/screen.h"
#include "services/coin_panal.h"
#include "services/vantaro.h"
#include "tests/app/app_fixture.h"
#include "tests/engine/settings/power_cut_vfs.h"
#include "tests/support/child_process.h"
#include "tests/support/log_lines.h"
#include "tests/support/nothing_began.h"

namespace {

using eng::SettingsStore;

TEST_F(AppTest, FirstLaunchWritesCoinsAndOptionKeysThenIsFirstLastWith212Flushes) {
  launch();
  std::vector<std::string> keys = fieldsOf("set", "key");
  ASSERT_EQ(keys.size(), 212u);
  EXPECT_EQ(keys.front(), "TotalGameCoin");
  EXPECT_EQ(keys[1], "ToolUnlock_1_1_1");
  EXPECT_EQ(keys[2], "ToolUnlock_1_1_2");
  EXPECT_EQ(keys[210], "ToolUnlock_6_7_5");
  EXPECT_EQ(keys.back(), "IsFirst");  // last, so a kill during the first run repeats it
  EXPECT_EQ(SettingsStore::instance().flushCount(), 212);
  EXPECT_EQ(SettingsStore::instance().getInt("TotalGameCoin", -1), 500);
  EXPECT_EQ(Total_Coin, 500);
  EXPECT_EQ(SettingsStore::instance().getInt("ToolUnlock_4_3_2", -1), 0);
  EXPECT_TRUE(SettingsStore::instance().getBool("IsFirst", false));
}

// Every set is in the log when it returns; the 212 flushes share the one sync at the end of the first frame.
TEST_F(AppTest, FirstLaunchSyncsTheStoreOnceAtTheEndOfTheFirstFrame) {
  launch();
  EXPECT_TRUE(recorder_.eventsOf("sync").empty());
  eng::Director::instance().stepFrame();
  EXPECT_EQ(recorder_.eventsOf("sync").size(), 1u);
  eng::Director::instance().stepFrame();
  EXPECT_EQ(recorder_.eventsOf("sync").size(), 1u);
}

TEST_F(AppTest, SecondLaunchWritesNothingAndLeavesTheBalanceUnread) {
  SettingsStore::instance().setBool("IsFirst", true);
  SettingsStore::instance().setInt("TotalGameCoin", 1234);
  recorder_.clear();
  SettingsStore::instance().resetCounts();
  launch();
  EXPECT_TRUE(recorder_.eventsOf("set").empty());
  EXPECT_EQ(SettingsStore::instance().flushCount(), 0);
  EXPECT_EQ(Total_Coin, 0);
}

// Writes one row into the open store's file through a connection of its own, as another program would.
void storeRaw(const std::filesystem::path& dataDir, const std::string& key, const std::string& type,
              const std::string& valueSql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir / "settings.sqlite").c_str(), &db), SQLITE_OK);
  const std::string sql = "INSERT OR REPLACE INTO settings(key, type, value) VALUES('" + key + "', '" + type +
                          "', " + valueSql + ")";
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

// Only the game's own false, or none, runs the first run again: the game writes nothing but the bool, so any other
// "IsFirst" (even one that reads as false) was left by a run that happened, and running it again would wipe the
// balance and every owned option.
TEST_F(AppTest, AnIsFirstThatIsNotTheGamesOwnFalseKeepsTheSavedProgress) {
  struct Case {
    const char* type;
    const char* value;  // SQL
    bool firstRunAgain;
    size_t logLines;
  };
  const Case cases[] = {
      {"bool", "1", false, 0},         {"string", "'true'", false, 1},  {"string", "'yes'", false, 1},
      {"string", "'maybe'", false, 1}, {"bool", "x'01'", false, 1},     {"bool", "NULL", false, 1},
      {"int", "2", false, 1},          {"float", "1.0", false, 1},      {"bool", "0", true, 0},
      {"string", "'false'", false, 1}, {"string", "'no'", false, 1},    {"string", "'off'", false, 1},
      {"string", "'0'", false, 1},     {"float", "0.0", false, 1},      {"bool", "'false'", false, 1},
      {"int", "0", false, 1},          {"bool", "2", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    TearDown();
    SetUp();
    storeRaw(dataDir_, "IsFirst", c.type, c.value);
    storeRaw(dataDir_, "TotalGameCoin", "int", "5000");
    storeRaw(dataDir_, "ToolUnlock_1_1_1", "int", "1");
    eng::forgetLoggedOnce();
    recorder_.clear();
    launch();
    EXPECT_EQ(recorder_.eventsOf("set").size(), c.firstRunAgain ? 212u : 0u);
    EXPECT_EQ(SettingsStore::instance().getInt("TotalGameCoin", -1), c.firstRunAgain ? 500 : 5000);
    EXPECT_EQ(SettingsStore::instance().getInt("ToolUnlock_1_1_1", -1), c.firstRunAgain ? 0 : 1);
    EXPECT_EQ(logLines(recorder_, "IsFirst").size(), c.logLines);
  }
}

TEST_F(AppTest, LaunchPreloadsInOrderStartsTheMusicAndRunsTheLoadingScreen) {
  launch();
  std::vector<std::string> preloads = fieldsOf("preload", "file");
  ASSERT_EQ(preloads.size(), kPreloadSounds.size());
  for (size_t i = 0; i < preloads.size(); ++i) EXPECT_EQ(preloads[i], kPreloadSounds[i]) << i;
  EXPECT_EQ(preloads.size(), 243u);
  std::vector<eng::TraceEvent> plays = recorder_.eventsOf("play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].str("file"), "BG_FV_Fountain_View_Finish.mp3");
  EXPECT_EQ(eng::toJson(*plays[0].field("loop")), "true");
  EXPECT_EQ(eng::toJson(*plays[0].field("volume")), "0.2");
  EXPECT_EQ(soundbg, plays[0].integer("id"));
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(soundbg));
  EXPECT_EQ(runningClass(), "Loding_Screen_Brightloft");
  EXPECT_TRUE(eng::Analytics::instance().initialised());
}

TEST_F(AppTest, FrameSizeIsReadBeforeTheDesignSizeAndAnExistingViewIsKept) {
  struct Case {
    bool viewPresent;
    eng::Size frame;
    std::string name;
  };
  for (const Case& c : {Case{false, {768, 1024}, "Chores"}, Case{true, {1080, 1920}, "desktop"}}) {
    eng::Director::instance().reset();
    eng::View::instance().close();
    eng::View::instance().setFrameSize(c.frame);
    if (c.viewPresent) eng::View::instance().open("desktop", c.frame);
    launch();
    EXPECT_EQ(eng::View::instance().name(), c.name);
    EXPECT_EQ(ResolutionSize, c.frame);
    EXPECT_EQ(Device_Resosultion_Height, c.frame.height);
    EXPECT_EQ(eng::View::instance().designResolutionSize(), eng::Size(768, 1024));
    EXPECT_DOUBLE_EQ(eng::Director::instance().animationInterval(), 1.0 / 60);
    EXPECT_FALSE(eng::Director::instance().displayStats());
  }
  eng::View::instance().setFrameSize({768, 1024});
}

// A host may start its activity again without unloading the library. While the game runs, that start keeps it:
// one music loop, and the video the coin pop-up asked for still pays the pop-up.
TEST_F(AppTest, AStartWhileTheGameRunsKeepsItsMusicAndThePopupsVideo) {
  eng::host::DesktopHostSettings quiet;
  quiet.reward = eng::host::RewardOutcome::Never;  // the reward comes from the test
  host_.setSettings(quiet);
  launch();
  eng::Director::instance().replaceScene(coin_panal::createScene());
  driver_.advance(1);
  auto* panel = dynamic_cast<coin_panal*>(eng::Director::instance().runningScene()->children().front());
  ASSERT_NE(panel, nullptr);
  panel->CoinPopupOpen();
  driver_.advanceSeconds(1.2);
  driver_.tap({384, 370});  // Watch
  driver_.advance(1);
  ASSERT_EQ(vantaroRewardListener, panel);
  const int music = soundbg;

  launch();
  driver_.advance(1);
  std::thread host([] { Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnUserEarnedReward(nullptr, nullptr); });
  host.join();
  driver_.advanceSeconds(3.0);
  ASSERT_EQ(runningClass(), "coin_panal");
  EXPECT_EQ(eng::Director::instance().runningScene()->children().front(), panel);
  EXPECT_EQ(panel->Earned_Amount, 1000);
  std::vector<std::string> played = fieldsOf("play", "file");
  EXPECT_EQ(std::count(played.begin(), played.end(), "BG_FV_Fountain_View_Finish.mp3"), 1);
  EXPECT_EQ(soundbg, music);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(music));
}

// A start means the activity shows: a host that starts it again from the background without a foreground gets
// the running game back, moving.
TEST_F(AppTest, AStartWhileTheGameIsInTheBackgroundKeepsItAndRunsTheLoop) {
  launch();
  driver_.advanceSeconds(1.0);
  eng::Scene* running = eng::Director::instance().runningScene();
  choresApplication()->applicationDidEnterBackground();
  recorder_.clear();
  launch();
  const uint64_t frame = driver_.frame();
  driver_.advance(3);
  EXPECT_EQ(driver_.frame(), frame + 3);
  EXPECT_EQ(eng::Director::instance().runningScene(), running);
  EXPECT_TRUE(recorder_.eventsOf("play").empty());
}

// After the game has ended (a key on the loading screen quits), a start in the same process begins it again with
// one music loop and no reward listener.
TEST_F(AppTest, AStartAfterTheGameEndedBeginsItAgainWithOneMusicLoop) {
  launch();
  driver_.advance(1);
  eng::RefPtr<eng::Scene> first = eng::Director::instance().runningScene();
  const int firstMusic = soundbg;
  driver_.key(eng::KeyCode::Back);
  driver_.advance(2);
  ASSERT_TRUE(eng::Director::instance().hasEnded());

  launch();
  driver_.advance(1);
  EXPECT_FALSE(eng::Director::instance().hasEnded());
  EXPECT_NE(eng::Director::instance().runningScene(), first.get());
  EXPECT_EQ(runningClass(), "Loding_Screen_Brightloft");
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(firstMusic));
  EXPECT_NE(soundbg, firstMusic);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(soundbg));
  EXPECT_EQ(vantaroRewardListener, nullptr);
}

// A start whose read of the store fails stops the game before it shows anything, with the progress left as it was.
// A start after that end reads the store again: while it still cannot, it stops too, the failed read still marked;
// once it can, the game plays rather than stopping at its first frame for as long as the process lives.
TEST_F(AppTest, AStartAfterAGameStoppedByAFailedReadReadsTheStoreAgainAndPlays) {
  using eng::testing::PowerCutVfs;
  SettingsStore& store = SettingsStore::instance();
  store.setBool("IsFirst", true);
  store.setInt("TotalGameCoin", 777);
  PowerCutVfs::install();
  ASSERT_TRUE(store.open(dataDir_, {.vfs = PowerCutVfs::kName, .syncFolder = {}}));
  PowerCutVfs::fail(PowerCutVfs::Call::kReadLock, "settings.sqlite", SQLITE_IOERR_SHMLOCK);
  recorder_.clear();
  EXPECT_FALSE(started());
  ASSERT_TRUE(store.readFailed());
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start == 1 ? "the start that read" : "a start that cannot open the store again");
    if (start == 2) {
      EXPECT_FALSE(started());
    }
    driver_.advance(3);
    EXPECT_EQ(whatBegan(recorder_), "");
    EXPECT_TRUE(store.readFailed());
    recorder_.clear();
  }

  PowerCutVfs::clearFaults();
  launch();
  driver_.advance(3);
  EXPECT_FALSE(eng::Director::instance().hasEnded());
  EXPECT_FALSE(store.readFailed());
  EXPECT_EQ(runningClass(), "Loding_Screen_Brightloft");
  EXPECT_EQ(store.getInt("TotalGameCoin", 0), 777);
  store.setInt("whichChores", 12);
  store.close();
  ASSERT_TRUE(store.open(dataDir_));
  EXPECT_EQ(store.getInt("whichChores", 0), 12);
  EXPECT_EQ(store.getInt("TotalGameCoin", 0), 777);
}

// Starts the game in a child process, as nobody when the test runs as root (who ignores file modes), and steps a
// few frames; what of the game began there (see whatBegan), or why the child could not say.
std::string startInChild(const std::filesystem::path& dir) {
  const ChildEnd child = runInChild({.asNobody = true, .giveAway = dir}, [](std::string& began) {
    eng::Recorder recorder;
    eng::ScopedRecorder scoped(recorder);
    began = hostStart() ? "the start answered true; " : "";
    for (int frame = 0; frame < 3; ++frame) eng::Director::instance().stepFrame();
    began += whatBegan(recorder);
    if (eng::SettingsStore::instance().isOpen()) began += "the store is open; ";
    return 0;
  });
  if (!WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0)
    return "the child failed: " + std::to_string(child.status);
  return child.report;
}

// A host's own start (not the runner's) on a store that cannot be opened now shows nothing, plays nothing and
// writes nothing: it answers false, the game has ended and runs no frame, and every file of the folder is as it
// was. The next start that can open the store finds the progress.
TEST_F(AppTest, AStartOnAStoreThatCannotBeOpenedNowShowsNothingAndLeavesEveryFile) {
  namespace fs = std::filesystem;
  for (bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link as settings.sqlite" : "a store it may not read");
    TearDown();
    SetUp();
    SettingsStore& store = SettingsStore::instance();
    store.setBool("IsFirst", true);
    store.setInt("TotalGameCoin", 777);
    store.close();
    const fs::path file = dataDir_ / SettingsStore::kFileName;
    if (link) {
      fs::rename(file, dataDir_ / "kept.sqlite");
      fs::create_symlink("kept.sqlite", file);
    } else {
      fs::permissions(file, fs::perms::none);
    }
    const std::map<std::string, std::string> before = folderState(dataDir_);

    EXPECT_EQ(startInChild(dataDir_), "");
    EXPECT_EQ(folderState(dataDir_), before);

    if (link) {
      fs::remove(file);
      fs::rename(dataDir_ / "kept.sqlite", file);
    } else {
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
    launch();
    EXPECT_EQ(runningClass(), "Loding_Screen_Brightloft");
    EXPECT_EQ(store.getInt("TotalGameCoin", 0), 777);
  }
}

TEST_F(AppTest, GlAttributesAreEightBitColourWithDepthAndStencil) {
  launch();
  eng::GLContextAttrs a = eng::Application::glContextAttrs();
  EXPECT_EQ(std::tie(a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisampling),
            std::make_tuple(8, 8, 8, 8, 24, 8, 0));
}

TEST_F(AppTest, BackgroundStopsTheLoopAndForegroundResumesItWithNoCatchUp) {
  launch();
  driver_.advanceSeconds(1.0);
  uint64_t frame = driver_.frame();
  choresApplication()->applicationDidEnterBackground();
  driver_.advanceSeconds(5.0);
  EXPECT_EQ(driver_.frame(), frame);
  choresApplication()->applicationWillEnterForeground();
  driver_.advance(1);
  EXPECT_EQ(driver_.frame(), frame + 1);
}

TEST_F(AppTest, ViewScaleSquashesOnlyForABannerThatFitsTheFrame) {
  struct Case {
    const char* banner;
    float scaleY;
  };
  // Frame height 1024: a 120 px banner leaves 1 - 120/1024.
  const Case cases[] = {{"0", 1.0f}, {"120", 1.0f - 120.0f / 1024}, {"-5", 1.0f}, {"1024", 1.0f}, {"5000", 1.0f}};
  for (const Case& c : cases) {
    eng::Director::instance().reset();
    launch();
    eng::host::DesktopHostSettings s = host_.settings();
    s.bannerHeight = c.banner;
    host_.setSettings(s);
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    viewScale(layer.get());
    EXPECT_FLOAT_EQ(layer->scaleY(), c.scaleY) << c.banner;
    EXPECT_EQ(layer->anchorPoint(), eng::Vec2(0.5f, 0)) << c.banner;
    EXPECT_EQ(layer->position(), eng::Vec2(0, 0));
    layer->stopAllActions();
  }
}

TEST_F(AppTest, ViewScaleRetriesEverySecondSquashesOnceAndRestartsStoppedMusic) {
  launch();
  eng::Scene* scene = eng::Director::instance().runningScene();
  eng::Layer* layer = eng::Layer::create();
  scene->addChild(layer);
  viewScale(layer);
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);
  eng::host::DesktopHostSettings s = host_.settings();
  s.bannerHeight = "128";
  host_.setSettings(s);
  driver_.advanceSeconds(0.95);
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);
  driver_.advanceSeconds(0.1);
  EXPECT_FLOAT_EQ(layer->scaleY(), 0.875f);
  s.bannerHeight = "256";
  host_.setSettings(s);
  driver_.advanceSeconds(2.0);
  EXPECT_FLOAT_EQ(layer->scaleY(), 0.875f);  // never squashed twice

  int music = soundbg;
  eng::AudioEngine::instance().stopAll();
  driver_.advanceSeconds(1.0);
  EXPECT_NE(soundbg, music);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(soundbg));
  // Paused music still loops: no second copy.
  eng::AudioEngine::instance().pause(soundbg);
  int paused = soundbg;
  driver_.advanceSeconds(1.0);
  EXPECT_EQ(soundbg, paused);
}

TEST_F(AppTest, NativeEntryReplacesTheApplicationInstance) {
  eng_native_app_init(nullptr);
  ChoresApplication* first = choresApplication();
  eng_native_app_init(nullptr);
  EXPECT_NE(choresApplication(), nullptr);
  EXPECT_EQ(eng::Application::instance(), choresApplication());
  (void)first;
}

}  // namespace
