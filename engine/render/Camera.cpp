/*
 * Tracks the live cameras, picks the main one and maps between world units and screen pixels.
 * Constructor and destructor maintain a shared list of non-owning pointers, which main searches in
 * order. The view methods combine the transform with a separate shake, and WorldToScreenMatrix
 * builds on them, so drawing and point conversion see the same shaken view.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}

}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// This is the live list itself: creating or destroying a camera while iterating over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::All() { return Registry(); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* camera : Registry()) {
    if (camera->gameObject() == nullptr || !camera->isActiveAndEnabled() || camera->gameObject()->IsDestroyQueued()) {
      continue;
    }
    if (camera->gameObject()->tag() == "MainCamera") return camera;
    // Remembered only as a fallback, since a tagged camera later in the list still wins.
    if (first == nullptr) first = camera;
  }
  return first;
}

Vector2 Camera::viewPosition() const {
  const Vector2 position = transform() != nullptr ? transform()->position().xy() : Vector2{};
  return position + shakeOffset_;
}

float Camera::viewRotation() const {
  return (transform() != nullptr ? transform()->eulerAngles().z : 0.0f) + shakeRoll_;
}

// Replaces the previous shake and leaves the transform untouched, so shakes do not accumulate;
// passing zeros ends one.
void Camera::SetShakeOffset(Vector2 offset, float rollDegrees) {
  shakeOffset_ = offset;
  shakeRoll_ = rollDegrees;
}

Affine2D Camera::WorldToScreenMatrix(Vector2 screenSize) const {
  const float size = orthographicSize_ > 0.0f ? orthographicSize_ : kDefaultOrthographicSize;
  const float pixelsPerUnit = screenSize.y / (2.0f * size);
  // World y points up, screen y points down.
  const Affine2D viewToScreen{pixelsPerUnit, 0.0f, 0.0f, -pixelsPerUnit, screenSize.x * 0.5f, screenSize.y * 0.5f};
  const Affine2D worldToView = Affine2D::TRS(viewPosition(), viewRotation(), Vector2::One()).Inverse();
  // The right-hand matrix applies first. On a 900 by 1600 screen with size 8, a unit is 100
  // pixels, so a point 1 right and 2 above an unrolled view's centre lands at (550, 600).
  return viewToScreen * worldToView;
}

Rect Camera::ViewRect() const {
  const float halfHeight = orthographicSize_;
  const float halfWidth = halfHeight * aspect();
  const Vector2 centre = viewPosition();
  return {centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

void Camera::DescribeFields(FieldList<Camera>& fields) {
  fields.Field("orthographicSize", &Camera::orthographicSize_).Field("backgroundColor", &Camera::backgroundColor_);
}

}  // namespace engine

GRINDLEBY_COMPONENT(engine::Camera)
