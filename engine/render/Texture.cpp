/*
 * Keeps images in main memory and copies each one lazily into an SDL texture for one renderer at a
 * time. FromSurface converts any surface to the packed pixel layout and hands it to FromPixels, so
 * both routes pass the same size check. GetSdlTexture and ReleaseSdlTexture keep the SDL handle,
 * its owner and the Uploaded() list in step: a texture is listed exactly while it holds a copy.
 * ForgetRenderer depends on that list to find the copies of one renderer.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

uint64_t Texture::NextSerial() {
  // Counting starts at 1, so no texture gets serial 0.
  static uint64_t next = 1;
  return next++;
}
namespace {

// Textures that hold a renderer copy, so a renderer going away can take its copies with it.
std::vector<Texture*>& Uploaded() {
  static std::vector<Texture*> uploaded;
  return uploaded;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint32_t> pixels) {
  // Each side is widened to size_t before multiplying, so large dimensions cannot overflow int.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    Log::Error("[Texture] FromPixels: " + std::to_string(width) + "x" + std::to_string(height) + " does not match " +
               std::to_string(pixels.size()) + " pixels");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->width_ = width;
  texture->height_ = height;
  texture->pixels_ = std::move(pixels);
  return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
    Log::Error("[Texture] FromSurface: no surface");
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
  if (rgba == nullptr) {
    Log::Error(std::string("[Texture] FromSurface: cannot convert: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because SDL may pad them: pitch is the row length in bytes and
    // can exceed width * 4.
    std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(rgba->w) * sizeof(uint32_t));
  }
  SDL_UnlockSurface(rgba);
  const int w = rgba->w;
  const int h = rgba->h;
  SDL_FreeSurface(rgba);
  return FromPixels(w, h, std::move(pixels));
}

Texture::~Texture() { ReleaseSdlTexture(); }

SDL_Texture* Texture::GetSdlTexture(SDL_Renderer* renderer) {
  if (renderer == nullptr || width_ <= 0) return nullptr;
  // A copy works only with the renderer that made it, so a request from another renderer replaces
  // it.
  if (sdlTexture_ != nullptr && owner_ == renderer) return sdlTexture_;
  ReleaseSdlTexture();
  // ARGB8888 is the software renderer's fast blending format and native to the GPU renderers.
  sdlTexture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
  if (sdlTexture_ == nullptr) {
    Log::Error(std::string("[Texture] cannot create a renderer texture: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<uint32_t> argb(pixels_.size());
  // Rotates RGBA to ARGB: 0x11223344 becomes 0x00112233 | 0x44000000 = 0x44112233.
  for (size_t i = 0; i < pixels_.size(); ++i) argb[i] = (pixels_[i] >> 8) | (pixels_[i] << 24);
  SDL_UpdateTexture(sdlTexture_, nullptr, argb.data(), width_ * static_cast<int>(sizeof(uint32_t)));
  SDL_SetTextureBlendMode(sdlTexture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sdlTexture_, SDL_ScaleModeNearest);
  owner_ = renderer;
  Uploaded().push_back(this);
  return sdlTexture_;
}

void Texture::ReleaseSdlTexture() {
  if (sdlTexture_ == nullptr) return;
  // Has to precede the destroy, while the handle is still valid.
  Graphics::FlushUsing(sdlTexture_);
  SDL_DestroyTexture(sdlTexture_);
  sdlTexture_ = nullptr;
  owner_ = nullptr;
  auto& uploaded = Uploaded();
  uploaded.erase(std::remove(uploaded.begin(), uploaded.end(), this), uploaded.end());
}

void Texture::ForgetRenderer(SDL_Renderer* renderer) {
  // Collected first because ReleaseSdlTexture erases from Uploaded(), which would invalidate an
  // iterator over it.
  std::vector<Texture*> owned;
  for (Texture* texture : Uploaded()) {
    if (texture->owner_ == renderer) owned.push_back(texture);
  }
  for (Texture* texture : owned) texture->ReleaseSdlTexture();
}

}  // namespace engine
