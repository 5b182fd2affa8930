/*
 * Builds the service from the same settings twice, with and without a data folder, and runs a
 * fetch against a local HTTP server. The first round must bring back the served value; the second
 * must fail without sending a request.
 */
#include "gameops/RemoteConfigServiceFactory.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "gameops/sdk/HttpRemoteConfigService.h"
#include "tests/support/FrameLoop.h"
#include "tests/support/LocalHttpServer.h"

namespace Plenth::GameOps {
namespace {

using grindleby::test::LocalHttpServer;
using grindleby::test::ServerRoute;

TEST(RemoteConfigServiceFactoryTest, TheConfiguredServerIsAskedAndNoDataFolderMeansOffline) {
  LocalHttpServer server;
  server.Serve("/grindleby.json", ServerRoute::Json(R"({"key_example":5})"));
  AppConfigs configs;
  // The view points into a temporary string that ends with this statement, so Load must not keep
  // it.
  configs.Load(std::string_view("[RemoteConfigs]\nremote_config_url = " + server.Url("/grindleby.json") +
                                "\nremote_config_timeout_seconds = 2\n"));
  const auto folder = std::filesystem::path(testing::TempDir()) / "grindleby-rc-factory";
  // A cache file left by an earlier run would satisfy the exists check at the end.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::Scene scene;
  for (const bool withFolder : {true, false}) {
    SCOPED_TRACE(withFolder ? "with a data folder" : "without one");
    auto service = CreateRemoteConfigService(configs, withFolder ? folder : std::filesystem::path());
    bool done = false;
    service->Fetch(0, [&](bool) { done = true; });
    grindleby::test::StepFramesUntil(scene, [&] { return done; });
    service->Activate(nullptr);
    EXPECT_EQ(service->LastFetchInfo().status, withFolder ? Sdk::FetchStatus::Success : Sdk::FetchStatus::Failure);
    // The second service must not see the 5 fetched by the first; the key reads as 0 there.
    EXPECT_EQ(service->GetValue("key_example").LongValue(), withFolder ? 5 : 0);
  }
  // Counted over both rounds, so the one request is the first round's.
  EXPECT_EQ(server.RequestCount("/grindleby.json"), 1);
  EXPECT_TRUE(std::filesystem::exists(folder / Sdk::HttpRemoteConfigService::kCacheFileName));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Plenth::GameOps
