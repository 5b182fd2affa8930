/*
 * Runs the analytics and attribution services together against a local server and searches what
 * they leave behind for planted secrets. Known strings go in as parameters, a user property and
 * tokens; the frame loop then polls both services until analytics has failed once and attribution
 * has delivered its queue. After a flush, the event files, queue files and captured log must hold
 * none of the strings, while harmless values remain and the attribution request still carries its
 * tokens.
 */
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "gameops/sdk/analytics/AnalyticsService.h"
#include "gameops/sdk/attribution/AttributionService.h"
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
using namespace Plenth::GameOps::Sdk;

// Each value is a distinctive string, so a plain text search finds a leak; the index ties it to
// the parameter or property that carries it below.
const std::vector<std::string> kSecrets = {"hunter2-password", "sk-live-api-key", "bearer-access-token",
                                           "auth-token-value", "session-token-value"};
constexpr const char* kAppToken = "app-token-8f3a";
constexpr const char* kEventToken = "evtok-77c1";

using grindleby::test::ReadText;

TEST(SecretsStayOut, NoPasswordTokenOrKeyReachesAFileOrTheLog) {
  TestDataFolder folder;
  TestAppService hub;
  LocalHttpServer server;
  // The analytics route fails on purpose: untaken events stay queued, so analytics-queue.json has
  // contents to search, and the failure path gets its chance to log.
  server.Serve("/analytics", ServerRoute::Misbehaving(ServerBehaviour::Status));
  server.Serve("/attribution", ServerRoute::Json(R"({"attribution": {"network": "house_cross_promo"}})"));
  engine::LogCapture log;

  CollectorSettings analyticsCollector;
  analyticsCollector.url = server.Url("/analytics");
  AnalyticsService analytics({folder.Path(), analyticsCollector});
  AttributionServiceSettings attributionSettings;
  attributionSettings.dataFolder = folder.Path();
  attributionSettings.collector.url = server.Url("/attribution");
  attributionSettings.appToken = kAppToken;
  // The table maps a name to its token: the local file records level_up, while the request carries
  // evtok-77c1.
  attributionSettings.eventTokens = {{"level_up", kEventToken}};
  AttributionService attribution(attributionSettings);
  std::vector<std::string> networks;
  // Every call appends, so the final comparison with a one-element list also fails if the callback
  // runs twice.
  attribution.Start([&networks](const Attribution& found) { networks.push_back(found.network); });
  hub.Host().gameObject()->AddComponent<PollEachFrame>([&] {
    analytics.Poll();
    attribution.Poll();
  });
  analytics.Initialize(nullptr);

  analytics.LogEvent("sign_in", {{"password", kSecrets[0]}, {"api_key", kSecrets[1]}, {"accessToken", kSecrets[2]},
                                 {"level", int64_t{3}}});
  analytics.SetUserProperty("auth_token", kSecrets[3]);
  attribution.TrackEvent(kEventToken, {{"session_token", kSecrets[4]}, {"level", "3"}});
  // This token is missing from eventTokens, so the event is dropped with a log line that must not
  // quote it.
  attribution.TrackEvent("evtok-not-listed", {});
  ASSERT_GE(StepFramesUntil(hub.Scene(), [&] {
    return analytics.Recorder()->Queue()->FailedAttempts() == 1 && attribution.Recorder()->Queue()->Size() == 0 &&
           !attribution.Recorder()->Queue()->Sending();
  }), 0);
  analytics.Flush();

  std::string logText;
  for (const auto& line : log.Lines()) logText += line + "\n";
  for (const char* file : {"analytics-events.jsonl", "analytics-queue.json", "attribution-events.jsonl",
                           "attribution-queue.json"}) {
    const std::string text = ReadText(folder.Path() / file);
    for (const auto& secret : kSecrets) EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << file;
    EXPECT_EQ(text.find(kAppToken), std::string::npos) << file;
    EXPECT_EQ(text.find(kEventToken), std::string::npos) << file;
  }
  for (const auto& secret : kSecrets) EXPECT_EQ(logText.find(secret), std::string::npos) << secret << " logged";
  EXPECT_EQ(logText.find(kAppToken), std::string::npos);
  // The shared prefix covers both the listed token and the unlisted one.
  EXPECT_EQ(logText.find("evtok-"), std::string::npos);
  EXPECT_EQ(log.Count("[Attribution] An event with a token not in the event table is dropped"), 1);

  // What may be kept is kept: the other parameters, the event by its name.
  const auto analyticsFile = ReadText(folder.Path() / "analytics-events.jsonl");
  // Absence checks pass on an empty file too, so these finds also prove that events were written.
  EXPECT_NE(analyticsFile.find("\"level\":3"), std::string::npos);
  EXPECT_NE(analyticsFile.find("\"password\":\"[filtered]\""), std::string::npos);
  EXPECT_NE(ReadText(folder.Path() / "attribution-events.jsonl").find("\"name\":\"level_up\""), std::string::npos);

  // The attribution collector gets the event's token and the app token, which is what they are for.
  std::vector<grindleby::test::RecordedRequest> attributionRequests;
  // The server records both routes, so the analytics tries are left out before counting.
  for (const auto& request : server.Requests()) {
    if (request.path == "/attribution") attributionRequests.push_back(request);
  }
  ASSERT_EQ(attributionRequests.size(), 1u);
  EXPECT_EQ(attributionRequests[0].Header(AttributionService::kAppTokenHeader), kAppToken);
  const auto body = nlohmann::json::parse(attributionRequests[0].body);
  EXPECT_EQ(body["events"][0]["event_token"], kEventToken);
  // Filtering by parameter name holds for the request too, not just for the files.
  EXPECT_EQ(body["events"][0]["callback_params"]["session_token"], "[filtered]");
  EXPECT_EQ(body["events"][0]["callback_params"]["level"], "3");
  // Its answer names the network once.
  EXPECT_EQ(networks, (std::vector<std::string>{"house_cross_promo"}));
}

}  // namespace
}  // namespace gameops_test
