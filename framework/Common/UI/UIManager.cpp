/*
 * Shows, stacks and closes screens on numbered layers. Each layer is a chain of sets: VisibleUIs
 * holds the top one, and HiddenData leads to the sets it covers. A show finds or builds the
 * instance, takes its old entry out of the chain, covers the current set if asked to, then appends
 * the entry and activates the controller. A release removes the entry and, when the top set
 * empties, brings back the one below. The last entry of a set is its newest. Awake has to build
 * the sets before a show can succeed.
 */
#include "framework/Common/UI/UIManager.h"

#include <algorithm>
#include <exception>

#include "engine/coroutine/Waits.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"

namespace Plenth::Common::UI {

namespace {

// Anchors on the parent's corners with zero offsets make the rectangle fill its parent. A
// transform that is not a RectTransform is left as it is.
void Stretch(engine::Transform* transform) {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform);
  if (rect == nullptr) return;
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetOffsetMin({0.0f, 0.0f});
  rect->SetOffsetMax({0.0f, 0.0f});
}

// Looks at this one set and not at the sets it covers.
bool Holds(const UIVisibleData& set, const UIController* controller) {
  return std::any_of(set.ActiveControllers.begin(), set.ActiveControllers.end(),
                     [controller](const ActiveControllerData& e) { return e.Controller.Get() == controller; });
}

UICachedUnit NewCacheEntry(std::string_view path) {
  UICachedUnit unit;
  unit.path = std::string(path);
  return unit;
}

void EmitScreenEvent(std::string_view event, const UIController& controller) {
  // Screens without a path emit nothing, and the event's data is built only when someone is
  // listening.
  if (controller.UIPath().empty() || !engine::EventStream::IsHeard()) return;
  engine::EventStream::Emit(event, {{"path", controller.UIPath()}});
}

}  // namespace

void UIManager::DescribeFields(engine::FieldList<UIManager>& fields) {
  fields.Field("_baseUIPath", &UIManager::_baseUIPath)
      .Field("_cameraUI", &UIManager::_cameraUI)
      .Field("_eventSystem", &UIManager::_eventSystem)
      .Field("_UILayers", &UIManager::_UILayers)
      .Field("_gameRect", &UIManager::_gameRect)
      .Field("_mainCanvas", &UIManager::_mainCanvas)
      .Field("_leftSafeRect", &UIManager::_leftSafeRect)
      .Field("_rightSafeRect", &UIManager::_rightSafeRect)
      .Field("_topSafeRect", &UIManager::_topSafeRect)
      .Field("_bottomSafeRect", &UIManager::_bottomSafeRect);
}

void UIManager::Awake() {
  instance_ = this;
  VisibleUIs.clear();
  // Each layer gets an empty set of its own, which keeps VisibleUIs as long as _UILayers.
  // Container depends on that: it checks the index against the first and reads the second.
  for (size_t i = 0; i < _UILayers.size(); ++i) VisibleUIs.push_back(std::make_shared<UIVisibleData>());
}

// Screens placed in the scene by hand are entered as they stand, in child order, once their
// own Awake has run.
void UIManager::Start() {
  for (int layer = 0; layer < static_cast<int>(_UILayers.size()); ++layer) {
    engine::RectTransform* container = Container(layer);
    if (container == nullptr) continue;
    // Walks a copy, because the hooks run below may show or move screens and so change the
    // container's children.
    const std::vector<engine::Transform*> children = container->children();
    for (engine::Transform* child : children) {
      auto* controller = child->gameObject()->GetComponent<UIController>();
      if (controller == nullptr || !child->gameObject()->activeInHierarchy() || !VisibleUIs[layer]) continue;
      // The hook of an earlier child may already have shown this one; a second entry would list it
      // twice.
      if (Holds(*VisibleUIs[layer], controller)) continue;
      VisibleUIs[layer]->ActiveControllers.push_back({controller, {}, {}});
      EnableUI(VisibleUIs[layer]->ActiveControllers.back(), layer);
      controller->UIStart();
    }
  }
}

