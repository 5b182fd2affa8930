/*
 * Checks when analytics events appear on the engine's event stream and how little of them appears
 * there. A watcher gathers the analytics_event entries while events are logged before and after
 * the service is ready, and the test then compares their names, order and size.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/diagnostics/EventStream.h"
#include "gameops/sdk/analytics/OfflineAnalyticsService.h"
#include "tests/gameops/Support/TestAppService.h"

namespace gameops_test {
namespace {

using namespace Plenth::GameOps::Sdk;

TEST(AnalyticsEventStream, EachEventTakenShowsWithItsNameOnly) {
  TestDataFolder folder;
  TestAppService hub;
  std::vector<nlohmann::json> seen;
  const int watcher = engine::EventStream::AddWatcher([&seen](const nlohmann::json& event) {
    if (event.value("event", "") == "analytics_event") seen.push_back(event);
  });
  OfflineAnalyticsService analytics({folder.Path(), {}});
  analytics.LogEvent("before_ready");
  analytics.Initialize(nullptr);
  EXPECT_TRUE(seen.empty()) << "not taken yet";
  hub.Step();
  analytics.LogEvent("sign_in", {{"password", std::string("hunter2")}, {"level", int64_t{3}}});
  analytics.SetUserProperty("Skin", "duck");
  analytics.LogEvent("bad\xff" "name");
  // The watcher writes into the local vector by reference, so it has to go before that vector
  // does.
  engine::EventStream::RemoveWatcher(watcher);

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0]["name"], "before_ready");
  EXPECT_EQ(seen[1]["name"], "sign_in");
  // Invalid UTF-8 from a caller never breaks the stream's writer.
  EXPECT_EQ(seen[2]["name"], "bad\xEF\xBF\xBDname");
  for (const auto& event : seen) {
    // Three fields leave no room for parameters, so the password logged with sign_in cannot show.
    EXPECT_EQ(event.size(), 3u) << event.dump();  // frame, event, name
    EXPECT_TRUE(event.contains("frame"));
  }
}

}  // namespace
}  // namespace gameops_test
