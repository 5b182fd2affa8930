/*
 * Picks the canvas scaler's match value in Awake by comparing the screen's shape with DesignRatio;
 * when GetComponent finds no CanvasScaler, nothing is set.
 */
#include "framework/Common/UI/CanvasScalerLandscape.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace Plenth::Common::UI {

// For a 16:9 design (1.78), 2400 × 1080 (2.22) gives 1 and 1920 × 1200 (1.6) gives 0, as does an
// equal ratio. The guard avoids dividing by zero.
float MatchFor(int screenWidth, int screenHeight, engine::Vector2 designRatio) {
  if (screenHeight <= 0 || designRatio.y == 0.0f) return 0.0f;
  const float screen = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  return screen > designRatio.x / designRatio.y ? 1.0f : 0.0f;
}

void CanvasScalerLandscape::DescribeFields(engine::FieldList<CanvasScalerLandscape>& fields) {
  fields.Field("DesignRatio", &CanvasScalerLandscape::DesignRatio);
}

void CanvasScalerLandscape::Awake() {
  if (auto* scaler = GetComponent<engine::CanvasScaler>()) {
    scaler->matchWidthOrHeight = MatchFor(engine::Screen::width(), engine::Screen::height(), DesignRatio);
  }
}

}  // namespace Plenth::Common::UI

GRINDLEBY_COMPONENT(Plenth::Common::UI::CanvasScalerLandscape)