void UIManager::OnDestroy() {
  try {
    if (!VisibleUIs.empty()) ReleaseAllUIInstances(UI_LAYER_NORMAL);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Destroy UIManager with exception: ") + error.what() + "\n");
  }
  // Cleared only while it still points here, since the Awake of another manager may have replaced
  // it.
  if (instance_.Get() == this) instance_.Reset();
}

bool UIManager::ValidLayer(int layer) const { return layer >= 0 && layer < static_cast<int>(VisibleUIs.size()); }

engine::RectTransform* UIManager::Container(int layer) const {
  return ValidLayer(layer) ? _UILayers[static_cast<size_t>(layer)].Get() : nullptr;
}

std::string UIManager::GetUIPath(std::string_view path) const {
  if (_baseUIPath.empty()) return std::string(path);
  return _baseUIPath + "/" + std::string(path);
}

UIManager::Shown UIManager::ShowByPath(std::string_view path, bool overlap, int layer, engine::Image* background,
                                       const Finder& finder) {
  if (!ValidLayer(layer) || Container(layer) == nullptr) {
    engine::Log::Error("[UIManager] Cannot show " + std::string(path) + ": there is no layer " + std::to_string(layer));
    return {};
  }
  // The cache is keyed by the path as given; the base folder is added only for loading.
  auto cached = cachedUIData.find(path);
  if (cached == cachedUIData.end() || !cached->second.asset) {
    // Template::LoadResource names the file and the reason when it is missing or malformed.
    std::shared_ptr<engine::Template> asset = engine::Template::LoadResource(GetUIPath(path));
    if (!asset) return {};
    // The entry is made after a successful load, so a path that failed leaves nothing behind and
    // is tried again on the next show.
    if (cached == cachedUIData.end()) cached = cachedUIData.emplace(std::string(path), NewCacheEntry(path)).first;
    cached->second.asset = std::move(asset);
  }
  UICachedUnit& unit = cached->second;

  std::optional<ActiveControllerData> reused;
  UIController* controller = nullptr;
  if (engine::GameObject* instance = unit.instanceUI.Get()) {
    controller = finder(*instance);
    if (controller == nullptr) {
      engine::Log::Error("[UIManager] Cannot show " + unit.path + ": its root has no controller of the type asked for");
      return {};
    }
    // The old entry comes out before the screen is listed again, or it would be listed twice. A
    // screen last active in layer 1 and now asked for in layer 2 is not found in 2, so layer 1 is
    // searched next.
    reused = TakeEntry(layer, *controller);
    if (!reused && controller->UILayer() != layer) reused = TakeEntry(controller->UILayer(), *controller);
  } else {
    engine::GameObject* created = engine::Instantiate(unit.asset, Container(layer));
    if (created == nullptr) return {};
    controller = finder(*created);
    if (controller == nullptr) {
      engine::Log::Error("[UIManager] Cannot show " + unit.path + ": its root has no controller of the type asked for");
      // Dropped before it reaches the cache, so a later show does not find an instance with the
      // wrong controller.
      engine::Destroy(created);
      return {};
    }
    // Filling this in also tells a preload still waiting in Instancing that its own copy is spare.
    unit.instanceUI = created;
    controller->SetUIPath(unit.path);
  }
  return ShowInstance(*controller, overlap, layer, background, true, std::move(reused));
}

