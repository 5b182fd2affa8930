#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Plenth::Common::UI {

// On the main canvas of a portrait game: matches the canvas to width or height by the design
// ratio, fits the game rectangle to the device's safe area and shows the top and bottom bars
// when the safe area does not start at the bottom edge.
class CanvasScalerPortrait : public engine::Component {
 public:
  bool NoSafeArea = false;
  engine::Vector2 DesignRatio{9.0f, 16.0f};
  bool useEditorSafeArea = false;
  bool ShouldShowSafeRects = false;

  void Awake() override;
  void Update() override;

  static void DescribeFields(engine::FieldList<CanvasScalerPortrait>& fields);

 private:
  void ApplySafeArea(const engine::Rect& safeArea);

  engine::Ref<engine::CanvasScaler> canvasScaler_;
  engine::Rect lastSafeArea_{-1.0f, -1.0f, -1.0f, -1.0f};
  engine::Ref<engine::Canvas> canvas_;
  int lastScreenWidth_ = 0;
  int lastScreenHeight_ = 0;
};

}  // namespace Plenth::Common::UI
