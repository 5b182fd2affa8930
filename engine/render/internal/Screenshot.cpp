/*
 * Reads back the pixels of a Graphics target and writes them as a PNG through SDL_image, with each
 * failure logged and reported as false.
 */
#include "engine/render/internal/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

bool SaveScreenshot(Graphics& graphics, const std::filesystem::path& file) {
  std::vector<uint32_t> pixels;
  if (!graphics.ReadPixels(pixels) || pixels.empty()) {
    Log::Error("[Screenshot] " + file.string() + ": nothing to read");
    return false;
  }
  const int w = graphics.width();
  const int h = graphics.height();
  // The surface borrows `pixels` instead of copying it, so the vector must stay alive and
  // unresized until the surface is freed. Rows are tightly packed, hence a pitch of w * 4 bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA8888);
  if (surface == nullptr) {
    Log::Error("[Screenshot] " + file.string() + ": " + SDL_GetError());
    return false;
  }
  const int result = IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  if (result != 0) {
    Log::Error("[Screenshot] " + file.string() + ": cannot write: " + IMG_GetError());
    return false;
  }
  return true;
}

bool SaveScreenshot(const std::filesystem::path& file) {
  Graphics* graphics = Graphics::Current();
  if (graphics == nullptr) {
    Log::Error("[Screenshot] " + file.string() + ": nothing renders");
    return false;
  }
  return SaveScreenshot(*graphics, file);
}

}  // namespace engine