// Both callers check the layer and take the old entry out first. They hand it over in reused, so
// that the group and raycaster captured by Hide reach EnableUI, which needs them to make the
// screen visible again.
UIManager::Shown UIManager::ShowInstance(UIController& controller, bool overlap, int layer,
                                         engine::Image* background, bool toFront,
                                         std::optional<ActiveControllerData> reused) {
  if (overlap) {
    // Hiding comes before the push, because it works on the top set; after the push that set is
    // the new, empty one.
    HideAllExcept(layer, controller);
    PushSet(layer);
    if (background != nullptr) {
      background->transform()->SetParent(controller.transform(), false);
      Stretch(background->transform());
      engine::Vector3 position = background->transform()->localPosition();
      background->transform()->SetLocalPosition({position.x, position.y, 1.5f});
      background->transform()->SetAsFirstSibling();
      background->gameObject()->SetActive(true);
      // Recorded in the set, so that whoever empties or drops the set can return the background to
      // the pool.
      VisibleUIs[layer]->Background = background;
    }
  }
  engine::RectTransform* container = Container(layer);
  // A screen already in this container keeps its layout; only a move to another parent stretches
  // it again.
  if (controller.transform()->parent() != container) {
    controller.transform()->SetParent(container, false);
    Stretch(controller.transform());
  }
  if (toFront) controller.transform()->SetAsLastSibling();

  const bool isNew = !reused.has_value();
  VisibleUIs[layer]->ActiveControllers.push_back(reused ? *reused : ActiveControllerData{&controller, {}, {}});
  // ReleaseUI leaves a kept screen's object inactive. It is switched on before EnableUI, so that
  // OnUIActive finds it active.
  if (!controller.gameObject()->activeSelf()) controller.gameObject()->SetActive(true);
  EnableUI(VisibleUIs[layer]->ActiveControllers.back(), layer);
  EmitScreenEvent("screen_shown", controller);
  return {&controller, isNew};
}

UIController* UIManager::ShowUIOnTop(UIController& instanceUI, bool overlap, int layer) {
  return ShowUI(instanceUI, true, layer, overlap);
}

UIController* UIManager::ShowUI(UIController& instanceUI, bool showTop, int layer) {
  return ShowUI(instanceUI, showTop, layer, false);
}

UIController* UIManager::ShowUI(UIController& instanceUI, bool showTop, int layer, bool overlap) {
  if (!ValidLayer(layer) || Container(layer) == nullptr) {
    engine::Log::Error("[UIManager] Cannot show " + instanceUI.gameObject()->name() + ": there is no layer " +
                       std::to_string(layer));
    return nullptr;
  }
  std::optional<ActiveControllerData> reused = TakeEntry(layer, instanceUI);
  Shown shown = ShowInstance(instanceUI, overlap, layer, nullptr, showTop, std::move(reused));
  // Runs on each show by instance, also when the screen was already listed.
  shown.controller->UIStart();
  return shown.controller;
}

void UIManager::HideAllExcept(int layer, const UIController& keep) {
  for (ActiveControllerData& entry : VisibleUIs[layer]->ActiveControllers) {
    if (entry.Controller.Get() != &keep && entry.Controller) Hide(entry);
  }
}

// Searches from the top set downwards and returns a copy of the entry with its captured group and
// raycaster. A covered set that becomes empty is unlinked and its background goes back to the
// pool. The top set stays even when empty, because VisibleUIs[layer] must keep pointing to a set.
std::optional<ActiveControllerData> UIManager::TakeEntry(int layer, const UIController& controller) {
  if (!ValidLayer(layer)) return std::nullopt;
  UIVisibleData* above = nullptr;
  for (UIVisibleData* set = VisibleUIs[layer].get(); set != nullptr; above = set, set = set->HiddenData.get()) {
    auto& list = set->ActiveControllers;
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const ActiveControllerData& e) { return e.Controller.Get() == &controller; });
    if (found == list.end()) continue;
    ActiveControllerData entry = *found;
    list.erase(found);
    if (list.empty() && above != nullptr) {
      // Keeps the set alive past the next line, which drops the chain's hold on it while its
      // background is still to be read.
      SetPtr unlinked = above->HiddenData;
      above->HiddenData = set->HiddenData;
      if (set->Background) StoreBackgroundToPool(set->Background.Get(), UI_LAYER_NORMAL);
    }
    return entry;
  }
  return std::nullopt;
}

