// TEMPORARY: weak stand-ins for contracts that other branches implement (graphics, input,
// component registry, sprite, texture), so the UI layer links and tests run before they land.
// Real (strong) definitions replace these at link time. Delete this file once they are merged.
#include <algorithm>
#include <map>

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/ComponentRegistry.h"

#define GRINDLEBY_WEAK __attribute__((weak))

namespace engine {

namespace {
std::vector<Pointer>& StandInPointers() {
  static std::vector<Pointer> pointers;
  return pointers;
}
std::string& StandInText() {
  static std::string text;
  return text;
}
std::map<Key, std::pair<bool, bool>>& StandInKeys() {  // held, pressed this frame
  static std::map<Key, std::pair<bool, bool>> keys;
  return keys;
}
std::vector<ScreenLayer*>& StandInLayers() {
  static std::vector<ScreenLayer*> layers;
  return layers;
}
}  // namespace

GRINDLEBY_WEAK bool Input::GetKey(Key key) { return StandInKeys()[key].first; }
GRINDLEBY_WEAK bool Input::GetKeyDown(Key key) { return StandInKeys()[key].second; }
GRINDLEBY_WEAK bool Input::GetKeyUp(Key) { return false; }
GRINDLEBY_WEAK bool Input::GetBackKeyDown() { return GetKeyDown(Key::Escape); }
GRINDLEBY_WEAK const std::vector<Pointer>& Input::Pointers() { return StandInPointers(); }
GRINDLEBY_WEAK const std::string& Input::TypedText() { return StandInText(); }
GRINDLEBY_WEAK void Input::BeginFrame() {
  auto& pointers = StandInPointers();
  std::erase_if(pointers, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
  for (auto& p : pointers) p.phase = PointerPhase::Stationary;
  StandInText().clear();
  for (auto& [key, state] : StandInKeys()) state.second = false;
}
GRINDLEBY_WEAK void Input::InjectKey(Key key, bool down) {
  auto& state = StandInKeys()[key];
  state.second = down && !state.first;
  state.first = down;
}
GRINDLEBY_WEAK void Input::InjectPointer(int64_t id, Vector2 position, bool down) {
  auto& pointers = StandInPointers();
  auto it = std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.id == id; });
  if (it == pointers.end()) {
    if (down) pointers.push_back(Pointer{id, position, PointerPhase::Began});
    return;
  }
  if (it->phase == PointerPhase::Stationary && it->position != position) it->phase = PointerPhase::Moved;
  it->position = position;
  if (!down) it->phase = PointerPhase::Ended;
}
GRINDLEBY_WEAK void Input::InjectText(const std::string& utf8) { StandInText() += utf8; }
GRINDLEBY_WEAK void Input::Reset() {
  StandInPointers().clear();
  StandInText().clear();
  StandInKeys().clear();
}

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

GRINDLEBY_WEAK ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}
GRINDLEBY_WEAK bool ComponentRegistry::Add(ComponentType type) {
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  return true;
}
GRINDLEBY_WEAK const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& t : types_) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}
GRINDLEBY_WEAK const FieldDescriptor* ComponentType::FindField(std::string_view field) const {
  for (const auto& f : *fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

}  // namespace engine
