#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace {

using namespace engine;

// A sprite mirrored by a negative scale shows every texel row, each as tall as unmirrored.
TEST(MirroredSprite, KeepsEveryRowOnTheSoftwareRenderer) {
  Resources::SetRoot(GRINDLEBY_TEST_FIXTURE_DIR);
  struct Case {
    float sx, sy;
    std::vector<uint32_t> topToBottom;
  };
  const uint32_t red = 0xff0000ff, green = 0x00ff00ff, blue = 0x0000ffff, white = 0xffffffff;
  const Case cases[] = {
      {1, 1, {red, green, blue, white}},
      {-1, 1, {red, green, blue, white}},
      {1, -1, {white, blue, green, red}},
  };
  for (const Case& c : cases) {
    Scene scene;
    scene.MakeCurrent();
    auto display = Display::OpenHeadless(540, 960);
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* sprite = GameObject::Create("Rows");
    sprite->transform()->SetLocalScale({c.sx, c.sy, 1});
    sprite->AddComponent<SpriteRenderer>()->SetSprite(Sprite::LoadResource("sprites/Rows"));
    scene.Step();
    display->RenderFrame();
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(display->ReadPixels(pixels));
    // One unit is 60 pixels, so each of the four rows is 15 pixels tall, from y 450 down.
    for (size_t row = 0; row < 4; ++row) {
      for (int y : {452, 458, 463}) {
        const int py = y + 15 * static_cast<int>(row);
        EXPECT_EQ(pixels[static_cast<size_t>(py) * 540 + 270], c.topToBottom[row])
            << "scale (" << c.sx << ", " << c.sy << ") row " << row << " y " << py;
      }
    }
  }
  Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
}

// A mirrored sprite many screens large (a darkness over the whole level) still draws.
TEST(MirroredSprite, AHugeMirroredSpriteStillCoversTheScreen) {
  Resources::SetRoot(GRINDLEBY_TEST_FIXTURE_DIR);
  const uint32_t green = 0x00ff00ff, blue = 0x0000ffff;
  for (float sx : {64.0f, -64.0f}) {
    Scene scene;
    scene.MakeCurrent();
    auto display = Display::OpenHeadless(540, 960);
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* sprite = GameObject::Create("Rows");
    sprite->transform()->SetLocalScale({sx, 64, 1});
    sprite->AddComponent<SpriteRenderer>()->SetSprite(Sprite::LoadResource("sprites/Rows"));
    scene.Step();
    display->RenderFrame();
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(display->ReadPixels(pixels));
    // Rows 16 units tall: the screen shows the green row above the middle and the blue below.
    for (int x : {5, 270, 535}) {
      EXPECT_EQ(pixels[300 * 540 + static_cast<size_t>(x)], green) << "scale x " << sx << ", x " << x;
      EXPECT_EQ(pixels[700 * 540 + static_cast<size_t>(x)], blue) << "scale x " << sx << ", x " << x;
    }
  }
  Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
}

}  // namespace
