#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/NetworkReachability.h"
#include "gameops/IRemoteConfigsManager.h"
#include "tests/gameops/support/HubFixture.h"

namespace Plenth::GameOps::testing {
namespace {

class PlenthAppStartTest : public HubFixture {
 protected:
  // Settings of this installation over the packaged ones, as a player would write them.
  void WriteOverride(const std::string& text) { std::ofstream(Folder() / "app_configs.ini") << text; }

  // The index of the first log line holding `fragment` at or after `from`; -1 when none.
  int LineOf(const std::string& fragment, int from = 0) const {
    const auto& lines = log_.Lines();
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
      if (lines[i].find(fragment) != std::string::npos) return i;
    }
    return -1;
  }
};

// What is ready when: attribution during the set-up, the analytics platform a frame or more
// later, then the remote configuration with its defaults, then the first fetch once the user
// properties have been reported.
TEST_F(PlenthAppStartTest, ServicesComeUpInOrder) {
  PlenthApp* hub = CreateHub(false);
  hub->AddDefaultRemoteConfig("key_example", 0);
  int updates = 0;
  hub->OnRemoteConfigsUpdated.Add([&] { ++updates; });
  hub->Initialize();

  struct Readiness {
    bool adjust, firebase, remoteInitialized;
    int updates;
    bool operator==(const Readiness&) const = default;
  };
  auto now = [&] {
    return Readiness{hub->IsAdjustReady(), hub->IsFirebaseReady(),
                     hub->RemoteConfigsManager_() != nullptr && hub->RemoteConfigsManager_()->IsInitialized(), updates};
  };
  ASSERT_NE(hub->AdManager_(), nullptr);
  ASSERT_NE(hub->AnalyticsManager_(), nullptr);
  ASSERT_NE(hub->RemoteConfigsManager_(), nullptr);
  EXPECT_EQ(now(), (Readiness{true, false, false, 0})) << "right after the set-up";
  EXPECT_EQ(hub->DefaultRemoteConfigs().size(), 1u) << "the game's defaults only, until the platform is up";

  int frames = 0;
  while (!hub->IsFirebaseReady() && frames < 600) {
    Step();
    ++frames;
  }
  ASSERT_TRUE(hub->IsFirebaseReady()) << "the analytics platform never reported ready";
  EXPECT_GE(frames, 1) << "the platform answers on a later frame";
  Step();
  EXPECT_EQ(now(), (Readiness{true, true, true, 1})) << "a fresh install applies the defaults at once";
  const std::vector<std::string> keys = {"banner_ad_id",           "interstitial_ad_id",     "key_example",
                                         "padding_banner_x_value", "padding_banner_y_value", "test_devices",
                                         "use_adaptive_banner"};
  std::vector<std::string> registered;
  for (const auto& [key, value] : hub->DefaultRemoteConfigs()) registered.push_back(key);
  EXPECT_EQ(registered, keys);
  EXPECT_EQ(hub->DefaultRemoteConfigs().at("banner_ad_id"), "house-banner") << "from app_configs";

  Step(10);
  const int environment = LineOf("[Adjust] Environment: Production");
  const int ready = LineOf("[PlenthApp] Firebase is ready!");
  const int fetching = LineOf("[PlenthApp] Start fetching Remote Configs!");
  const int fetch = LineOf("[RemoteConfigs] FetchRemotConfigsAsync");
  EXPECT_GE(environment, 0);
  EXPECT_GT(ready, environment);
  EXPECT_GT(fetching, ready);
  EXPECT_GT(fetch, fetching);
}
}  // namespace
}  // namespace Plenth::GameOps::testing
