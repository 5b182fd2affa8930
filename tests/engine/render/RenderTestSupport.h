/*
 * Gives the rendering tests a common fixture and helpers for checking colours. The fixture makes a
 * scene current, points the resources at the test fixtures and opens a headless display; its
 * helpers then add a camera and sprites, render a frame and return the pixels. Tests turn world
 * points into pixel positions with ScreenX and ScreenY and pass them to PixelIs. The scene, clock,
 * resource root and sheet cache are state beyond one test, so SetUp prepares them, and TearDown
 * clears the cache and restores the root.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace engine::testing {

struct Rgb {
  int r, g, b;
};

// Pixels are packed as 0xRRGGBBAA and the alpha is dropped: 0xffcd7580 gives (255, 205, 117).
inline Rgb RgbOf(uint32_t rgba) {
  return {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xFF), static_cast<int>((rgba >> 8) & 0xFF)};
}

inline std::string Describe(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Asserts the colour at pixel (x, y) within `tolerance` per channel.
inline ::testing::AssertionResult PixelIs(const std::vector<uint32_t>& pixels, int width, int x, int y, Rgb expected,
                                          int tolerance = 2) {
  // The height follows from the pixel count, so `width` must be the image's true row length and
  // not zero.
  const int height = static_cast<int>(pixels.size()) / width;
  if (x < 0 || y < 0 || x >= width || y >= height) {
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is outside the image";
  }
  const Rgb actual = RgbOf(pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Describe(actual) << ", expected "
                                       << Describe(expected);
}

// A fresh scene, a headless 540 × 960 display and the test fixtures as the asset folder.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GameObject::Create takes no scene, so this one must be current before a test makes objects.
    scene_->MakeCurrent();
    Time::Reset();
    previousRoot_ = Resources::Root();
    Resources::SetRoot(GRINDLEBY_TEST_FIXTURE_DIR);
    // Sheets are cached by path, so one loaded under another root must not answer for a fixture of
    // the same name.
    SpriteSheet::ClearCache();
    // These checks were laid out on a 540 × 960 area: 60 pixels per unit.
    display_ = Display::OpenHeadless(540, 960);
    ASSERT_NE(display_, nullptr);
  }
  void TearDown() override {
    display_.reset();
    scene_.reset();
    SpriteSheet::ClearCache();
    Resources::SetRoot(previousRoot_);
  }

  GameObject* MakeCamera(Vector2 position = {}) {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform()->SetPosition(position);
    object->AddComponent<Camera>();
    return object;
  }

  SpriteRenderer* MakeSprite(const std::string& spritePath, Vector2 position, int order = 0) {
    GameObject* object = GameObject::Create(spritePath);
    object->transform()->SetPosition(position);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Sprite::LoadResource(spritePath));
    // An ASSERT would not compile here, since it returns without a value; a missing sprite is
    // recorded and the test goes on.
    EXPECT_NE(renderer->sprite(), nullptr) << spritePath;
    renderer->SetSortingOrder(order);
    return renderer;
  }

  std::vector<uint32_t> RenderPixels() {
    display_->RenderFrame();
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(display_->ReadPixels(pixels));
    return pixels;
  }

  // The pixel a world point lands on under the default camera at the origin (60 px per unit).
  static int ScreenX(float worldX) { return static_cast<int>(270.0f + 60.0f * worldX); }
  // World y grows upwards but pixel rows count downwards, hence the subtraction: world y 5 lands
  // on row 480 - 300 = 180.
  static int ScreenY(float worldY) { return static_cast<int>(480.0f - 60.0f * worldY); }

  std::unique_ptr<Scene> scene_ = std::make_unique<Scene>();
  std::unique_ptr<Display> display_;
  std::filesystem::path previousRoot_;
};

}  // namespace engine::testing
