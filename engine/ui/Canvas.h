#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Graphics.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class CanvasScaler;
class Graphic;
class RectMask2D;
class RectTransform;

// A screen-space overlay: the root of a tree of UI objects, drawn after the world as one
// screen layer in hierarchy order. A root canvas covers the game area, sized by its
// CanvasScaler (world units are canvas pixels, origin bottom left, y up). A nested canvas
// draws with its parent unless it overrides sorting, in which case it is its own layer.
class Canvas : public Component, public ScreenLayer {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value);
  // The sorting layer a screen asks for by name; canvases draw by sortingOrder alone, so the
  // name only travels with the canvas for content that groups screens by it.
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  // Canvas units to screen pixels; set by a CanvasScaler on a root canvas.
  float scaleFactor() const;
  void SetScaleFactor(float factor);

  // No enabled canvas above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // True when this canvas is a screen layer of its own.
  bool drawsOwnLayer() const { return isRootCanvas() || overrideSorting_; }
  // The game area in pixels that the root canvas covers.
  Vector2 pixelSize() const;

  int ScreenOrder() const override;
  void DrawScreen(Graphics& graphics) override;

  // Sizes a root canvas to the screen and brings its tree's positions in line with the layout;
  // nothing to do when no rectangle, the screen nor the scale changed since the last time.
  void UpdateLayout();

  // What a walk over the canvas's own graphics reports, in draw order.
  struct Visitor {
    // `hittable`: raycast target blocking enabled by groups and the canvas's raycaster.
    std::function<void(Graphic*, const CanvasGroupState&, bool hittable)> graphic;
    std::function<void(RectMask2D*)> pushClip;
    std::function<void()> popClip;
  };
  void Visit(const Visitor& visitor);

  // The canvases that are screen layers, lowest first (ties in the order they were enabled);
  // kept sorted between changes.
  static const std::vector<Canvas*>& LayersInDrawOrder();
  static void UpdateAllLayouts();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override { UpdateLayout(); }

  static void DescribeFields(FieldList<Canvas>& f);

 private:
  void Register();
  void Unregister();
  // The root canvas's scale now, from the scaler the last layout used.
  float ScaleSeenBefore() const;

  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  std::string sortingLayerName_ = "Default";
  float scaleFactor_ = 1.0f;
  bool registered_ = false;
  // What the last layout was done for.
  struct LayoutKey {
    uint64_t revision = 0;
    Vector2 pixels;
    float scale = 0.0f;
    bool root = false;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey laidOutFor_;
  // The scaler the last layout used (a root canvas only).
  Ref<CanvasScaler> scaler_;
};

}  // namespace engine
