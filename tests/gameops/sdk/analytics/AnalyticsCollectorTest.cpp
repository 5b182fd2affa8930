#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/WallClock.h"
#include "gameops/sdk/analytics/AnalyticsService.h"
#include "gameops/sdk/attribution/AttributionService.h"
#include "tests/gameops/Support/EventFileLines.h"
#include "tests/gameops/Support/PollEachFrame.h"
#include "tests/gameops/Support/TestAppService.h"
#include "tests/support/FrameLoop.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/FileText.h"

namespace gameops_test {
namespace {

using grindleby::test::LocalHttpServer;
using grindleby::test::ServerBehaviour;
using grindleby::test::ServerRoute;
using grindleby::test::StepFramesUntil;
using Plenth::GameOps::Sdk::AnalyticsService;
using Plenth::GameOps::Sdk::AnalyticsServiceSettings;
using Plenth::GameOps::Sdk::CollectorSettings;
using Seqs = std::vector<uint64_t>;

constexpr const char* kPath = "/collect";
constexpr double kRetryBase = 10.0;

using grindleby::test::ReadText;

Seqs Range(uint64_t first, uint64_t last) {
  Seqs seqs;
  for (uint64_t s = first; s <= last; ++s) seqs.push_back(s);
  return seqs;
}

// The real analytics service of a data folder, sending to a real local collector, polled each
// frame of a real scene, with the back-off clock moved by hand.
class CollectorRig {
 public:
  CollectorRig() {
    engine::WallClock::SetMonotonic([this] { return monotonic; });
    server.Serve(kPath, ServerRoute::Json("{}"));
    hub.Host().gameObject()->AddComponent<PollEachFrame>([this] {
      if (service) service->Poll();
    });
  }
  ~CollectorRig() {
    service.reset();
    engine::WallClock::Restore();
  }

  CollectorSettings Settings() const {
    CollectorSettings settings;
    settings.url = server.Url(kPath);
    settings.batchSize = 20;
    settings.queueCap = 1000;
    settings.retryBaseSeconds = kRetryBase;
    settings.retryMaxSeconds = 4 * kRetryBase;
    settings.connectTimeoutSeconds = 2.0;
    return settings;
  }

  // A new run of the service on the same folder.
  void Start(const CollectorSettings& settings) {
    service.reset();
    service = std::make_unique<AnalyticsService>(AnalyticsServiceSettings{folder.Path(), settings});
    service->Initialize(nullptr);
    ASSERT_GE(Step([this] { return service->IsReady(); }), 0);
  }
  void Start() { Start(Settings()); }

  // Steps frames until `done`; the frames stepped (-1 when the test's guard ran out).
  int Step(const std::function<bool()>& done) { return StepFramesUntil(hub.Scene(), done); }
  // Steps until the queue has no request on its way.
  int Settle() {
    return Step([this] { return !service->Recorder()->Queue()->Sending(); });
  }

  void Log(int count, uint64_t from = 1) {
    for (uint64_t i = from; i < from + static_cast<uint64_t>(count); ++i) {
      service->LogEvent("e" + std::to_string(i), {{"i", static_cast<int64_t>(i)}});
    }
  }

  Plenth::GameOps::Sdk::CollectorQueue& Queue() { return *service->Recorder()->Queue(); }

  // The batch bodies the collector received from request `from` on.
  std::vector<nlohmann::json> Bodies(std::size_t from = 0) const {
    std::vector<nlohmann::json> bodies;
    const auto requests = server.Requests();
    for (std::size_t i = from; i < requests.size(); ++i) bodies.push_back(nlohmann::json::parse(requests[i].body));
    return bodies;
  }
  // The "seq" of every event received from request `from` on, in arrival order.
  Seqs Received(std::size_t from = 0) const {
    Seqs seqs;
    for (const auto& body : Bodies(from)) {
      for (const auto& event : body["events"]) seqs.push_back(event["seq"].get<uint64_t>());
    }
    return seqs;
  }
  std::size_t RequestCount() const { return server.Requests().size(); }
  // The "seq" of every event in the queue file on disk.
  Seqs OnDisk() const {
    Seqs seqs;
    const auto document = nlohmann::json::parse(ReadText(folder.Path() / "analytics-queue.json"), nullptr, false);
    if (!document.is_object()) return seqs;
    for (const auto& event : document["events"]) seqs.push_back(event["seq"].get<uint64_t>());
    return seqs;
  }

