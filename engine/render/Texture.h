#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// An RGBA image kept in memory, uploaded to the renderer on first use.
class Texture {
 public:
  // Pixels are 0xRRGGBBAA, row by row from the top.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint32_t> pixels);
  // Copies an SDL surface of any format (text from SDL_ttf, a loaded PNG).
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  // Unique to this texture for the whole run, unlike its address.
  uint64_t serial() const { return serial_; }
  // The renderer's copy, created on first use; nearest filtering for pixel art.
  SDL_Texture* GetSdlTexture(SDL_Renderer* renderer);

  // Drops every renderer copy made for `renderer`; call before destroying that renderer.
  static void ForgetRenderer(SDL_Renderer* renderer);

 private:
  void ReleaseSdlTexture();

  static uint64_t NextSerial();

  uint64_t serial_ = NextSerial();
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  SDL_Renderer* owner_ = nullptr;
  SDL_Texture* sdlTexture_ = nullptr;
};

}  // namespace engine
