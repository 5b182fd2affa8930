#pragma once

#include "engine/core/Component.h"
#include "engine/resources/FieldList.h"

namespace engine {

// Marks a canvas as hit-testable. A canvas without one is still hit; disabling it makes the
// canvas's own graphics (not its sorted sub-canvases) ignore pointers, as a covered screen needs.
class GraphicRaycaster : public Component {
 public:
  static void DescribeFields(FieldList<GraphicRaycaster>&) {}
};

}  // namespace engine
