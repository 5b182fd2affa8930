#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldList.h"

namespace engine {

// Sizes a root canvas: constant pixel size, or scaled with the screen against a reference
// resolution, matching its width (0), its height (1) or a blend between them in log space.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  MatchMode screenMatchMode = MatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  // Used in constant pixel size mode.
  float scaleFactor = 1.0f;

  // Canvas units to pixels for a game area of `screen` pixels.
  float ScaleFactorFor(Vector2 screen) const;

  static void DescribeFields(FieldList<CanvasScaler>& f);
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
  static constexpr std::array<std::pair<CanvasScaler::ScaleMode, std::string_view>, 2> values{
      {{CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
       {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}}};
};
template <>
struct EnumNames<CanvasScaler::MatchMode> {
  static constexpr std::array<std::pair<CanvasScaler::MatchMode, std::string_view>, 3> values{
      {{CanvasScaler::MatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
       {CanvasScaler::MatchMode::Expand, "Expand"},
       {CanvasScaler::MatchMode::Shrink, "Shrink"}}};
};

}  // namespace engine