void UIManager::PushSet(int layer) {
  SetPtr below = VisibleUIs[layer];
  // Empty sets are skipped, so the new set links to the nearest one with entries. If the only
  // screen of the top set is shown again with overlap, TakeEntry has emptied that set, and the new
  // one takes its place in the chain without adding depth.
  while (below && below->ActiveControllers.empty()) {
    SetPtr next = below->HiddenData;
    below = std::move(next);
  }
  auto pushed = std::make_shared<UIVisibleData>();
  pushed->HiddenData = below;
  // The set left behind empty is dropped; its captured background goes back to the pool.
  if (VisibleUIs[layer]->ActiveControllers.empty() && VisibleUIs[layer]->Background) {
    StoreBackgroundToPool(VisibleUIs[layer]->Background.Get(), UI_LAYER_NORMAL);
  }
  VisibleUIs[layer] = std::move(pushed);
}

// Covers a screen without deactivating its object: transparent, without input and with its
// raycaster off. HiddenCanvas keeps the group and is also the mark by which EnableUI knows there
// is something to undo. The entry must hold a controller, which HideAllExcept checks.
void UIManager::Hide(ActiveControllerData& entry) {
  UIController* controller = entry.Controller.Get();
  engine::CanvasGroup* group = entry.HiddenCanvas.Get();
  if (group == nullptr) group = controller->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = controller->gameObject()->AddComponent<engine::CanvasGroup>();
  entry.HiddenCanvas = group;
  group->SetAlpha(0.0f);
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  if (!entry.Raycaster) entry.Raycaster = controller->GetComponent<engine::GraphicRaycaster>();
  if (entry.Raycaster) entry.Raycaster->SetEnabled(false);
  controller->UIDeactive();
}

