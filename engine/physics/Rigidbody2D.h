#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RigidbodyType2D.h"
#include "engine/resources/FieldList.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

// A Box2D body for its object. Colliders on the object and on its children attach to it.
// The body exists while the component is active and enabled; its settings are kept meanwhile.
class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  // Switching keeps the colliders; contacts end at once and begin again on the next step.
  void SetBodyType(RigidbodyType2D type);

  float gravityScale() const { return gravityScale_; }
  // Negative scales make the body fall up.
  void SetGravityScale(float scale);

  // The body's mass whatever the size of its colliders; ignored by kinematic and static bodies.
  float mass() const { return mass_; }

  bool freezeRotation() const { return freezeRotation_; }

  // Rendering smoothing between steps. Every frame runs exactly one step, so the rendered
  // position is the stepped one and the flag changes nothing visible; it is kept as data.
  bool interpolation() const { return interpolation_; }
  void SetInterpolation(bool interpolate) { interpolation_ = interpolate; }

  // A body that is not simulated keeps its place and has no contacts.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;

  // A force in newtons applied over the next step.
  void AddForce(Vector2 force);
  // An instant change of momentum (mass times velocity).
  void AddImpulse(Vector2 impulse);
  // Moves the body to `position` during the next step, sweeping through what lies between.
  void MovePosition(Vector2 position);

  // The body's position and rotation (degrees) as Box2D holds them.
  Vector2 position() const;
  float rotation() const;
  bool IsAwake() const;

  b2Body* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

  static void DescribeFields(FieldList<Rigidbody2D>& f);

 private:
  friend class PhysicsWorld;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  bool freezeRotation_ = false;
  bool interpolation_ = false;
  bool simulated_ = true;
  // Kept while the body does not exist, applied when it is made.
  Vector2 velocity_;
  float angularVelocity_ = 0.0f;

  b2Body* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  // Cached for the per-step loops.
  Transform* ownTransform_ = nullptr;
  std::vector<Collider2D*> attached_;
  // The pose last synchronised with the transform, to tell real motion from none.
  float syncedX_ = 0.0f, syncedY_ = 0.0f, syncedAngle_ = 0.0f;
  bool hasMoveTarget_ = false;
  Vector2 moveTarget_;
  Vector2 velocityBeforeMove_;
};

}  // namespace engine
