#pragma once

#include <string_view>

#include "engine/math/Rect.h"

namespace engine {

// Insets of the usable area from each edge of the game area, in pixels.
struct SafeAreaInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const SafeAreaInsets&) const = default;
};

// The game area's size and the device's safe area. SDL 2.26 reports no safe area, so on a
// desktop the whole area is safe unless insets are emulated, from code or from the
// environment variable GRINDLEBY_SAFE_AREA ("top=80,bottom=40,left=0,right=0").
class Screen {
 public:
  // The game area in pixels: a size set here, else the current graphics output, else 1080×1920.
  static int width();
  static int height();
  static void SetSize(int width, int height);
  // Goes back to following the graphics output.
  static void ClearSize();

  // The safe rectangle in game-area pixels, origin at the bottom left (y grows upwards).
  static Rect safeArea();
  static void SetEmulatedInsets(SafeAreaInsets insets);
  static SafeAreaInsets emulatedInsets();
  // Reads "top=80,bottom=40"-style text; false (and one log line) when malformed.
  static bool ParseInsets(std::string_view text, SafeAreaInsets& out);
  // Re-reads GRINDLEBY_SAFE_AREA (read once on first use otherwise).
  static void LoadInsetsFromEnvironment();
};

}  // namespace engine
