/*
 * Works out rectangles from anchors, pivot and size delta against the parent's rectangle, and
 * writes the resulting position to localPosition. Setters that can change a size or anchor go
 * through LayoutChanged, which raises the shared revision and walks down the subtree. In the other
 * direction OnTransformChanged turns an outside move into a new anchored position, using applying_
 * and appliedLocal_ to tell it from the layout's own writes. World-space queries first re-apply
 * the layout of the whole ancestor chain.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(engine::RectTransform)

namespace engine {
namespace {
// Shared by all RectTransforms and not atomic, so changes must come from one thread at a time.
uint64_t gLayoutRevision = 1;
}  // namespace

RectTransform::RectTransform() { NoteLayoutChanged(); }
RectTransform::~RectTransform() { NoteLayoutChanged(); }

uint64_t RectTransform::LayoutRevision() { return gLayoutRevision; }
void RectTransform::NoteLayoutChanged() { ++gLayoutRevision; }

void RectTransform::DescribeFields(FieldList<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_);
}

Rect RectTransform::ParentRect() const {
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

// Nothing is cached: each call recurses up through the parents. With a parent 400 wide, anchors
// 0.25 to 0.75, sizeDelta 20 and pivot 0.5, the width is 400 × 0.5 + 20 = 220 and x starts at
// -110.
Rect RectTransform::rect() const {
  const Rect parentRect = ParentRect();
  const Vector2 size = Vector2::Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The result is in the parent's local space, as localPosition is, because the parent's min is
// measured from the parent's own pivot. Parent 400 wide with pivot 0.5, anchors 0.25 to 0.75, own
// pivot 0: -200 + 400 × 0.25 = -100.
Vector2 RectTransform::AnchorReferencePoint() const {
  const Rect parentRect = ParentRect();
  const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parentRect.min() + Vector2::Scale(parentRect.size(), anchor);
}

std::array<Vector2, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
          Vector2{r.xMax(), r.yMin()}};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  SyncLayoutUpwards();
  std::array<Vector2, 4> corners = GetLocalCorners();
  const Affine2D m = localToWorldMatrix();
  for (Vector2& c : corners) c = m.Apply(c);
  return corners;
}

// A 100 × 100 square turned by 45° gives a box about 141.4 on each side.
Rect RectTransform::WorldRect() const {
  const auto corners = GetWorldCorners();
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Const for callers, yet it may write localPosition on this object and its ancestors, hence the
// const_cast.
void RectTransform::SyncLayoutUpwards() const {
  // Ancestors first, so the world matrix reflects every layout on the way down.
  std::vector<RectTransform*> chain;
  for (Transform* t = const_cast<RectTransform*>(this); t != nullptr; t = t->parent()) {
    // Plain Transforms have no layout to apply, but the walk continues through them to any
    // RectTransform above.
    if (auto* rt = dynamic_cast<RectTransform*>(t)) chain.push_back(rt);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyLayout();
}

void RectTransform::ApplyLayout() {
  const Vector3 current = localPosition();
  const Vector2 target = AnchorReferencePoint() + anchoredPosition_;
  const Vector3 wanted{target.x, target.y, current.z};
  // Recorded before the early return, so OnTransformChanged compares against the right position
  // even when nothing had to be written.
  appliedLocal_ = wanted;
  if (current == wanted) return;
  // SetLocalPosition leads back into OnTransformChanged; the flag makes that call stop after
  // raising the revision, instead of handling the write as a change from outside.
  applying_ = true;
  SetLocalPosition(wanted);
  applying_ = false;
}

// The descent stops at a child that is not a RectTransform: below it ParentRect is empty, so no
// layout there depends on this rectangle.
void RectTransform::SyncLayout() {
  ApplyLayout();
  for (Transform* child : children()) {
    if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->SyncLayout();
  }
}

void RectTransform::LayoutChanged() {
  NoteLayoutChanged();
  SyncLayout();
}

void RectTransform::OnTransformChanged() {
  NoteLayoutChanged();
  if (applying_) return;
  const Vector3 current = localPosition();
  // Only x and y count as a move, since the layout does not own z. If the reference point is at x
  // 0 and a tween takes x from 10 to 30, anchoredPosition becomes 30.
  if (current.x != appliedLocal_.x || current.y != appliedLocal_.y) {
    // Moved through the Transform (a tween, SetPosition, re-parenting with the world kept).
    anchoredPosition_ = current.xy() - AnchorReferencePoint();
    appliedLocal_ = current;
    return;
  }
  appliedLocal_.z = current.z;
  // An ancestor changed (or the parent itself): follow the new parent rectangle.
  ApplyLayout();
}

void RectTransform::SetAnchorMin(Vector2 value) {
  if (anchorMin_ == value) return;
  anchorMin_ = value;
  LayoutChanged();
}

void RectTransform::SetAnchorMax(Vector2 value) {
  if (anchorMax_ == value) return;
  anchorMax_ = value;
  LayoutChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (anchorMin_ == min && anchorMax_ == max) return;
  anchorMin_ = min;
  anchorMax_ = max;
  LayoutChanged();
}

void RectTransform::SetPivot(Vector2 value) {
  if (pivot_ == value) return;
  pivot_ = value;
  LayoutChanged();
}

void RectTransform::SetSizeDelta(Vector2 value) {
  if (sizeDelta_ == value) return;
  sizeDelta_ = value;
  LayoutChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  if (anchoredPosition_ == value) return;
  anchoredPosition_ = value;
  // Sizes do not depend on the position, so the children's layouts still hold and no subtree walk
  // is needed.
  ApplyLayout();
}

// Moves the low edges and leaves the high ones in place. With sizeDelta 100, pivot 0.5 and
// position 0, offsetMin is -50; setting -30 gives an offset of 20, sizeDelta 80 and position 10,
// and offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 offset = value - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
  LayoutChanged();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 offset = value - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  LayoutChanged();
}

void RectTransform::Stretch() {
  anchorMin_ = Vector2::Zero();
  anchorMax_ = Vector2::One();
  sizeDelta_ = Vector2::Zero();
  anchoredPosition_ = Vector2::Zero();
  LayoutChanged();
}

// Solves the size formula for sizeDelta: in a parent 400 wide with anchors 0 to 1, a size of 300
// stores -100. It uses the parent's size at this moment, so with stretched anchors a later parent
// resize changes the result.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 parentSize = ParentRect().size();
  if (axis == Axis::Horizontal) {
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  LayoutChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  float& aMin = vertical ? anchorMin_.y : anchorMin_.x;
  float& aMax = vertical ? anchorMax_.y : anchorMax_.x;
  float& delta = vertical ? sizeDelta_.y : sizeDelta_.x;
  float& position = vertical ? anchoredPosition_.y : anchoredPosition_.x;
  const float pivot = vertical ? pivot_.y : pivot_.x;
  // With both anchors at one point the parent's size drops out of the formula, so sizeDelta is the
  // size itself.
  aMin = aMax = fromEnd ? 1.0f : 0.0f;
  delta = size;
  // Right edge, inset 10, size 100, pivot 0.5: -10 - 50 = -60, which puts the right side at -60 +
  // 50 = -10, ten inside the parent.
  position = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
  LayoutChanged();
}

}  // namespace engine
