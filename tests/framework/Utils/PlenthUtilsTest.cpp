/*
 * Checks eight-digit date parsing against a table, and directory copying against real files in a
 * temporary folder. The copy tests share a fixture that builds a small source tree beside a
 * destination holding an old file. It also collects log lines through a sink, so a test can check
 * both the files on disk and the messages.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/Common/Utils/PlenthUtils.h"

namespace Plenth::Common::Utils {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

TEST(PlenthUtils, ParsesEightDigitDatesAndRejectsTheRest) {
  struct Case {
    const char* text;
    std::optional<year_month_day> date;
  };
  const Case cases[] = {
      {"20240229", 2024y / February / 29},
      {"19991231", 1999y / December / 31},
      {"00010101", 1y / January / 1},
      {"20230229", std::nullopt},  // not a leap year
      {"20241301", std::nullopt},
      {"20240100", std::nullopt},
      {"00000101", std::nullopt},
      {"2024022", std::nullopt},
      {"202402291", std::nullopt},
      {"2024a229", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PlenthUtils::ParsePlenthDate(c.text), c.date) << c.text;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

struct CopyDirectoryTest : ::testing::Test {
  // The process id keeps test processes running at the same time apart. Tests within one process
  // share the path, so SetUp clears it first.
  fs::path root = fs::temp_directory_path() / ("grindleby-copydir-" + std::to_string(::getpid()));
  std::vector<std::string> lines;
  // The sink captures this, so it has to be removed before the fixture goes, which TearDown does.
  // It is declared after lines, so the vector exists before a line can arrive.
  int sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  void SetUp() override {
    fs::remove_all(root);
    Write(root / "src" / "a.txt", "alpha");
    Write(root / "src" / "sub" / "b.txt", "beta");
    // The text differs from the source's, so a copy that skipped existing files would leave "old"
    // behind.
    Write(root / "dst" / "a.txt", "old");
  }
  void TearDown() override {
    engine::Log::RemoveSink(sink);
    fs::remove_all(root);
  }
  bool Logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

TEST_F(CopyDirectoryTest, CopiesFilesOverwritingAndSubfoldersOnlyWhenRecursive) {
  ASSERT_TRUE(PlenthUtils::CopyDirectory(root / "src", root / "dst", false));
  EXPECT_EQ(ReadAll(root / "dst" / "a.txt"), "alpha");
  EXPECT_FALSE(fs::exists(root / "dst" / "sub"));
  EXPECT_TRUE(Logged("Copied: " + (root / "dst" / "a.txt").string()));

  // Neither "deep" nor "copy" exists yet, so the copy has to create the whole destination path.
  ASSERT_TRUE(PlenthUtils::CopyDirectory(root / "src", root / "deep" / "copy", true));
  EXPECT_EQ(ReadAll(root / "deep" / "copy" / "a.txt"), "alpha");
  EXPECT_EQ(ReadAll(root / "deep" / "copy" / "sub" / "b.txt"), "beta");
  EXPECT_TRUE(Logged("Copied: " + (root / "deep" / "copy" / "sub" / "b.txt").string()));
}

TEST_F(CopyDirectoryTest, AMissingSourceIsNamedInFullAndNothingIsCreated) {
  const fs::path before = fs::current_path();
  // The source is given as a relative path, so the full path expected in the log depends on the
  // working directory. It is put back before the checks, as TearDown deletes this folder.
  fs::current_path(root);
  const bool copied = PlenthUtils::CopyDirectory("missing", root / "out", true);
  fs::current_path(before);
  EXPECT_FALSE(copied);
  EXPECT_TRUE(Logged("Source directory not found: " + (root / "missing").string()));
  EXPECT_FALSE(fs::exists(root / "out"));
}

TEST_F(CopyDirectoryTest, ACopyIntoItsOwnSubfolderDoesNotFollowItself) {
  // Twice: the second time the destination already exists inside the source.
  ASSERT_TRUE(PlenthUtils::CopyDirectory(root / "src", root / "src" / "backup", true));
  ASSERT_TRUE(PlenthUtils::CopyDirectory(root / "src", root / "src" / "backup", true));
  EXPECT_EQ(ReadAll(root / "src" / "backup" / "sub" / "b.txt"), "beta");
  EXPECT_FALSE(fs::exists(root / "src" / "backup" / "backup"));
}

}  // namespace
}  // namespace Plenth::Common::Utils
