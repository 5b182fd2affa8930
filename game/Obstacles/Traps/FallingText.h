#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldList.h"
#include "game/Obstacles/Obstacle.h"

namespace Scarrow {

// The level's own title text, standing in for the HUD's: it hangs still until its trigger
// point fires, then falls. Landing on the character's head kills; any other touch only
// shows the death effects.
class FallingText : public Obstacle {
 public:
  // Lets the text fall under gravity.
  void HandlePlayerTriggerPoint() override;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  static void DescribeFields(engine::FieldList<FallingText>& fields);

 private:
  engine::Ref<engine::Rigidbody2D> _body;
};

}  // namespace Scarrow
