/*
 * Checks the remote config service against a local HTTP server: values pass from defaults to
 * fetched to active, and survive into the next run through a cache file. Fetch delivers its result
 * through a callback, and Activate then makes the fetched values the ones GetValue returns. Make
 * builds a service on the test's folder, so calling it again on the same folder stands for a new
 * start of the game. The remaining tests cover bad answers, a damaged cache, the cache expiry and
 * running with no server at all.
 */
#include "gameops/sdk/HttpRemoteConfigService.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/time/WallClock.h"
#include "tests/support/FrameLoop.h"
#include "tests/support/LocalHttpServer.h"

namespace Plenth::GameOps::Sdk {
namespace {

using grindleby::test::LocalHttpServer;
using grindleby::test::ServerBehaviour;
using grindleby::test::ServerRoute;
using grindleby::test::StepFramesUntil;

constexpr const char* kFirst = R"({"banner_ad_id":"remote-banner","padding_banner_x_value":12,"use_adaptive_banner":false})";
// Differs from kFirst in banner_ad_id alone, so activating it after kFirst must report just that
// key.
constexpr const char* kSecond = R"({"banner_ad_id":"second-banner","padding_banner_x_value":12,"use_adaptive_banner":false})";

class HttpRemoteConfigServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(testing::TempDir()) /
              ("grindleby-remote-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::unique_ptr<HttpRemoteConfigService> Make(std::string url, long totalTimeoutMs = 3000) {
    HttpRemoteConfigService::Settings settings;
    settings.url = std::move(url);
    settings.cacheFile = folder_ / HttpRemoteConfigService::kCacheFileName;
    settings.totalTimeoutMs = totalTimeoutMs;
    // 65536 bytes, a limit the server's huge answer has to exceed to be refused as too large.
    settings.maxBodyBytes = 64 * 1024;
    auto service = std::make_unique<HttpRemoteConfigService>(std::move(settings));
    // use_adaptive_banner is left out on purpose of the defaults, so a remote value for it counts
    // as a change even when it is false.
    service->SetDefaults({{"banner_ad_id", "default-banner"}, {"padding_banner_x_value", 0}}, nullptr);
    return service;
  }

  // Fetches (ignoring any cache) and steps frames until done; returns the frames stepped.
  int FetchNow(IRemoteConfigService& service) {
    bool done = false;
    service.Fetch(0, [&](bool completed) {
      // True for failed fetches too, as the bad answers below also come through here: it says the
      // fetch ended, and LastFetchInfo says how.
      EXPECT_TRUE(completed);
      done = true;
    });
    return StepFramesUntil(scene_, [&] { return done; });
  }

  bool Activate(IRemoteConfigService& service) {
    // The optional tells a callback that never ran from one that reported false.
    std::optional<bool> activated;
    service.Activate([&](bool changed) { activated = changed; });
    EXPECT_TRUE(activated.has_value()) << "activation needs no network and completes at once";
    return activated.value_or(false);
  }

  std::filesystem::path folder_;
  engine::Scene scene_;
  LocalHttpServer server_;
};

TEST_F(HttpRemoteConfigServiceTest, FetchedValuesTakeEffectOnActivationAndAnnounceWhatChanged) {
  server_.Serve("/config", ServerRoute::Json(kFirst));
  auto service = Make(server_.Url("/config"));
  EXPECT_EQ(service->GetValue("banner_ad_id").StringValue(), "default-banner");
  EXPECT_EQ(service->GetValue("banner_ad_id").Source(), RemoteValueSource::Default);
  // A key found nowhere still yields a value, marked Static, where the manager would return null.
  EXPECT_EQ(service->GetValue("unknown").Source(), RemoteValueSource::Static);

  std::vector<nlohmann::json> events;
  // The watcher writes into the local vector, so it has to be removed before that goes out of
  // scope.
  const int watcher = engine::EventStream::AddWatcher([&](const nlohmann::json& e) {
    if (e.value("event", "") == "remote_config_applied") events.push_back(e);
  });
  EXPECT_GE(FetchNow(*service), 1);
  EXPECT_EQ(service->LastFetchInfo().status, FetchStatus::Success);
  EXPECT_EQ(service->GetValue("banner_ad_id").StringValue(), "default-banner") << "fetched is not active yet";

  EXPECT_TRUE(Activate(*service));
  EXPECT_EQ(service->GetValue("banner_ad_id").StringValue(), "remote-banner");
  EXPECT_EQ(service->GetValue("banner_ad_id").Source(), RemoteValueSource::Remote);
  EXPECT_EQ(service->GetValue("padding_banner_x_value").LongValue(), 12);
  EXPECT_FALSE(service->GetValue("use_adaptive_banner").BooleanValue());
  ASSERT_EQ(events.size(), 1u);
  // All three keys count: the banner id, the padding going from 0 to 12, and use_adaptive_banner,
  // which had no default.
  EXPECT_EQ(events[0]["changed"], 3);

  // Nothing was fetched in between, so no event is sent either; the count of two further down
  // would otherwise be three.
  EXPECT_FALSE(Activate(*service)) << "the same values again change nothing";
  server_.Serve("/config", ServerRoute::Json(kSecond));
  FetchNow(*service);
  EXPECT_TRUE(Activate(*service));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["keys"], nlohmann::json::array({"banner_ad_id"}));
  engine::EventStream::RemoveWatcher(watcher);

