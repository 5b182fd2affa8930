/*
 * Stores a body's settings and passes changes on to its b2Body while one exists. PhysicsWorld
 * makes and destroys that body when OnEnable and OnDisable ask for it. Without a body, settings
 * wait for the next AddBody, readers fall back on stored values or the transform, and forces and
 * move requests are dropped. Calls that may end contacts finish with DeliverContacts, so the
 * messages need not wait for the next step.
 */
#include "engine/physics/Rigidbody2D.h"

#include <string>

#include <box2d/box2d.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/internal/PhysicsGeometry.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(engine::Rigidbody2D)

namespace engine {

void Rigidbody2D::DescribeFields(FieldList<Rigidbody2D>& f) {
  f.Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
      .Field("interpolation", &Rigidbody2D::interpolation_)
      .Field("simulated", &Rigidbody2D::simulated_);
}

void Rigidbody2D::OnEnable() {
  world_ = &gameObject()->scene()->GetOrAddSystem<PhysicsWorld>();
  world_->AddBody(this);
  // AddBody may move existing colliders onto this body, which ends the contacts they had.
  world_->DeliverContacts();
}

void Rigidbody2D::OnDisable() {
  if (world_ == nullptr) return;
  world_->RemoveBody(this);
  world_->DeliverContacts();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  if (body_ == nullptr) return;
  world_->ApplyBodyType(this);
  world_->DeliverContacts();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ == nullptr) return;
  body_->SetGravityScale(scale);
  // Box2D does not wake a body when its gravity scale changes, so a sleeping one would stay where
  // it is.
  body_->SetAwake(true);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (body_ == nullptr) return;
  world_->ApplySimulated(this);
  world_->DeliverContacts();
}

Vector2 Rigidbody2D::velocity() const { return body_ != nullptr ? ToVector(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  // Kept for AddBody; RemoveBody overwrites it with the body's real velocity.
  velocity_ = velocity;
  if (body_ != nullptr) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return body_ != nullptr ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::AddForce(Vector2 force) {
  if (body_ != nullptr) body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
  if (body_ != nullptr) body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Rigidbody2D::MovePosition(Vector2 position) {
  if (body_ == nullptr) return;
  // Merely a request: the next step turns it into a sweep, and a second call before then replaces
  // the target.
  hasMoveTarget_ = true;
  moveTarget_ = position;
}

Vector2 Rigidbody2D::position() const {
  return body_ != nullptr ? ToVector(body_->GetPosition()) : transform()->position().xy();
}

float Rigidbody2D::rotation() const {
  return body_ != nullptr ? body_->GetAngle() * Mathf::Rad2Deg : transform()->eulerAngles().z;
}

bool Rigidbody2D::IsAwake() const { return body_ != nullptr && body_->IsAwake(); }

}  // namespace engine
