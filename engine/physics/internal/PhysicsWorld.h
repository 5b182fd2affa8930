#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;
class Transform;

// The scene's one Box2D world. Each physics step it moves bodies and colliders whose
// transforms changed, steps Box2D by 1/60 s, writes moving bodies back to their transforms
// and then delivers the contacts Box2D reported, when the world is unlocked again.
//
// Contact messages: Box2D's begin/end callbacks are queued by value during the step and
// delivered after it. A contact that ends outside the step (a collider disabled or destroyed,
// an object deactivated, a body re-typed or unsimulated, a trigger flag switched) is delivered
// before the call that ended it returns, or, when that call came from a contact message,
// after the message in the same delivery. Messages go to every enabled component of the
// collider's object and of its body's object when that is another one; inactive objects and
// objects queued for destruction receive none. Box2D pairs shapes only where a dynamic body
// takes part: static and kinematic shapes never touch each other, triggers included.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr int kLayerCount = 32;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current scene's world, made on first use; null when there is no scene.
  static PhysicsWorld* Current();

  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);

  // The collision matrix: whether objects on layers a and b pass through each other.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // The layers that `layer` collides with, as a bit mask.
  uint32_t GetLayerCollisionMask(int layer) const;

  // Whether ray casts and overlap queries report triggers (default false).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // The nearest collider on `layerMask` along the ray; a ray starting inside a shape does not hit it.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const;
  // A collider on `layerMask` containing the point, or null.
  Collider2D* OverlapPoint(Vector2 point, int layerMask) const;
  // A collider on `layerMask` overlapping the box (centre, size, rotation in degrees), or null.
  Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees, int layerMask) const;

  void OnPhysicsStep() override;
  // A body or collider that is destroyed leaves the world, even one a hook re-registered.
  void OnComponentDestroyed(Component* component) override;

  // Delivers queued contact messages now unless a step or a delivery is under way.
  void DeliverContacts();

  b2World& box2d() { return *world_; }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  class ContactRecorder;

  struct ContactEvent {
    bool begin = true;
    bool sensor = false;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    ObjectId idA;
    ObjectId idB;
    Vector2 velocityA;
    Vector2 velocityB;
    int pointCount = 0;
    std::array<Vector2, 2> points{};
    std::array<float, 2> separations{};
    // From A toward B.
    Vector2 normal;
  };

  // Bodies.
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void ApplyBodyType(Rigidbody2D* rb);
  void ApplyMass(Rigidbody2D* rb);
  void ApplySimulated(Rigidbody2D* rb);
  // Colliders.
  void AttachCollider(Collider2D* c);
  void DetachCollider(Collider2D* c);
  void CreateFixture(Collider2D* c);
  void DestroyFixture(Collider2D* c);
  void RemakeFixture(Collider2D* c);
  // Recomputes the shape from the transforms and updates the fixture in place when it changed.
  bool RefreshGeometry(Collider2D* c);
  void ApplyMaterial(Collider2D* c);
  void ApplyFilter(Collider2D* c);
  Rigidbody2D* FindBodyFor(const Collider2D* c) const;
  ColliderGeometry GeometryFor(const Collider2D* c) const;
  void WakeContacts(b2Body* body);

  void SyncFromTransforms();
  void WriteBackToTransforms();
  void Deliver(const ContactEvent& e);
  void DeliverToSide(const ContactEvent& e, bool sideA);
  void CollectReceivers(GameObject* object);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::vector<Rigidbody2D*> bodies_;
  // Colliders without a body, each on a static body of its own.
  std::vector<Collider2D*> staticColliders_;
  std::array<uint32_t, kLayerCount> layerMasks_{};
  bool queriesHitTriggers_ = false;
  bool stepping_ = false;
  bool delivering_ = false;
  std::vector<ContactEvent> events_;
  struct Receiver {
    Component* component;
    ObjectId id;
  };
  std::vector<Receiver> receivers_;
  std::vector<Transform*> touched_;
};

}  // namespace engine
