#include "engine/render/PixelGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

int PixelGrid::WholeScale(Vector2 output) {
  if (!(output.x > 0.0f) || !(output.y > 0.0f)) return 0;
  const int across = static_cast<int>(std::floor(output.x / kViewArtWidth));
  const int down = static_cast<int>(std::floor(output.y / kViewArtHeight));
  return std::max(0, std::min(across, down));
}

Rect PixelGrid::PresentArea(Vector2 output) {
  const int scale = WholeScale(output);
  if (scale == 0) {
    if (!(output.x > 0.0f) || !(output.y > 0.0f)) return {};
    // Too small for whole art pixels: fit, keeping the shape.
    const float fit = std::min(output.x / kViewArtWidth, output.y / kViewArtHeight);
    const Vector2 size{kViewArtWidth * fit, kViewArtHeight * fit};
    return {std::floor((output.x - size.x) * 0.5f), std::floor((output.y - size.y) * 0.5f), size.x, size.y};
  }
  const float width = static_cast<float>(kViewArtWidth * scale);
  const float height = static_cast<float>(kViewArtHeight * scale);
  // Whole-pixel offsets, so every art pixel starts on a screen pixel.
  return {std::floor((output.x - width) * 0.5f), std::floor((output.y - height) * 0.5f), width, height};
}

}  // namespace engine
