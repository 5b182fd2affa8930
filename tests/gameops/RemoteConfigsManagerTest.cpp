/*
 * Steps the remote configs manager frame by frame over the real HTTP service and a local server,
 * and checks when it applies values to the app, when it asks the server and how long it waits
 * afterwards. A GameRun ties preferences, service and manager to the test's folder, so two runs on
 * one folder act as two starts of the game. Waits depend on two separate movements: frames,
 * stepped through the scene, and the wall clock, which stands still until a test moves it. The
 * last test holds the dummy manager to the same calls with no service behind it.
 */
#include "gameops/RemoteConfigsManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "gameops/Dummy/DummyRemoteConfigsManager.h"
#include "gameops/sdk/HttpRemoteConfigService.h"
#include "tests/gameops/support/TestAppService.h"
#include "tests/support/FrameLoop.h"
#include "tests/support/LocalHttpServer.h"

namespace Plenth::GameOps {
namespace {

using grindleby::test::LocalHttpServer;
using grindleby::test::ServerBehaviour;
using grindleby::test::ServerRoute;
using grindleby::test::StepFramesUntil;
using Status = RemoteConfigsManager::RemoteConfigsStatus;

constexpr int64_t kStart = 1'800'000'000;
// Differs from kRetry so that the seconds in a logged wait tell which one was used: "2s" after a
// success, "1s" after a failure.
constexpr int kCacheExpired = 2;  // seconds
constexpr int kRetry = 1;         // seconds
// Has two of the three default keys, so padding_banner_x_value reads 7 once fetched and 0 while
// the defaults stand.
constexpr const char* kRemote = R"({"android_banner_ad_id":"remote-banner","padding_banner_x_value":7})";

const DefaultConfigs kDefaults = {{"key_example", 0}, {"android_banner_ad_id", ""}, {"padding_banner_x_value", 0}};

// One run of the game: the hub's stand-in, the service on the data folder and the manager.
struct GameRun {
  GameRun(engine::Scene& scene, const std::filesystem::path& folder, std::string url, long timeoutMs = 5000) : app(scene) {
    engine::PlayerPrefs::Open(folder);
    Sdk::HttpRemoteConfigService::Settings settings;
    settings.url = std::move(url);
    // The cache file lies in the folder shared by successive runs, which is how a later run finds
    // what an earlier one fetched.
    settings.cacheFile = folder / Sdk::HttpRemoteConfigService::kCacheFileName;
    settings.totalTimeoutMs = timeoutMs;
    service = std::make_unique<Sdk::HttpRemoteConfigService>(std::move(settings));
    // Built last, because it is handed the app and a reference to the service.
    manager = std::make_unique<RemoteConfigsManager>(kCacheExpired, kRetry, &app, *service);
  }
  // The manager goes first, while the preferences are open and the app and service it was given
  // still exist.
  ~GameRun() {
    manager.reset();
    engine::PlayerPrefs::Close();
  }

