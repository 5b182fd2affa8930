#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/resources/FieldList.h"
#include "game/Obstacles/Movers/ObstacleMove.h"

namespace Scarrow {

// A mover that starts hidden: solid from the start, it shows itself for good once anything
// bumps into it. A trigger point moves it like any mover.
class InvisibleWall : public ObstacleMove {
 public:
  // The mover's set-up, then Init.
  void InitObstacle() override;
  // Hides the wall and applies the highlight.
  virtual void Init();
  // Off: shown only once bumped into, in its own order and tint; on: shown, above the level, red.
  void OnShowTraps() override;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  bool HasAlreadyCollided() const { return _hasAlreadyCollided; }

  static void DescribeFields(engine::FieldList<InvisibleWall>& f);

 protected:
  engine::Ref<engine::Collider2D> _collider;
  bool _hasAlreadyCollided = false;
};

}  // namespace Scarrow
