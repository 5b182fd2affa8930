#include "engine/render/PixelGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"

namespace engine {
namespace {

TEST(PixelGrid, TheViewIsNineBySixteenUnitsAtFourPixelsPerArtPixel) {
  EXPECT_EQ(PixelGrid::kViewArtWidth, 144);
  EXPECT_EQ(PixelGrid::kViewArtHeight, 256);
  EXPECT_EQ(PixelGrid::kGameWidth, 576);
  EXPECT_EQ(PixelGrid::kGameHeight, 1024);
  // The camera's 16-unit-high view fills the game area's height with whole art pixels.
  EXPECT_EQ(PixelGrid::kGameHeight / (2.0f * Camera::kDefaultOrthographicSize) / PixelGrid::kArtPixelsPerUnit,
            static_cast<float>(PixelGrid::kGamePixelsPerArtPixel));
}

struct PresentCase {
  float outputWidth, outputHeight;
  int scale;
  Rect area;
};

TEST(PixelGrid, AWindowShowsTheViewAtTheLargestWholeScaleCentredOnWholePixels) {
  const std::vector<PresentCase> cases = {
      {432, 768, 3, {0, 0, 432, 768}},            // the default window
      {540, 960, 3, {54, 96, 432, 768}},          // the old size: 3.75 no longer, bars instead
      {1920, 1080, 4, {672, 28, 576, 1024}},      // a landscape full screen
      {1080, 2400, 7, {36, 304, 1008, 1792}},     // a tall phone
      {288, 512, 2, {0, 0, 288, 512}},            // the smallest window
      {433, 1000, 3, {0, 116, 432, 768}},         // an odd bar goes left / top by one pixel
      {100, 200, 0, {0, 11, 100, 177.777771f}},   // too small for whole pixels: fitted
      {0, 768, 0, {0, 0, 0, 0}},
  };
  for (const PresentCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outputWidth << "x" << c.outputHeight);
    EXPECT_EQ(PixelGrid::WholeScale({c.outputWidth, c.outputHeight}), c.scale);
    const Rect area = PixelGrid::PresentArea({c.outputWidth, c.outputHeight});
    EXPECT_FLOAT_EQ(area.x, c.area.x);
    EXPECT_FLOAT_EQ(area.y, c.area.y);
    EXPECT_FLOAT_EQ(area.width, c.area.width);
    EXPECT_FLOAT_EQ(area.height, c.area.height);
  }
}

// The widths of the runs of equal pixels along row `y`, inside [x0, x1).
std::vector<int> RunWidths(const std::vector<uint32_t>& pixels, int width, int y, int x0, int x1) {
  std::vector<int> runs;
  for (int x = x0; x < x1; ++x) {
    const uint32_t p = pixels[static_cast<size_t>(y * width + x)];
    if (x > x0 && p == pixels[static_cast<size_t>(y * width + x - 1)]) {
      ++runs.back();
    } else {
      runs.push_back(1);
    }
  }
  return runs;
}

// A stripe sprite (art pixels alternating black and white) sliding by fractions of an art
// pixel: every art pixel stays exactly four game pixels wide wherever it is.
TEST(PixelGrid, ArtPixelsStayFourPixelsWideAsASpriteSlides) {
  auto display = Display::OpenHeadless();
  ASSERT_TRUE(display);
  Scene scene;
  scene.MakeCurrent();
  auto sheet = SpriteSheet::Parse("palette\n  k #000000\n  w #ffffff\nframe stripes\n  kwkwkwkwkwkwkwkw\n", "Stripes",
                                  "Stripes.sprite");
  ASSERT_TRUE(sheet);
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->AddComponent<Camera>();
  GameObject* stripes = GameObject::Create("Stripes");
  stripes->AddComponent<SpriteRenderer>()->SetSprite(sheet->Find("stripes"));
  const int row = PixelGrid::kGameHeight / 2;
  for (float offset = 0.0f; offset < 1.0f / 16.0f; offset += 0.0071f) {
    SCOPED_TRACE(offset);
    stripes->transform()->SetPosition({offset, 0.0f, 0.0f});
    display->RenderFrame();
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(display->ReadPixels(pixels));
    // The sprite is 1 unit (64 game pixels) wide, centred: skip the partly covered ends.
    std::vector<int> runs = RunWidths(pixels, PixelGrid::kGameWidth, row, 288 - 28, 288 + 28);
    ASSERT_GE(runs.size(), 3u);
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], 4) << "run " << i;
  }
}

}  // namespace
}  // namespace engine
