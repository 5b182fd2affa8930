/*
 * Checks who decides whether the network counts as reachable: a value set through SetForced comes
 * first, then the GRINDLEBY_NETWORK variable, then the actual probe. Each parameter row combines a
 * setting with an environment value and names the forced result, from which the test derives what
 * Get and IsReachable must say. The last test covers a variable value that is neither on nor off.
 */
#include "engine/platform/NetworkReachability.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

using test::ScopedEnvironment;

struct ForcingCase {
  const char* name;
  // An empty optional means no setting was made, which differs from false, a setting that forces
  // the network off.
  std::optional<bool> setting;
  std::optional<std::string> environment;
  std::optional<bool> forced;
};

void PrintTo(const ForcingCase& value, std::ostream* out) { *out << value.name; }

class NetworkForcing : public testing::TestWithParam<ForcingCase> {
 protected:
  // The forced setting is static and outlives the test object, so without this it would carry over
  // into later tests.
  ~NetworkForcing() override { NetworkReachability::SetForced(std::nullopt); }
};

TEST_P(NetworkForcing, SettingWinsOverTheEnvironmentWhichWinsOverTheCheck) {
  ScopedEnvironment environment("GRINDLEBY_NETWORK", GetParam().environment);
  NetworkReachability::SetForced(GetParam().setting);
  EXPECT_EQ(NetworkReachability::Forced(), GetParam().forced);
  // Asks whether anything is forced, not which way: an optional holding false passes this test and
  // ends in the last branch.
  if (!GetParam().forced) {
    EXPECT_EQ(NetworkReachability::Get(), NetworkReachability::Probe());
  } else if (*GetParam().forced) {
    EXPECT_EQ(NetworkReachability::Get(), Reachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(NetworkReachability::IsReachable());
  } else {
    EXPECT_EQ(NetworkReachability::Get(), Reachability::NotReachable);
    EXPECT_FALSE(NetworkReachability::IsReachable());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkForcing,
    testing::Values(ForcingCase{"NothingForced", std::nullopt, std::nullopt, std::nullopt},
                    ForcingCase{"EnvironmentOn", std::nullopt, "on", true},
                    ForcingCase{"EnvironmentOff", std::nullopt, "off", false},
                    ForcingCase{"EnvironmentEmpty", std::nullopt, "", std::nullopt},
                    ForcingCase{"SettingOn", true, std::nullopt, true},
                    ForcingCase{"SettingOff", false, std::nullopt, false},
                    ForcingCase{"SettingOnOverEnvironmentOff", true, "off", true},
                    ForcingCase{"SettingOffOverEnvironmentOn", false, "on", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkReachability, UnknownEnvironmentValueIsIgnoredWithOneLogLine) {
  LogCapture log;
  // The value goes off, sometimes, off, sometimes. Each pass queries the bad value at least twice,
  // yet two log lines are expected in total, one for each change to it.
  for (int pass = 0; pass < 2; ++pass) {
    {
      ScopedEnvironment environment("GRINDLEBY_NETWORK", "off");
      EXPECT_EQ(NetworkReachability::Forced(), false);
    }
    ScopedEnvironment environment("GRINDLEBY_NETWORK", "sometimes");
    EXPECT_EQ(NetworkReachability::Forced(), std::nullopt);
    EXPECT_EQ(NetworkReachability::Get(), NetworkReachability::Probe());
  }
  // Once each time the bad value is set, not on every query.
  EXPECT_EQ(log.Count("GRINDLEBY_NETWORK=sometimes"), 2);
}

}  // namespace
}  // namespace engine
