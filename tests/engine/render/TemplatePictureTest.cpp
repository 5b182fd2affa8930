#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace {

using namespace engine;

struct Rgb {
  int r, g, b;
};

Rgb At(const std::vector<uint32_t>& pixels, int x, int y) {
  uint32_t p = pixels[static_cast<size_t>(y) * 540 + static_cast<size_t>(x)];
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
}

void ExpectColour(const std::vector<uint32_t>& pixels, int x, int y, Rgb want, const char* what) {
  Rgb got = At(pixels, x, y);
  EXPECT_NEAR(got.r, want.r, 3) << what;
  EXPECT_NEAR(got.g, want.g, 3) << what;
  EXPECT_NEAR(got.b, want.b, 3) << what;
}

// A whole scene authored as a template, drawn on the software target and checked pixel by pixel:
// world sprites with sorting and alpha, then the canvas with a half-transparent group and text.
TEST(TemplatePicture, ShowcaseDrawsWhatTheTemplateHolds) {
  Resources::SetRoot(GRINDLEBY_TEST_FIXTURE_DIR);
  {
    Scene scene;
    scene.MakeCurrent();
    std::unique_ptr<Display> display = Display::OpenHeadless(540, 960);
    ASSERT_NE(display, nullptr);
    auto showcase = Template::LoadResource("templates/Pictures/Showcase");
    ASSERT_NE(showcase, nullptr);
    ASSERT_NE(Instantiate(*showcase), nullptr);
    scene.Step();
    display->RenderFrame();
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(display->ReadPixels(pixels));
    // Kept in the build folder for a person to look at.
    display->SaveScreenshot(std::filesystem::path(GRINDLEBY_BINARY_DIR) / "showcase.png");

    // 60 pixels per world unit, world (0, 0) at pixel (270, 480).
    ExpectColour(pixels, 270 - 45, 480, {255, 0, 0}, "red where only red lies");
    ExpectColour(pixels, 270 + 15, 480, {0, 0, 255}, "blue sorts above red where they overlap");
    ExpectColour(pixels, 270 + 105, 480, {0, 0, 255}, "blue alone");
    ExpectColour(pixels, 270 - 180, 480 + 240, {128, 128, 128}, "half-transparent white over black");
    ExpectColour(pixels, 500, 300, {0, 0, 0}, "background");
    ExpectColour(pixels, 270, 50, {128, 128, 128}, "banner image at half alpha from its group");
    ExpectColour(pixels, 270, 150, {0, 0, 0}, "below the banner");

    int yellow = 0;
    for (int y = 960 - 150; y < 960; ++y) {
      for (int x = 0; x < 540; ++x) {
        Rgb p = At(pixels, x, y);
        yellow += (p.r > 200 && p.g > 200 && p.b < 60) ? 1 : 0;
      }
    }
    EXPECT_GT(yellow, 500) << "the title's glyphs";
  }
  Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
}

}  // namespace
