// The game rectangle and the safe bars on emulated phones.
#include "engine/ui/Screen.h"
#include "tests/framework/UI/ScreenFixture.h"

namespace grindleby::testing {
namespace {

// World corners are canvas units; the canvas's scale makes them game-area pixels.
engine::Rect PixelRectOf(const engine::RectTransform& rect, float scale) {
  // Corner 0 is the bottom left and corner 2 the top right, so their difference is the size.
  const auto corners = rect.GetWorldCorners();
  return {corners[0].x * scale, corners[0].y * scale, (corners[2].x - corners[0].x) * scale,
          (corners[2].y - corners[0].y) * scale};
}

TEST_F(ScreenTest, TheGameRectangleCoversTheSafeAreaAndTheBarsShowBelowANotch) {
  struct Phone {
    const char* name;
    engine::SafeAreaInsets insets;
    bool bars;
  };
  // The bars show or hide as a pair. A top inset of 32 with nothing at the bottom hides both,
  // while 10 and 12 are enough to show both.
  const Phone phones[] = {
      {"notch", {.left = 0, .right = 0, .top = 56, .bottom = 40}, true},
      {"rounded corners", {.left = 0, .right = 0, .top = 32, .bottom = 0}, false},
      {"no insets", {}, false},
      {"landscape-like sides", {.left = 20, .right = 30, .top = 10, .bottom = 12}, true},
  };
  for (const Phone& phone : phones) {
    SCOPED_TRACE(phone.name);
    engine::Screen::SetEmulatedInsets(phone.insets);
    // The new insets reach the layout during a frame, so the rectangles and the scale are read
    // only after it.
    harness.Step();
    const engine::Rect safe = engine::Screen::safeArea();
    const float scale = manager->MainCanvas()->scaleFactor();
    const engine::Rect game = PixelRectOf(*manager->GameRect(), scale);
    EXPECT_NEAR(game.x, safe.x, 0.5f);
    EXPECT_NEAR(game.y, safe.y, 0.5f);
    EXPECT_NEAR(game.width, safe.width, 0.5f);
    EXPECT_NEAR(game.height, safe.height, 0.5f);
    EXPECT_EQ(manager->TopSafeRect()->gameObject()->activeSelf(), phone.bars);
    EXPECT_EQ(manager->BottomSafeRect()->gameObject()->activeSelf(), phone.bars);
    if (phone.bars) {
      // y grows upwards. The bottom bar fills 0 up to the safe area, and the top bar goes on from
      // there to the screen's edge. For the notch these are 0 to 40 and height - 56 to height.
      const engine::Rect bottom = PixelRectOf(*manager->BottomSafeRect(), scale);
      const engine::Rect top = PixelRectOf(*manager->TopSafeRect(), scale);
      EXPECT_NEAR(bottom.y, 0.0f, 0.5f);
      EXPECT_NEAR(bottom.height, safe.y, 0.5f);
      EXPECT_NEAR(top.y, safe.y + safe.height, 0.5f);
      EXPECT_NEAR(top.y + top.height, static_cast<float>(engine::Screen::height()), 0.5f);
    }
  }
  // A screen in a layer fills the game rectangle, not the notch.
  engine::Screen::SetEmulatedInsets({.left = 0, .right = 0, .top = 56, .bottom = 40});
  // Steps once so the insets apply before the screen is shown, and again below so that the screen
  // itself is laid out.
  harness.Step();
  RecordingScreen* screen = Show("A", false, 1);
  ASSERT_NE(screen, nullptr);
  harness.Step();
  const float scale = manager->MainCanvas()->scaleFactor();
  // transform() gives the base type, and only a RectTransform has corners to measure.
  const auto* rect = dynamic_cast<engine::RectTransform*>(screen->transform());
  ASSERT_NE(rect, nullptr);
  const engine::Rect shown = PixelRectOf(*rect, scale);
  // The screen must start at the bottom inset of 40 and end 56 below the top edge.
  EXPECT_NEAR(shown.y, 40.0f, 0.5f);
  EXPECT_NEAR(shown.y + shown.height, static_cast<float>(engine::Screen::height()) - 56.0f, 0.5f);
}

}  // namespace
}  // namespace grindleby::testing
