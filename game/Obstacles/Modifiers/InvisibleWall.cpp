/*
 * Adds hiding and revealing to a mover. InitObstacle runs the mover's set-up and then the virtual
 * Init, so a derived wall can extend the second step alone. Visibility hangs on
 * _hasAlreadyCollided, which the first collision sets and OnShowTraps reads.
 */
#include "game/Obstacles/Modifiers/InvisibleWall.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Common/CheatSwitches.h"
#include "game/Obstacles/Movers/TrapHighlight.h"

namespace Scarrow {

void InvisibleWall::DescribeFields(engine::FieldList<InvisibleWall>& f) {
  f.Inherit<ObstacleMove>().Field("_hasAlreadyCollided", &InvisibleWall::_hasAlreadyCollided);
}

void InvisibleWall::Awake() { _collider = GetComponent<engine::Collider2D>(); }

void InvisibleWall::InitObstacle() {
  ObstacleMove::InitObstacle();
  Init();
}

void InvisibleWall::Init() {
  if (_sprRenderer) _sprRenderer->SetEnabled(false);
  // Has the last word on visibility: the wall shows at once if the switch is on or
  // _hasAlreadyCollided was loaded as true.
  OnShowTraps();
}

void InvisibleWall::OnCollisionEnter2D(const engine::Collision2D&) {
  if (_sprRenderer) _sprRenderer->SetEnabled(true);
  // Remembered so that a bumped wall stays visible when the highlight is switched off.
  _hasAlreadyCollided = true;
}

void InvisibleWall::OnShowTraps() {
  engine::SpriteRenderer* renderer = _sprRenderer.Get();
  if (renderer == nullptr) return;
  if (CheatSwitches::IsShowTraps) {
    renderer->SetEnabled(true);
    renderer->SetSortingOrder(TrapHighlight::SHOW_TRAPS_SORTING_ORDER);
    renderer->SetColor(TrapHighlight::SHOW_TRAPS_COLOR);
  } else {
    renderer->SetEnabled(_hasAlreadyCollided);
    renderer->SetSortingOrder(_originalSortingOrder);
    renderer->SetColor(_color);
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::InvisibleWall)