  test::TestAppService app;
  std::unique_ptr<Sdk::HttpRemoteConfigService> service;
  std::unique_ptr<RemoteConfigsManager> manager;
};

class RemoteConfigsManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Named after the test so that tests do not share files; removing it first clears what an
    // interrupted run may have left.
    folder_ = std::filesystem::path(testing::TempDir()) /
              ("grindleby-rcm-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  engine::ManualWallClock clock_{kStart};
  engine::Scene scene_;
  LocalHttpServer server_;
};

TEST_F(RemoteConfigsManagerTest, AFreshInstallAppliesTheDefaultsThenFetchesAtOnceAndTheNextStartAppliesWhatWasFetched) {
  server_.Serve("/config", ServerRoute::Json(kRemote));
  {
    GameRun run(scene_, folder_, server_.Url("/config"));
    std::vector<std::string> bannerAtApply;
    // Set before Initialize, since the apply happens inside that call. The vector records both how
    // often values were applied and what the manager answered at that moment.
    run.app.onApply = [&] { bannerAtApply.push_back(run.manager->GetValue("android_banner_ad_id")->StringValue()); };
    engine::LogCapture log;
    run.manager->Initialize(kDefaults);
    EXPECT_TRUE(run.manager->IsInitialized());
    EXPECT_EQ(bannerAtApply, std::vector<std::string>{""}) << "applied once, on the defaults";
    EXPECT_EQ(log.Count("Apply last fetched"), 0);

    run.manager->Run();
    // Checked before any frame is stepped, so the fetch has to begin inside Run itself.
    EXPECT_EQ(run.manager->Status(), Status::Fetching) << "the first pass fetches at once";
    EXPECT_GE(StepFramesUntil(scene_, [&] { return run.manager->IsFirstFetchSuccessful(); }), 1);
    EXPECT_TRUE(run.manager->IsFirstFetchCompleted());
    EXPECT_EQ(run.manager->Status(), Status::FetchedSuccess);
    // The clock has not moved since the fixture was built, so both time stamps equal kStart
    // exactly.
    EXPECT_EQ(run.manager->LastSuccessfulFetchTimeStamp(), kStart);
    EXPECT_EQ(run.manager->LastFetchTimeStamp(), kStart);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RemoteConfigsManager::KEY_REMOTE_CONFIGS_EXISTED), 1);
    // Visible at once, but not pushed into the services again this run.
    EXPECT_EQ(run.manager->GetValue("padding_banner_x_value")->LongValue(), 7);
    // The one apply counted is the one from Initialize; a successful fetch adds none.
    EXPECT_EQ(run.app.applyCount, 1);
    for (const char* line : {"[RemoteConfigs] FetchRemotConfigsAsync", "[RemoteConfigs] FetchRemoteConfigsComplete => Activating...!",
                             "[RemoteConfigs] Remote data is loaded and ready (last fetch time "}) {
      EXPECT_EQ(log.Count(line), 1) << line;
    }
  }
  {
    // The route now hangs and Run is not called, so "remote-banner" can come only from what the
    // first run left in the folder.
    server_.Serve("/config", ServerRoute::Misbehaving(ServerBehaviour::Hang));
    GameRun run(scene_, folder_, server_.Url("/config"));
    std::vector<std::string> bannerAtApply;
    run.app.onApply = [&] { bannerAtApply.push_back(run.manager->GetValue("android_banner_ad_id")->StringValue()); };
    engine::LogCapture log;
    run.manager->Initialize(kDefaults);
    EXPECT_EQ(log.Count("[RemoteConfigs] Apply last fetched remote configs!"), 1);
    EXPECT_EQ(bannerAtApply, std::vector<std::string>{"remote-banner"});
    run.manager->CheckApplyLastFetchedConfigs();
    EXPECT_EQ(run.app.applyCount, 1) << "applied once only";
  }
}

// Each row is a fresh install with its own kind of bad answer. It checks the state after the
// failure, then the wait that follows.
TEST_F(RemoteConfigsManagerTest, AFailedFetchWaitsItsRetryTimeWhileFramesStepAndThrottlingWaitsHalfAnHour) {
  ServerRoute throttled = ServerRoute::Misbehaving(ServerBehaviour::Status);
  // HTTP's Too Many Requests, the one row that waits DURATION_THROTTLED_WAIT instead of kRetry.
  throttled.status = 429;
  const std::vector<std::tuple<const char*, ServerRoute, const char*, int64_t>> cases = {
      {"hang", ServerRoute::Misbehaving(ServerBehaviour::Hang), "Error", kRetry},
      {"500", ServerRoute::Misbehaving(ServerBehaviour::Status), "Error", kRetry},
      {"wrong type", ServerRoute::Misbehaving(ServerBehaviour::WrongType), "Invalid", kRetry},
      {"429", throttled, "Throttled", RemoteConfigsManager::DURATION_THROTTLED_WAIT},
  };
  for (const auto& [name, route, reason, wait] : cases) {
    SCOPED_TRACE(name);
    // Rows that recover end with fetched values stored. Without this the next row would start on
    // those, and its checks for the default 0 and the unset preference would fail.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // A path of its own gives each row its own request count. The space is replaced to keep the
    // URL valid: "wrong type" becomes "/wrong-type".
    std::string path = std::string("/") + name;
    std::replace(path.begin(), path.end(), ' ', '-');
    server_.Serve(path, route);
    // The hanging route ends only by timeout, so that one is short; the others get 5000 ms so that
    // they fail for their own reason and not for being slow.
    GameRun run(scene_, folder_, server_.Url(path), route.behaviour == ServerBehaviour::Hang ? 400 : 5000);
    run.manager->Initialize(kDefaults);
    engine::LogCapture log;
    run.manager->Run();
    const int frames = StepFramesUntil(scene_, [&] { return run.manager->Status() != Status::Fetching; });
    EXPECT_GE(frames, 1);
    EXPECT_EQ(run.manager->Status(), Status::ShouldFetch);
    EXPECT_EQ(log.Count(std::string("[RemoteConfigs] FetchRemoteConfigs failed with reason: ") + reason), 1);
    // The wait is held as an absolute time: kStart + 1 for the kRetry rows.
    EXPECT_EQ(run.manager->ShouldWaitForNextFetchTime(), kStart + wait);
    // A failed fetch does not count as completed either, so code waiting for the first fetch goes
    // on waiting.
    EXPECT_FALSE(run.manager->IsFirstFetchCompleted());
    EXPECT_FALSE(run.manager->IsFirstFetchSuccessful());
    EXPECT_EQ(run.manager->GetValue("padding_banner_x_value")->LongValue(), 0) << "the defaults stay";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RemoteConfigsManager::KEY_REMOTE_CONFIGS_EXISTED), 0);

    // The next pass waits out the retry time in frames before it asks again.
    const int before = server_.RequestCount(path);
    scene_.Step();
    EXPECT_EQ(log.Count("[RemoteConfigs] Waiting for next fetch time: " + std::to_string(wait) + "s"), 1);
    // The kRetry rows sit the wait out and recover; the throttled row ends at its logged wait.
    if (wait == kRetry) {
      scene_.Step(30);
      EXPECT_EQ(server_.RequestCount(path), before) << "half the retry time";
      // The good answer is put in place only after the count was checked, so the next request is
      // the one that succeeds.
      server_.Serve(path, ServerRoute::Json(kRemote));
      // Brings the clock to kStart + 1, the time the manager waits for; stepping frames alone
      // would not move it.
      clock_.Advance(std::chrono::seconds(kRetry));
      EXPECT_GE(StepFramesUntil(scene_, [&] { return run.manager->IsFirstFetchSuccessful(); }), 1);
      EXPECT_EQ(server_.RequestCount(path), before + 1);
    }
    // The next row again expects its deadline to be kStart plus its wait, so the second added
    // above has to be taken back.
    clock_.Set(std::chrono::system_clock::time_point(std::chrono::seconds(kStart)));
  }
}

