#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collision2D.h"

namespace Scarrow {

// Lets the character ride a moving wall: while they touch, the character is the wall's child
// and is carried with it; stepping off puts it back at the root, upright.
class WallMove : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
};

}  // namespace Scarrow