  TestDataFolder folder;
  TestAppService hub;
  LocalHttpServer server;
  double monotonic = 1000.0;
  std::unique_ptr<AnalyticsService> service;
};

TEST(AnalyticsCollector, BatchesArriveInOrderAndLeaveTheQueue) {
  CollectorRig rig;
  rig.Start();
  rig.Log(45);
  ASSERT_GE(rig.Step([&] { return rig.Queue().Size() == 0 && !rig.Queue().Sending(); }), 0);
  const auto bodies = rig.Bodies();
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[0]["events"].size(), 20u);
  EXPECT_EQ(bodies[2]["events"].size(), 5u);
  EXPECT_EQ(bodies[0]["source"], "analytics");
  EXPECT_EQ(bodies[0]["dropped"], 0);
  EXPECT_EQ(bodies[0]["events"][0]["name"], "e1");
  EXPECT_EQ(bodies[0]["events"][0]["params"], (nlohmann::json{{"i", 1}}));
  EXPECT_EQ(rig.Received(), Range(1, 45));
  EXPECT_EQ(rig.server.Requests()[0].method, "POST");
  EXPECT_TRUE(rig.OnDisk().empty());
  // The event file keeps every event whatever the collector did.
  EXPECT_EQ(EventFileLines(rig.folder.Path() / "analytics-events.jsonl").size(), 45u);
}

struct FailureCase {
  std::string name;
  ServerRoute route;
  // Only the route meant to run into the time-out gets a short one.
  double requestTimeoutSeconds = 30.0;
};

class CollectorFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CollectorFailureTest, EventsStayOnDiskAndAreRetriedWithBackOffUntilTaken) {
  CollectorRig rig;
  rig.server.Serve(kPath, GetParam().route);
  CollectorSettings settings = rig.Settings();
  settings.requestTimeoutSeconds = GetParam().requestTimeoutSeconds;
  rig.Start(settings);
  engine::LogCapture log;
  rig.Log(30);

  // The first try fails; frames go on while it is on its way.
  int framesWhileSending = 0;
  ASSERT_GE(rig.Step([&] {
    if (rig.Queue().Sending()) ++framesWhileSending;
    return rig.Queue().FailedAttempts() == 1;
  }), 0);
  EXPECT_GE(framesWhileSending, 1);
  EXPECT_EQ(rig.Queue().Size(), 30u);
  EXPECT_EQ(rig.OnDisk(), Range(1, 30));
  EXPECT_EQ(log.Count("[Analytics] The collector did not take 20 event(s)"), 1) << "one clear line";

  // Nothing is tried again before the back-off has passed …
  const std::size_t afterFirst = rig.RequestCount();
  rig.monotonic += kRetryBase - 0.5;
  rig.hub.Step(30);
  EXPECT_EQ(rig.RequestCount(), afterFirst);
  EXPECT_FALSE(rig.Queue().Sending());
  // … and once it has, the batch goes again; a second failure doubles the wait.
  rig.monotonic += 0.5;
  ASSERT_GE(rig.Step([&] { return rig.Queue().FailedAttempts() == 2; }), 0);
  rig.monotonic += kRetryBase * 2 - 0.5;
  rig.hub.Step(30);
  EXPECT_FALSE(rig.Queue().Sending());
  EXPECT_EQ(rig.Queue().FailedAttempts(), 2);
  EXPECT_EQ(log.Count("[Analytics] The collector did not take"), 1) << "not one line per try";

  // The collector recovers: everything arrives, and nothing is sent again after it was taken.
  rig.server.Serve(kPath, ServerRoute::Json("{}"));
  const std::size_t beforeRecovery = rig.RequestCount();
  rig.monotonic += 0.5;
  ASSERT_GE(rig.Step([&] { return rig.Queue().Size() == 0 && !rig.Queue().Sending(); }), 0);
  EXPECT_EQ(rig.Received(beforeRecovery), Range(1, 30));
  EXPECT_TRUE(rig.OnDisk().empty());
  EXPECT_EQ(log.Count("[Analytics] The collector takes events again after 2 failed attempt(s)"), 1);
  const std::size_t afterRecovery = rig.RequestCount();
  rig.monotonic += 1000.0;
  rig.hub.Step(30);
  EXPECT_EQ(rig.RequestCount(), afterRecovery);
}

FailureCase Case(const std::string& name, ServerBehaviour behaviour) {
  return FailureCase{name, ServerRoute::Misbehaving(behaviour)};
}

