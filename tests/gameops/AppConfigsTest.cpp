/*
 * Exercises the path from INI-like text to typed values: splitting lines into sections and keys,
 * reporting bad lines through the log, and converting raw text to bool, double or integers. The
 * later tests load the packaged resource, first alone and then with a file from a data folder laid
 * over it. Log captures are placed before or after Load depending on whether parse errors or
 * lookup errors are being counted.
 */
#include "gameops/AppConfigs.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Plenth::GameOps {
namespace {

struct Expected {
  const char* section;
  const char* key;
  std::optional<std::string> value;  // nothing: the key must be absent
};

// Lookups cover just the keys listed in values, so an extra key goes unnoticed. The errors are
// compared as a whole list, so one unexpected, missing or misplaced error line fails the case.
struct ParseCase {
  const char* name;
  const char* text;
  std::vector<Expected> values;
  std::vector<std::string> errors;  // the error lines, in order
};

TEST(AppConfigsTest, LinesReadAsSectionsKeysAndValuesAndABadLineIsLeftOutWithItsMessage) {
  const std::vector<ParseCase> cases = {
      {"blanks around key, '=' and value",
       "[General]\n  enable_fps_counter \t=  true  \n\tfps_update_interval=0.5\nempty=\n",
       {{"General", "enable_fps_counter", "true"}, {"General", "fps_update_interval", "0.5"}, {"General", "empty", ""}},
       {}},
      {"comments, blank lines, CRLF and a value holding '=' and ';'",
       "; the header\r\n\r\n[Adjust]\r\n   ; indented comment\r\nevent_names=a;b;;c\r\nurl=http://x/?a=b\r\n",
       {{"Adjust", "event_names", "a;b;;c"}, {"Adjust", "url", "http://x/?a=b"}},
       {}},
      {"a header without its bracket",
       "[Good]\nkey=1\n[Broken\nlost=2\n[Next]\nkey=3\n",
       {{"Good", "key", "1"}, {"Next", "key", "3"}, {"Broken", "lost", std::nullopt}},
       {"Parse configs failed at line 3. Expect ']'!", "Parse configs failed at line 4. Section not found!"}},
      {"a key before any section",
       "orphan=1\n[General]\nkey=2\n",
       {{"General", "key", "2"}},
       {"Parse configs failed at line 1. Section not found!"}},
      {"a line without '='",
       "[General]\nnot a pair\nkey=2\n",
       {{"General", "key", "2"}},
       {"Parse configs failed at line 2. Key and value not found!"}},
      {"names are case-sensitive and a section named twice collects into one",
       "[General]\nKey=upper\n[general]\nkey=lower\n[General]\nmore=yes\n",
       {{"General", "Key", "upper"}, {"general", "key", "lower"}, {"General", "more", "yes"}, {"General", "key", std::nullopt}},
       {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture has to exist before Load, because parse errors are logged while the text is
    // read.
    engine::LogCapture log;
    AppConfigs configs;
    configs.Load(std::string_view(c.text));
    std::vector<std::string> errors;
    for (const std::string& line : log.Lines()) {
      // The text before "Parse configs" is cut off, so a prefix added by the log does not affect
      // the comparison.
      if (line.find("Parse configs failed") != std::string::npos) errors.push_back(line.substr(line.find("Parse configs")));
    }
    EXPECT_EQ(errors, c.errors);
    for (const Expected& e : c.values) {
      SCOPED_TRACE(std::string(e.section) + "/" + e.key);
      const auto value = configs.GetValue(e.key, e.section);
      // Presence is asserted first: past this point value and e.value are both set or both empty,
      // so dereferencing e.value below is valid.
      ASSERT_EQ(value.has_value(), e.value.has_value());
      if (value) {
        EXPECT_EQ(value->StringValue, *e.value);
      }
    }
  }
}

TEST(AppConfigsTest, ValuesReadAsTheirTypesOrNotAtAll) {
  // One raw text with the result of reading it as each of four types; nullopt means that reading
  // must give nothing.
  struct TypeCase {
    const char* raw;
    std::optional<bool> boolean;
    std::optional<double> number;
    std::optional<int64_t> integer;
    std::optional<int32_t> narrow;
  };
  // The whole text must fit the type, so 12abc is no number at all, and 1e3 is a double but not an
  // integer. 4294967301 is 2^32 + 5: it fits 64 bits, while the 32-bit read gives nothing rather
  // than a wrapped 5. Twenty nines exceed the 64-bit maximum of about 9.2e18, leaving only the
  // double.
  const std::vector<TypeCase> cases = {
      {"true", true, std::nullopt, std::nullopt, std::nullopt},
      {"  FaLsE \t", false, std::nullopt, std::nullopt, std::nullopt},
      {"yes", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"0.25", std::nullopt, 0.25, std::nullopt, std::nullopt},
      {"0,25", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {" -42 ", std::nullopt, -42.0, -42, -42},
      {"+7", std::nullopt, 7.0, 7, 7},
      {"1e3", std::nullopt, 1000.0, std::nullopt, std::nullopt},
      {"4294967301", std::nullopt, 4294967301.0, 4294967301LL, std::nullopt},
      {"99999999999999999999", std::nullopt, 1e20, std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(std::string("raw \"") + c.raw + "\"");
    // The value is built directly, without the parser that trims lines, so the readers themselves
    // have to cope with the blanks around "FaLsE" and "-42".
    const ConfigValue value{std::string(c.raw)};
    EXPECT_EQ(value.BooleanValue(), c.boolean);
    EXPECT_EQ(value.DoubleValue(), c.number);
    EXPECT_EQ(value.LongValue(), c.integer);
    EXPECT_EQ(value.IntValue(), c.narrow);
  }
}

TEST(AppConfigsTest, AMissingKeyOrAWrongTypeIsOneErrorAndNothing) {
  AppConfigs configs;
  configs.Load(std::string_view("[General]\nenable_fps_counter=maybe\n"));
  // Capturing starts after Load, so the lines counted below come from the three getters alone.
  engine::LogCapture log;
  EXPECT_FALSE(configs.GetBool("enable_fps_counter", "General"));
  EXPECT_FALSE(configs.GetString("missing", "General"));
  EXPECT_FALSE(configs.GetString("enable_fps_counter", "Nowhere"));
  // Three failed reads give exactly three lines. An unknown section is reported once as such, with
  // no second line about the key.
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Count("General/enable_fps_counter is not a boolean: \"maybe\""), 1);
  EXPECT_EQ(log.Count("No key \"missing\" in section \"General\""), 1);
  EXPECT_EQ(log.Count("No section \"Nowhere\""), 1);
}

// Every key the services read, in the shipped resource, with a value of the right type.
TEST(AppConfigsTest, TheShippedResourceHoldsEveryKeyWithAValueOfItsType) {
  engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  engine::LogCapture log;
  // No data folder is passed, so the resource is checked without overrides.
  const AppConfigs configs = AppConfigs::LoadPackaged({});
  enum class Type { Bool, Double, Int, Text };
  const std::vector<std::tuple<const char*, const char*, Type>> keys = {
      {"General", "enable_fps_counter", Type::Bool},
      {"General", "fps_update_interval", Type::Double},
      {"Analytics", "android_fb_app_id", Type::Text},
      {"Analytics", "duration_session_timeout", Type::Int},
      {"Analytics", "analytics_collector_url", Type::Text},
      {"Adjust", "android_app_token", Type::Text},
      {"Adjust", "event_names", Type::Text},
      {"Adjust", "android_event_tokens", Type::Text},
      {"Adjust", "is_log_ad_revenue", Type::Bool},
      {"Adjust", "is_set_meta_referrer", Type::Bool},
      {"AdConfig", "enable_padding_banner", Type::Bool},
      {"AdConfig", "use_adaptive_banner", Type::Bool},
      {"AdConfig", "ios_hide_banner_ad_when_app_low_perf", Type::Bool},
      {"AdConfig", "test_devices", Type::Text},
      {"AdConfig", "enable_google_cmp", Type::Bool},
      {"AdConfig", "house_ad_fill_rate", Type::Double},
      {"AdConfig", "house_ad_latency_seconds", Type::Double},
      {"LevelPlay", "android_app_key", Type::Text},
      {"Admob", "android_banner_ad_id", Type::Text},
      {"Admob", "android_interstitial_ad_id", Type::Text},
      {"RemoteConfigs", "duration_cache_expired", Type::Int},
      {"RemoteConfigs", "duration_retry_next_fetch", Type::Int},
      {"RemoteConfigs", "auto_run_first_fetch", Type::Bool},
      {"RemoteConfigs", "remote_config_url", Type::Text},
      {"PGS", "firebase_project_id", Type::Text},
      {"PGS", "pgs_root_api", Type::Text},
      {"PGS", "pgs_api_users", Type::Text},
      {"PGS", "pgs_user_name", Type::Text},
      {"PGS", "pgs_password", Type::Text},
      {"PGS", "max_retry_count", Type::Int},
      {"PGS", "time_to_next_register", Type::Int},
      {"Feedback", "api_endpoint", Type::Text},
  };
  // Rows hold the section first, while the getters take the key first.
  for (const auto& [section, key, type] : keys) {
    SCOPED_TRACE(std::string(section) + "/" + key);
    switch (type) {
      case Type::Bool: EXPECT_TRUE(configs.GetBool(key, section)); break;
      case Type::Double: EXPECT_TRUE(configs.GetDouble(key, section)); break;
      case Type::Int: EXPECT_TRUE(configs.GetInt(key, section)); break;
      case Type::Text: EXPECT_TRUE(configs.GetString(key, section)); break;
    }
  }
  EXPECT_EQ(log.Count("Parse configs failed"), 0);
  // Nothing secret ships in the resource: credentials are set per installation.
  EXPECT_EQ(configs.GetString("pgs_password", "PGS").value_or("?"), "");
  EXPECT_EQ(configs.GetString("remote_config_url", "RemoteConfigs").value_or("?"), "");
}

TEST(AppConfigsTest, TheDataFolderFileReplacesPackagedValuesWithoutARebuild) {
  engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "grindleby-appconfigs-override";
  // A run that stopped before its cleanup may have left a file here, so the folder is emptied
  // first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before LoadPackaged reads it.
  std::ofstream(folder / AppConfigs::kOverrideFileName)
      << "[RemoteConfigs]\nremote_config_url = http://127.0.0.1:8080/config\n[Extra]\nnew=1\n";
  // The two sources merge key by key, not section by section: remote_config_url is replaced, Extra
  // is added, and duration_cache_expired remains although its section also appears in the
  // override.
  const AppConfigs configs = AppConfigs::LoadPackaged(folder);
  EXPECT_EQ(configs.GetString("remote_config_url", "RemoteConfigs"), "http://127.0.0.1:8080/config");
  EXPECT_EQ(configs.GetString("new", "Extra"), "1");
  EXPECT_TRUE(configs.GetInt("duration_cache_expired", "RemoteConfigs")) << "the packaged values stay";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Plenth::GameOps
