#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Affine2D.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/resources/FieldList.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D collider shapes. While active and enabled a collider is one Box2D fixture:
// on the nearest Rigidbody2D of its object or its parents, or else on a static body of its
// own that follows its transform. Its shape is scaled by the transform's world scale,
// mirrored by negative scale. The body is chosen when the collider is enabled and again when
// a Rigidbody2D above it comes or goes; moving the collider under another body's object
// without either keeps the old body.
class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  // Switching remakes the fixture: the current contacts end at once, new ones begin on the next step.
  void SetIsTrigger(bool isTrigger);

  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  float friction() const { return material_.friction; }
  float bounciness() const { return material_.bounciness; }

  // The body this collider is attached to, or null for a collider without one.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // True when `point` (world) lies inside the collider.
  bool OverlapPoint(Vector2 point) const;
  // The Box2D fixture while the collider is in the world with a valid shape.
  b2Fixture* fixture() const { return fixture_; }

  void OnEnable() override;
  void OnDisable() override;

  static void DescribeFields(FieldList<Collider2D>& f);

 protected:
  // The shape in a frame where `toBody` maps the collider's local space; Kind::None when degenerate.
  virtual ColliderGeometry BuildGeometry(const Affine2D& toBody) const = 0;
  // Call after a change of the shape's own data (size, radius, points).
  void RefreshShape();

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  Vector2 offset_;
  PhysicsMaterial2D material_;

  PhysicsWorld* world_ = nullptr;
  // Cached for the per-step loops.
  Transform* ownTransform_ = nullptr;
  // Between OnEnable and OnDisable: the collider wants to be in the world.
  bool registered_ = false;
  b2Body* body_ = nullptr;
  bool ownsBody_ = false;
  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  ColliderGeometry geometry_;
  int layer_ = 0;
  bool loggedDegenerate_ = false;
};

}  // namespace engine
