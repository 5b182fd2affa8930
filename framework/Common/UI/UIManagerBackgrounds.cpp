// The captured still backgrounds shown behind popups, and their pool.
#include <algorithm>

#include "engine/coroutine/Waits.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "framework/Common/UI/UIManager.h"

namespace Plenth::Common::UI {

// The strings and callbacks are taken by value because the coroutine outlives its caller's
// statement. The image is taken before the wait and held in a Ref, which is tested again
// afterwards in case the image was destroyed meanwhile.
engine::Coroutine UIManager::CaptureAndShow(std::string path, Finder finder,
                                            std::function<void(UIController&)> onCreated) {
  engine::Ref<engine::Image> background = GetBackgroundFromPool();
  co_await engine::WaitForEndOfFrame();
  if (!background) co_return;
  CaptureLayerZero(*background);
  background->gameObject()->SetActive(true);
  Shown shown = ShowByPath(path, true, UI_LAYER_NORMAL, background.Get(), finder);
  // A failed show hands the image straight back to the pool, inactive, so it doesn't stay on
  // screen with no popup above it.
  if (shown.controller == nullptr) {
    StoreBackgroundToPool(background.Get(), UI_LAYER_NORMAL);
    co_return;
  }
  // This runs on every successful show, a reused screen included, while the start hook runs only
  // for a new one.
  if (onCreated) onCreated(*shown.controller);
  if (shown.isNew) shown.controller->UIStart();
}

void UIManager::CaptureLayerZero(engine::Image& into) {
  engine::Graphics* graphics = engine::Graphics::Current();
  if (graphics == nullptr) return;
  // Only the world and layer 0 go into the picture: the layers above are hidden meanwhile.
  std::vector<std::pair<engine::GameObject*, bool>> remembered;
  for (int layer = 0; layer < static_cast<int>(_UILayers.size()); ++layer) {
    engine::RectTransform* container = Container(layer);
    if (container == nullptr) continue;
    // The active flag is remembered per layer, because a layer that was already off must stay off
    // after the capture.
    remembered.emplace_back(container->gameObject(), container->gameObject()->activeSelf());
    container->gameObject()->SetActive(layer == 0);
  }
  // The image lives in layer 0, so if active it would appear in its own picture.
  into.gameObject()->SetActive(false);
  engine::Canvas::UpdateAllLayouts();
  std::shared_ptr<engine::Texture> picture = engine::RenderTexture::CaptureView(*graphics, true);
  // The layers are restored before the result is tested, so a failed capture leaves none of them
  // hidden.
  for (auto& [object, wasActive] : remembered) object->SetActive(wasActive);
  if (!picture) {
    engine::Log::Warning("[UIManager] The view could not be captured; the popup shows over a plain background");
    return;
  }
  const int width = graphics->width();
  const int height = graphics->height();
  // The part of the picture the game rectangle covers (texture rows run top down).
  engine::Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
  if (_gameRect) {
    min = _gameRect->anchorMin();
    max = _gameRect->anchorMax();
  }
  // Anchors run bottom up, hence 1 - max.y for the top row. With anchors (0.25, 0.25) to (0.75,
  // 0.75) in a 1000x400 view, the source is x 250, y 100, 500 wide and 200 high. The lower bound
  // of 1 keeps a collapsed rectangle from giving an empty sprite.
  const engine::RectInt source{static_cast<int>(min.x * width), static_cast<int>((1.0f - max.y) * height),
                               std::max(1, static_cast<int>((max.x - min.x) * width)),
                               std::max(1, static_cast<int>((max.y - min.y) * height))};
  into.SetSprite(engine::Sprite::Create(std::move(picture), source, {0.5f, 0.5f}, 1.0f, "GameUI-Overlay"));
}

engine::Image* UIManager::CreateBackground(int layer) {
  engine::RectTransform* container = Container(layer);
  if (container == nullptr) return nullptr;
  engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("GameUI-Overlay", container);
  auto* rect = static_cast<engine::RectTransform*>(object->transform());
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetOffsetMin({0.0f, 0.0f});
  rect->SetOffsetMax({0.0f, 0.0f});
  const engine::Vector3 position = rect->localPosition();
  rect->SetLocalPosition({position.x, position.y, 1.5f});
  object->SetLayer(container->gameObject()->layer());
  // As first sibling the image is drawn behind the layer's screens.
  rect->SetAsFirstSibling();
  object->SetActive(false);
  return object->AddComponent<engine::Image>();
}

// Takes from the front while returns go to the back, dropping entries whose image has been
// destroyed. An empty pool makes a new image, which is null when layer 0 has no container.
engine::Image* UIManager::GetBackgroundFromPool() {
  while (!poolOverlayBackgrounds.empty()) {
    engine::Ref<engine::Image> oldest = poolOverlayBackgrounds.front();
    poolOverlayBackgrounds.pop_front();
    if (oldest) return oldest.Get();
  }
  return CreateBackground(UI_LAYER_NORMAL);
}

void UIManager::StoreBackgroundToPool(engine::Image* background, int layer) {
  // Accepting null lets InitPoolBackgrounds pass on a failed creation without adding an entry.
  if (background == nullptr) return;
  background->gameObject()->SetActive(false);
  if (engine::RectTransform* container = Container(layer)) background->transform()->SetParent(container, false);
  poolOverlayBackgrounds.emplace_back(background);
}

void UIManager::InitPoolBackgrounds(int count) {
  for (int i = 0; i < count; ++i) StoreBackgroundToPool(CreateBackground(UI_LAYER_NORMAL), UI_LAYER_NORMAL);
}

}  // namespace Plenth::Common::UI
