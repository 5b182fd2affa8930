/*
 * Scrolls by changing the content's anchoredPosition, and measures content and view in the
 * viewport's local space. A drag records its start in OnBeginDrag; each OnDrag derives the wanted
 * position from that start, clamps it and hands it to SetContentAnchoredPosition. That method
 * holds disabled axes still and reports the move, as it does for the normalized setters.
 * LateUpdate reports moves made by anything else.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

GRINDLEBY_COMPONENT(engine::ScrollRect)

namespace engine {

namespace {
// The non-const overload returns a reference, so one loop over axes 0 (x) and 1 (y) can also write
// the component.
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollRect::DescribeFields(FieldList<ScrollRect>& f) {
  f.Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType);
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport;
  if (viewport != nullptr && viewport->GetComponent<RectMask2D>() == nullptr) viewport->gameObject()->AddComponent<RectMask2D>();
}

// Fields filled from DescribeFields bypass SetViewport, and the viewport may be this object's own
// rectangle, so the mask is ensured here as well.
void ScrollRect::Awake() {
  if (RectTransform* v = viewport(); v != nullptr && v->GetComponent<RectMask2D>() == nullptr) {
    v->gameObject()->AddComponent<RectMask2D>();
  }
  // Taking the start position as already seen keeps the first LateUpdate from raising an event for
  // a move that did not happen.
  if (RectTransform* c = content_.Get()) lastContentPosition_ = c->anchoredPosition();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* v = viewport();
  if (v == nullptr) return {};
  const Rect r = v->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* c = content_.Get();
  const RectTransform* v = viewport();
  if (c == nullptr || v == nullptr) return {};
  const auto corners = c->GetWorldCorners();
  const Affine2D toView = v->worldToLocalMatrix();
  Bounds b{toView.Apply(corners[0]), toView.Apply(corners[0])};
  for (const Vector2& corner : corners) {
    const Vector2 p = toView.Apply(corner);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, spread around its pivot.
  const Bounds view = ViewBounds();
  // A view 300 high and content 100 high leave an excess of 200. With pivot 1 all of it goes below
  // the content, so short content aligned to the top rests there without being clamped away.
  const Vector2 excess = view.size() - b.size();
  for (int axis = 0; axis < 2; ++axis) {
    if (On(excess, axis) > 0.0f) {
      const float pivot = On(c->pivot(), axis);
      On(b.min, axis) -= On(excess, axis) * pivot;
      On(b.max, axis) += On(excess, axis) * (1.0f - pivot);
    }
  }
  return b;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  const Bounds content = ContentBounds();
  const Bounds view = ViewBounds();
  const float contentSize = On(content.size(), axis);
  const float viewSize = On(view.size(), axis);
  // Nothing is hidden here, and dividing by the difference would divide by zero or nearly so; the
  // answer is just which side the content is off to.
  if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) {
    return On(view.min, axis) > On(content.min, axis) ? 1.0f : 0.0f;
  }
  // Content 1000 and view 400 hide 600; with the content's low edge 150 below the view's, the
  // position is 150 / 600 = 0.25.
  return (On(view.min, axis) - On(content.min, axis)) / (contentSize - viewSize);
}

// The inverse of NormalizedOnAxis: with 600 hidden, 0.25 puts the content's low edge 150 below the
// view's. The value is not limited to 0…1 here, so that range is the caller's to keep.
void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
  RectTransform* c = content_.Get();
  if (c == nullptr) return;
  const Bounds content = ContentBounds();
  const Bounds view = ViewBounds();
  const float hidden = On(content.size(), axis) - On(view.size(), axis);
  const float contentMin = On(view.min, axis) - value * hidden;
  Vector2 position = c->anchoredPosition();
  const float move = contentMin - On(content.min, axis);
  // Tiny differences are rounding noise; writing them would raise onValueChanged for no visible
  // move.
  if (std::fabs(move) < 0.0001f) return;
  On(position, axis) += move;
  SetContentAnchoredPosition(position);
}

// The axes are applied one after the other, so a change on both raises onValueChanged twice, the
// first time with the old y.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedOnAxis(0, value.x);
  SetNormalizedOnAxis(1, value.y);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.Get();
  if (c == nullptr) return;
  // A disabled axis keeps its current coordinate, so the normalized setters have no effect on it
  // either.
  if (!horizontal) position.x = c->anchoredPosition().x;
  if (!vertical) position.y = c->anchoredPosition().y;
  c->SetAnchoredPosition(position);
  NotifyIfMoved();
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds content = ContentBounds();
  const Bounds view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    const float min = On(content.min, axis) + On(delta, axis);
    const float max = On(content.max, axis) + On(delta, axis);
    const float minOffset = On(view.min, axis) - min;
    const float maxOffset = On(view.max, axis) - max;
    // View 0 to 400: content moved to 30…1030 leaves a gap at the low end and gets -30; content at
    // -650…350 leaves one at the high end and gets +50. ContentBounds is at least view-sized, so
    // both gaps cannot be open at once.
    if (minOffset < -0.001f) {
      On(offset, axis) = minOffset;
    } else if (maxOffset > 0.001f) {
      On(offset, axis) = maxOffset;
    }
  }
  return offset;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* v = viewport();
  // A refused start leaves dragging_ as it was, normally false, and OnDrag then ignores the moves
  // that follow.
  if (content_.Get() == nullptr || v == nullptr || !isActiveAndEnabled()) return;
  dragging_ = true;
  // Measured in the viewport's space, which stays put while the content moves under the pointer.
  pointerStartLocal_ = v->InverseTransformPoint(data.position);
  contentStartPosition_ = content_->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* v = viewport();
  RectTransform* c = content_.Get();
  if (!dragging_ || c == nullptr || v == nullptr) return;
  // Taken from the drag's start, not summed from frame to frame, so errors do not build up, and a
  // pointer that overshot a clamped edge must come back before the content moves again.
  const Vector2 pointerDelta = v->InverseTransformPoint(data.position) - pointerStartLocal_;
  Vector2 position = contentStartPosition_ + pointerDelta;
  if (!horizontal) position.x = c->anchoredPosition().x;
  if (!vertical) position.y = c->anchoredPosition().y;
  // ContentBounds describes the content where it is now, so ClampOffset needs the step from there,
  // not the whole drag distance.
  position += ClampOffset(position - c->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::NotifyIfMoved() {
  RectTransform* c = content_.Get();
  if (c == nullptr || c->anchoredPosition() == lastContentPosition_) return;
  // Stored before the event is raised, so a handler that scrolls again compares with the new
  // position and does not report this move twice.
  lastContentPosition_ = c->anchoredPosition();
  onValueChanged.Invoke(normalizedPosition());
}

// Catches content moved from outside, such as by a tween or a direct SetAnchoredPosition.
void ScrollRect::LateUpdate() { NotifyIfMoved(); }

}  // namespace engine
