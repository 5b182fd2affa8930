#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};

class FilledBorderTest : public RenderTest {};

// A large sprite with a border of one colour is filled round its inside, which must look exactly
// as drawing it from its texture: the frame where the texels are, the window where they are not.
TEST_F(FilledBorderTest, ALargeFramedSpriteLooksAsItsTexels) {
  MakeCamera();
  MakeSprite("sprites/Shapes#red", {0.0f, 0.0f}, -1)->transform()->SetLocalScale({4, 4, 1});
  SpriteRenderer* frame = MakeSprite("sprites/Window#window", {0.0f, 0.0f}, 1);  // 8 × 8 units
  frame->SetColor({0, 0, 0, 1});
  const auto pixels = RenderPixels();
  // The window is texels 3 and 4 of 8: screen x 210–330, y 420–540.
  struct Probe {
    int x, y;
    Rgb colour;
  };
  for (const Probe& p : {Probe{270, 480, kRed}, Probe{212, 422, kRed}, Probe{327, 537, kRed},
                         Probe{207, 480, kBlack}, Probe{333, 480, kBlack}, Probe{270, 417, kBlack},
                         Probe{270, 543, kBlack}, Probe{40, 250, kBlack}, Probe{500, 710, kBlack}}) {
    EXPECT_TRUE(PixelIs(pixels, 540, p.x, p.y, p.colour)) << "at " << p.x << ", " << p.y;
  }
  // Outside the sprite: the camera's background.
  EXPECT_TRUE(PixelIs(pixels, 540, 20, 480, {26, 26, 36}));
}

// A one-colour sprite stretched over the screen is a plain fill, blended by its tint's alpha.
TEST_F(FilledBorderTest, AStretchedOneColourSpriteBlendsLikeItsTexel) {
  MakeCamera();
  MakeSprite("sprites/Shapes#red", {0.0f, 0.0f}, -1)->transform()->SetLocalScale({4, 4, 1});
  SpriteRenderer* dark = MakeSprite("sprites/Window#solid", {0.0f, 0.0f}, 1);
  dark->transform()->SetLocalScale({12, 20, 1});
  for (float alpha : {0.0f, 0.5f, 1.0f}) {
    dark->SetColor({0, 0, 0, alpha});
    const auto pixels = RenderPixels();
    const int red = static_cast<int>(255.0f * (1.0f - alpha) + 0.5f);
    EXPECT_TRUE(PixelIs(pixels, 540, 270, 480, {red, 0, 0})) << "alpha " << alpha;
    EXPECT_TRUE(PixelIs(pixels, 540, 5, 5, {static_cast<int>(26 * (1.0f - alpha) + 0.5f),
                                            static_cast<int>(26 * (1.0f - alpha) + 0.5f),
                                            static_cast<int>(36 * (1.0f - alpha) + 0.5f)}))
        << "alpha " << alpha;
  }
}

}  // namespace
}  // namespace engine::testing
