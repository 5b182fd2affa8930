/*
 * Keeps a Box2D world and the scene's components in agreement. Rigidbodies get a b2Body, colliders
 * get a fixture on the nearest body above them or on a static body of their own. A step pushes
 * changed transforms in, runs Box2D, writes moved bodies back and then sends contact messages.
 * Box2D's callbacks merely queue events, because handlers may create or destroy bodies, which
 * Box2D forbids during its step. A Rigidbody2D stays in bodies_ as long as its body_ is set, so
 * loops over that list use body_ unchecked.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/internal/PhysicsGeometry.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Rays longer than this are cut short; the world is a few hundred units wide.
constexpr float kMaxRayDistance = 100000.0f;

// Reads back the pointer that CreateFixture stored in the fixture; callers skip a null one.
Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

// Layer 3 gives 1 << 3 = 8. An invalid layer falls back to bit 0, but its collision mask is 0, so
// it touches nothing while queries that include layer 0 can still find it.
uint32_t CategoryOf(int layer) { return ValidLayer(layer) ? (1u << layer) : 1u; }

}  // namespace

// Box2D calls this inside the step and inside calls that end contacts; it only records.
class PhysicsWorld::ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override { Record(contact, true); }
  void EndContact(b2Contact* contact) override { Record(contact, false); }

 private:
  // Copies out what delivery needs, because the b2Contact may be gone by the time the event is
  // read. Object ids are stored beside the pointers so that Deliver can tell whether a collider
  // still exists before touching it.
  void Record(b2Contact* contact, bool begin) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr) return;
    ContactEvent e;
    e.begin = begin;
    e.sensor = fixtureA->IsSensor() || fixtureB->IsSensor();
    e.colliderA = a;
    e.colliderB = b;
    e.idA = a->GetObjectId();
    e.idB = b->GetObjectId();
    // For contacts found at the start of a step the solver has not run yet, so these are the
    // velocities of approach, before any bounce.
    e.velocityA = ToVector(fixtureA->GetBody()->GetLinearVelocity());
    e.velocityB = ToVector(fixtureB->GetBody()->GetLinearVelocity());
    // Sensor manifolds hold no points, and an ending contact's manifold is stale.
    if (begin && !e.sensor && contact->GetManifold()->pointCount > 0) {
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
      e.normal = SnapToAxis(ToVector(manifold.normal));
      for (int i = 0; i < e.pointCount; ++i) {
        e.points[static_cast<size_t>(i)] = ToVector(manifold.points[i]);
        e.separations[static_cast<size_t>(i)] = manifold.separations[i];
      }
    }
    world_.events_.push_back(e);
  }

  PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), recorder_(std::make_unique<ContactRecorder>(*this)) {
  world_->SetContactListener(recorder_.get());
  // Every bit set: at the start all layers collide with each other.
  layerMasks_.fill(0xFFFFFFFFu);
  events_.reserve(256);
  receivers_.reserve(32);
  touched_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  // Destroyed components have left the world already; whatever still lives only forgets it.
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    for (Collider2D* c : rb->attached_) {
      c->fixture_ = nullptr;
      c->body_ = nullptr;
      c->world_ = nullptr;
      c->registered_ = false;
    }
    rb->attached_.clear();
  }
  for (Collider2D* c : staticColliders_) {
    c->fixture_ = nullptr;
    c->body_ = nullptr;
    c->world_ = nullptr;
    c->registered_ = false;
  }
  // Unhooked first, so the order in which the world and the recorder are destroyed does not
  // matter.
  world_->SetContactListener(nullptr);
}

// Contacts ended here are queued, not delivered. A later pass, or the one already running, sends
// them, and Deliver drops those whose collider is no longer alive.
void PhysicsWorld::OnComponentDestroyed(Component* component) {
  if (auto* collider = dynamic_cast<Collider2D*>(component)) {
    DetachCollider(collider);
  } else if (auto* rb = dynamic_cast<Rigidbody2D*>(component)) {
    RemoveBody(rb);
  }
}

PhysicsWorld* PhysicsWorld::Current() {
  Scene* scene = Scene::Current();
  return scene != nullptr ? &scene->GetOrAddSystem<PhysicsWorld>() : nullptr;
}

Vector2 PhysicsWorld::gravity() const { return ToVector(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) {
  world_->SetGravity(ToB2(gravity));
  for (Rigidbody2D* rb : bodies_) {
    // A sleeping body is not integrated, so it would ignore the new gravity until something
    // disturbed it.
    if (rb->bodyType_ == RigidbodyType2D::Dynamic) rb->body_->SetAwake(true);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("[Physics2D] IgnoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
               " must be within 0-31");
    return;
  }
  // Box2D lets two fixtures collide if each one's mask accepts the other's category, so both rows
  // are changed and the table stays symmetric. Ignoring layers 2 and 5 clears bit 5 in mask 2 and
  // bit 2 in mask 5.
  auto set = [ignore](uint32_t& mask, int bit) {
    if (ignore) {
      mask &= ~(1u << bit);
    } else {
      mask |= 1u << bit;
    }
  };
  set(layerMasks_[static_cast<size_t>(a)], b);
  set(layerMasks_[static_cast<size_t>(b)], a);
  // Box2D re-filters the touched fixtures' contacts on the next step.
  auto refilter = [&](Collider2D* c) {
    if (c->layer_ == a || c->layer_ == b) ApplyFilter(c);
  };
  for (Collider2D* c : staticColliders_) refilter(c);
  for (Rigidbody2D* rb : bodies_) {
    for (Collider2D* c : rb->attached_) refilter(c);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  // Reading one row is enough because the table is symmetric.
  return (layerMasks_[static_cast<size_t>(a)] & (1u << b)) == 0;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
  return ValidLayer(layer) ? layerMasks_[static_cast<size_t>(layer)] : 0u;
}

// ---- Bodies -------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  if (rb->body_ != nullptr) return;
  Transform* t = rb->transform();
  const Vector3 position = t->position();
  b2BodyDef def;
  def.type = ToBox2D(rb->bodyType_);
  def.position = b2Vec2(position.x, position.y);
  def.angle = t->eulerAngles().z * Mathf::Deg2Rad;
  def.gravityScale = rb->gravityScale_;
  def.fixedRotation = rb->freezeRotation_;
  def.linearVelocity = ToB2(rb->velocity_);
  def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
  def.enabled = rb->simulated_;
  rb->body_ = world_->CreateBody(&def);
  rb->world_ = this;
  rb->ownTransform_ = t;
  // Recording the starting pose as synchronised keeps the first step from seeing motion on either
  // side.
  rb->syncedX_ = def.position.x;
  rb->syncedY_ = def.position.y;
  rb->syncedAngle_ = rb->body_->GetAngle();
  bodies_.push_back(rb);
  ApplyMass(rb);
  // Colliders already in the world whose nearest body is now this one move onto it.
  for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>()) {
    // Colliders not yet registered will find this body by themselves in AttachCollider.
    // FindBodyFor returns the nearest body, so colliders under a nested body stay there. It skips
    // rigidbodies without a b2Body, which is why body_ has to be set before this loop.
    if (c->registered_ && c->rigidbody_ != rb && FindBodyFor(c) == rb) {
      DetachCollider(c);
      AttachCollider(c);
    }
  }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  // Makes a second removal harmless, as when a component is disabled and then destroyed.
  if (rb->body_ == nullptr) return;
  // Saved so that AddBody can give the same motion to the next body.
  rb->velocity_ = ToVector(rb->body_->GetLinearVelocity());
  rb->angularVelocity_ = rb->body_->GetAngularVelocity() * Mathf::Rad2Deg;
  std::vector<Collider2D*> colliders;
  colliders.swap(rb->attached_);
  // The body takes its fixtures with it; the colliders forget them first.
  for (Collider2D* c : colliders) {
    c->fixture_ = nullptr;
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
    c->registered_ = false;
  }
  // Touching contacts end inside this call. The recorder finds the colliders through the fixtures'
  // user data, so clearing the fields above loses no events.
  world_->DestroyBody(rb->body_);
  // Must be null before the colliders are attached again, or FindBodyFor would pick this body once
  // more.
  rb->body_ = nullptr;
  std::erase(bodies_, rb);
  // Colliders that stay in play go to the next body up, or stand alone.
  for (Collider2D* c : colliders) {
    if (c->isActiveAndEnabled() && !c->gameObject()->IsDestroyQueued()) AttachCollider(c);
  }
}

void PhysicsWorld::ApplyBodyType(Rigidbody2D* rb) {
  if (rb->body_ == nullptr) return;
  // Box2D ends the body's contacts at once; they begin again on the next step.
  rb->body_->SetType(ToBox2D(rb->bodyType_));
  // SetType makes Box2D recompute the mass from the fixtures, so the configured mass has to be put
  // back.
  ApplyMass(rb);
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  b2Body* body = rb->body_;
  if (body == nullptr || rb->bodyType_ != RigidbodyType2D::Dynamic) return;
  // Returns to the mass derived from the shapes, so repeated calls do not scale an already scaled
  // value. Fixtures have density 1, so this mass equals their area: a 2 by 1 box weighs 2, and
  // with mass_ = 1 the factor k is 0.5, which halves the inertia as well.
  body->ResetMassData();
  b2MassData data;
  body->GetMassData(&data);
  if (data.mass > 0.0f) {
    // Scale the shapes' mass and inertia together, so the centre stays where the shapes put it.
    const float k = rb->mass_ / data.mass;
    data.mass = rb->mass_;
    data.I *= k;
  } else {
    // No fixture supplies any mass, so the body gets its configured mass at its origin, and with
    // zero inertia it does not respond to torque.
    data.mass = rb->mass_;
    data.center.SetZero();
    data.I = 0.0f;
  }
  body->SetMassData(&data);
}

void PhysicsWorld::ApplySimulated(Rigidbody2D* rb) {
  // Disabling a body destroys its contacts, so end events are queued here and the caller delivers
  // them.
  if (rb->body_ != nullptr) rb->body_->SetEnabled(rb->simulated_);
}

// ---- Colliders ----------------------------------------------------------------------------

Rigidbody2D* PhysicsWorld::FindBodyFor(const Collider2D* c) const {
  // The search starts at the collider's own object, so a body there wins over one higher up. A
  // Rigidbody2D without a b2Body, such as a disabled one, is passed over.
  for (const GameObject* o = c->gameObject(); o != nullptr; o = o->ParentObject()) {
    for (const auto& component : o->components()) {
      if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb != nullptr && rb->body_ != nullptr) return rb;
    }
  }
  return nullptr;
}

ColliderGeometry PhysicsWorld::GeometryFor(const Collider2D* c) const {
  Transform* own = c->transform();
  if (c->rigidbody_ == nullptr || c->rigidbody_->transform() == own) {
    // On the body's own object the body carries position and rotation; only scale is left.
    const Vector3 s = own->lossyScale();
    return c->BuildGeometry(Affine2D{s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f});
  }
  Transform* bodyTransform = c->rigidbody_->transform();
  // Undoes the body's position and rotation but not its scale, since a b2Body has none; the scale
  // ends up in the mapped shape. With an unrotated body at (10,0) and a child at (12,0), the
  // child's origin maps to (2,0).
  const Affine2D toBody = InverseRigid(bodyTransform->position().xy(), bodyTransform->eulerAngles().z) *
                          own->localToWorldMatrix();
  return c->BuildGeometry(toBody);
}

void PhysicsWorld::AttachCollider(Collider2D* c) {
  if (c->registered_) return;
  c->registered_ = true;
  c->world_ = this;
  c->ownTransform_ = c->transform();
  if (Rigidbody2D* rb = FindBodyFor(c)) {
    c->rigidbody_ = rb;
    c->body_ = rb->body_;
    c->ownsBody_ = false;
    rb->attached_.push_back(c);
  } else {
    // With no rigidbody above it, the collider gets a private static body placed at its transform.
    // ownsBody_ tells DetachCollider to destroy that body too.
    Transform* t = c->transform();
    const Vector3 position = t->position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = b2Vec2(position.x, position.y);
    def.angle = t->eulerAngles().z * Mathf::Deg2Rad;
    c->body_ = world_->CreateBody(&def);
    c->rigidbody_ = nullptr;
    c->ownsBody_ = true;
    staticColliders_.push_back(c);
  }
  // Needs rigidbody_ already set, because that decides the frame the shape is mapped into.
  c->geometry_ = GeometryFor(c);
  CreateFixture(c);
}

void PhysicsWorld::DetachCollider(Collider2D* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  // Comes before the fields below are cleared: it needs body_ to reach the fixture and rigidbody_
  // to correct the remaining mass.
  DestroyFixture(c);
  if (c->ownsBody_) {
    world_->DestroyBody(c->body_);
    std::erase(staticColliders_, c);
  } else if (c->rigidbody_ != nullptr) {
    std::erase(c->rigidbody_->attached_, c);
  }
  c->body_ = nullptr;
  c->rigidbody_ = nullptr;
  c->ownsBody_ = false;
  c->geometry_ = {};
}

void PhysicsWorld::CreateFixture(Collider2D* c) {
  if (c->body_ == nullptr || c->fixture_ != nullptr) return;
  // A collider without a usable shape stays registered, so RefreshGeometry can give it a fixture
  // once its size or scale becomes valid.
  if (!c->geometry_.valid()) {
    if (!c->loggedDegenerate_) {
      c->loggedDegenerate_ = true;
      Log::Warning("[Physics2D] " + c->transform()->Path() + ": collider shape is degenerate (zero size or scale); it has no fixture");
    }
    return;
  }
  // Both shapes can live on the stack because Box2D clones the shape when it makes the fixture.
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2FixtureDef def;
  if (c->geometry_.kind == ColliderGeometry::Kind::Circle) {
    circle.m_p = ToB2(c->geometry_.vertices[0]);
    circle.m_radius = c->geometry_.radius;
    def.shape = &circle;
  } else {
    SetPolygon(polygon, c->geometry_);
    def.shape = &polygon;
  }
  const int layer = c->gameObject()->layer();
  // Remembered so that SyncFromTransforms can notice a later change of the object's layer.
  c->layer_ = layer;
  // On a dynamic body just the ratio between its fixtures matters, as ApplyMass scales the total
  // to the configured mass.
  def.density = 1.0f;
  def.friction = c->material_.friction;
  def.restitution = c->material_.bounciness;
  def.isSensor = c->isTrigger_;
  def.filter.categoryBits = CategoryOf(layer);
  def.filter.maskBits = GetLayerCollisionMask(layer);
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  c->fixture_ = c->body_->CreateFixture(&def);
  if (c->rigidbody_ != nullptr) {
    // Adding a fixture with density makes Box2D recompute the body's mass, which discards the
    // configured one.
    ApplyMass(c->rigidbody_);
    c->body_->SetAwake(true);
  }
}

void PhysicsWorld::DestroyFixture(Collider2D* c) {
  if (c->fixture_ == nullptr) return;
  // Box2D ends the fixture's touching contacts from inside this call.
  c->body_->DestroyFixture(c->fixture_);
  c->fixture_ = nullptr;
  if (c->rigidbody_ != nullptr) ApplyMass(c->rigidbody_);
}

void PhysicsWorld::RemakeFixture(Collider2D* c) {
  DestroyFixture(c);
  CreateFixture(c);
}

// Returns true when the shape or its fixture was changed. SyncFromTransforms relies on this: it
// wakes the neighbours of a moved static body itself when the answer is false.
bool PhysicsWorld::RefreshGeometry(Collider2D* c) {
  if (!c->registered_ || c->body_ == nullptr) return false;
  const ColliderGeometry geometry = GeometryFor(c);
  // An equal shape needs no work, unless it is valid and still lacks its fixture.
  if (geometry == c->geometry_ && (c->fixture_ != nullptr || !geometry.valid())) return false;
  c->geometry_ = geometry;
  if (!geometry.valid()) {
    DestroyFixture(c);
    CreateFixture(c);  // logs once
    return true;
  }
  if (c->fixture_ == nullptr) {
    CreateFixture(c);
    return true;
  }
  // Change the shape in place: remaking the fixture would end and restart its contacts.
  b2Shape* shape = c->fixture_->GetShape();
  // The casts below hold as long as a collider keeps the kind of shape its fixture was made with.
  if (geometry.kind == ColliderGeometry::Kind::Circle) {
    auto* circle = static_cast<b2CircleShape*>(shape);
    circle->m_p = ToB2(geometry.vertices[0]);
    circle->m_radius = geometry.radius;
  } else {
    SetPolygon(*static_cast<b2PolygonShape*>(shape), geometry);
  }
  b2Body* body = c->body_;
  // Box2D does not notice a shape edited in place, so the mass and inertia are recomputed here.
  if (c->rigidbody_ != nullptr) ApplyMass(c->rigidbody_);
  // Re-setting the pose refreshes the fixtures' broad-phase boxes.
  body->SetTransform(body->GetPosition(), body->GetAngle());
  if (body->GetType() == b2_staticBody) {
    WakeContacts(body);
  } else {
    body->SetAwake(true);
  }
  return true;
}

void PhysicsWorld::ApplyMaterial(Collider2D* c) {
  if (c->fixture_ == nullptr) return;
  c->fixture_->SetFriction(c->material_.friction);
  c->fixture_->SetRestitution(c->material_.bounciness);
  // A contact stores its mixed friction and restitution when it is made, so existing contacts
  // would keep the old surface without a reset.
  for (b2ContactEdge* edge = c->body_->GetContactList(); edge != nullptr; edge = edge->next) {
    b2Contact* contact = edge->contact;
    if (contact->GetFixtureA() == c->fixture_ || contact->GetFixtureB() == c->fixture_) {
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
}

void PhysicsWorld::ApplyFilter(Collider2D* c) {
  // Updated even without a fixture, or SyncFromTransforms would see a changed layer on every step.
  c->layer_ = c->gameObject()->layer();
  if (c->fixture_ == nullptr) return;
  b2Filter filter = c->fixture_->GetFilterData();
  filter.categoryBits = CategoryOf(c->layer_);
  filter.maskBits = GetLayerCollisionMask(c->layer_);
  c->fixture_->SetFilterData(filter);
}

void PhysicsWorld::WakeContacts(b2Body* body) {
  // Moving a static body does not wake what rests on it; a sleeping box would hang in the air
  // after its floor had gone.
  for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) edge->other->SetAwake(true);
}

// ---- The step -----------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep() {
  // Contacts ended while following transforms are delivered with the step's own.
  stepping_ = true;
  // The order matters: changes made by game code go in before the step, and results come out
  // before messages are sent, so handlers see the stepped poses.
  SyncFromTransforms();
  world_->Step(Physics2D::kTimeStep, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
  WriteBackToTransforms();
  stepping_ = false;
  // Has to follow the reset of stepping_, which would otherwise make this call return at once.
  DeliverContacts();
}

void PhysicsWorld::SyncFromTransforms() {
  touched_.clear();
  for (Collider2D* c : staticColliders_) {
    if (c->layer_ != c->gameObject()->layer()) ApplyFilter(c);
    Transform* t = c->ownTransform_;
    if (!t->hasChanged) continue;
    touched_.push_back(t);
    const Vector3 position = t->position();
    const float angle = t->eulerAngles().z * Mathf::Deg2Rad;
    b2Body* body = c->body_;
    bool moved = false;
    if (body->GetPosition().x != position.x || body->GetPosition().y != position.y || body->GetAngle() != angle) {
      body->SetTransform(b2Vec2(position.x, position.y), angle);
      moved = true;
    }
    // RefreshGeometry runs whether or not the body moved, since a change of scale also sets the
    // flag.
    if (!RefreshGeometry(c) && moved) WakeContacts(body);
  }
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    Transform* t = rb->ownTransform_;
    if (t->hasChanged) {
      touched_.push_back(t);
      const Vector3 position = t->position();
      const float angle = t->eulerAngles().z * Mathf::Deg2Rad;
      // Compared with the last synchronised pose, so a change of scale alone does not teleport the
      // body.
      if (position.x != rb->syncedX_ || position.y != rb->syncedY_ || angle != rb->syncedAngle_) {
        body->SetTransform(b2Vec2(position.x, position.y), angle);
        rb->syncedX_ = position.x;
        rb->syncedY_ = position.y;
        rb->syncedAngle_ = body->GetAngle();
        if (body->GetType() == b2_staticBody) {
          WakeContacts(body);
        } else {
          body->SetAwake(true);
        }
      }
    }
    for (Collider2D* c : rb->attached_) {
      if (c->layer_ != c->gameObject()->layer()) ApplyFilter(c);
      Transform* ct = c->ownTransform_;
      if (!ct->hasChanged) continue;
      // A collider on the body's own object shares its transform, which is already listed.
      if (ct != t) touched_.push_back(ct);
      RefreshGeometry(c);
    }
    if (rb->hasMoveTarget_) {
      if (body->GetType() == b2_staticBody) {
        body->SetTransform(ToB2(rb->moveTarget_), body->GetAngle());
        rb->hasMoveTarget_ = false;
      } else {
        // Sweep to the target during the step; the velocity is put back afterwards.
        rb->velocityBeforeMove_ = ToVector(body->GetLinearVelocity());
        // Velocity is distance over step time: a target 0.5 units away needs 0.5 / (1/60) = 30
        // units per second.
        body->SetLinearVelocity(ToB2((rb->moveTarget_ - ToVector(body->GetPosition())) / Physics2D::kTimeStep));
        body->SetAwake(true);
      }
    }
  }
  // Cleared after both loops, because several colliders may share a transform and each must still
  // see the flag.
  for (Transform* t : touched_) t->hasChanged = false;
}

void PhysicsWorld::WriteBackToTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (rb->hasMoveTarget_) {
      rb->hasMoveTarget_ = false;
      // A collision may have stopped the sweep short, so the body is placed exactly on its target
      // before its earlier velocity returns.
      body->SetTransform(ToB2(rb->moveTarget_), body->GetAngle());
      body->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
    }
    if (body->GetType() == b2_staticBody) continue;
    const b2Vec2& p = body->GetPosition();
    const float angle = body->GetAngle();
    // Resting and sleeping bodies stop here, which leaves their transforms and change flags alone.
    if (p.x == rb->syncedX_ && p.y == rb->syncedY_ && angle == rb->syncedAngle_) continue;
    Transform* t = rb->ownTransform_;
    if (t->parent() == nullptr) {
      t->SetLocalPosition({p.x, p.y, t->localPosition().z});
    } else {
      t->SetPosition({p.x, p.y, t->position().z});
    }
    // Angles are written back when the body has turned, and just z is replaced, so x and y
    // rotation survive.
    if (angle != rb->syncedAngle_) {
      const Vector3 euler = t->eulerAngles();
      t->SetEulerAngles({euler.x, euler.y, angle * Mathf::Rad2Deg});
    }
    rb->syncedX_ = p.x;
    rb->syncedY_ = p.y;
    rb->syncedAngle_ = angle;
    // The body and the colliders riding on it moved together; nothing to follow next step.
    t->hasChanged = false;
    for (Collider2D* c : rb->attached_) c->ownTransform_->hasChanged = false;
  }
}

// ---- Delivery -----------------------------------------------------------------------------

void PhysicsWorld::DeliverContacts() {
  // During a step the events wait for its end. A nested call from a handler returns as well,
  // leaving its events to the loop already running below.
  if (stepping_ || delivering_ || events_.empty()) return;
  delivering_ = true;
  // Messages may end more contacts; those are appended and delivered in this same pass.
  for (size_t i = 0; i < events_.size(); ++i) {
    // Copied, because a handler can cause new events to be pushed and the vector may then
    // reallocate.
    const ContactEvent e = events_[i];
    Deliver(e);
  }
  events_.clear();
  delivering_ = false;
}

void PhysicsWorld::Deliver(const ContactEvent& e) {
  if (!Object::IsAlive(e.idA) || !Object::IsAlive(e.idB)) return;
  DeliverToSide(e, true);
  // Checked again because the first side's handlers may have destroyed either collider. The ids
  // are tested before the pointers are used.
  if (!Object::IsAlive(e.idA) || !Object::IsAlive(e.idB)) return;
  DeliverToSide(e, false);
}

void PhysicsWorld::CollectReceivers(GameObject* object) {
  if (object == nullptr || !object->activeInHierarchy() || object->IsDestroyQueued()) return;
  // Taken as a snapshot, because a handler may add or remove components while messages are going
  // out.
  for (const auto& component : object->components()) receivers_.push_back({component.get(), component->GetObjectId()});
}

void PhysicsWorld::DeliverToSide(const ContactEvent& e, bool sideA) {
  Collider2D* own = sideA ? e.colliderA : e.colliderB;
  Collider2D* other = sideA ? e.colliderB : e.colliderA;
  Rigidbody2D* ownBody = own->attachedRigidbody();
  // The list is a shared member, reused to avoid allocation. The delivering_ guard keeps a nested
  // delivery from clearing it while it is being walked.
  receivers_.clear();
  CollectReceivers(own->gameObject());
  // The rigidbody's object hears about contacts of its child colliders; the test keeps it from
  // being told twice when both are the same object.
  if (ownBody != nullptr && ownBody->gameObject() != own->gameObject()) CollectReceivers(ownBody->gameObject());
  if (receivers_.empty()) return;

  // Asked before each message, since an earlier receiver may have disabled or destroyed a later
  // one. The id comes first because the component pointer may dangle.
  auto stillListening = [](const Receiver& r) {
    return Object::IsAlive(r.id) && r.component->isActiveAndEnabled() && !r.component->gameObject()->IsDestroyQueued();
  };
  if (e.sensor) {
    for (const Receiver& r : receivers_) {
      if (!stillListening(r)) continue;
      if (e.begin) {
        r.component->OnTriggerEnter2D(other);
      } else {
        r.component->OnTriggerExit2D(other);
      }
    }
    return;
  }
  Collision2D collision;
  collision.collider = other;
  collision.rigidbody = other->attachedRigidbody();
  collision.gameObject = other->gameObject();
  collision.otherCollider = own;
  collision.otherRigidbody = ownBody;
  // With A moving at (3,0) and B at rest, A is told (-3,0) and B is told (3,0).
  collision.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  collision.contactCount = e.pointCount;
  // Box2D's normal points from A to B; the receiver wants it pointing at itself.
  const Vector2 normal = SnapToAxis(sideA ? -e.normal : e.normal);
  for (int i = 0; i < e.pointCount; ++i) {
    const auto index = static_cast<size_t>(i);
    collision.contacts[index] = ContactPoint2D{e.points[index], normal, e.separations[index]};
  }
  for (const Receiver& r : receivers_) {
    if (!stillListening(r)) continue;
    if (e.begin) {
      r.component->OnCollisionEnter2D(collision);
    } else {
      r.component->OnCollisionExit2D(collision);
    }
  }
}

// ---- Queries ------------------------------------------------------------------------------

namespace {

// A fixture qualifies when its layer bit is in the mask; the default mask of -1 becomes all ones
// once cast to unsigned.
bool PassesQuery(b2Fixture* fixture, uint32_t mask, bool hitTriggers) {
  if (fixture->IsSensor() && !hitTriggers) return false;
  return (fixture->GetFilterData().categoryBits & mask) != 0 && ColliderOf(fixture) != nullptr;
}

class NearestRayHit : public b2RayCastCallback {
 public:
  NearestRayHit(uint32_t mask, bool hitTriggers) : mask_(mask), hitTriggers_(hitTriggers) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // Returning -1 tells Box2D to ignore this fixture and carry on with the ray at its present
    // length.
    if (!PassesQuery(fixture, mask_, hitTriggers_)) return -1.0f;
    best = fixture;
    bestPoint = point;
    bestNormal = normal;
    bestFraction = fraction;
    // Box2D reports fixtures in no particular order, so the last one accepted is the nearest.
    return fraction;  // only nearer hits from now on
  }
  b2Fixture* best = nullptr;
  b2Vec2 bestPoint;
  b2Vec2 bestNormal;
  float bestFraction = 1.0f;

 private:
  uint32_t mask_;
  bool hitTriggers_;
};

// Stops at the first fixture that really overlaps, in the order the broad phase reports them,
// which need not be the nearest. A null shape selects the point test.
class FirstOverlap : public b2QueryCallback {
 public:
  FirstOverlap(uint32_t mask, bool hitTriggers, const b2Shape* shape, const b2Transform& transform, b2Vec2 point)
      : mask_(mask), hitTriggers_(hitTriggers), shape_(shape), transform_(transform), point_(point) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (!PassesQuery(fixture, mask_, hitTriggers_)) return true;
    // The broad phase compares enlarged bounding boxes, so a candidate may not touch at all and
    // needs the exact test.
    const bool overlaps = shape_ == nullptr
                              ? fixture->TestPoint(point_)
                              : b2TestOverlap(shape_, 0, fixture->GetShape(), 0, transform_, fixture->GetBody()->GetTransform());
    if (!overlaps) return true;
    found = ColliderOf(fixture);
    return false;
  }
  Collider2D* found = nullptr;

 private:
  uint32_t mask_;
  bool hitTriggers_;
  const b2Shape* shape_;
  b2Transform transform_;
  b2Vec2 point_;
};

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const {
  RaycastHit2D hit;
  const float length = std::min(distance, kMaxRayDistance);
  const Vector2 unit = direction.Normalized();
  // Rejects a zero, negative or NaN length and a direction without length, as Box2D needs a ray
  // with two distinct ends. The default infinite distance has already been cut to a finite one
  // above.
  if (!(length > 0.0f) || unit == Vector2::Zero()) return hit;
  NearestRayHit callback(static_cast<uint32_t>(layerMask), queriesHitTriggers_);
  world_->RayCast(&callback, ToB2(origin), ToB2(origin + unit * length));
  if (callback.best == nullptr) return hit;
  hit.collider = ColliderOf(callback.best);
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.point = ToVector(callback.bestPoint);
  hit.normal = SnapToAxis(ToVector(callback.bestNormal));
  hit.fraction = callback.bestFraction;
  // The fraction refers to the shortened ray, so with a length of 10 a fraction of 0.25 gives a
  // distance of 2.5.
  hit.distance = callback.bestFraction * length;
  return hit;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) const {
  FirstOverlap callback(static_cast<uint32_t>(layerMask), queriesHitTriggers_, nullptr, b2Transform(), ToB2(point));
  b2AABB box;
  // A tiny box around the point is enough to collect candidates; TestPoint then decides.
  box.lowerBound = ToB2(point) - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = ToB2(point) + b2Vec2(b2_epsilon, b2_epsilon);
  world_->QueryAABB(&callback, box);
  return callback.found;
}

Collider2D* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, int layerMask) const {
  // Negative sizes count by magnitude. A box no thicker than Box2D's slop on either side, or with
  // a NaN size, finds nothing.
  if (!(std::fabs(size.x) > b2_linearSlop) || !(std::fabs(size.y) > b2_linearSlop)) return nullptr;
  b2PolygonShape box;
  // SetAsBox takes half extents: a size of (2,1) becomes 1 and 0.5.
  box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f);
  const b2Transform transform(ToB2(center), b2Rot(angleDegrees * Mathf::Deg2Rad));
  b2AABB bounds;
  // Upright bounds of the turned box, used just to gather candidates for the exact overlap test.
  box.ComputeAABB(&bounds, transform, 0);
  FirstOverlap callback(static_cast<uint32_t>(layerMask), queriesHitTriggers_, &box, transform, ToB2(center));
  world_->QueryAABB(&callback, bounds);
  return callback.found;
}

}  // namespace engine