  const auto requests = server_.Requests();
  // Two requests for two fetches: the three activations sent none.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].Header("Accept"), "application/json");
}

// One kind of bad answer, with the failure reason callers see and the words that must appear in
// the log.
struct FaultCase {
  const char* name;
  ServerRoute route;
  FetchFailureReason reason;
  const char* cause;  // in the one log line
};

TEST_F(HttpRemoteConfigServiceTest, EveryBadAnswerKeepsTheActiveValuesWithOneLineWhileFramesStep) {
  // Where a bad route carries kSecond, its body has usable values, so anything wrongly taken from
  // it would show up as "second-banner".
  ServerRoute slow = ServerRoute::Misbehaving(ServerBehaviour::Slow, kSecond);
  // Far beyond the 400 ms timeout this route is given below, so the timeout always comes first.
  slow.delayMs = 5000;
  ServerRoute throttled = ServerRoute::Misbehaving(ServerBehaviour::Status, "{}");
  throttled.status = 429;
  const std::vector<FaultCase> cases = {
      {"slow", slow, FetchFailureReason::Error, "timed out"},
      {"hang", ServerRoute::Misbehaving(ServerBehaviour::Hang), FetchFailureReason::Error, "timed out"},
      {"500", ServerRoute::Misbehaving(ServerBehaviour::Status, kSecond), FetchFailureReason::Error, "answered HTTP 500"},
      {"429", throttled, FetchFailureReason::Throttled, "asks to wait"},
      {"garbage", ServerRoute::Misbehaving(ServerBehaviour::Garbage), FetchFailureReason::Invalid, "not JSON"},
      {"array", ServerRoute::Json("[1,2]"), FetchFailureReason::Invalid, "a JSON array, not an object"},
      {"truncated", ServerRoute::Misbehaving(ServerBehaviour::Truncated, kSecond), FetchFailureReason::Error, "truncated"},
      {"huge", ServerRoute::Misbehaving(ServerBehaviour::Huge), FetchFailureReason::Error, "too large"},
      {"wrong type", ServerRoute::Misbehaving(ServerBehaviour::WrongType, kSecond), FetchFailureReason::Invalid,
       "\"text/html\", not JSON"},
      {"dropped", ServerRoute::Misbehaving(ServerBehaviour::Dropped, kSecond), FetchFailureReason::Error, "truncated"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each fault runs twice, because the values to be kept differ: the defaults on a fresh
    // install, kFirst after an earlier fetch.
    for (const bool cachedBefore : {false, true}) {
      SCOPED_TRACE(cachedBefore ? "with values from an earlier fetch" : "on a fresh install");
      // Removes the cache of the pass before; otherwise the fresh install would start with
      // "remote-banner".
      std::filesystem::remove_all(folder_);
      std::filesystem::create_directories(folder_);
      // Routes that end only by timeout get a short one. The others get 5000 ms, so that a slow
      // machine does not turn their own failure into a timeout.
      const bool waits = c.route.behaviour == ServerBehaviour::Hang || c.route.behaviour == ServerBehaviour::Slow;
      auto service = Make(server_.Url("/config"), waits ? 400 : 5000);
      if (cachedBefore) {
        server_.Serve("/config", ServerRoute::Json(kFirst));
        FetchNow(*service);
        Activate(*service);
      }
      server_.Serve("/config", c.route);
      // Starts after the good fetch, so the single line allowed below belongs to the bad answer.
      engine::LogCapture log;
      EXPECT_GE(FetchNow(*service), 1);
      EXPECT_EQ(service->LastFetchInfo().status, FetchStatus::Failure);
      EXPECT_EQ(service->LastFetchInfo().reason, c.reason);
      EXPECT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Count("[RemoteConfigs] Fetch failed:"), 1);
      EXPECT_EQ(log.Count(c.cause), 1) << (log.Lines().empty() ? "" : log.Lines()[0]);
      EXPECT_FALSE(Activate(*service)) << "a failed fetch leaves nothing to activate";
      EXPECT_EQ(service->GetValue("banner_ad_id").StringValue(), cachedBefore ? "remote-banner" : "default-banner");
    }
  }
}

