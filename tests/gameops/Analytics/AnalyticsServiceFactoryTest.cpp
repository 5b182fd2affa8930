/*
 * Checks that configuration text decides which analytics and attribution services get built, and
 * that events leave the attribution service under the token the configuration pairs with their
 * name. The first test follows one event from parsed text through the factory functions to a local
 * HTTP server, then compares the event file with the request body. The second covers the splitting
 * of semicolon lists.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameops/Analytics/AnalyticsServiceFactory.h"
#include "gameops/sdk/analytics/OfflineAnalyticsService.h"
#include "gameops/sdk/attribution/AttributionService.h"
#include "tests/gameops/Support/EventFileLines.h"
#include "tests/gameops/Support/PollEachFrame.h"
#include "tests/gameops/Support/TestAppService.h"
#include "tests/support/FrameLoop.h"
#include "tests/support/LocalHttpServer.h"

namespace gameops_test {
namespace {

using namespace Plenth::GameOps;

TEST(AnalyticsServiceFactory, TheConfigurationChoosesTheServicesAndTheirEventTokens) {
  TestDataFolder folder;
  TestAppService hub;
  grindleby::test::LocalHttpServer server;
  server.Serve("/attribution", grindleby::test::ServerRoute::Json("{}"));
  AppConfigs configs;
  // Names and tokens pair by position after blanks are trimmed: loyal_users is second in its list,
  // so it belongs to t2.
  const std::string text = "[Analytics]\nanalytics_collector_url =\nattribution_collector_url = " + server.Url("/attribution") +
               "\nanalytics_batch_size = 7\nanalytics_queue_cap = 50\n[Adjust]\nandroid_app_token = app-1\n"
               "event_names = level_up; loyal_users\nandroid_event_tokens = t1 ;t2\n";
  configs.Load(std::string_view(text));

  const Sdk::CollectorSettings collector = CollectorSettingsFrom(configs, "attribution_collector_url");
  EXPECT_EQ(collector.url, server.Url("/attribution"));
  EXPECT_EQ(collector.batchSize, 7);
  EXPECT_EQ(collector.queueCap, 50);

  auto analytics = CreateAnalyticsService(configs, folder.Path());
  EXPECT_NE(dynamic_cast<Sdk::OfflineAnalyticsService*>(analytics.get()), nullptr) << "no collector: offline";
  auto attribution = CreateAttributionService(configs, folder.Path());
  auto* real = dynamic_cast<Sdk::AttributionService*>(attribution.get());
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(dynamic_cast<Sdk::OfflineAttributionService*>(attribution.get()), nullptr);
  attribution->Start(nullptr);
  // Stepping the scene runs this component, which polls the service until the server has counted
  // one request.
  hub.Host().gameObject()->AddComponent<PollEachFrame>([&] { attribution->Poll(); });
  attribution->TrackEvent("t2", {});
  ASSERT_GE(grindleby::test::StepFramesUntil(hub.Scene(), [&] { return server.RequestCount("/attribution") == 1; }), 0);

  const auto lines = EventFileLines(folder.Path() / "attribution-events.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  // The event was tracked by its token, yet the file records the paired name; the request below
  // carries the token.
  EXPECT_EQ(lines[0]["name"], "loyal_users");
  const auto request = server.Requests().at(0);
  EXPECT_EQ(request.Header("X-App-Token"), "app-1");
  EXPECT_EQ(nlohmann::json::parse(request.body)["events"][0]["event_token"], "t2");
}

TEST(AnalyticsServiceFactory, ListsAreSplitOnSemicolons) {
  // Blanks around a part are trimmed and empty parts dropped, so the trailing ";;" adds no
  // entries.
  EXPECT_EQ(SplitConfigList("a;b ; c;;"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(SplitConfigList("").empty());
  EXPECT_TRUE(SplitConfigList(" ; ").empty());
}

}  // namespace
}  // namespace gameops_test
