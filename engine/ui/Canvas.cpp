/*
 * Keeps a list of the canvases that are layers of their own, fits root canvases to the screen and
 * walks their trees for drawing and hit tests. Enabling registers a canvas and lays it out at
 * once; later layouts come each frame and return early while nothing relevant has changed. Drawing
 * and raycasting share one walk, Visit, so what is hit follows the order of what is drawn. The
 * sorted list is rebuilt lazily, when it is next asked for after a change.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

GRINDLEBY_COMPONENT(engine::Canvas)

namespace engine {

namespace {
std::vector<Canvas*>& Registered() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The registered canvases by screen order; rebuilt only after a canvas or an order changed.
std::vector<Canvas*>& DrawOrder() {
  static std::vector<Canvas*> order;
  return order;
}
bool gDrawOrderStale = true;

Canvas* EnabledCanvasOn(const GameObject* object) {
  auto* c = object->GetComponent<Canvas>();
  return (c != nullptr && c->enabled()) ? c : nullptr;
}
}  // namespace

void Canvas::DescribeFields(FieldList<Canvas>& f) {
  f.Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("overrideSorting", &Canvas::overrideSorting_)
      .Field("sortingLayerName", &Canvas::sortingLayerName_)
      .Field("scaleFactor", &Canvas::scaleFactor_);
}

void Canvas::SetSortingOrder(int order) {
  // Setting the same order again must not mark the list stale, or it would be sorted again for
  // nothing.
  if (sortingOrder_ == order) return;
  sortingOrder_ = order;
  gDrawOrderStale = true;
}

void Canvas::SetScaleFactor(float factor) {
  if (scaleFactor_ == factor) return;
  scaleFactor_ = factor;
  RectTransform::NoteLayoutChanged();
}

void Canvas::SetOverrideSorting(bool value) {
  if (overrideSorting_ == value) return;
  overrideSorting_ = value;
  if (isActiveAndEnabled()) {
    // Leaving and joining again lets Register decide afresh whether this canvas is a layer: a
    // nested one that stops overriding drops out. It also moves the canvas behind others of equal
    // order.
    Unregister();
    Register();
  }
}

bool Canvas::isRootCanvas() const {
  for (GameObject* o = gameObject()->ParentObject(); o != nullptr; o = o->ParentObject()) {
    if (EnabledCanvasOn(o) != nullptr) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* o = gameObject()->ParentObject(); o != nullptr; o = o->ParentObject()) {
    // The walk goes on to the top, so the last enabled canvas found, the outermost, wins.
    if (Canvas* c = EnabledCanvasOn(o)) root = c;
  }
  return root;
}

float Canvas::scaleFactor() const {
  // This recurses once at most, since the root has no enabled canvas above it. A nested canvas's
  // own scaler and factor are therefore not used.
  if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
  if (const auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled()) {
    return scaler->ScaleFactorFor(pixelSize());
  }
  return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
}

Vector2 Canvas::pixelSize() const {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

int Canvas::ScreenOrder() const { return sortingOrder_; }

void Canvas::UpdateLayout() {
  // With no rectangle changed, only the screen or a root canvas's scale can have.
  if (RectTransform::LayoutRevision() == laidOutFor_.revision &&
      (!laidOutFor_.root || (pixelSize() == laidOutFor_.pixels && ScaleSeenBefore() == laidOutFor_.scale))) {
    return;
  }
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (rt == nullptr) return;
  const bool root = isRootCanvas();
  if (root) {
    auto* scaler = GetComponent<CanvasScaler>();
    // Remembered so that the early-out above can ask for the scale without looking the component
    // up. Switching a scaler on or off notes a layout change, which leads back here.
    scaler_ = (scaler != nullptr && scaler->enabled()) ? scaler : nullptr;
  }
  const LayoutKey key{RectTransform::LayoutRevision(), root ? pixelSize() : Vector2{}, root ? scaleFactor() : 0.0f,
                      root};
  if (root) {
    const Vector2 pixels = key.pixels;
    const float s = key.scale;
    rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
    rt->SetPivot({0.5f, 0.5f});
    // The size is in canvas units and the local scale turns it back into pixels: 1080 x 1920
    // pixels at scale 0.5 give 2160 x 3840 units, which cover 1080 x 1920 again.
    rt->SetSizeDelta(pixels / s);
    const Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::One();
    // Dividing by the parent's scale leaves the canvas at world scale s: with s = 2 under a parent
    // scaled by 4, the local scale is 0.5. A zero parent scale is passed over to avoid dividing by
    // it.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    const Vector3 scale{divide(s, parentScale.x), divide(s, parentScale.y), 1.0f};
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    const Vector2 centre = pixels * 0.5f;
    if (rt->position().xy() != centre) rt->SetPosition({centre.x, centre.y, rt->position().z});
  }
  rt->SyncLayout();
  // The layout itself may have moved rectangles; what it leaves is what the next call compares.
  laidOutFor_ = key;
  laidOutFor_.revision = RectTransform::LayoutRevision();
}

float Canvas::ScaleSeenBefore() const {
  // UpdateLayout calls this only after finding the screen size equal to laidOutFor_.pixels, so the
  // old size is also the current one. What can still differ is a setting of the scaler.
  if (const CanvasScaler* scaler = scaler_.Get()) return scaler->ScaleFactorFor(laidOutFor_.pixels);
  return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
}

void Canvas::Visit(const Visitor& visitor) {
  GameObject* parent = gameObject()->ParentObject();
  // Starts from the parent because Walk applies the groups on the canvas's own object. Starting
  // from the object itself would count them twice, turning an alpha of 0.5 into 0.25.
  const CanvasGroupState inherited = parent ? CanvasGroup::StateOf(parent) : CanvasGroupState{};

  struct Walker {
    const Visitor& visitor;
    Canvas* self;
    void Walk(Transform* t, CanvasGroupState state, bool raycasterOn) {
      GameObject* object = t->gameObject();
      if (!object->activeInHierarchy()) return;
      if (Canvas* c = EnabledCanvasOn(object)) {
        if (c != self && c->overrideSorting()) return;  // a layer of its own
        // A nested canvas with a raycaster replaces the setting from above for its subtree; one
        // without a raycaster inherits it.
        if (auto* raycaster = object->GetComponent<GraphicRaycaster>()) raycasterOn = raycaster->enabled();
      }
      for (const CanvasGroup* g : object->GetComponents<CanvasGroup>()) {
        if (g->enabled()) state = g->Apply(state);
      }
      const bool hittable = state.blocksRaycasts && raycasterOn;
      for (Graphic* g : object->GetComponents<Graphic>()) {
        if (g->enabled() && visitor.graphic) visitor.graphic(g, state, hittable);
      }
      RectMask2D* mask = object->GetComponent<RectMask2D>();
      if (mask != nullptr && !mask->enabled()) mask = nullptr;
      // Pushed after the object's own graphics are reported, so while drawing the mask clips the
      // descendants and not those graphics.
      if (mask != nullptr && visitor.pushClip) visitor.pushClip(mask);
      // Children may be re-ordered by handlers; walk a copy.
      const std::vector<Transform*> children = t->children();
      // State and raycasterOn are passed by value, so what one child's groups change does not
      // reach its siblings.
      for (Transform* child : children) Walk(child, state, raycasterOn);
      if (mask != nullptr && visitor.popClip) visitor.popClip();
    }
  };
  Walker walker{visitor, this};
  walker.Walk(transform(), inherited, true);
}

void Canvas::DrawScreen(Graphics& graphics) {
  UpdateLayout();
  const float screenHeight = static_cast<float>(Screen::height());
  Visitor draw;
  draw.graphic = [&graphics](Graphic* g, const CanvasGroupState& state, bool) {
    if (state.alpha > 0.0f) g->Draw(graphics, state.alpha);
  };
  draw.pushClip = [&graphics, screenHeight](RectMask2D* mask) {
    const Rect r = mask->WorldClipRect();
    // Canvas y runs up and the clip's y runs down, so the top edge becomes the origin: on a 1920
    // high screen, y 100 with height 200 has yMax 300 and clips from 1620.
    graphics.PushClip({r.x, screenHeight - r.yMax(), r.width, r.height});
  };
  draw.popClip = [&graphics] { graphics.PopClip(); };
  Visit(draw);
}

void Canvas::Register() {
  // The flag makes repeated calls harmless and keeps the list free of duplicates. A nested canvas
  // that does not override sorting is drawn by its parent's walk, so registering it would draw it
  // twice.
  if (registered_ || !drawsOwnLayer()) return;
  registered_ = true;
  Registered().push_back(this);
  gDrawOrderStale = true;
  Graphics::AddScreenLayer(this);
}

void Canvas::Unregister() {
  if (!registered_) return;
  registered_ = false;
  std::erase(Registered(), this);
  gDrawOrderStale = true;
  Graphics::RemoveScreenLayer(this);
}

void Canvas::OnEnable() {
  // Which canvases are roots may have changed, here and below.
  RectTransform::NoteLayoutChanged();
  Register();
  UpdateLayout();
}

void Canvas::OnDisable() {
  RectTransform::NoteLayoutChanged();
  Unregister();
}

void Canvas::OnDestroy() { Unregister(); }

const std::vector<Canvas*>& Canvas::LayersInDrawOrder() {
  std::vector<Canvas*>& order = DrawOrder();
  if (gDrawOrderStale) {
    // Copied from registration order each time, so the stable sort breaks ties by who registered
    // first and not by an earlier sorting.
    order = Registered();
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->ScreenOrder() < b->ScreenOrder(); });
    gDrawOrderStale = false;
  }
  return order;
}

void Canvas::UpdateAllLayouts() {
  for (Canvas* c : LayersInDrawOrder()) c->UpdateLayout();
}

}  // namespace engine
