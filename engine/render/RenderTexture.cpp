/*
 * Redirects a Graphics to an SDL target texture and reads the result back into a Texture of its
 * own. Begin remembers the target in use and End restores it, so captures can nest as long as they
 * end in reverse order.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

RenderTexture::RenderTexture(Graphics& graphics, int width, int height)
    : graphics_(graphics), width_(width), height_(height) {
  // A failure here leaves target_ null: valid() is then false, and Begin, End and ToTexture have
  // no effect.
  if (graphics.renderer() == nullptr || width <= 0 || height <= 0) {
    Log::Error("[RenderTexture] needs a renderer and a positive size");
    return;
  }
  target_ = SDL_CreateTexture(graphics.renderer(), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (target_ == nullptr) {
    Log::Error(std::string("[RenderTexture] cannot create the target: ") + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
}

RenderTexture::~RenderTexture() {
  // Restores the earlier target first, so the graphics is not left drawing into a destroyed
  // texture.
  if (active_) End();
  if (target_ != nullptr) {
    Graphics::FlushUsing(target_);
    SDL_DestroyTexture(target_);
  }
}

void RenderTexture::Begin() {
  // A second Begin is ignored; otherwise previous_ would become target_ itself and End could not
  // get back.
  if (target_ == nullptr || active_) return;
  previous_ = graphics_.target();
  graphics_.SetTarget(target_);
  active_ = true;
}

void RenderTexture::End() {
  if (!active_) return;
  graphics_.SetTarget(previous_);
  active_ = false;
}

std::shared_ptr<Texture> RenderTexture::ToTexture() {
  if (target_ == nullptr) return nullptr;
  // ReadPixels reads the current target, so this one is made current for the read if it was not
  // already.
  const bool wasActive = active_;
  if (!wasActive) Begin();
  std::vector<uint32_t> pixels;
  const bool read = graphics_.ReadPixels(pixels);
  if (!wasActive) End();
  return read ? Texture::FromPixels(width_, height_, std::move(pixels)) : nullptr;
}

std::shared_ptr<Texture> RenderTexture::CaptureView(Graphics& graphics, bool includeScreenLayers) {
  RenderTexture capture(graphics, graphics.width(), graphics.height());
  if (!capture.valid()) return nullptr;
  capture.Begin();
  static WorldRenderer renderer;
  if (includeScreenLayers) {
    renderer.Render(graphics);
  } else if (const Camera* camera = Camera::main()) {
    renderer.RenderView(graphics, *camera);
  } else {
    graphics.Clear(Color::Black());
  }
  std::shared_ptr<Texture> texture = capture.ToTexture();
  capture.End();
  return texture;
}

}  // namespace engine
