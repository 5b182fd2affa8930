#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/apps/ToolProcess.h"

namespace {

using namespace grindleby::testing;
namespace fs = std::filesystem;

struct PngSize {
  uint32_t width = 0, height = 0;
};

// The size in a PNG's header; zero for a file that is not a PNG.
PngSize ReadPngSize(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {};
  auto be32 = [&bytes](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
  };
  return {be32(16), be32(20)};
}

// One picture per level at the game area's size, and a contact sheet tiling them all.
TEST(LevelGallery, RendersEveryLevelAndAContactSheet) {
  int levels = 0;
  const std::regex name(R"(Level_\d+\.json)");
  for (const auto& entry : fs::directory_iterator(GRINDLEBY_TEST_ASSET_DIR "/Levels")) {
    if (std::regex_match(entry.path().filename().string(), name)) ++levels;
  }
  ASSERT_GT(levels, 0);

  TemporaryFolder out;
  ProcessResult run = RunTool(GRINDLEBY_LEVELGALLERY_EXE, {out.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const auto& entry : fs::directory_iterator(GRINDLEBY_TEST_ASSET_DIR "/Levels")) {
    const std::string level = entry.path().stem().string();
    if (!std::regex_match(entry.path().filename().string(), name)) continue;
    const PngSize size = ReadPngSize(out / (level + ".png"));
    EXPECT_EQ(size.width, 576u) << level;
    EXPECT_EQ(size.height, 1024u) << level;
  }
  // One pixel per art pixel (a quarter of the size), seven to a row, six pixels apart.
  const uint32_t columns = std::min(levels, 7), rows = (levels + 6) / 7;
  const PngSize sheet = ReadPngSize(out / "contact-sheet.png");
  EXPECT_EQ(sheet.width, 6 + columns * (144 + 6));
  EXPECT_EQ(sheet.height, 6 + rows * (256 + 6));
}

TEST(LevelGallery, WithoutAnOutputFolderItSaysHowToCallIt) {
  ProcessResult run = RunTool(GRINDLEBY_LEVELGALLERY_EXE, {});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("usage: levelgallery"), std::string::npos) << run.output;
}

}  // namespace
