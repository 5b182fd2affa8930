// TEMPORARY: weak stand-ins for contracts that other branches implement (graphics,
// sprite, texture), so the UI layer links and tests run before they land.
// Real (strong) definitions replace these at link time. Delete this file once they are merged.
#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#define GRINDLEBY_WEAK __attribute__((weak))

namespace engine {

namespace {
std::vector<ScreenLayer*>& StandInLayers() {
  static std::vector<ScreenLayer*> layers;
  return layers;
}
}  // namespace

GRINDLEBY_WEAK Graphics* Graphics::Current() { return nullptr; }
GRINDLEBY_WEAK int Graphics::width() const { return 0; }
GRINDLEBY_WEAK int Graphics::height() const { return 0; }
GRINDLEBY_WEAK void Graphics::DrawQuad(Texture&, RectInt, const Quad&, Color) {}
GRINDLEBY_WEAK void Graphics::FillQuad(const Quad&, Color) {}
GRINDLEBY_WEAK void Graphics::PushClip(Rect) {}
GRINDLEBY_WEAK void Graphics::PopClip() {}
GRINDLEBY_WEAK void Graphics::AddScreenLayer(ScreenLayer* layer) { StandInLayers().push_back(layer); }
GRINDLEBY_WEAK void Graphics::RemoveScreenLayer(ScreenLayer* layer) { std::erase(StandInLayers(), layer); }
GRINDLEBY_WEAK const std::vector<ScreenLayer*>& Graphics::ScreenLayers() { return StandInLayers(); }

GRINDLEBY_WEAK std::shared_ptr<Texture> Texture::FromPixels(int, int, std::vector<uint32_t>) { return nullptr; }
GRINDLEBY_WEAK Texture::~Texture() {}
GRINDLEBY_WEAK std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view) { return nullptr; }
GRINDLEBY_WEAK std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, RectInt rect, Vector2 pivot,
                                                      float pixelsPerUnit, std::string path) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  sprite->path_ = std::move(path);
  return sprite;
}

}  // namespace engine