TEST_F(RemoteConfigsManagerTest, AfterSuccessTheLoopWaitsTheCacheExpiryBeforeItFetchesAgain) {
  server_.Serve("/config", ServerRoute::Json(kRemote));
  GameRun run(scene_, folder_, server_.Url("/config"));
  run.manager->Initialize(kDefaults);
  engine::LogCapture log;
  run.manager->Run();
  StepFramesUntil(scene_, [&] { return run.manager->IsFirstFetchSuccessful(); });
  // 2 * 60 - 10 = 110 frames, ten short of two seconds at 60 frames a second, so the second
  // request must not have gone out yet.
  scene_.Step(kCacheExpired * 60 - 10);
  EXPECT_EQ(log.Count("[RemoteConfigs] Waiting for cache expired: 2s"), 1);
  EXPECT_EQ(server_.RequestCount("/config"), 1);
  // The expiry has to pass on the wall clock as well as in frames before the loop asks again.
  clock_.Advance(std::chrono::seconds(kCacheExpired));
  StepFramesUntil(scene_, [&] { return server_.RequestCount("/config") == 2; });
  EXPECT_EQ(server_.RequestCount("/config"), 2);
}

TEST(DummyRemoteConfigsManagerTest, ServesOnlyItsDefaultsAndAppliesAsTheHubExpects) {
  engine::Scene scene;
  test::TestAppService app(scene);
  DummyRemoteConfigsManager manager(&app);
  // Both are true even before Initialize, so code that waits for the first fetch is not held up by
  // the dummy.
  EXPECT_TRUE(manager.IsFirstFetchCompleted());
  EXPECT_TRUE(manager.IsFirstFetchSuccessful());
  manager.Initialize({{"use_adaptive_banner", true}, {"padding_banner_x_value", int64_t{5}}, {"test_devices", "a;;b"}});
  EXPECT_TRUE(manager.IsInitialized());
  // Initialize applies twice here and Run once more below, whereas the real manager applies once
  // per start.
  EXPECT_EQ(app.applyCount, 2);
  ASSERT_NE(manager.GetValue("use_adaptive_banner"), nullptr);
  EXPECT_TRUE(manager.GetValue("use_adaptive_banner")->BooleanValue());
  EXPECT_EQ(manager.GetValue("padding_banner_x_value")->LongValue(), 5);
  EXPECT_EQ(manager.GetValue("test_devices")->StringValue(), "a;;b");
  // An unknown key gives null and not an empty value, so callers must check before they
  // dereference.
  EXPECT_EQ(manager.GetValue("missing"), nullptr);
  // Created after Initialize, so a time stamp equal to kStart must have been taken during Run.
  engine::ManualWallClock clock(kStart);
  manager.Run();
  EXPECT_EQ(manager.LastSuccessfulFetchTimeStamp(), kStart);
  EXPECT_EQ(app.applyCount, 3);
}

}  // namespace
}  // namespace Plenth::GameOps
