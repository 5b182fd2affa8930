#pragma once

#include <array>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// One point of a solid contact, as seen by the receiver of the message.
struct ContactPoint2D {
  Vector2 point;
  // Unit normal pointing from the other collider toward the receiver; axis-aligned faces give exact axes.
  Vector2 normal;
  // Negative when the shapes overlap.
  float separation = 0.0f;
};

// A solid contact as reported to one side of it. Names follow the common engines: `collider`,
// `rigidbody` and `gameObject` are the OTHER side; `otherCollider` and `otherRigidbody` are the
// receiver's own. The pointers are valid for the duration of the message.
struct Collision2D {
  static constexpr int kMaxContacts = 2;

  // The other side's collider, body (null when it has none) and object.
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  // The receiver's own collider and body (null when it has none).
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  // The other body's velocity minus the receiver's, when the contact began.
  Vector2 relativeVelocity;
  // Points of the contact when it began; an exit message has none.
  int contactCount = 0;
  std::array<ContactPoint2D, kMaxContacts> contacts{};

  // The i-th contact point; a default point outside 0…contactCount-1.
  ContactPoint2D GetContact(int index) const {
    return index >= 0 && index < contactCount ? contacts[static_cast<size_t>(index)] : ContactPoint2D{};
  }
  // The other side's transform, or null.
  Transform* transform() const;
};

}  // namespace engine
