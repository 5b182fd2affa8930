#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class Sprite;

// A sprite frame as a plain picture, each art pixel enlarged to a whole block of pixels (the
// game's icon at every size, the window's icon).
struct PixelArtPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBBAA, row by row from the top

  // The frame of `sprite` with every art pixel a `factor` × `factor` block; empty when the
  // factor is below 1 or the sprite has no pixels.
  static PixelArtPicture Enlarge(const Sprite& sprite, int factor);
  // Writes the picture as a PNG; false and one log line on failure.
  bool SavePng(const std::filesystem::path& file) const;
};

}  // namespace engine
