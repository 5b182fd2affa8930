#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// The world's pixel grid. Sprites have 16 art pixels a unit and the camera shows 9 × 16 units,
// so the view is 144 × 256 art pixels; the game area draws each as 4 × 4 pixels, and a window
// shows it at the largest whole number of screen pixels per art pixel that fits, so art pixels
// never alternate between two widths as things move.
struct PixelGrid {
  static constexpr int kArtPixelsPerUnit = 16;
  static constexpr int kViewArtWidth = 9 * kArtPixelsPerUnit;
  static constexpr int kViewArtHeight = 16 * kArtPixelsPerUnit;
  static constexpr int kGamePixelsPerArtPixel = 4;
  static constexpr int kGameWidth = kViewArtWidth * kGamePixelsPerArtPixel;
  static constexpr int kGameHeight = kViewArtHeight * kGamePixelsPerArtPixel;

  // Output pixels per art pixel when the view is shown in `output` pixels: the largest whole
  // number that fits, 0 when not even one does.
  static int WholeScale(Vector2 output);
  // Where the view goes in `output` pixels: centred at WholeScale, with bars round it; fitted
  // (no longer whole) when the output is smaller than the view's art pixels.
  static Rect PresentArea(Vector2 output);
};

}  // namespace engine
