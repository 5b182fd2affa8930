/*
 * Builds an enlarged copy of one sprite frame from the pixels its texture holds in memory, and
 * writes such a picture out as a PNG through SDL_image. Both steps work on plain memory, so no
 * renderer takes part. A rejected input gives a picture without pixels, which saving then reports
 * as an error.
 */
#include "engine/render/PixelArtPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

PixelArtPicture PixelArtPicture::Enlarge(const Sprite& sprite, int factor) {
  PixelArtPicture picture;
  const RectInt rect = sprite.rect();
  const Texture* texture = sprite.texture().get();
  if (factor < 1 || texture == nullptr || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.w > texture->width() || rect.y + rect.h > texture->height()) {
    return picture;
  }
  picture.width = rect.w * factor;
  picture.height = rect.h * factor;
  picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  const std::vector<uint32_t>& source = texture->pixels();
  for (int y = 0; y < picture.height; ++y) {
    // Integer division repeats each source texel: with factor 3 and rect.x 10, output x 0 to 2
    // read column 10 and x 3 to 5 read column 11. Rows work the same way.
    const size_t sourceRow = static_cast<size_t>(rect.y + y / factor) * static_cast<size_t>(texture->width());
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)] =
          source[sourceRow + static_cast<size_t>(rect.x + x / factor)];
    }
  }
  return picture;
}

bool PixelArtPicture::SavePng(const std::filesystem::path& file) const {
  if (pixels.empty()) {
    Log::Error("[PixelArtPicture] " + file.string() + ": the picture is empty");
    return false;
  }
  // The surface made below borrows this buffer instead of copying it and wants non-const memory,
  // so the copy must live until SDL_FreeSurface.
  std::vector<uint32_t> copy = pixels;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA8888);
  if (surface == nullptr) {
    Log::Error("[PixelArtPicture] " + file.string() + ": " + SDL_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) Log::Error("[PixelArtPicture] " + file.string() + ": cannot write: " + IMG_GetError());
  return saved;
}

}  // namespace engine
