#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/NetworkReachability.h"
#include "game/Wextor/WextorBridge.h"
#include "gameops/IAdManager.h"
#include "gameops/IRemoteConfigsManager.h"
#include "gameops/PlenthApp.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using grindleby::test::LocalHttpServer;
using grindleby::test::ServerBehaviour;
using grindleby::test::ServerRoute;
using grindleby::testing::GameHarness;

// Far more frames than a local server needs to answer; a guard against a hung test.
constexpr int kFrameLimit = 20000;

std::vector<nlohmann::json> ReadRecords(const std::filesystem::path& file) {
  std::vector<nlohmann::json> records;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) records.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return records;
}

// The names of the records of one kind ("event", "user_property") in `records`.
std::vector<std::string> Names(const std::vector<nlohmann::json>& records, const std::string& kind) {
  std::vector<std::string> names;
  for (const auto& record : records) {
    if (record.is_object() && record.value("kind", "") == kind) names.push_back(record.value("name", ""));
  }
  return names;
}

// Every record the collector at `path` was sent, in order.
std::vector<nlohmann::json> Collected(const LocalHttpServer& server, const std::string& path) {
  std::vector<nlohmann::json> records;
  for (const auto& request : server.Requests()) {
    if (request.path != path || request.method != "POST") continue;
    const nlohmann::json batch = nlohmann::json::parse(request.body, nullptr, false);
    if (!batch.is_object() || !batch.contains("events")) continue;
    for (const auto& event : batch["events"]) records.push_back(event);
  }
  return records;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// This installation's settings, pointing the services at the given addresses, as a player
// would write them next to the saves.
void PointServicesAt(const GameHarness& game, const std::string& config, const std::string& collector) {
  std::ofstream(game.DataFolder() / "app_configs.ini")
      << "[RemoteConfigs]\nremote_config_url = " << config << "\nremote_config_timeout_seconds = 2\n"
      << "[Analytics]\nanalytics_collector_url = " << collector << "\nattribution_collector_url = " << collector
      << "\nanalytics_batch_size = 5\n[AdConfig]\nenable_padding_banner = true\n";
}

Plenth::GameOps::PlenthApp& Hub() { return *Scarrow::WextorBridge::Instance()->Hub(); }

class GameOperationsTest : public ::testing::Test {
 protected:
  GameOperationsTest() { engine::NetworkReachability::SetForced(true); }
  ~GameOperationsTest() override { engine::NetworkReachability::SetForced(std::nullopt); }
};

// The main scene against a configuration server and a collector: the services come up, the
// banner is asked for, the session's records reach the file and the collector, and a value
// the server changed is pushed into the ads at the next start on the same data folder.
TEST_F(GameOperationsTest, EventsReachTheCollectorAndAFetchedValueIsAppliedAtTheNextStart) {
  LocalHttpServer server;
  server.Serve("/config", ServerRoute::Json(R"({"use_adaptive_banner": false, "padding_banner_x_value": 12,
                                                "padding_banner_y_value": 34, "greeting": "hello"})"));
  server.Serve("/collect", ServerRoute::Json("{}"));
  GameHarness game;
  PointServicesAt(game, server.Url("/config"), server.Url("/collect"));
  ASSERT_TRUE(game.BootMain());

  ASSERT_GE(game.StepUntil([] { return Hub().IsFirebaseReady(); }, kFrameLimit), 0);
  EXPECT_EQ(game.Events("services_ready").size(), 1u);
  ASSERT_GE(game.StepUntil([] { return Scarrow::WextorBridge::Instance()->FetchingIsCompleted; }, kFrameLimit), 0)
      << "a fresh install applies the defaults at once";

  Scarrow::WextorBridge* bridge = Scarrow::WextorBridge::Instance();
  ASSERT_GE(game.StepUntil([&] { return bridge->IsFirstFetchCompleted(); }, kFrameLimit), 0);
  bool bannerAsked = false;
  for (const auto& event : game.Events("ad_requested")) bannerAsked |= event.value("format", "") == "banner";
  EXPECT_TRUE(bannerAsked) << "the house banner is requested at start";
  EXPECT_EQ(bridge->GetRemoteConfigData("greeting")->StringValue(), "hello") << "fetched values read at once";
  EXPECT_TRUE(Hub().AdManager_()->IsUsingAdaptiveBanner()) << "but reach the ads only at the next start";
  EXPECT_EQ(Hub().AdManager_()->PaddingBannerX(), 0);

  const std::vector<std::string> sessionProperties = {"Device", "JoinDate", "Version", "RetainedDays"};
  ASSERT_GE(game.StepUntil(
                [&] {
                  const auto names = Names(Collected(server, "/collect"), "user_property");
                  return std::all_of(sessionProperties.begin(), sessionProperties.end(),
                                     [&](const std::string& name) { return Contains(names, name); });
                },
                kFrameLimit),
            0)
      << "the session's user properties never reached the collector";
  const auto inFile = Names(ReadRecords(game.DataFolder() / "analytics-events.jsonl"), "user_property");
  for (const std::string& name : sessionProperties) EXPECT_TRUE(Contains(inFile, name)) << name;

  // The next start on the same data folder.
  game.scene().BroadcastApplicationQuit();
  game.ReplaceScene();
  ASSERT_TRUE(game.BootMain());
  ASSERT_GE(game.StepUntil([] { return Scarrow::WextorBridge::Instance()->FetchingIsCompleted; }, kFrameLimit), 0);
  EXPECT_EQ(game.Log().Count("[RemoteConfigs] Apply last fetched remote configs!"), 1);
  EXPECT_FALSE(Hub().AdManager_()->IsUsingAdaptiveBanner());
  EXPECT_EQ(Hub().AdManager_()->PaddingBannerX(), 12);
  EXPECT_EQ(Hub().AdManager_()->PaddingBannerY(), 34);
}

// With the configuration server and the collector down or hanging, no frame waits on them:
// the game starts, plays a level, keeps its defaults and keeps its events on disk.
TEST_F(GameOperationsTest, WithTheServersDownOrHangingTheGamePlaysOn) {
  struct Case {
    const char* name;
    bool hang;
  };
  for (const Case& c : {Case{"down", false}, Case{"hanging", true}}) {
    SCOPED_TRACE(c.name);
    auto server = std::make_unique<LocalHttpServer>();
    const std::string config = server->Url("/config");
    const std::string collector = server->Url("/collect");
    if (c.hang) {
      server->Serve("/config", ServerRoute::Misbehaving(ServerBehaviour::Hang));
      server->Serve("/collect", ServerRoute::Misbehaving(ServerBehaviour::Hang));
    } else {
      server.reset();  // nothing listens on its port any more
    }
    GameHarness game;
    PointServicesAt(game, config, collector);
    ASSERT_TRUE(game.BootMain());
    ASSERT_GE(game.StepUntil([] { return Scarrow::WextorBridge::Instance()->FetchingIsCompleted; }, kFrameLimit), 0);
    ASSERT_TRUE(game.PlayLevel(1));
    const float startX = game.CharacterPosition()->x;
    game.Hold(engine::Key::D, 90);
    game.Step(90);
    EXPECT_GT(game.CharacterPosition()->x, startX + 1.0f) << "the character runs while the services wait";
    EXPECT_TRUE(Hub().AdManager_()->IsUsingAdaptiveBanner()) << "the defaults stay";
    EXPECT_FALSE(Scarrow::WextorBridge::Instance()->IsFirstFetchCompleted());
    const auto inFile = Names(ReadRecords(game.DataFolder() / "analytics-events.jsonl"), "user_property");
    EXPECT_TRUE(Contains(inFile, "JoinDate"));
    game.scene().BroadcastApplicationQuit();
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "analytics-queue.json"))
        << "what the collector did not take waits on disk";
    if (server) {
      EXPECT_GE(server->RequestCount("/config"), 1);
    }
  }
}

}  // namespace
