#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldList.h"

namespace engine {

// A Transform laid out as a rectangle inside its parent's rectangle: anchors (fractions of
// the parent rectangle), a pivot (fraction of its own), a size delta and an anchored position.
// Size = parent size × (anchorMax − anchorMin) + sizeDelta. The pivot sits at the parent-rect
// point lerp(anchorMin, anchorMax, pivot) plus anchoredPosition. localPosition is kept in step
// both ways, so moving the transform moves the anchored position and vice versa.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform();
  ~RectTransform() override;
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;

  // Goes up whenever a rectangle anywhere may have moved or resized; a layout that saw the
  // same count has nothing to do.
  static uint64_t LayoutRevision();
  static void NoteLayoutChanged();

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value);
  void SetSizeDelta(Vector2 value);
  void SetAnchoredPosition(Vector2 value);

  // Lower-left corner relative to the lower-left anchor, and upper-right relative to the upper-right one.
  Vector2 offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
  Vector2 offsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_); }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Anchors 0…1 and zero offsets: fill the parent exactly.
  void Stretch();

  // The rectangle in local space (the pivot is the origin).
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world (canvas pixel) space.
  std::array<Vector2, 4> GetWorldCorners() const;
  std::array<Vector2, 4> GetLocalCorners() const;
  // The axis-aligned box around the world corners.
  Rect WorldRect() const;

  // Keeps the anchors and sets the size along `axis` to `size`.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` away from it, with `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's rectangle (an empty one at the origin when the parent is not a RectTransform).
  Rect ParentRect() const;
  // Brings localPosition in line with the layout (after fields were written directly, as a
  // loader does); children follow.
  void SyncLayout();

  static void DescribeFields(FieldList<RectTransform>& f);

 protected:
  void OnTransformChanged() override;

 private:
  Vector2 AnchorReferencePoint() const;
  void ApplyLayout();
  void SyncLayoutUpwards() const;
  void LayoutChanged();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchoredPosition_{};
  Vector3 appliedLocal_{};  // the localPosition this layout last wrote
  bool applying_ = false;
};

}  // namespace engine
