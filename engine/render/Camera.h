#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Affine2D.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/PixelGrid.h"
#include "engine/resources/FieldList.h"

namespace engine {

// An orthographic camera looking down the z axis. `orthographicSize` is half the view's
// height in world units; the width follows the screen's aspect (9:16 portrait by default).
// Screen points are pixels of the game area with the origin at the top left.
class Camera : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 8.0f;  // a 9 × 16 unit view at 9:16
  static constexpr int kDefaultPixelWidth = PixelGrid::kGameWidth;
  static constexpr int kDefaultPixelHeight = PixelGrid::kGameHeight;

  Camera();
  ~Camera() override;

  // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
  static Camera* main();
  // Every live camera, in creation order.
  static const std::vector<Camera*>& All();

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  // The pixel size of the screen this camera draws to; the renderer keeps it up to date.
  Vector2 pixelSize() const { return pixelSize_; }
  void SetPixelSize(Vector2 size) { pixelSize_ = size; }
  float aspect() const { return pixelSize_.y > 0.0f ? pixelSize_.x / pixelSize_.y : 0.0f; }

  // Where the view is centred and how it is rolled, shake included.
  Vector2 viewPosition() const;
  float viewRotation() const;
  // Set by a shake (CameraNoise): an offset added to the transform's position and rotation.
  void SetShakeOffset(Vector2 offset, float rollDegrees = 0.0f);
  Vector2 shakeOffset() const { return shakeOffset_; }

  Affine2D WorldToScreenMatrix() const { return WorldToScreenMatrix(pixelSize_); }
  Affine2D WorldToScreenMatrix(Vector2 screenSize) const;
  Vector2 WorldToScreenPoint(Vector2 world) const { return WorldToScreenMatrix().Apply(world); }
  Vector2 ScreenToWorldPoint(Vector2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }
  // The world rectangle in view (ignoring roll).
  Rect ViewRect() const;

  static void DescribeFields(FieldList<Camera>& fields);

 private:
  float orthographicSize_ = kDefaultOrthographicSize;
  Color backgroundColor_{0.1f, 0.1f, 0.14f, 1.0f};
  Vector2 pixelSize_{static_cast<float>(kDefaultPixelWidth), static_cast<float>(kDefaultPixelHeight)};
  Vector2 shakeOffset_;
  float shakeRoll_ = 0.0f;
};

}  // namespace engine
