/*
 * Checks where the per-user data folder ends up and that asking for it creates it. The default
 * follows XDG_DATA_HOME, then HOME, then a folder under the current directory; an override
 * replaces all of these. Environment changes are scoped to a test, but the override is static
 * state, so tests that set it finish with DataFolder::Reset.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

using test::ScopedEnvironment;
using test::TestFolder;

// An empty optional and an empty string are separate cases: the variable is missing, or it is
// present without content.
struct EnvironmentCase {
  const char* name;
  std::optional<std::string> xdgDataHome;  // "<tmp>" stands for the test folder.
  std::optional<std::string> home;
  std::string expected;                    // Relative to the test folder.
};

void PrintTo(const EnvironmentCase& value, std::ostream* out) { *out << value.name; }

std::optional<std::string> InFolder(const std::optional<std::string>& value, const TestFolder& folder) {
  // With a start position of 0, rfind tests for a prefix. Missing values and those without the
  // marker pass through unchanged, which is how the relative path reaches the code under test.
  if (!value || value->rfind("<tmp>", 0) != 0) return value;
  // Drops the five characters of the marker: "<tmp>/xdg" becomes the test folder's path followed
  // by "/xdg".
  return folder.Path().string() + value->substr(5);
}

class DataFolderDefault : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(DataFolderDefault, FollowsTheEnvironmentAndIsCreated) {
  TestFolder folder;
  ScopedEnvironment xdg("XDG_DATA_HOME", InFolder(GetParam().xdgDataHome, folder));
  ScopedEnvironment home("HOME", InFolder(GetParam().home, folder));
  // Has to exist before DefaultPath runs, so that the check for an empty log covers that call.
  LogCapture log;
  const std::filesystem::path path = DataFolder::DefaultPath();
  EXPECT_EQ(path, folder.Path() / GetParam().expected);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DataFolderDefault,
    testing::Values(
        EnvironmentCase{"XdgSet", "<tmp>/xdg", "<tmp>/home", "xdg/Plenth/Grindleby"},
        EnvironmentCase{"XdgSetWithTrailingSlash", "<tmp>/xdg/", "<tmp>/home", "xdg/Plenth/Grindleby"},
        EnvironmentCase{"XdgUnset", std::nullopt, "<tmp>/home", "home/.local/share/Plenth/Grindleby"},
        // SDL would take these as they are and point at the file system root or the current directory.
        EnvironmentCase{"XdgEmpty", "", "<tmp>/home", "home/.local/share/Plenth/Grindleby"},
        EnvironmentCase{"XdgRelative", "relative/share", "<tmp>/home", "home/.local/share/Plenth/Grindleby"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, WithoutAnyUsableEnvironmentFallsBackUnderTheCurrentDirectory) {
  ScopedEnvironment xdg("XDG_DATA_HOME", "");
  ScopedEnvironment home("HOME", "");
  LogCapture log;
  // The last resort is still a usable path, but it is reported with one log line, unlike the
  // silent cases above.
  EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::current_path() / "grindleby-data");
  EXPECT_EQ(log.Count("[DataFolder] No per-user data folder"), 1);
}

TEST(DataFolder, OverrideIsCreatedAndHoldsTheLogFile) {
  TestFolder folder;
  // Two levels deep, so the missing parent has to be created as well.
  const auto data = folder / "nested/data";
  DataFolder::SetOverride(data);
  EXPECT_EQ(DataFolder::Path(), data);
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_EQ(DataFolder::LogFilePath(), data / "grindleby.log");
  ASSERT_TRUE(DataFolder::OpenLogFile());
  Log::Info("[DataFolderTest] written to the file");
  // Closed before the file is read back, so that the line isn't still waiting in a buffer.
  Log::CloseFile();
  // Searches for the text instead of comparing the whole file, which leaves room for whatever else
  // the log writes around it.
  EXPECT_NE(test::ReadBytes(data / "grindleby.log").find("INFO [DataFolderTest] written to the file\n"),
            std::string::npos);
  DataFolder::Reset();
}

TEST(DataFolder, ResolvesOnceUntilTheOverrideChanges) {
  TestFolder folder;
  DataFolder::SetOverride(folder / "first");
  EXPECT_EQ(DataFolder::Path(), folder / "first");
  {
    // The environment now names another folder, but Path must keep giving the one already in
    // force.
    ScopedEnvironment xdg("XDG_DATA_HOME", (folder / "xdg").string());
    EXPECT_EQ(DataFolder::Path(), folder / "first");
  }
  DataFolder::SetOverride(folder / "second");
  EXPECT_EQ(DataFolder::Path(), folder / "second");
  DataFolder::Reset();
}

}  // namespace
}  // namespace engine
