#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/FieldList.h"
#include "game/Obstacles/Obstacle.h"

namespace Scarrow {

// An invisible line across the level: the first time the character crosses it, it switches
// its own trigger area off and fires its obstacle.
class TriggerPoint : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<TriggerPoint>& fields);

  // Fires the obstacle; also bindable from a level's events.
  void HandlePlayerTriggerPoint();

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Ref<Obstacle> _obstacle;
  engine::Ref<engine::Collider2D> _collider;
};

}  // namespace Scarrow
