#pragma once

#include <cstdint>
#include <vector>

namespace grindleby::tools {

// A point on a picture, in pixels from its top left.
struct PixelPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// Draws over `pixels` (0xRRGGBBAA, row by row, `width` × `height`) a heatmap of `points`: each
// adds a soft round blob of `radius` pixels (its standard deviation); where blobs pile up the
// colour goes from a faint yellow to a strong red. Points off the picture only warm its edge.
void DrawHeatmap(std::vector<uint32_t>& pixels, int width, int height, const std::vector<PixelPoint>& points,
                 float radius);

}  // namespace grindleby::tools
