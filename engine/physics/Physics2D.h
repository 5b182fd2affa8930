#pragma once

#include <limits>

#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace engine {

class Collider2D;

// Shortcuts to the current scene's physics world (PhysicsWorld), named as in the common engines.
class Physics2D {
 public:
  // A layer mask of every layer.
  static constexpr int kAllLayers = -1;
  // One physics step, and the Box2D solver's iterations in it.
  static constexpr float kTimeStep = 1.0f / 60.0f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The first collider along the ray within `distance`, or an empty hit. Triggers are skipped
  // unless queriesHitTriggers is set; a ray starting inside a shape does not hit that shape.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers);
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
  static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees, int layerMask = kAllLayers);

  // The current scene's Box2D world, made on first use, for measuring against raw Box2D; null
  // when there is no scene.
  static const b2World* box2d();
};

}  // namespace engine
