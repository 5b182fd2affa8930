#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Scrolls a content rectangle inside a viewport by dragging. Normalized position 0 shows
// the content's bottom (left) edge, 1 its top (right) edge. The viewport clips its children
// (a RectMask2D is added to it when missing).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The viewport, or this object's rectangle when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;

  Vector2 normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(0, value); }
  float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(1, value); }

  // Raised with the normalized position whenever the content moves.
  Event<Vector2> onValueChanged;
  bool isDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void Awake() override;
  void LateUpdate() override;

  static void DescribeFields(FieldList<ScrollRect>& f);

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  // Content and view in the viewport's local space; content grown to the view size when smaller.
  Bounds ContentBounds() const;
  Bounds ViewBounds() const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float value);
  void SetContentAnchoredPosition(Vector2 position);
  // What keeps a clamped content covering the view after moving it by `delta`.
  Vector2 ClampOffset(Vector2 delta) const;
  void NotifyIfMoved();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Vector2 lastContentPosition_;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
  static constexpr std::array<std::pair<ScrollRect::MovementType, std::string_view>, 2> values{
      {{ScrollRect::MovementType::Unrestricted, "Unrestricted"}, {ScrollRect::MovementType::Clamped, "Clamped"}}};
};

}  // namespace engine
