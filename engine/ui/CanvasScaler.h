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

  // Canvas units to pixels for a game area of `screen` pixels; remembers the last answer.
  float ScaleFactorFor(Vector2 screen) const;

  // A scaler that comes or goes changes its canvas's layout.
  void OnEnable() override;
  void OnDisable() override;

  static void DescribeFields(FieldList<CanvasScaler>& f);

 private:
  float Compute(Vector2 screen) const;

  struct Inputs {
    ScaleMode mode;
    Vector2 reference;
    MatchMode match;
    float weight;
    float constant;
    Vector2 screen;
    bool operator==(const Inputs&) const = default;
  };
  mutable Inputs last_{};
  mutable float lastResult_ = -1.0f;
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
