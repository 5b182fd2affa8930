/*
 * Checks how the game picture reaches a window, a screenshot file or a texture, and how points
 * convert between window and game area. The DisplayWindowTest cases open windows whose game area
 * is 576 × 1024, shown at a whole number of screen pixels per art pixel. The DisplayTest cases use
 * the fixture's headless display_, whose frames are 540 × 960. Pixels come back as one array, row
 * by row from the top, so the width given to PixelIs must be that of the image read.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/internal/Screenshot.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

struct LetterboxCase {
  float outputWidth, outputHeight;
  Rect expected;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FitsTheGameAreaCentredWithBars) {
  const LetterboxCase& c = GetParam();
  // The scale is the smaller of the two size ratios, and the space left over is split evenly. For
  // 1000 × 1000 the ratios are 1.85 and 1.04, so the height fills up, the width is 540 × 1000 /
  // 960 = 562.5 and x is (1000 - 562.5) / 2 = 218.75. Fractions are kept here, and an output
  // without width gives an empty area.
  const Rect area = Display::Letterbox({c.outputWidth, c.outputHeight}, {540.0f, 960.0f});
  EXPECT_FLOAT_EQ(area.x, c.expected.x);
  EXPECT_FLOAT_EQ(area.y, c.expected.y);
  EXPECT_FLOAT_EQ(area.width, c.expected.width);
  EXPECT_FLOAT_EQ(area.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LetterboxTest,
                         ::testing::Values(LetterboxCase{1000, 1000, {218.75f, 0, 562.5f, 1000}},
                                           LetterboxCase{540, 960, {0, 0, 540, 960}},
                                           LetterboxCase{1920, 1080, {656.25f, 0, 607.5f, 1080}},
                                           LetterboxCase{270, 960, {0, 240, 270, 480}},
                                           LetterboxCase{0, 960, {0, 0, 0, 0}}));

TEST(DisplayWindowTest, WindowPointsMapIntoTheCentredGameArea) {
  // A window on SDL's dummy video driver, whatever driver the environment names.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  // Declared before the display, so the hint is reset after the display is gone, also when an
  // ASSERT leaves the test early. Otherwise the override would stay in force for later tests in
  // this process.
  struct ResetHint {
    ~ResetHint() { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
  } resetHint;
  DisplaySettings settings;
  settings.windowWidth = 1000;
  settings.windowHeight = 1000;
  settings.vsync = false;
  auto display = Display::OpenWindow(settings);
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(display->headless());
  // Three screen pixels per art pixel fit: a 432 × 768 area, centred.
  const Rect area = display->gameAreaInWindow();
  // The art view is 144 × 256, and 1000 / 256 allows a scale of 3. The bars are (1000 - 432) / 2 =
  // 284 at the sides and (1000 - 768) / 2 = 116 above and below.
  EXPECT_FLOAT_EQ(area.x, 284.0f);
  EXPECT_FLOAT_EQ(area.y, 116.0f);
  EXPECT_FLOAT_EQ(area.width, 432.0f);
  const Vector2 centre = display->WindowToGame({500.0f, 500.0f});
  // (500 - 284) × 576 / 432 = 288.
  EXPECT_FLOAT_EQ(centre.x, 288.0f);
  EXPECT_FLOAT_EQ(centre.y, 512.0f);
  const Vector2 corner = display->WindowToGame({284.0f, 116.0f});
  EXPECT_FLOAT_EQ(corner.x, 0.0f);
  EXPECT_FLOAT_EQ(corner.y, 0.0f);
  // Points in the bars are not clamped: they map outside the game area, here to a negative x.
  EXPECT_LT(display->WindowToGame({100.0f, 500.0f}).x, 0.0f);  // in the left bar
  const Vector2 back = display->GameToWindow({576.0f, 1024.0f});
  // The far corner maps back to the area's end: 284 + 432 = 716 across and 116 + 768 = 884 down.
  EXPECT_FLOAT_EQ(back.x, 716.0f);
  EXPECT_FLOAT_EQ(back.y, 884.0f);

  // The game area keeps its logical size whatever the window's.
  display->BeginFrame();
  EXPECT_EQ(display->graphics().width(), 576);
  EXPECT_EQ(display->graphics().height(), 1024);
  display->graphics().FillRect({10, 10, 20, 20}, {0, 1, 0, 1});
  display->EndFrame();
  std::vector<uint32_t> pixels;
  // ReadPixels gives the game picture, not the window, so its size is 576 × 1024 although the
  // window is 1000 × 1000.
  ASSERT_TRUE(display->ReadPixels(pixels));
  ASSERT_EQ(pixels.size(), 576u * 1024u);
  EXPECT_TRUE(PixelIs(pixels, 576, 15, 15, {0, 255, 0}));
}

// The window shows each art pixel (4 × 4 game pixels) as a whole number of screen pixels:
// 3 in the old 540 × 960 window, where it used to be 3 or 4 in turn.
TEST(DisplayWindowTest, TheWindowShowsWholeScreenPixelsPerArtPixelWithBlackBars) {
  DisplaySettings settings;
  settings.windowWidth = 540;
  settings.windowHeight = 960;
  settings.vsync = false;
  auto display = Display::OpenWindow(settings);
  ASSERT_NE(display, nullptr);
  display->BeginFrame();
  // A column of art pixels alternating white and red across the whole game area.
  for (int art = 0; art < PixelGrid::kViewArtWidth; ++art) {
    // Each art column is 4 game pixels wide, so the 144 columns cover the full 576.
    const float x = static_cast<float>(art * PixelGrid::kGamePixelsPerArtPixel);
    display->graphics().FillRect({x, 0, 4, 1024}, art % 2 == 0 ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1});
  }
  display->EndFrame();
  std::vector<uint32_t> window;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(display->ReadWindowPixels(window, width, height));
  ASSERT_EQ(width, 540);
  ASSERT_EQ(height, 960);
  const int row = 480;
  // At scale 3 the bars are (540 - 432) / 2 = 54 wide and (960 - 768) / 2 = 96 high, so x = 53 and
  // y = 95 are the last pixels before the picture, and x = 486 is the first one after it.
  EXPECT_TRUE(PixelIs(window, width, 53, row, {0, 0, 0}));         // the left bar
  EXPECT_TRUE(PixelIs(window, width, 54 + 432, row, {0, 0, 0}));   // the right bar
  EXPECT_TRUE(PixelIs(window, width, 270, 95, {0, 0, 0}));         // the top bar
  for (int x = 54; x < 54 + 432; ++x) {
    // Three screen pixels per column: x 54 to 56 are white, 57 to 59 red, and so on. A column of 2
    // or 4 pixels would break the pattern for those after it.
    const bool white = ((x - 54) / 3) % 2 == 0;
    ASSERT_TRUE(PixelIs(window, width, x, row, white ? Rgb{255, 255, 255} : Rgb{255, 0, 0}, 0)) << x;
  }
}

// The dummy video driver's desktop is 1024 × 768: a 432 × 768 window would not fit with its frame.
TEST(DisplayWindowTest, AWindowTooTallForTheDesktopOpensAtASmallerWholeScale) {
  DisplaySettings settings;
  settings.vsync = false;
  settings.shrinkToDesktop = true;
  auto display = Display::OpenWindow(settings);
  ASSERT_NE(display, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(display->window(), &width, &height);
  // Scale 2 instead of 3: 144 × 2 = 288 and 256 × 2 = 512.
  EXPECT_EQ(width, 288);
  EXPECT_EQ(height, 512);
}

class DisplayTest : public RenderTest {};

TEST_F(DisplayTest, HeadlessWindowPointsAreGamePoints) {
  EXPECT_TRUE(display_->headless());
  const Vector2 p = display_->WindowToGame({12.5f, 700.0f});
  EXPECT_FLOAT_EQ(p.x, 12.5f);
  EXPECT_FLOAT_EQ(p.y, 700.0f);
}

TEST_F(DisplayTest, ScreenshotReadsBackWithTheSamePixels) {
  MakeCamera();
  // Rotation and half transparency give edge and blended colours, so the comparison covers more
  // than flat fills.
  MakeSprite("sprites/Shapes#split", {0.0f, 0.0f})->transform()->SetLocalEulerAngles({0, 0, 30});
  MakeSprite("sprites/Shapes#white", {1.0f, 1.0f})->SetColor({1, 1, 1, 0.5f});
  display_->RenderFrame();
  std::vector<uint32_t> frame;
  ASSERT_TRUE(display_->ReadPixels(frame));
  const std::filesystem::path file = std::filesystem::path(GRINDLEBY_BINARY_DIR) / "display-screenshot.png";
  ASSERT_TRUE(SaveScreenshot(file));

  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loaded image may have another pixel layout; converting it lets whole 32-bit values be
  // compared with the frame.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgba->w, 540);
  ASSERT_EQ(rgba->h, 960);
  int different = 0;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found through pitch, in bytes, because a surface may pad its rows. The frame array
    // has no padding, hence y * 540 + x.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) different += row[x] != frame[static_cast<size_t>(y * 540 + x)] ? 1 : 0;
  }
  SDL_FreeSurface(rgba);
  std::filesystem::remove(file);
  EXPECT_EQ(different, 0);
  // Just right of the rotated sprite's centre is its right (blue) half.
  EXPECT_TRUE(PixelIs(frame, 540, ScreenX(0.0f) + 10, ScreenY(0.0f), Rgb{0, 0, 255}));
}

TEST_F(DisplayTest, ScreenshotToAnUnwritablePlaceFailsWithOneLine) {
  display_->RenderFrame();
  LogCapture log;
  EXPECT_FALSE(display_->SaveScreenshot("/nonexistent-folder/shot.png"));
  EXPECT_EQ(log.Count("[Screenshot] /nonexistent-folder/shot.png"), 1);
}

TEST_F(DisplayTest, CaptureViewDrawsTheViewOffscreenAndLeavesTheFrameAlone) {
  MakeCamera();
  MakeSprite("sprites/Shapes#red", {0.0f, 0.0f});
  display_->BeginFrame();
  Graphics& graphics = display_->graphics();
  // Blue stands for a frame in progress: it must not appear in the capture, nor may the capture
  // replace it.
  graphics.Clear({0, 0, 1, 1});
  std::shared_ptr<Texture> captured = RenderTexture::CaptureView(graphics);
  ASSERT_NE(captured, nullptr);
  ASSERT_EQ(captured->width(), 540);
  // Index 480 × 540 + 270 is the centre, where the red sprite is.
  EXPECT_EQ(RgbOf(captured->pixels()[480u * 540u + 270u]).r, 255);
  EXPECT_EQ(RgbOf(captured->pixels()[10u]).r, 26);  // the camera's background

  std::vector<uint32_t> frame;
  ASSERT_TRUE(graphics.ReadPixels(frame));
  EXPECT_TRUE(PixelIs(frame, 540, 270, 480, {0, 0, 255}));  // the frame still holds what it had

  // The capture draws back as an ordinary texture (a popup's background).
  graphics.DrawQuad(*captured, {0, 0, 540, 960}, {Vector2{0, 0}, Vector2{540, 0}, Vector2{540, 960}, Vector2{0, 960}},
                    Color::White());
  ASSERT_TRUE(graphics.ReadPixels(frame));
  EXPECT_TRUE(PixelIs(frame, 540, 270, 480, {255, 0, 0}));
  EXPECT_TRUE(PixelIs(frame, 540, 10, 0, {26, 26, 36}));
}

TEST_F(DisplayTest, ClipsNestByIntersectionAndPopBack) {
  Graphics& graphics = display_->graphics();
  display_->BeginFrame();
  graphics.Clear(Color::Black());
  graphics.PushClip({100, 100, 200, 200});
  // The two clips overlap only from 250 to 300 on both axes, so the red fill is limited to that
  // square.
  graphics.PushClip({250, 250, 200, 200});
  graphics.FillRect({0, 0, 540, 960}, {1, 0, 0, 1});
  graphics.PopClip();
  // Drawn with just the outer clip left. Over red it gives 255 × 0.5 = 128 red and 255 × 0.5 × 0.5
  // = 64 green; over black, only the green.
  graphics.FillRect({0, 0, 540, 960}, {0, 0.5f, 0, 0.5f});
  graphics.PopClip();
  graphics.PushClip({600, 0, 10, 10});  // off the target: nothing drawn
  // White would show at all four probes below if an empty clip were taken to mean no clip.
  graphics.FillRect({0, 0, 540, 960}, {1, 1, 1, 1});
  graphics.PopClip();
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(graphics.ReadPixels(pixels));
  EXPECT_TRUE(PixelIs(pixels, 540, 275, 275, {128, 64, 0}));  // both clips: red, then half green over it
  EXPECT_TRUE(PixelIs(pixels, 540, 150, 150, {0, 64, 0}));    // outer clip only
  EXPECT_TRUE(PixelIs(pixels, 540, 350, 350, {0, 0, 0}));     // inner rect outside the outer clip
  EXPECT_TRUE(PixelIs(pixels, 540, 50, 50, {0, 0, 0}));
}

}  // namespace
}  // namespace engine::testing
