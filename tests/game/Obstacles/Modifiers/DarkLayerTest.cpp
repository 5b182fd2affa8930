#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Character/AlphaSpriteMask.h"
#include "game/Obstacles/Modifiers/DarkLayer.h"
#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
  friend void PrintTo(const Rgb& c, std::ostream* os) { *os << c.r << ", " << c.g << ", " << c.b; }
};

class DarkLayerTest : public ModifierTesting::ModifierLevel {
 protected:
  // The frame as the player would see it, kept in the build folder for a person to look at.
  std::vector<uint32_t> Picture(const char* screenshot) {
    std::vector<uint32_t> pixels;
    display_->RenderFrame();
    EXPECT_TRUE(display_->ReadPixels(pixels));
    display_->SaveScreenshot(std::filesystem::path(GRINDLEBY_BINARY_DIR) / screenshot);
    return pixels;
  }
  Rgb At(const std::vector<uint32_t>& pixels, engine::Vector2 world) const {
    const engine::Vector2 p = engine::Camera::main()->WorldToScreenMatrix({540.0f, 960.0f}).Apply(world);
    const uint32_t c = pixels[static_cast<size_t>(p.y) * 540 + static_cast<size_t>(p.x)];
    return {static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255)};
  }
  static float Alpha(const char* object) { return InLevel<engine::SpriteRenderer>(object)->color().a; }

  std::unique_ptr<engine::Display> display_ = engine::Display::OpenHeadless(540, 960);
};

// Crossing the line fades the level's darkness and the duck's light in together over one
// second. The light is a darkness with a clear window at the duck; the level's darkness is
// drawn behind the level's pieces, so in the window the floor still shows as it did while
// the sky behind it has gone black, and away from the duck everything is black.
TEST_F(DarkLayerTest, TheLevelGoesDarkButTheFloorStillShowsAroundTheDuck) {
  ASSERT_NE(display_, nullptr);
  Load("DarkLayer");
  Step();
  auto* light = Duck()->GetComponentInChildren<Scarrow::AlphaSpriteMask>(true);
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->gameObject()->activeSelf());
  EXPECT_EQ(Alpha("Darkness"), 0.0f);
  EXPECT_LT(InLevel<engine::SpriteRenderer>("Darkness")->sortingOrder(),
            InLevel("Floor")->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder());
  const std::vector<uint32_t> lit = Picture("dark_level_before.png");

  const float line = InLevel("DarkLine")->transform()->position().x;
  ASSERT_GT(PlayUntil("1 press D", 60, [&] { return DuckPosition().x > line + 0.5f; }), 0);
  Play("1 release D", 30);
  EXPECT_GT(Alpha("Darkness"), 0.0f);
  EXPECT_LT(Alpha("Darkness"), 1.0f) << "fading in";
  Step(40);
  EXPECT_EQ(Alpha("Darkness"), 1.0f);
  EXPECT_TRUE(light->gameObject()->activeSelf());
  EXPECT_EQ(light->GetComponent<engine::SpriteRenderer>()->color().a, 1.0f);
  const std::vector<uint32_t> dark = Picture("dark_level_after.png");

  const Rgb black{0, 0, 0};
  const engine::Vector3 duck = DuckPosition();
  const engine::Vector2 floorNearDuck{duck.x + 0.75f, -6.4f}, skyNearDuck{duck.x + 0.75f, duck.y + 0.75f},
      floorFarAway{InLevel("Step")->transform()->position().x + 0.5f, -5.25f};
  EXPECT_NE(At(lit, floorNearDuck), black);
  EXPECT_EQ(At(dark, floorNearDuck), At(lit, floorNearDuck)) << "the floor shows through the window";
  EXPECT_NE(At(lit, skyNearDuck), black);
  EXPECT_EQ(At(dark, skyNearDuck), black) << "the level's darkness behind the pieces";
  ASSERT_GT(floorFarAway.x - duck.x, 3.0f);
  EXPECT_NE(At(lit, floorFarAway), black);
  EXPECT_EQ(At(dark, floorFarAway), black) << "the duck's light darkens the rest";

  // A rebuilt level is lit again.
  Restart();
  Step();
  EXPECT_FALSE(light->gameObject()->activeSelf());
  EXPECT_EQ(Alpha("Darkness"), 0.0f);
}

}  // namespace