// Three services on one folder: one fetches and activates, one starts from the cache without a
// server, and one finds the cache damaged.
TEST_F(HttpRemoteConfigServiceTest, TheNextRunStartsWithTheActivatedValuesAndADamagedFileIsSetAside) {
  server_.Serve("/config", ServerRoute::Json(kFirst));
  {
    auto service = Make(server_.Url("/config"));
    FetchNow(*service);
    Activate(*service);
  }
  {
    // A new run with the server gone: the values come from the data folder at once.
    auto service = Make("");
    EXPECT_EQ(service->GetValue("banner_ad_id").StringValue(), "remote-banner");
    EXPECT_EQ(service->GetValue("banner_ad_id").Source(), RemoteValueSource::Remote);
    // The fetch time is stored along with the values, so a later run knows how old they are.
    EXPECT_GT(service->LastFetchInfo().fetchTimeMilliseconds, 0);
  }
  // Still the first run's request, so the second run's values did not come from the server.
  EXPECT_EQ(server_.RequestCount("/config"), 1);

  // Damage both generations: the file is kept aside and the run starts on the defaults.
  const auto cache = folder_ / HttpRemoteConfigService::kCacheFileName;
  // Damaged twice over: the object is never closed, and the fetch time is text instead of a
  // number.
  std::ofstream(cache, std::ios::trunc) << "{\"version\":1,\"fetch_time_ms\":\"later\"";
  // With the backup left in place, the service could recover from it and never reach the defaults.
  std::filesystem::remove(cache.string() + ".bak");
  // Begins before Make so that the line about the unreadable file is caught.
  engine::LogCapture log;
  auto service = Make("");
  EXPECT_EQ(service->GetValue("banner_ad_id").StringValue(), "default-banner");
  EXPECT_TRUE(std::filesystem::exists(cache.string() + ".unreadable-1"));
  // The old name is free again, so the damaged file is not met a second time at the next start.
  EXPECT_FALSE(std::filesystem::exists(cache));
  EXPECT_EQ(log.Count("[RemoteConfigs]"), 1);
}

TEST_F(HttpRemoteConfigServiceTest, ValuesFetchedWithinTheExpiryAreServedWithoutAskingAgain) {
  engine::ManualWallClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)));
  server_.Serve("/config", ServerRoute::Json(kFirst));
  auto service = Make(server_.Url("/config"));
  // Seconds since the first fetch, and the requests expected in total by then. With an expiry of
  // 60, 30 and 59 are served from the cache and 61 asks again. At 90 the values are only 29
  // seconds old, so the count stays at 2; measured from the first fetch it would have risen.
  const std::vector<std::pair<int, int>> stepsAndRequests = {{0, 1}, {30, 1}, {59, 1}, {61, 2}, {90, 2}};
  int elapsed = 0;
  for (const auto& [at, requests] : stepsAndRequests) {
    SCOPED_TRACE("after " + std::to_string(at) + " s");
    // The table holds absolute times, so the clock moves by the difference: 0, 30, 29, 2 and 29
    // seconds.
    clock.Advance(std::chrono::seconds(at - elapsed));
    elapsed = at;
    bool done = false;
    service->Fetch(60, [&](bool) { done = true; });
    StepFramesUntil(scene_, [&] { return done; });
    // Values served from the cache count as a success, so callers need not tell the two apart.
    EXPECT_EQ(service->LastFetchInfo().status, FetchStatus::Success);
    EXPECT_EQ(server_.RequestCount("/config"), requests);
  }
}

TEST_F(HttpRemoteConfigServiceTest, WithoutAServerItRunsOnTheDefaultsAndSaysSoOnce) {
  auto service = Make("");
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    bool completed = false;
    service->Fetch(0, [&](bool c) { completed = c; });
    // No frame is stepped here: with no server set, the callback runs inside Fetch and still
    // reports the fetch as completed.
    EXPECT_TRUE(completed);
    EXPECT_EQ(service->LastFetchInfo().status, FetchStatus::Failure);
  }
  // Three failed fetches share one line, so a game that keeps retrying does not fill its log.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count("No configuration server is set"), 1);
  EXPECT_EQ(service->GetValue("banner_ad_id").StringValue(), "default-banner");
}

}  // namespace
}  // namespace Plenth::GameOps::Sdk
