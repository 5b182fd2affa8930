/*
 * Checks the fingerprint of a frame, a number computed from the draw calls between
 * BeginFingerprint and EndFingerprint. It must be equal for equal scenes and differ after a
 * visible change, and taking it must leave the target's pixels as they were.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Graphics.h"
#include "engine/render/WorldRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

class FrameFingerprintTest : public RenderTest {
 protected:
  // Runs the normal world drawing between the two calls, so the value covers what RenderWorld
  // would draw for the scene as it is now.
  uint64_t Fingerprint() {
    Graphics& graphics = display_->graphics();
    graphics.BeginFingerprint();
    RenderWorld(graphics);
    return graphics.EndFingerprint();
  }
};

// The fingerprint follows what would be drawn, and nothing but that.
TEST_F(FrameFingerprintTest, ChangesExactlyWhenThePictureWould) {
  MakeCamera();
  SpriteRenderer* red = MakeSprite("sprites/Shapes#red", {-1.0f, 0.0f});
  SpriteRenderer* blue = MakeSprite("sprites/Shapes#blue", {1.0f, 0.0f});
  const uint64_t first = Fingerprint();
  EXPECT_EQ(Fingerprint(), first) << "an unchanged scene";

  struct Case {
    const char* change;
    std::function<void()> apply;
    std::function<void()> undo;
  };
  // Each undo has to restore the starting scene completely, since every case is compared with the
  // same `first`.
  const Case cases[] = {
      {"a sprite moved", [&] { red->transform()->SetPosition({-1.0f, 0.5f}); },
       [&] { red->transform()->SetPosition({-1.0f, 0.0f}); }},
      {"a colour changed", [&] { blue->SetColor({1, 1, 1, 0.5f}); }, [&] { blue->SetColor({1, 1, 1, 1}); }},
      {"a sprite swapped", [&] { red->SetSprite(Sprite::LoadResource("sprites/Shapes#green")); },
       [&] { red->SetSprite(Sprite::LoadResource("sprites/Shapes#red")); }},
      {"the order changed", [&] { red->SetSortingOrder(5); }, [&] { red->SetSortingOrder(0); }},
      {"a sprite hidden", [&] { blue->SetEnabled(false); }, [&] { blue->SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    c.apply();
    EXPECT_NE(Fingerprint(), first) << c.change;
    c.undo();
    // Returning to the old value shows that it depends on the scene's present state, not on how
    // many changes were made.
    EXPECT_EQ(Fingerprint(), first) << c.change << ", then undone";
  }
}

// Taking a fingerprint draws nothing: the picture on the target is the one drawn before.
TEST_F(FrameFingerprintTest, DrawsNothing) {
  MakeCamera();
  SpriteRenderer* red = MakeSprite("sprites/Shapes#red", {0.0f, 0.0f});
  const auto before = RenderPixels();
  // The move makes a stray draw visible: with the sprite left in place, drawing it again could
  // give the same pixels.
  red->transform()->SetPosition({2.0f, 2.0f});
  display_->BeginFrame();
  Fingerprint();
  std::vector<uint32_t> after;
  ASSERT_TRUE(display_->ReadPixels(after));
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace engine::testing
