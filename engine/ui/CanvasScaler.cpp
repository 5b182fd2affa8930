/*
 * Turns a screen size and the scaler's settings into one factor from canvas units to pixels.
 * Canvases ask for it often, so the last answer is kept with the inputs it came from and worked
 * out again only when one of them differs.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

GRINDLEBY_COMPONENT(engine::CanvasScaler)

namespace engine {

void CanvasScaler::DescribeFields(FieldList<CanvasScaler>& f) {
  f.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

void CanvasScaler::OnEnable() { RectTransform::NoteLayoutChanged(); }
void CanvasScaler::OnDisable() { RectTransform::NoteLayoutChanged(); }

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  const Inputs inputs{uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor, screen};
  // A negative result means nothing has been computed yet. The settings are public fields that can
  // change without notice, so they are compared on each call.
  if (lastResult_ < 0.0f || !(inputs == last_)) {
    last_ = inputs;
    lastResult_ = Compute(screen);
  }
  return lastResult_;
}

float CanvasScaler::Compute(Vector2 screen) const {
  // Sizes of zero or less also take this way out, which keeps the divisions and logarithms below
  // defined.
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f ||
      screen.x <= 0.0f || screen.y <= 0.0f) {
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  }
  const float byWidth = screen.x / referenceResolution.x;
  const float byHeight = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case MatchMode::Expand:
      return std::min(byWidth, byHeight);
    case MatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case MatchMode::MatchWidthOrHeight:
      break;
  }
  // Interpolating in log space makes a match of 0.5 treat doubling one side like halving the other.
  const float logWidth = std::log2(byWidth);
  const float logHeight = std::log2(byHeight);
  // With a 1080 x 1920 reference, a 2160 x 1920 screen and a match of 0.5, the logs are 1 and 0,
  // so the factor is 2^0.5, about 1.41.
  return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace engine