void UIManager::EnableUI(ActiveControllerData& entry, int layer) {
  UIController* controller = entry.Controller.Get();
  if (controller == nullptr) return;
  controller->UIActive(layer);
  // Only an entry marked by Hide has its alpha and input restored; a screen that was never covered
  // keeps its own values. Clearing the mark stops a later call from overwriting them.
  if (engine::CanvasGroup* group = entry.HiddenCanvas.Get()) {
    group->SetAlpha(1.0f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    entry.HiddenCanvas.Reset();
    if (entry.Raycaster) entry.Raycaster->SetEnabled(true);
  }
}

// Looks for the screen in the chain of the layer it was last activated in, covered sets included,
// then destroys it or just deactivates it. A screen that is not listed is still closed; only the
// work on the chain falls away.
void UIManager::ReleaseUI(UIController* controller, bool destroy) {
  if (controller == nullptr) return;
  const int layer = controller->UILayer();
  bool found = false;
  bool emptiedCurrent = false;
  if (ValidLayer(layer)) {
    UIVisibleData* above = nullptr;
    for (UIVisibleData* set = VisibleUIs[layer].get(); set != nullptr; above = set, set = set->HiddenData.get()) {
      auto& list = set->ActiveControllers;
      auto it = std::find_if(list.begin(), list.end(),
                             [&](const ActiveControllerData& e) { return e.Controller.Get() == controller; });
      if (it == list.end()) continue;
      found = true;
      // A screen released while covered is made visible again, or its next show would be invisible.
      if (engine::CanvasGroup* group = it->HiddenCanvas.Get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        if (it->Raycaster) it->Raycaster->SetEnabled(true);
      }
      list.erase(it);
      if (list.empty()) {
        // Kept alive here: unlinking drops the chain's only hold on it.
        SetPtr unlinked = above != nullptr ? above->HiddenData : nullptr;
        if (above != nullptr) above->HiddenData = set->HiddenData;
        if (set->Background) {
          StoreBackgroundToPool(set->Background.Get(), UI_LAYER_NORMAL);
          set->Background.Reset();
        }
        // Only an emptied top set uncovers something. It stays in place for now, so the layer
        // still has a set while the removal hooks run.
        emptiedCurrent = above == nullptr;
      }
      break;
    }
  }

  EmitScreenEvent("screen_closed", *controller);
  engine::GameObject* object = controller->gameObject();
  if (destroy) {
    // The hooks run before the object is destroyed. Dropping the cache entry forgets the template
    // too, so the next show by path loads it again.
    controller->UIRemoved();
    DropCacheEntryOf(object);
    engine::Destroy(object);
  } else {
    // A kept instance stays in the cache, where the next show by path finds it.
    object->SetActive(false);
    controller->UIRemoved();
  }

  // With set B over set A, closing the last screen of B makes A the top set and activates its
  // screens again. Without a set below, the empty one stays as the layer's top.
  if (found && emptiedCurrent && VisibleUIs[layer]->HiddenData) {
    // A copy first: the set being dropped owns the pointer to the one below.
    SetPtr below = VisibleUIs[layer]->HiddenData;
    VisibleUIs[layer] = std::move(below);
    for (ActiveControllerData& entry : VisibleUIs[layer]->ActiveControllers) {
      if (entry.Controller && entry.Controller->gameObject()->activeInHierarchy()) EnableUI(entry, layer);
    }
  }
}

void UIManager::DropCacheEntryOf(const engine::GameObject* instance) {
  for (auto it = cachedUIData.begin(); it != cachedUIData.end(); ++it) {
    if (it->second.instanceUI.Get() == instance) {
      // Erasing invalidates the iterator, so the search has to end here.
      cachedUIData.erase(it);
      return;
    }
  }
}

// Tears down the whole chain from the top set to the lowest and leaves the layer with one fresh,
// empty set.
void UIManager::ReleaseAllUIInstances(int layer) {
  if (!ValidLayer(layer)) return;
  for (SetPtr set = VisibleUIs[layer]; set;) {
    if (set->Background) StoreBackgroundToPool(set->Background.Get(), UI_LAYER_NORMAL);
    set->Background.Reset();
    // The entries are moved out before any hook runs, so a hook that changes the set's list cannot
    // disturb the walk.
    const std::vector<ActiveControllerData> entries = std::move(set->ActiveControllers);
    set->ActiveControllers.clear();
    for (const ActiveControllerData& entry : entries) {
      UIController* controller = entry.Controller.Get();
      if (controller == nullptr) continue;
      EmitScreenEvent("screen_closed", *controller);
      controller->UIRemoved();
      DropCacheEntryOf(controller->gameObject());
      engine::Destroy(controller->gameObject());
    }
    SetPtr next = set->HiddenData;
    set = std::move(next);
  }
  VisibleUIs[layer] = std::make_shared<UIVisibleData>();
}

void UIManager::Update() {
  for (int layer = 0; layer < static_cast<int>(VisibleUIs.size()); ++layer) {
    // References are copied because UIRefresh may show or close screens, and each is tested again
    // before its call. Only top sets are read, so covered screens are not refreshed.
    std::vector<engine::Ref<UIController>> newestFirst;
    for (const ActiveControllerData& entry : VisibleUIs[layer]->ActiveControllers) newestFirst.push_back(entry.Controller);
    std::reverse(newestFirst.begin(), newestFirst.end());
    for (const engine::Ref<UIController>& controller : newestFirst) {
      if (controller) controller->UIRefresh();
    }
  }
  if (engine::Input::GetBackKeyDown()) RouteBackKey();
}

void UIManager::RouteBackKey() {
  engine::Log::Info("code ====== : True");
  for (int layer = static_cast<int>(VisibleUIs.size()) - 1; layer >= 0; --layer) {
    engine::Log::Info("layer : " + std::to_string(layer));
    auto& list = VisibleUIs[layer]->ActiveControllers;
    if (list.empty()) continue;
    engine::Log::Info("i : " + std::to_string(list.size() - 1));
    engine::Log::Info("---------");
    if (UIController* newest = list.back().Controller.Get()) newest->Back();
    // The key stops at the highest layer with entries: with screens in layers 0 and 2, only the
    // newest one in layer 2 gets it.
    return;
  }
}

void UIManager::PreloadUI(std::string_view path, bool createInstance) {
  auto cached = cachedUIData.find(path);
  if (cached == cachedUIData.end()) {
    std::shared_ptr<engine::Template> asset = engine::Template::LoadResource(GetUIPath(path));
    if (!asset) return;
    cached = cachedUIData.emplace(std::string(path), NewCacheEntry(path)).first;
    cached->second.asset = std::move(asset);
  }
  UICachedUnit& unit = cached->second;
  if (createInstance && !unit.instanceUI && !unit.instancing) {
    // Set before the coroutine starts, because Instancing clears it before its first wait when
    // creation fails. While set, it keeps a second preload from building another copy.
    unit.instancing = true;
    StartCoroutine(Instancing(unit.path, UI_LAYER_NORMAL));
  }
}

bool UIManager::CheckAndLoadUI(std::string_view path, bool loadIfNotExist) {
  auto cached = cachedUIData.find(path);
  if (cached != cachedUIData.end() && cached->second.instanceUI) return true;
  // Loading goes in two steps: the first call finds no cache entry and loads only the template,
  // and a later call finds the entry and starts the instance. Each returns false until an instance
  // exists.
  if (loadIfNotExist) PreloadUI(path, cached != cachedUIData.end());
  return false;
}

bool UIManager::IsUILoaded(std::string_view path, bool creatInstance) const {
  auto cached = cachedUIData.find(path);
  if (cached == cachedUIData.end()) return false;
  // Without creatInstance the cache entry is enough; with it, the instance has to exist as well.
  return !creatInstance || static_cast<bool>(cached->second.instanceUI);
}

engine::GameObject* UIManager::GetLoadedUI(std::string_view path) const {
  auto cached = cachedUIData.find(path);
  return cached == cachedUIData.end() ? nullptr : cached->second.instanceUI.Get();
}

// The path is taken by value, so the coroutine owns its text across the wait.
engine::Coroutine UIManager::Instancing(std::string path, int layer) {
  auto unit = cachedUIData.find(path);
  if (unit == cachedUIData.end() || !unit->second.asset) co_return;
  engine::GameObject* created = engine::Instantiate(unit->second.asset, Container(layer));
  if (created == nullptr) {
    unit->second.instancing = false;
    co_return;
  }
  // A preloaded screen stays inactive until a show switches it on.
  created->SetActive(false);
  Stretch(created->transform());
  engine::Ref<engine::GameObject> instance = created;
  co_await engine::NextFrame();
  // Looked up again, because the cache may have changed during the wait and the old iterator may
  // no longer be valid.
  unit = cachedUIData.find(path);
  // A show in the meantime made its own instance (or the path was forgotten): this one is spare.
  if (unit == cachedUIData.end() || unit->second.instanceUI) {
    if (instance) engine::Destroy(instance.Get());
    co_return;
  }
  unit->second.instancing = false;
  unit->second.instanceUI = instance;
  if (auto* controller = instance ? instance->GetComponent<UIController>() : nullptr) controller->SetUIPath(path);
}

void UIManager::CleanCachedUIInstances(std::vector<std::string> uiPaths) {
  StartCoroutine(CleanSequence(std::move(uiPaths)));
}

// Releases the named screens in order, waiting a frame after each one that had an instance. At the
// end the whole cache is emptied, including entries for paths that were not named.
engine::Coroutine UIManager::CleanSequence(std::vector<std::string> uiPaths) {
  for (const std::string& path : uiPaths) {
    auto unit = cachedUIData.find(path);
    if (unit != cachedUIData.end() && unit->second.instanceUI) {
      engine::GameObject* instance = unit->second.instanceUI.Get();
      if (auto* controller = instance->GetComponent<UIController>()) {
        ReleaseUI(controller, true);
      } else {
        engine::Destroy(instance);
      }
      co_await engine::NextFrame();
    }
    // ReleaseUI has erased the entry by now and the wait lets other code change the cache, so the
    // earlier iterator cannot be used.
    unit = cachedUIData.find(path);
    if (unit != cachedUIData.end()) {
      if (unit->second.instanceUI) engine::Destroy(unit->second.instanceUI.Get());
      cachedUIData.erase(unit);
    }
  }
  cachedUIData.clear();
}

bool UIManager::IsActive(const UIController* controller) const {
  if (controller == nullptr || !controller->gameObject()->activeInHierarchy()) return false;
  const int layer = controller->UILayer();
  // Only the top set counts, so a covered screen is not active here although its object is.
  return ValidLayer(layer) && Holds(*VisibleUIs[layer], controller);
}

bool UIManager::IsActiveOnTop(const UIController* controller) const {
  if (controller == nullptr || !ValidLayer(controller->UILayer())) return false;
  const auto& list = VisibleUIs[controller->UILayer()]->ActiveControllers;
  return !list.empty() && list.back().Controller.Get() == controller;
}

// The highest layer whose container is active and whose top set has entries, or -1 when there is
// none. If layers 0 and 1 both have screens but the container of 1 is inactive, the result is 0.
int UIManager::TopLayer() const {
  for (int layer = static_cast<int>(VisibleUIs.size()) - 1; layer >= 0; --layer) {
    engine::RectTransform* container = Container(layer);
    if (container != nullptr && container->gameObject()->activeInHierarchy() &&
        !VisibleUIs[layer]->ActiveControllers.empty()) {
      return layer;
    }
  }
  return -1;
}

bool UIManager::IsVisible(const UIController* controller) const {
  if (controller == nullptr) return false;
  const int top = TopLayer();
  // The screen must sit in the top layer's container, so one in a lower layer is not visible even
  // while IsActive holds for it.
  if (top < 0 || controller->transform()->parent() != Container(top)) return false;
  return ValidLayer(controller->UILayer()) && Holds(*VisibleUIs[controller->UILayer()], controller);
}

bool UIManager::IsVisibleOnTop(const UIController* controller) const {
  if (controller == nullptr) return false;
  const int top = TopLayer();
  if (top < 0 || controller->transform()->parent() != Container(top)) return false;
  return IsActiveOnTop(controller);
}

// Takes the box around all four corners, which also covers a rotated rectangle, and multiplies it
// by the canvas scale. Corners spanning (10, 20) to (110, 70) at scale 2 give x 20, y 40, width
// 200, height 100.
engine::Rect UIManager::GetScreenRect(const engine::RectTransform& rectTransform, bool /*screenOverlay*/) const {
  const std::array<engine::Vector2, 4> corners = rectTransform.GetWorldCorners();
  float xMin = corners[0].x, yMin = corners[0].y, xMax = corners[0].x, yMax = corners[0].y;
  for (const engine::Vector2& corner : corners) {
    xMin = std::min(xMin, corner.x);
    yMin = std::min(yMin, corner.y);
    xMax = std::max(xMax, corner.x);
    yMax = std::max(yMax, corner.y);
  }
  const float scale = _mainCanvas ? _mainCanvas->scaleFactor() : 1.0f;
  return {xMin * scale, yMin * scale, (xMax - xMin) * scale, (yMax - yMin) * scale};
}

void UIManager::SetUIInteractable(bool active) {
  if (_eventSystem) _eventSystem->SetActive(active);
}

bool UIManager::IsUIInteractable() const { return _eventSystem && _eventSystem->activeSelf(); }

// Returns the top set, oldest first, leaving out entries whose controller is gone.
std::vector<UIController*> UIManager::CurrentSet(int layer) const {
  std::vector<UIController*> result;
  if (!ValidLayer(layer)) return result;
  for (const ActiveControllerData& entry : VisibleUIs[layer]->ActiveControllers) {
    if (entry.Controller) result.push_back(entry.Controller.Get());
  }
  return result;
}

int UIManager::SetDepth(int layer) const {
  int depth = 0;
  if (!ValidLayer(layer)) return depth;
  // The top set counts even when empty: a fresh layer has depth 1, and an overlapping show over a
  // filled set makes it 2. An invalid layer gives 0.
  for (const UIVisibleData* set = VisibleUIs[layer].get(); set != nullptr; set = set->HiddenData.get()) ++depth;
  return depth;
}

}  // namespace Plenth::Common::UI

GRINDLEBY_COMPONENT(Plenth::Common::UI::UIManager)
