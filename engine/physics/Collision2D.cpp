/*
 * Transform lookups for contact and ray results; each returns null when the object or collider it
 * would go through is null.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

Transform* Collision2D::transform() const { return gameObject != nullptr ? gameObject->transform() : nullptr; }

Transform* RaycastHit2D::transform() const { return collider != nullptr ? collider->transform() : nullptr; }

}  // namespace engine
