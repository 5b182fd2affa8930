/*
 * Forwards static calls to the PhysicsWorld of the current scene, which is looked up anew on every
 * call, so nothing is cached across a change of scene. The lookup yields null when there is no
 * scene; setters then do nothing, and getters and queries return zero gravity, false, an empty hit
 * or null. Since the lookup also makes the world on first use, even a plain getter can create one.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Vector2 Physics2D::gravity() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr ? world->gravity() : Vector2{};
}

// Without a scene the value is dropped, not stored for a world made later.
void Physics2D::SetGravity(Vector2 gravity) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr && world->GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics2D::queriesHitTriggers() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr && world->queriesHitTriggers();
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetQueriesHitTriggers(hit);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr ? world->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr ? world->OverlapPoint(point, layerMask) : nullptr;
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr ? world->OverlapBox(center, size, angleDegrees, layerMask) : nullptr;
}

const b2World* Physics2D::box2d() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr ? &world->box2d() : nullptr;
}

}  // namespace engine
