/*
 * Ties a collider's life and settings to the scene's PhysicsWorld. Enabling attaches it, disabling
 * detaches it, and setters pass on real changes once it is there. DeliverContacts comes last each
 * time, after the world has taken in the change.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Scene.h"
#include "engine/physics/internal/PhysicsGeometry.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

void Collider2D::DescribeFields(FieldList<Collider2D>& f) {
  f.Field("isTrigger", &Collider2D::isTrigger_)
      .Field("offset", &Collider2D::offset_)
      .Field("sharedMaterial", &Collider2D::material_);
}

void Collider2D::OnEnable() {
  world_ = &gameObject()->scene()->GetOrAddSystem<PhysicsWorld>();
  world_->AttachCollider(this);
  world_->DeliverContacts();
}

void Collider2D::OnDisable() {
  // Without an earlier OnEnable there is no world to detach from.
  if (world_ == nullptr) return;
  world_->DetachCollider(this);
  world_->DeliverContacts();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  // With no fixture to remake, storing the flag is enough.
  if (fixture_ == nullptr) return;
  world_->RemakeFixture(this);
  world_->DeliverContacts();
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  RefreshShape();
}

bool Collider2D::OverlapPoint(Vector2 point) const { return fixture_ != nullptr && fixture_->TestPoint(ToB2(point)); }

void Collider2D::RefreshShape() {
  if (!registered_ || world_ == nullptr) return;
  world_->RefreshGeometry(this);
  world_->DeliverContacts();
}

}  // namespace engine