INSTANTIATE_TEST_SUITE_P(Collector, CollectorFailureTest,
                         ::testing::Values(Case("Status500", ServerBehaviour::Status),
                                           FailureCase{"Hang", ServerRoute::Misbehaving(ServerBehaviour::Hang), 1.0},
                                           Case("Truncated", ServerBehaviour::Truncated),
                                           Case("DroppedHalfWay", ServerBehaviour::Dropped),
                                           FailureCase{"NotFound", ServerRoute{ServerBehaviour::Status, "", "text/plain", 404}}),
                         [](const auto& info) { return info.param.name; });

TEST(AnalyticsCollector, AQueueLeftByTheLastRunIsSentOnTheNext) {
  CollectorRig rig;
  // Nothing listens on port 1: the collector is down.
  CollectorSettings down = rig.Settings();
  down.url = "http://127.0.0.1:1/collect";
  rig.Start(down);
  engine::LogCapture log;
  rig.Log(12);
  ASSERT_GE(rig.Step([&] { return rig.Queue().FailedAttempts() == 1; }), 0);
  EXPECT_EQ(log.Count("[Analytics] The collector did not take 12 event(s) (cannot connect"), 1);
  rig.service.reset();  // the game quits with the collector down
  EXPECT_EQ(rig.OnDisk(), Range(1, 12));

  const std::size_t before = rig.RequestCount();
  rig.Start();
  EXPECT_EQ(log.Count("[Analytics] 12 queued event(s) from the last run to send"), 1);
  rig.Log(3, 13);
  ASSERT_GE(rig.Step([&] { return rig.Queue().Size() == 0 && !rig.Queue().Sending(); }), 0);
  // Numbers go on rising across the restart.
  EXPECT_EQ(rig.Received(before), Range(1, 15));
}

TEST(AnalyticsCollector, ADamagedQueueIsSetAsideWithOneLineAndNumbersGoOnRising) {
  CollectorRig rig;
  rig.Start();
  rig.Log(3);
  ASSERT_GE(rig.Step([&] { return rig.Queue().Size() == 0 && !rig.Queue().Sending(); }), 0);
  rig.service.reset();
  std::ofstream(rig.folder.Path() / "analytics-queue.json") << "{\"version\": 1, \"events\": [tor";

  engine::LogCapture log;
  const std::size_t before = rig.RequestCount();
  rig.Start();
  EXPECT_EQ(log.Count("[Analytics]"), 1) << (log.Lines().empty() ? "" : log.Lines().front());
  EXPECT_TRUE(std::filesystem::exists(rig.folder.Path() / "analytics-queue.json.unreadable-1"));
  rig.Log(2, 4);
  ASSERT_GE(rig.Step([&] { return rig.Queue().Size() == 0 && !rig.Queue().Sending(); }), 0);
  // The event file still knows the last number, so a collector never sees one twice.
  EXPECT_EQ(rig.Received(before), Range(4, 5));
}

TEST(AnalyticsCollector, TheCapDropsTheOldestAndTellsTheCollectorHowMany) {
  CollectorRig rig;
  rig.server.Serve(kPath, ServerRoute::Misbehaving(ServerBehaviour::Status));
  CollectorSettings settings = rig.Settings();
  settings.queueCap = 5;
  rig.Start(settings);
  engine::LogCapture log;
  rig.Log(8);
  ASSERT_GE(rig.Step([&] { return rig.Queue().FailedAttempts() == 1; }), 0);
  EXPECT_EQ(rig.Queue().Dropped(), 3u);
  EXPECT_EQ(rig.OnDisk(), Range(4, 8));
  EXPECT_EQ(log.Count("[Analytics] The queue is full (5 events)"), 1);
  rig.Log(2, 9);
  EXPECT_EQ(rig.Queue().Dropped(), 5u);
  EXPECT_EQ(log.Count("[Analytics] The queue is full"), 1) << "one line while it stays full";

  rig.server.Serve(kPath, ServerRoute::Json("{}"));
  const std::size_t before = rig.RequestCount();
  rig.monotonic += kRetryBase;
  ASSERT_GE(rig.Step([&] { return rig.Queue().Size() == 0 && !rig.Queue().Sending(); }), 0);
  const auto bodies = rig.Bodies(before);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["dropped"], 5);
  EXPECT_EQ(rig.Received(before), Range(6, 10));
  EXPECT_EQ(rig.Queue().Dropped(), 0u);
  EXPECT_EQ(log.Count("[Analytics] Told the collector of 5 event(s) dropped at the cap"), 1);
}

}  // namespace
}  // namespace gameops_test
