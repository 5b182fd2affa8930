#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

class SymmetricSpriteTest : public RenderTest {};

TEST_F(SymmetricSpriteTest, KnowsWhichWaysItMirrorsToItself) {
  struct Case {
    const char* sprite;
    bool leftToRight, topToBottom;
  };
  const Case cases[] = {
      {"sprites/Shapes#red", true, true},
      {"sprites/Shapes#split", false, true},  // red left, blue right
      {"sprites/Rows", true, false},          // four rows of four colours
  };
  for (const Case& c : cases) {
    auto sprite = Sprite::LoadResource(c.sprite);
    ASSERT_NE(sprite, nullptr) << c.sprite;
    EXPECT_EQ(sprite->IsMirrorSymmetric(true), c.leftToRight) << c.sprite;
    EXPECT_EQ(sprite->IsMirrorSymmetric(false), c.topToBottom) << c.sprite;
  }
}

// A sprite that mirrors to itself may be drawn unmirrored; one that does not keeps its mirror.
TEST_F(SymmetricSpriteTest, AMirroredSpriteShowsTheSamePictureEitherWay) {
  MakeCamera();
  SpriteRenderer* split = MakeSprite("sprites/Shapes#split", {0.0f, 0.0f});
  split->transform()->SetLocalScale({-4.0f, 4.0f, 1.0f});
  const auto mirrored = RenderPixels();
  // Red on the right now, blue on the left.
  EXPECT_TRUE(PixelIs(mirrored, 540, ScreenX(1.0f), ScreenY(0.0f), {255, 0, 0}));
  EXPECT_TRUE(PixelIs(mirrored, 540, ScreenX(-1.0f), ScreenY(0.0f), {0, 0, 255}));

  split->SetSprite(Sprite::LoadResource("sprites/Shapes#red"));
  const auto redMirrored = RenderPixels();
  split->transform()->SetLocalScale({4.0f, 4.0f, 1.0f});
  const auto redPlain = RenderPixels();
  EXPECT_EQ(redMirrored, redPlain);
}

}  // namespace
}  // namespace engine::testing
