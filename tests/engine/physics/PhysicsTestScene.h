/*
 * Gives the physics tests a scene, a box factory and a record of contact messages. Box builds an
 * object with a collider, an optional body and a ContactSpy; while the scene steps, each spy
 * appends what it receives to the fixture's shared ContactLog, which the test then queries by
 * kind, receiver and other object. A test can also hang a reaction on a spy to change the scene
 * from inside a message.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

namespace engine::testing {

// Every contact message any spy received, in order.
struct ContactLog {
  struct Entry {
    std::string kind;  // "CollisionEnter", "CollisionExit", "TriggerEnter", "TriggerExit"
    std::string self;
    std::string other;
    Vector2 normal;
    int contactCount = 0;
  };
  std::vector<Entry> entries;

  // An empty `other` matches every partner, so Count("CollisionExit", "Crate") adds up exits from
  // whatever the crate touched.
  int Count(const std::string& kind, const std::string& self, const std::string& other = "") const {
    int n = 0;
    for (const Entry& e : entries) {
      if (e.kind == kind && e.self == self && (other.empty() || e.other == other)) ++n;
    }
    return n;
  }
  // Returns null when nothing matches. The pointer leads into the entries vector, so a later
  // message that makes it grow leaves the pointer dangling; use it before stepping again.
  const Entry* First(const std::string& kind, const std::string& self) const {
    for (const Entry& e : entries) {
      if (e.kind == kind && e.self == self) return &e;
    }
    return nullptr;
  }
};

// Records the messages its object receives and runs an optional reaction to each.
class ContactSpy : public Component {
 public:
  // Must be set before the first message arrives, because Add uses it without a null check.
  ContactLog* log = nullptr;
  std::function<void(const Collision2D&)> onCollisionEnter;
  std::function<void(Collider2D*)> onTriggerEnter;

  void OnCollisionEnter2D(const Collision2D& c) override {
    // Logged before the reaction runs, so messages the reaction itself causes come later in the
    // log. Reading contact 0 relies on an enter having at least one contact point.
    Add("CollisionEnter", c.gameObject, c.GetContact(0).normal, c.contactCount);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  // Exits log a default normal and never read a contact point, so they also work with a contact
  // count of zero.
  void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.gameObject, {}, c.contactCount); }
  void OnTriggerEnter2D(Collider2D* other) override {
    Add("TriggerEnter", other != nullptr ? other->gameObject() : nullptr, {}, 0);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit2D(Collider2D* other) override {
    Add("TriggerExit", other != nullptr ? other->gameObject() : nullptr, {}, 0);
  }

 private:
  void Add(const char* kind, GameObject* other, Vector2 normal, int count) {
    log->entries.push_back({kind, name(), other != nullptr ? other->name() : "<none>", normal, count});
  }
};

// A fresh scene per test; the log outlives the scene, whose teardown may still send exits.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    Time::Reset();
    // GameObject::Create takes no scene argument, so the scene is made current here, before any
    // SetUp or test body creates objects.
    scene.MakeCurrent();
  }

  // A box object with a spy; `body` absent means a collider without a Rigidbody2D.
  GameObject* Box(const std::string& name, Vector2 position, Vector2 size, std::optional<RigidbodyType2D> body,
                  bool trigger = false, int layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(position);
    if (body) o->AddComponent<Rigidbody2D>()->SetBodyType(*body);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    o->AddComponent<ContactSpy>()->log = &log;
    return o;
  }
  static ContactSpy* Spy(GameObject* o) { return o->GetComponent<ContactSpy>(); }
  // Gives null for a box built without a body, which callers may test for.
  static Rigidbody2D* Body(GameObject* o) { return o->GetComponent<Rigidbody2D>(); }
  static BoxCollider2D* Collider(GameObject* o) { return o->GetComponent<BoxCollider2D>(); }
  PhysicsWorld& World() { return scene.GetOrAddSystem<PhysicsWorld>(); }

  // Keep this above `scene`: members are destroyed in reverse order, and the spies write here
  // through a raw pointer.
  ContactLog log;
  Scene scene;
};

}  // namespace engine::testing
