/*
 * Checks which names NameLooksSecret flags, using a table of names with the expected answers.
 */
#include <string>

#include <gtest/gtest.h>

#include "gameops/sdk/collector/SecretFilter.h"

namespace gameops_test {
namespace {

using Plenth::GameOps::Sdk::NameLooksSecret;

TEST(SecretFilter, NamesThatSayTheyHoldASecret) {
  // Mixed case and either separator still match, yet a bare substring is not enough:
  // keyboard_layout contains key and passes contains pass, and both must come out false.
  const struct {
    const char* name;
    bool secret;
  } cases[] = {
      {"password", true},   {"pgs_password", true}, {"UserPassword", true}, {"api_key", true},
      {"apiKey", true},     {"android_app_key", true}, {"privatekey", true}, {"access_token", true},
      {"Authorization", true}, {"client-secret", true}, {"pwd", true},      {"KEY", true},
      {"level_id", false},  {"ad_platform_unit_id", false}, {"screen_name", false}, {"keyboard_layout", false},
      {"passes", false},    {"moves", false},       {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NameLooksSecret(c.name), c.secret) << c.name;
}

}  // namespace
}  // namespace gameops_test
