/*
 * Shrinks equally sized pictures by averaging blocks of pixels and lays them out in a grid. The
 * first picture fixes the cell size, the sheet is filled with the background, and each picture is
 * then written over its own cell. Pixels are packed 32-bit values in row order, top row first.
 */
#include "tools/screengallery/ContactSheet.h"

#include <cstddef>

namespace grindleby::tools {
namespace {

// Averages each 8-bit channel separately. The block must lie inside the picture, as nothing is
// clamped here.
uint32_t MeanOfBlock(const engine::PixelArtPicture& picture, int x0, int y0, int size) {
  uint32_t sums[4] = {0, 0, 0, 0};
  for (int y = y0; y < y0 + size; ++y) {
    for (int x = x0; x < x0 + size; ++x) {
      const uint32_t pixel = picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                            static_cast<size_t>(x)];
      for (int channel = 0; channel < 4; ++channel) sums[channel] += (pixel >> (24 - 8 * channel)) & 0xFFu;
    }
  }
  const uint32_t count = static_cast<uint32_t>(size * size);
  uint32_t mean = 0;
  // Adding half the count rounds to nearest: values 10, 10, 11, 11 sum to 42, and (42 + 2) / 4
  // gives 11.
  for (int channel = 0; channel < 4; ++channel) mean |= ((sums[channel] + count / 2) / count) << (24 - 8 * channel);
  return mean;
}

}  // namespace

engine::PixelArtPicture ComposeContactSheet(const std::vector<engine::PixelArtPicture>& pictures, int columns,
                                            int shrink, int gap, uint32_t background) {
  engine::PixelArtPicture sheet;
  if (pictures.empty() || columns < 1 || shrink < 1) return sheet;
  // Division drops leftover edge pixels, so blocks never reach past the picture: width 575 shrunk
  // by 2 gives 287 columns.
  const int cellWidth = pictures.front().width / shrink;
  const int cellHeight = pictures.front().height / shrink;
  // Rounds up: 7 pictures in 3 columns need (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  sheet.width = gap + columns * (cellWidth + gap);
  sheet.height = gap + rows * (cellHeight + gap);
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), background);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const engine::PixelArtPicture& picture = pictures[i];
    // A picture of another size leaves its cell as background; later pictures keep their places.
    if (picture.width != pictures.front().width || picture.height != pictures.front().height) continue;
    const int left = gap + static_cast<int>(i % static_cast<size_t>(columns)) * (cellWidth + gap);
    const int top = gap + static_cast<int>(i / static_cast<size_t>(columns)) * (cellHeight + gap);
    for (int y = 0; y < cellHeight; ++y) {
      for (int x = 0; x < cellWidth; ++x) {
        sheet.pixels[static_cast<size_t>(top + y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(left + x)] =
            MeanOfBlock(picture, x * shrink, y * shrink, shrink);
      }
    }
  }
  return sheet;
}

}  // namespace grindleby::tools
