#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/resources/FieldList.h"

namespace engine {

// Clips the drawing of its children to its own rectangle, and pointers outside it miss them.
class RectMask2D : public Component {
 public:
  // The clip in canvas world pixels (y up): the box around the rectangle's world corners.
  Rect WorldClipRect() const;
  bool Contains(Vector2 worldPoint) const;

  static void DescribeFields(FieldList<RectMask2D>&) {}
};

}  // namespace engine
