#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Common/UI/UIController.h"
#include "framework/Common/UI/UIVisibleData.h"

namespace Plenth::Common::UI {

// Loads screen templates by path (one instance per path), places them in numbered layers,
// stacks them (a screen shown with overlap hides the ones below it until it closes), runs
// the controllers' hooks, refreshes the visible screens each frame and hands the back key to
// the newest screen of the highest layer that shows one.
class UIManager : public engine::Component {
 public:
  static constexpr int UI_LAYER_NORMAL = 0;
  static UIManager* Instance() { return instance_.Get(); }

  // --- Showing by path. Each returns the screen's controller, or nullptr (with one log line)
  // when the template is missing, malformed or has no controller of type T at its root.
  template <class T>
  T* ShowUIOnTop(std::string_view path, int layer) {
    return ShowUIOnTop<T>(path, false, layer);
  }
  template <class T>
  T* ShowUIOnTop(std::string_view path, bool overlap, int layer) {
    Shown shown = ShowByPath(path, overlap, layer, nullptr, FinderOf<T>());
    if (shown.isNew) shown.controller->UIStart();
    return static_cast<T*>(shown.controller);
  }
  // Captures the current view into a pooled still image at the end of this frame, then shows
  // the screen in layer 0 with overlap on top of it; `onInstanceCreated` runs before its start hook.
  template <class T>
  void ShowUIWithOverlayBackgroundAsync(std::string_view path, std::function<void(T&)> onInstanceCreated = {}) {
    std::function<void(UIController&)> created;
    if (onInstanceCreated) created = [onInstanceCreated](UIController& c) { onInstanceCreated(static_cast<T&>(c)); };
    StartCoroutine(CaptureAndShow(std::string(path), FinderOf<T>(), std::move(created)));
  }

  // --- Showing a screen that already exists (not loaded by path); its start hook always runs.
  UIController* ShowUIOnTop(UIController& instanceUI, int layer) { return ShowUIOnTop(instanceUI, false, layer); }
  UIController* ShowUIOnTop(UIController& instanceUI, bool overlap, int layer);
  UIController* ShowUI(UIController& instanceUI, bool showTop, int layer);

  // Takes the screen out of its set; `destroy` also drops it from the cache and destroys it,
  // otherwise it is deactivated and kept for the next show. The set below comes back when
  // this was the last screen of the layer's current set.
  void ReleaseUI(UIController* controller, bool destroy);
  // Destroys every screen of every set of the layer and leaves it one empty set.
  void ReleaseAllUIInstances(int layer);
  // Over the next frames, destroys the screens of these paths, then forgets every path.
  void CleanCachedUIInstances(std::vector<std::string> uiPaths);

  // --- Loading ahead.
  void PreloadUI(std::string_view path, bool createInstance);
  // True only when the path has an instance; otherwise, when asked, starts loading it.
  bool CheckAndLoadUI(std::string_view path, bool loadIfNotExist);
  bool IsUILoaded(std::string_view path, bool creatInstance) const;
  engine::GameObject* GetLoadedUI(std::string_view path) const;

  // --- Queries.
  bool IsActive(const UIController* controller) const;
  bool IsActiveOnTop(const UIController* controller) const;
  bool IsVisible(const UIController* controller) const;
  bool IsVisibleOnTop(const UIController* controller) const;
  // Screen-pixel rectangle bounding the four world corners (the canvas is a screen overlay,
  // so both projections are the same).
  engine::Rect GetScreenRect(const engine::RectTransform& rectTransform, bool screenOverlay) const;
  void SetUIInteractable(bool active);
  bool IsUIInteractable() const;
  // The template's resource path for a screen path: "{base}/{path}", or the path alone with no base.
  std::string GetUIPath(std::string_view path) const;
  // The screens of a layer's current set, oldest first (for tools and tests).
  std::vector<UIController*> CurrentSet(int layer) const;
  // How many sets the layer's chain holds, the current one included.
  int SetDepth(int layer) const;
  size_t IdleBackgroundCount() const { return poolOverlayBackgrounds.size(); }

  engine::Camera* CameraUI() const { return _cameraUI.Get(); }
  engine::GameObject* EventSystem() const { return _eventSystem.Get(); }
  engine::Canvas* MainCanvas() const { return _mainCanvas.Get(); }
  const std::vector<engine::Ref<engine::RectTransform>>& UILayers() const { return _UILayers; }
  engine::RectTransform* GameRect() const { return _gameRect.Get(); }
  engine::RectTransform* LeftSafeRect() const { return _leftSafeRect.Get(); }
  engine::RectTransform* RightSafeRect() const { return _rightSafeRect.Get(); }
  engine::RectTransform* TopSafeRect() const { return _topSafeRect.Get(); }
  engine::RectTransform* BottomSafeRect() const { return _bottomSafeRect.Get(); }
  const std::string& BaseUIPath() const { return _baseUIPath; }

  void InitPoolBackgrounds(int count);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<UIManager>& fields);

 private:
  using Finder = std::function<UIController*(engine::GameObject&)>;
  template <class T>
  static Finder FinderOf() {
    return [](engine::GameObject& root) -> UIController* { return root.GetComponent<T>(); };
  }
  struct Shown {
    UIController* controller = nullptr;
    bool isNew = false;
  };
  using SetPtr = std::shared_ptr<UIVisibleData>;

  Shown ShowByPath(std::string_view path, bool overlap, int layer, engine::Image* background, const Finder& finder);
  Shown ShowInstance(UIController& controller, bool overlap, int layer, engine::Image* background, bool toFront,
                     std::optional<ActiveControllerData> reused);
  bool ValidLayer(int layer) const;
  engine::RectTransform* Container(int layer) const;
  void HideAllExcept(int layer, const UIController& keep);
  std::optional<ActiveControllerData> TakeEntry(int layer, const UIController& controller);
  void PushSet(int layer);
  int TopLayer() const;
  UIController* ShowUI(UIController& instanceUI, bool showTop, int layer, bool overlap);
  void EnableUI(ActiveControllerData& entry, int layer);
  void Hide(ActiveControllerData& entry);
  void RouteBackKey();
  void DropCacheEntryOf(const engine::GameObject* instance);
  engine::Coroutine Instancing(std::string path, int layer);
  engine::Coroutine CleanSequence(std::vector<std::string> uiPaths);

  // Captured backgrounds.
  engine::Coroutine CaptureAndShow(std::string path, Finder finder, std::function<void(UIController&)> onCreated);
  engine::Image* CreateBackground(int layer);
  engine::Image* GetBackgroundFromPool();
  void StoreBackgroundToPool(engine::Image* background, int layer);
  void CaptureLayerZero(engine::Image& into);

  std::string _baseUIPath;
  engine::Ref<engine::Camera> _cameraUI;
  engine::Ref<engine::GameObject> _eventSystem;
  std::vector<engine::Ref<engine::RectTransform>> _UILayers;
  engine::Ref<engine::RectTransform> _gameRect;
  engine::Ref<engine::Canvas> _mainCanvas;
  engine::Ref<engine::RectTransform> _leftSafeRect;
  engine::Ref<engine::RectTransform> _rightSafeRect;
  engine::Ref<engine::RectTransform> _topSafeRect;
  engine::Ref<engine::RectTransform> _bottomSafeRect;

  std::map<std::string, UICachedUnit, std::less<>> cachedUIData;
  std::list<engine::Ref<engine::Image>> poolOverlayBackgrounds;
  // One per layer: that layer's current set, the top of its chain.
  std::vector<SetPtr> VisibleUIs;

  static inline engine::Ref<UIManager> instance_;
};

}  // namespace Plenth::Common::UI
