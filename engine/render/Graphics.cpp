#include "engine/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

Graphics* gCurrent = nullptr;

std::vector<Graphics*>& LiveGraphics() {
  static std::vector<Graphics*> live;
  return live;
}

std::vector<ScreenLayer*>& Layers() {
  static std::vector<ScreenLayer*> layers;
  return layers;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

constexpr Vector2 kNoUv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};

}  // namespace

Graphics::Graphics(SDL_Renderer* renderer) : renderer_(renderer), previous_(gCurrent) {
  gCurrent = this;
  LiveGraphics().push_back(this);
  vertices_.reserve(256);
  indices_.reserve(384);
  if (renderer_ != nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
}

Graphics::~Graphics() {
  Flush();
  auto& live = LiveGraphics();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (gCurrent == this) gCurrent = previous_;
  for (Graphics* g : live) {
    if (g->previous_ == this) g->previous_ = previous_;
  }
}

Graphics* Graphics::Current() { return gCurrent; }

int Graphics::width() const {
  int w = 0;
  int h = 0;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Graphics::height() const {
  int w = 0;
  int h = 0;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void Graphics::DrawQuad(Texture& texture, RectInt source, const Quad& shape, Color tint) {
  if (renderer_ == nullptr || clipEmpty_ || tint.a <= 0.0f || source.w <= 0 || source.h <= 0) return;
  Quad corners = shape;
  // The software renderer draws a mirrored rectangle through a scaled copy of the texture as
  // large as the whole destination: a big mirrored sprite (a darkness many screens wide) fails
  // to allocate and vanishes. An axis-aligned rectangle is cut to the texels on the screen first.
  const bool axisAligned = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                           corners[0].x == corners[3].x && corners[1].x == corners[2].x;
  if (software_ && axisAligned && corners[0].x != corners[1].x && corners[0].y != corners[3].y &&
      !CutToScreen(source, corners)) {
    return;
  }
  SDL_Texture* sdlTexture = texture.GetSdlTexture(renderer_);
  if (sdlTexture == nullptr) return;
  if (fingerprinting_) {
    const uint64_t serial = texture.serial();
    Mix(&serial, sizeof serial);
    Mix(&source, sizeof source);
  }
  const float w = static_cast<float>(texture.width());
  const float h = static_cast<float>(texture.height());
  float x0 = static_cast<float>(source.x);
  float y0 = static_cast<float>(source.y);
  float x1 = static_cast<float>(source.x + source.w);
  float y1 = static_cast<float>(source.y + source.h);
  if (software_) {
    // The software renderer truncates texture coordinates to whole texels: nudge them a quarter
    // texel in so rounding cannot drop one. Its triangle path (any quad that is not an
    // axis-aligned rectangle) maps the far edges to the last texel's start rather than its end,
    // so those edges reach one texel further.
    const Vector2& a = corners[0];
    const Vector2& b = corners[1];
    const Vector2& c = corners[2];
    const Vector2& d = corners[3];
    // A rectangle mirrored on one axis (a negative scale) goes through the triangle path too.
    const bool mirroredOnce = (b.x < a.x) != (d.y < a.y);
    const bool rectangle = (a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x && !mirroredOnce) ||
                           (a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y);
    const float far = rectangle ? 0.25f : 1.25f;
    x0 += 0.25f;
    y0 += 0.25f;
    x1 += far;
    y1 += far;
  }
  const float u0 = x0 / w;
  const float v0 = y0 / h;
  // The renderer refuses coordinates past the texture; sprite sheets keep a spare edge for this.
  const float u1 = std::min(x1 / w, 1.0f);
  const float v1 = std::min(y1 / h, 1.0f);
  const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  AddQuad(sdlTexture, corners, uv, tint);
}

bool Graphics::CutToScreen(RectInt& source, Quad& corners) const {
  int w = 0;
  int h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  if (w == 0 || h == 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
  // One axis: the screen span [low, high] of a rectangle whose edge `from` shows texel `t0`
  // and edge `to` texel `t1`; cut to whole texels that cover [low, high] (a texel
  // coordinate is linear along the axis) and move both edges to match.
  auto cut = [](float& from, float& to, int& t0, int& t1, float low, float high) {
    const float perTexel = (to - from) / static_cast<float>(t1 - t0);
    const float a = t0 + (low - from) / perTexel;
    const float b = t0 + (high - from) / perTexel;
    const int first = std::max(t0, static_cast<int>(std::floor(std::min(a, b))));
    const int last = std::min(t1, static_cast<int>(std::ceil(std::max(a, b))));
    if (first >= last) return false;
    const float origin = from;
    from = origin + static_cast<float>(first - t0) * perTexel;
    to = origin + static_cast<float>(last - t0) * perTexel;
    t0 = first;
    t1 = last;
    return true;
  };
  float left = corners[0].x, right = corners[1].x, top = corners[0].y, bottom = corners[3].y;
  int x0 = source.x, x1 = source.x + source.w, y0 = source.y, y1 = source.y + source.h;
  if (!cut(left, right, x0, x1, 0.0f, static_cast<float>(w)) || !cut(top, bottom, y0, y1, 0.0f, static_cast<float>(h))) {
    return false;
  }
  source = RectInt{x0, y0, x1 - x0, y1 - y0};
  corners = Quad{Vector2{left, top}, Vector2{right, top}, Vector2{right, bottom}, Vector2{left, bottom}};
  return true;
}

void Graphics::FillQuad(const Quad& corners, Color color) {
  if (renderer_ == nullptr || clipEmpty_ || color.a <= 0.0f) return;
  AddQuad(nullptr, corners, kNoUv, color);
}

void Graphics::FillRect(Rect r, Color color) {
  FillQuad(Quad{Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMax(), r.yMax()},
                Vector2{r.xMin(), r.yMax()}},
           color);
}

void Graphics::FillPixelRect(Rect r, Color color) {
  if (renderer_ == nullptr || clipEmpty_ || color.a <= 0.0f) return;
  const int x0 = static_cast<int>(std::ceil(r.xMin() - 0.5f));
  const int x1 = static_cast<int>(std::ceil(r.xMax() - 0.5f));
  const int y0 = static_cast<int>(std::ceil(r.yMin() - 0.5f));
  const int y1 = static_cast<int>(std::ceil(r.yMax() - 0.5f));
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
  if (fingerprinting_) {
    Mix(&pixels, sizeof pixels);
    Mix(&color, sizeof color);
    return;
  }
  Flush();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // Opaque, blending gives the colour itself; without it the software renderer fills like memset.
  if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &pixels);
  if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Graphics::AddQuad(SDL_Texture* texture, const Quad& corners, const Vector2* uv, Color tint) {
  if (fingerprinting_) {
    const bool textured = texture != nullptr;
    Mix(&textured, sizeof textured);
    Mix(corners.data(), sizeof(Vector2) * corners.size());
    Mix(&tint, sizeof tint);
    return;
  }
  if (!indices_.empty() && texture != batchTexture_) Flush();
  batchTexture_ = texture;
  const int base = static_cast<int>(vertices_.size());
  const SDL_Color color = ToSdl(tint);
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back(SDL_Vertex{SDL_FPoint{corners[static_cast<size_t>(i)].x, corners[static_cast<size_t>(i)].y},
                                   color, SDL_FPoint{uv[i].x, uv[i].y}});
  }
  const int quadIndices[6] = {0, 1, 2, 0, 2, 3};
  for (int index : quadIndices) indices_.push_back(base + index);
}

void Graphics::Flush() {
  if (indices_.empty()) return;
  if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size())) != 0) {
    Log::Error(std::string("[Graphics] draw failed: ") + SDL_GetError());
  }
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
}

