#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldList.h"

namespace Plenth::Common::UI {

// The canvas scaler's width/height match for a screen: 1 (match height) when the screen is
// wider than the design ratio, else 0 (match width).
float MatchFor(int screenWidth, int screenHeight, engine::Vector2 designRatio);

// On a landscape canvas: sets the width/height match once, when created.
class CanvasScalerLandscape : public engine::Component {
 public:
  engine::Vector2 DesignRatio{16.0f, 9.0f};

  void Awake() override;

  static void DescribeFields(engine::FieldList<CanvasScalerLandscape>& fields);
};

}  // namespace Plenth::Common::UI
