#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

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

struct Rgb {
  int r = -1, g = -1, b = -1;
  bool operator==(const Rgb&) const = default;
};

// The colour of pixel (x, y) of a PNG; r = -1 when it does not load.
Rgb PixelAt(const fs::path& file, int x, int y) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return {};
  Rgb colour;
  if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
    const auto* pixel = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    colour = {pixel[0], pixel[1], pixel[2]};
  }
  SDL_FreeSurface(rgba);
  return colour;
}

// Deaths read from an event file are drawn where they happened: at world (0, 0), the centre
// of the 576 × 1024 picture, the level turns red; far from it the picture is untouched. Lines
// it cannot use are skipped with one warning.
TEST(LevelGallery, DrawsTheDeathsOfAnEventFileWhereTheyHappened) {
  TemporaryFolder out;
  const fs::path events = out / "events.jsonl";
  std::ofstream(events) << "{\"frame\":1,\"event\":\"level_built\",\"level\":1}\n"
                        << "{\"frame\":40,\"event\":\"death\",\"level\":1,\"x\":0.0,\"y\":0.0,\"trap\":\"Spike\"}\n"
                        << "{\"frame\":90,\"event\":\"death\",\"level\":1,\"x\":0.05,\"y\":-0.05,\"trap\":\"Spike\"}\n"
                        << "{\"frame\":95,\"event\":\"death\",\"level\":1,\"deaths\":5}\n"
                        << "not json at all\n"
                        << "{\"frame\":99,\"event\":\"death\",\"level\":2,\"x\":1.0,\"y\":1.0,\"trap\":\"Saw\"}\n";
  ProcessResult plain = RunTool(GRINDLEBY_LEVELGALLERY_EXE, {"--levels", "1", (out / "plain").string()});
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  ProcessResult heat =
      RunTool(GRINDLEBY_LEVELGALLERY_EXE, {"--levels", "1", "--events", events.string(), (out / "heat").string()});
  ASSERT_EQ(heat.exitCode, 0) << heat.output;
  EXPECT_NE(heat.output.find("Level_1-deaths.png (2 death(s))"), std::string::npos) << heat.output;
  EXPECT_NE(heat.output.find("skipped 2 line(s)"), std::string::npos) << heat.output;
  EXPECT_NE(heat.output.find("the first at line 4"), std::string::npos) << heat.output;
  EXPECT_TRUE(fs::exists(out / "heat" / "deaths-contact-sheet.png"));

  const fs::path before = out / "plain" / "Level_1.png", after = out / "heat" / "Level_1-deaths.png";
  const Rgb centre = PixelAt(after, 288, 512);
  EXPECT_GE(centre.r, 150) << "the heat is red where the deaths were";
  EXPECT_LE(centre.g, 45);
  EXPECT_LE(centre.b, 60);
  EXPECT_NE(centre, PixelAt(before, 288, 512));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{30, 30}, {500, 900}, {270, 200}}) {
    EXPECT_EQ(PixelAt(after, x, y), PixelAt(before, x, y)) << "pixel " << x << ", " << y << " is far from the deaths";
    EXPECT_GE(PixelAt(after, x, y).r, 0);
  }
}

// With --careless the gallery plays the level itself and pictures the careless players' deaths.
TEST(LevelGallery, PicturesTheCarelessPlayersDeaths) {
  TemporaryFolder out;
  ProcessResult run = RunTool(GRINDLEBY_LEVELGALLERY_EXE, {"--levels", "5", "--careless", "--seconds", "3", out.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.output, match, std::regex(R"(Level_5-deaths\.png \((\d+) death\(s\)\))"))) << run.output;
  EXPECT_GT(std::stoi(match[1]), 0) << run.output;
  EXPECT_EQ(ReadPngSize(out / "Level_5-deaths.png").width, 576u);
}

TEST(LevelGallery, WithoutAnOutputFolderItSaysHowToCallIt) {
  ProcessResult run = RunTool(GRINDLEBY_LEVELGALLERY_EXE, {});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("usage: levelgallery"), std::string::npos) << run.output;
}

}  // namespace