void Graphics::FlushUsing(SDL_Texture* texture) {
  for (Graphics* g : LiveGraphics()) {
    if (!g->indices_.empty() && g->batchTexture_ == texture) g->Flush();
  }
}

void Graphics::PushClip(Rect screenRect) {
  Flush();
  Rect clip = screenRect;
  if (!clips_.empty()) {
    const Rect& top = clips_.back();
    const float x0 = std::max(top.xMin(), clip.xMin());
    const float y0 = std::max(top.yMin(), clip.yMin());
    const float x1 = std::min(top.xMax(), clip.xMax());
    const float y1 = std::min(top.yMax(), clip.yMax());
    clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  }
  clips_.push_back(clip);
  ApplyClip();
}

void Graphics::PopClip() {
  if (clips_.empty()) {
    Log::Error("[Graphics] PopClip without a matching PushClip");
    return;
  }
  Flush();
  clips_.pop_back();
  ApplyClip();
}

void Graphics::ApplyClip() {
  if (renderer_ == nullptr) return;
  if (fingerprinting_ && !clips_.empty()) Mix(&clips_.back(), sizeof(Rect));
  if (clips_.empty()) {
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  // A pixel is inside when its centre is.
  const int x0 = static_cast<int>(std::lround(c.xMin()));
  const int y0 = static_cast<int>(std::lround(c.yMin()));
  const int x1 = static_cast<int>(std::lround(c.xMax()));
  const int y1 = static_cast<int>(std::lround(c.yMax()));
  clipEmpty_ = x1 <= x0 || y1 <= y0;
  if (clipEmpty_) return;
  SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void Graphics::SetTarget(SDL_Texture* target) {
  if (renderer_ == nullptr) return;
  if (fingerprinting_) {
    // Drawing into a texture is not followed here: such a frame always counts as changed.
    static uint64_t targetChanges = 0;
    ++targetChanges;
    Mix(&targetChanges, sizeof targetChanges);
    return;
  }
  Flush();
  if (SDL_SetRenderTarget(renderer_, target) != 0) {
    Log::Error(std::string("[Graphics] cannot change the render target: ") + SDL_GetError());
  }
  // Changing the target resets the renderer's clip and blend state.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ApplyClip();
}

SDL_Texture* Graphics::target() const { return renderer_ != nullptr ? SDL_GetRenderTarget(renderer_) : nullptr; }

void Graphics::Clear(Color color) {
  if (renderer_ == nullptr) return;
  if (fingerprinting_) {
    Mix(&color, sizeof color);
    return;
  }
  Flush();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

bool Graphics::ReadPixels(std::vector<uint32_t>& out) {
  if (renderer_ == nullptr || fingerprinting_) return false;
  Flush();
  const int w = width();
  const int h = height();
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (w <= 0 || h <= 0) return false;
  // Clips limit reading too; read the whole target.
  SDL_RenderSetClipRect(renderer_, nullptr);
  const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, out.data(),
                                          w * static_cast<int>(sizeof(uint32_t)));
  ApplyClip();
  if (result != 0) {
    Log::Error(std::string("[Graphics] cannot read pixels: ") + SDL_GetError());
    return false;
  }
  return true;
}

void Graphics::BeginFingerprint() {
  Flush();
  fingerprinting_ = true;
  fingerprint_ = 14695981039346656037ull;  // FNV-1a offset basis
}

uint64_t Graphics::EndFingerprint() {
  fingerprinting_ = false;
  return fingerprint_;
}

void Graphics::Mix(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) fingerprint_ = (fingerprint_ ^ bytes[i]) * 1099511628211ull;
}

void Graphics::AddScreenLayer(ScreenLayer* layer) {
  auto& layers = Layers();
  if (layer == nullptr || std::find(layers.begin(), layers.end(), layer) != layers.end()) return;
  layers.push_back(layer);
}

void Graphics::RemoveScreenLayer(ScreenLayer* layer) {
  auto& layers = Layers();
  layers.erase(std::remove(layers.begin(), layers.end(), layer), layers.end());
}

const std::vector<ScreenLayer*>& Graphics::ScreenLayers() { return Layers(); }

void Graphics::DrawScreenLayers() {
  // A layer may add or remove layers while drawing: walk a sorted copy and skip removed ones.
  static std::vector<std::pair<int, ScreenLayer*>> order;
  const auto& layers = Layers();
  order.clear();
  for (ScreenLayer* layer : layers) order.emplace_back(layer->ScreenOrder(), layer);
  // Insertion sort: stable, and no allocation (std::stable_sort may allocate).
  for (size_t i = 1; i < order.size(); ++i) {
    auto entry = order[i];
    size_t j = i;
    for (; j > 0 && order[j - 1].first > entry.first; --j) order[j] = order[j - 1];
    order[j] = entry;
  }
  for (const auto& [screenOrder, layer] : order) {
    if (std::find(layers.begin(), layers.end(), layer) == layers.end()) continue;
    layer->DrawScreen(*this);
  }
}

}  // namespace engine
