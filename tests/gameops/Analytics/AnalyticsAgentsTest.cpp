/*
 * Runs the Firebase and Adjust agents against offline services that write their events as lines
 * into a data folder, and reads those files back. One test makes calls before the services are
 * ready and checks what is held, dropped and finally sent, and in which order. The other checks
 * how parameters of each type are converted for the analytics service. The rig wires the folder,
 * hub, services and agents together, and MakeReady is the switch between holding and sending.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameops/Analytics/AdjustAnalyticsAgent.h"
#include "gameops/Analytics/FirebaseAnalyticsAgent.h"
#include "gameops/sdk/analytics/OfflineAnalyticsService.h"
#include "gameops/sdk/attribution/AttributionService.h"
#include "tests/gameops/Support/EventFileLines.h"
#include "tests/gameops/Support/TestAppService.h"

namespace gameops_test {
namespace {

using namespace Plenth::GameOps;
using Strings = std::vector<std::string>;

// Both agents over the offline services in a fresh data folder.
struct AgentRig {
  // The order of these members matters: the folder comes first because both services read its path
  // while they are built, and the hub and services precede the agents that are given them.
  TestDataFolder folder;
  TestAppService hub;
  Sdk::OfflineAnalyticsService analytics{Sdk::AnalyticsServiceSettings{folder.Path(), {}}};
  // A lambda called on the spot, because the settings are filled in field by field but the service
  // needs them at construction.
  Sdk::OfflineAttributionService attribution{[this] {
    Sdk::AttributionServiceSettings settings;
    settings.dataFolder = folder.Path();
    settings.eventTokens = {{"level_up", "tok1"}, {"loyal_users", "tok2"}};
    return settings;
  }()};
  FirebaseAnalyticsAgent firebase{hub, analytics};
  // The names and tokens are parallel lists, in step with the pairs in the attribution settings
  // above: "level_up" with "tok1", "loyal_users" with "tok2".
  AdjustAnalyticsAgent adjust{"app", {"level_up", "loyal_users"}, {"tok1", "tok2"}, hub, attribution};

  // The attribution flag is set by hand, while the analytics flag waits for the service's own
  // callback. The steps come last so that whatever waits on the hub has frames to run in.
  void MakeReady() {
    attribution.Start(nullptr);
    hub.adjustReady = true;
    analytics.Initialize([this] { hub.firebaseReady = true; });
    hub.Step(2);
  }
  std::vector<nlohmann::json> Analytics() const { return EventFileLines(folder.Path() / "analytics-events.jsonl"); }
  std::vector<nlohmann::json> Attribution() const { return EventFileLines(folder.Path() / "attribution-events.jsonl"); }
};

TEST(AnalyticsAgents, WhatArrivesBeforeTheServicesAreReadyGoesOutInOrderAfter) {
  AgentRig rig;
  rig.firebase.LogEvent("first");
  rig.firebase.SetUserProperty("Skin", "duck");
  rig.firebase.LogEventWithParameters("second", {{"level", 3}});
  rig.firebase.LogSceneName("Menu_Home", "MenuHome");
  rig.firebase.LogEvent("third");
  rig.adjust.LogEventWithParameters("level_up", {{"level", 3}});
  rig.adjust.LogEvent("not_listed");
  rig.adjust.LogLoyalUser();
  // Frames pass without either service being ready, which shows that time alone does not release
  // the held calls.
  rig.hub.Step(5);
  EXPECT_TRUE(rig.Analytics().empty());
  EXPECT_TRUE(rig.Attribution().empty());
  // Three calls were made; "not_listed" has no token and goes, which leaves "level_up" and the
  // loyal user event.
  EXPECT_EQ(rig.adjust.PendingCount(), 2u) << "a name without a token is dropped at once";

  rig.MakeReady();
  rig.firebase.LogEvent("after");
  const auto analytics = rig.Analytics();
  Strings order;
  for (const auto& record : analytics) order.push_back(record["kind"].get<std::string>() + ":" + record["name"].get<std::string>());
  // Events first, then user properties, then screen views, each in order; then what came after.
  EXPECT_EQ(order, (Strings{"event:first", "event:second", "event:third", "user_property:Skin", "event:screen_view",
                            "event:after"}));
  EXPECT_EQ(analytics[1]["params"], (nlohmann::json{{"level", 3}}));
  EXPECT_EQ(analytics[4]["params"], (nlohmann::json{{"screen_name", "Menu_Home"}, {"screen_class", "MenuHome"}}));
  // The sequence numbers must rise strictly, so the order in the file is also the order of
  // sending.
  for (std::size_t i = 1; i < analytics.size(); ++i) EXPECT_GT(analytics[i]["seq"], analytics[i - 1]["seq"]);

  const auto attribution = rig.Attribution();
  ASSERT_EQ(attribution.size(), 2u);
  EXPECT_EQ(attribution[0]["name"], "level_up");
  // Queued before readiness: without its parameters.
  EXPECT_TRUE(attribution[0]["callback_params"].empty());
  EXPECT_EQ(attribution[1]["name"], "loyal_users");

  // With the service ready the parameters do go along, each turned into text: 4 becomes "4" and
  // the empty value becomes an empty string.
  rig.adjust.LogEventWithParameters("level_up", {{"level", 4}, {"skin", std::string("duck")}, {"none", std::monostate{}}});
  EXPECT_EQ(rig.Attribution().back()["callback_params"],
            (nlohmann::json{{"level", "4"}, {"skin", "duck"}, {"none", ""}}));
}

TEST(AnalyticsAgents, ParametersBecomeWhatTheAnalyticsServiceTakes) {
  const std::string long150(150, 'x');
  std::string wide;  // 150 two-byte characters: cut at 100 characters, never inside one
  for (int i = 0; i < 150; ++i) wide += "\xC3\xA9";
  // The integer types are spelled out so that each width and sign reaches the conversion as its
  // own type.
  const Parameters given = {{"i8", int8_t{-8}},      {"u16", uint16_t{16}},       {"i32", int32_t{-32}},
                            {"u64", uint64_t{64}},   {"f", 0.5f},                 {"d", 2.25},
                            {"flag", true},          {"none", std::monostate{}},  {"text", long150},
                            {"wide", wide}};
  const Sdk::AnalyticsParameters converted = FirebaseAnalyticsAgent::ToServiceParameters(given);
  ASSERT_EQ(converted.size(), given.size());
  // Integers of every width widen to int64_t and keep their sign. The fractions used, 0.5 and
  // 2.25, are exact in binary, so going from float to double can't disturb the comparison.
  EXPECT_EQ(converted[0].second, Sdk::AnalyticsValue(int64_t{-8}));
  EXPECT_EQ(converted[1].second, Sdk::AnalyticsValue(int64_t{16}));
  EXPECT_EQ(converted[2].second, Sdk::AnalyticsValue(int64_t{-32}));
  EXPECT_EQ(converted[3].second, Sdk::AnalyticsValue(int64_t{64}));
  EXPECT_EQ(converted[4].second, Sdk::AnalyticsValue(0.5));
  EXPECT_EQ(converted[5].second, Sdk::AnalyticsValue(2.25));
  // A flag is passed on as text with a capital letter, not as a number.
  EXPECT_EQ(converted[6].second, Sdk::AnalyticsValue(std::string("True")));
  EXPECT_EQ(converted[7].second, Sdk::AnalyticsValue(std::string()));
  EXPECT_EQ(converted[8].second, Sdk::AnalyticsValue(std::string(100, 'x')));
  // Each character is two bytes, so 100 characters make 200 bytes; a cut at 100 bytes would give
  // 100 here.
  EXPECT_EQ(std::get<std::string>(converted[9].second).size(), 200u);
  for (std::size_t i = 0; i < given.size(); ++i) EXPECT_EQ(converted[i].first, given[i].first) << "order kept";
}

}  // namespace
}  // namespace gameops_test
