/*
 * Checks that a sliced image keeps its border blocks at a fixed size while the middle takes up the
 * rest, first as geometry and then as pixels. Both halves use the same six by four sprite, parsed
 * from text, whose colours tell corners, edges and centre apart. The table compares the source and
 * target rectangles from SlicedPieces, and the draw test sends a panel through a canvas and a
 * software renderer at two widths and samples the pixels on either side of each border.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/SpriteSheet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {

// Found by gtest through the type's namespace.
void PrintTo(const Image::SlicePiece& p, std::ostream* os) {
  *os << "{src " << p.source.x << "," << p.source.y << " " << p.source.w << "x" << p.source.h << " -> " << p.target.x << ","
      << p.target.y << " " << p.target.width << "x" << p.target.height << "}";
}

namespace {

// Corners red, edges green, centre blue; the right border is two pixels wide, the others one.
constexpr const char* kPanel = R"(slice 1 1 2 1
palette
  r #ff0000
  g #00ff00
  b #0000ff
frame panel
  rgggrr
  gbbbgg
  gbbbgg
  rgggrr
)";

// Gives null when the text does not parse, which the table test catches by asserting on the
// image's sprite before it uses it.
std::shared_ptr<Sprite> PanelSprite() {
  auto sheet = SpriteSheet::Parse(kPanel, "Test/Panel", "Test/Panel.sprite");
  return sheet ? sheet->Find("panel") : nullptr;
}

struct SliceCase {
  const char* name;
  Vector2 size;
  float scale;        // the object's scale: output pixels per canvas unit
  float borderScale;  // canvas units per sprite pixel asked for
  std::vector<Image::SlicePiece> pieces;  // sources relative to the frame, bottom row first
};
void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }

// Sources count y downwards from the top of the frame and targets count y upwards from the pivot,
// so the bottom row of pieces has source y 3 and the lowest target y.
class SlicedImage : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SlicedImage, CornersKeepTheirSizeWhileTheMiddleStretches) {
  Scene scene;
  Scene::CurrentScope current{scene};
  RectTransform* rect = testing::MakeRect("Panel");
  rect->SetSizeDelta(GetParam().size);
  rect->SetLocalScale({GetParam().scale, GetParam().scale, 1});
  Image* image = rect->gameObject()->AddComponent<Image>();
  image->SetSprite(PanelSprite());
  ASSERT_TRUE(image->sprite());
  image->SetType(Image::Type::Sliced);
  image->SetBorderScale(GetParam().borderScale);
  std::vector<Image::SlicePiece> pieces = image->SlicedPieces();
  // SlicedPieces reports sources in sheet coordinates; taking off the frame's corner keeps the
  // table independent of where the frame sits in its sheet.
  const RectInt frame = image->sprite()->rect();
  for (Image::SlicePiece& p : pieces) {
    p.source.x -= frame.x;
    p.source.y -= frame.y;
  }
  EXPECT_EQ(pieces, GetParam().pieces);
}

// Wide, worked through: the left border is 8 and the right one 2 x 8 = 16, leaving 100 - 24 = 76
// for the middle, which starts at -50 + 8 = -42. In SmallerThanTheBorders the borders want 24 by
// 16 in a 12 by 8 panel, so both axes halve them, and the empty middle pieces are left out: four
// pieces, not nine.
INSTANTIATE_TEST_SUITE_P(
    Table, SlicedImage,
    ::testing::Values(
        // 7.5 units a sprite pixel at scale 1 rounds to 8 output pixels.
        SliceCase{"Wide",
                  {100, 80}, 1, 7.5f,
                  {{{0, 3, 1, 1}, {-50, -40, 8, 8}},   {{1, 3, 3, 1}, {-42, -40, 76, 8}}, {{4, 3, 2, 1}, {34, -40, 16, 8}},
                   {{0, 1, 1, 2}, {-50, -32, 8, 64}},  {{1, 1, 3, 2}, {-42, -32, 76, 64}}, {{4, 1, 2, 2}, {34, -32, 16, 64}},
                   {{0, 0, 1, 1}, {-50, 32, 8, 8}},    {{1, 0, 3, 1}, {-42, 32, 76, 8}},  {{4, 0, 2, 1}, {34, 32, 16, 8}}}},
        SliceCase{"TallSameCorners",
                  {40, 200}, 1, 7.5f,
                  {{{0, 3, 1, 1}, {-20, -100, 8, 8}},  {{1, 3, 3, 1}, {-12, -100, 16, 8}}, {{4, 3, 2, 1}, {4, -100, 16, 8}},
                   {{0, 1, 1, 2}, {-20, -92, 8, 184}}, {{1, 1, 3, 2}, {-12, -92, 16, 184}}, {{4, 1, 2, 2}, {4, -92, 16, 184}},
                   {{0, 0, 1, 1}, {-20, 92, 8, 8}},    {{1, 0, 3, 1}, {-12, 92, 16, 8}},  {{4, 0, 2, 1}, {4, 92, 16, 8}}}},
        // At half scale 7.5 units are 3.75 pixels: 4 whole pixels, so 8 units.
        SliceCase{"WholeOutputPixels",
                  {40, 40}, 0.5f, 7.5f,
                  {{{0, 3, 1, 1}, {-20, -20, 8, 8}},   {{1, 3, 3, 1}, {-12, -20, 16, 8}}, {{4, 3, 2, 1}, {4, -20, 16, 8}},
                   {{0, 1, 1, 2}, {-20, -12, 8, 24}},  {{1, 1, 3, 2}, {-12, -12, 16, 24}}, {{4, 1, 2, 2}, {4, -12, 16, 24}},
                   {{0, 0, 1, 1}, {-20, 12, 8, 8}},    {{1, 0, 3, 1}, {-12, 12, 16, 8}},  {{4, 0, 2, 1}, {4, 12, 16, 8}}}},
        // Smaller than its borders: they shrink alike and nothing is left between them.
        SliceCase{"SmallerThanTheBorders",
                  {12, 8}, 1, 8,
                  {{{0, 3, 1, 1}, {-6, -4, 4, 4}}, {{4, 3, 2, 1}, {-2, -4, 8, 4}},
                   {{0, 0, 1, 1}, {-6, 0, 4, 4}},  {{4, 0, 2, 1}, {-2, 0, 8, 4}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same through the renderer: the corner blocks are as wide at either panel width.
TEST(SlicedImageDraw, CornerPixelsDoNotStretch) {
  // RGBA8888 keeps alpha in the lowest byte, so shifting a pixel right by 8 leaves 0xRRGGBB to
  // compare.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // The inner block ends the lives of the graphics object and the scene before the renderer they
    // draw with is destroyed.
    Graphics graphics(renderer);
    Scene scene;
    scene.MakeCurrent();
    Screen::ClearSize();
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();  // 108 wide: 0.1 pixels a unit
    RectTransform* panel = testing::MakeRect("Panel", root->transform());
    // With a zero sizeDelta the anchors alone decide the panel's size, so the loop can resize it
    // by moving them.
    panel->SetSizeDelta({0, 0});
    Image* image = panel->gameObject()->AddComponent<Image>();
    image->SetSprite(PanelSprite());
    image->SetType(Image::Type::Sliced);
    image->SetBorderScale(40);  // 4 pixels a sprite pixel
    std::vector<uint32_t> pixels;
    // Captures the vector by reference, so it reads whichever frame ReadPixels stored last.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 108 + static_cast<size_t>(x)] >> 8; };
    for (int width : {54, 108}) {
      // The anchor fraction times the 108 pixel canvas gives back the width in pixels. Canvas y
      // runs up and pixel rows run down, so the lower half is rows 96 to 191.
      panel->SetAnchors({0, 0}, {static_cast<float>(width) / 108.0f, 0.5f});  // the lower rows 96..191
      scene.Step();
      graphics.Clear(Color::Black());
      graphics.DrawScreenLayers();
      ASSERT_TRUE(graphics.ReadPixels(pixels));
      SCOPED_TRACE(width);
      EXPECT_EQ(at(0, 96), 0xFF0000u);
      // The last pixel of the 4 by 4 corner; one step right or down is already green edge.
      EXPECT_EQ(at(3, 99), 0xFF0000u);
      EXPECT_EQ(at(4, 96), 0x00FF00u);
      EXPECT_EQ(at(3, 100), 0x00FF00u);
      // The right border is two sprite pixels, so 8 output pixels: red starts at width - 8 for
      // both widths.
      EXPECT_EQ(at(width - 9, 96), 0x00FF00u);
      EXPECT_EQ(at(width - 8, 96), 0xFF0000u);
      EXPECT_EQ(at(width - 1, 191), 0xFF0000u);
      EXPECT_EQ(at(width / 2, 140), 0x0000FFu);
      // The bottom edge is 4 rows high, 188 to 191, with the blue centre ending at 187.
      EXPECT_EQ(at(width / 2, 188), 0x00FF00u);
      EXPECT_EQ(at(width / 2, 187), 0x0000FFu);
    }
  }
  // Order matters: SDL frees a renderer's textures along with it, so the texture code has to let
  // go of them first. The surface goes last because the software renderer draws into it.
  Texture::ForgetRenderer(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
