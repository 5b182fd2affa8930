#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "tests/game/Character/CharacterWorld.h"

namespace {

using Scarrow::Character;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
  friend void PrintTo(const Rgb& c, std::ostream* os) { *os << c.r << ", " << c.g << ", " << c.b; }
};

class DuckPictureTest : public CharacterTesting::CharacterWorld {
 protected:
  // 480 pixels a unit: the camera shows 1.125 × 2 units around (0, 0.5), the duck's sprite exactly as wide.
  static constexpr float kPixelsPerUnit = 480.0f;
  Rgb At(float worldX, float worldY) const {
    const int x = static_cast<int>(270.0f + worldX * kPixelsPerUnit);
    const int y = static_cast<int>(480.0f - (worldY - 0.5f) * kPixelsPerUnit);
    const uint32_t p = pixels_[static_cast<size_t>(y) * 540 + static_cast<size_t>(x)];
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
  }
  void Draw(const char* screenshot) {
    display_->RenderFrame();
    ASSERT_TRUE(display_->ReadPixels(pixels_));
    // Kept in the build folder for a person to look at.
    display_->SaveScreenshot(std::filesystem::path(GRINDLEBY_BINARY_DIR) / screenshot);
  }

  std::unique_ptr<engine::Display> display_ = engine::Display::OpenHeadless(540, 960);
  std::vector<uint32_t> pixels_;
};

// The duck's pivot is its centre and its feet are the sprite's bottom row, so a duck resting
// on the floor draws its feet on the floor line, its body above and nothing below.
TEST_F(DuckPictureTest, DuckStandsOnItsFeet) {
  ASSERT_NE(display_, nullptr);
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  eye->transform()->SetPosition({0.0f, 0.5f, -10.0f});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(1.0f);
  camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
  Character* duck = SpawnStandingDuck();
  ASSERT_NEAR(duck->transform()->position().x, 0.0f, 1e-4f);
  const float feetY = Y(duck) - 0.5f;
  ASSERT_NEAR(feetY, 0.0f, 0.03f);
  Draw("duck_standing.png");

  const Rgb orange{239, 125, 87}, yellow{255, 205, 117}, black{0, 0, 0};
  const float pixel = 1.0f / 16.0f;
  // Sprite column c is at x = (c + 0.5 - 9) / 16; the feet are columns 6-7 and 11-12.
  EXPECT_EQ(At((6.5f - 9.0f) * pixel, feetY + pixel / 2), orange) << "back foot";
  EXPECT_EQ(At((11.5f - 9.0f) * pixel, feetY + pixel / 2), orange) << "front foot";
  EXPECT_EQ(At((6.5f - 9.0f) * pixel, feetY - pixel / 2), black) << "nothing below the feet";
  EXPECT_EQ(At((12.5f - 9.0f) * pixel, feetY + 5.5f * pixel), yellow) << "body";
}

}  // namespace
