/*
 * Plays the death effect as one coroutine begun in Start: place the ghost hidden, show and raise
 * it, fade it, then destroy the effect's object. The tweens run by themselves, so the waits
 * between them set the order.
 */
#include "game/VFX/AutoDestructDeathVFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"

namespace Scarrow {

void AutoDestructDeathVFX::DescribeFields(engine::FieldList<AutoDestructDeathVFX>& fields) {
  fields.Field("_ghostSprRenderer", &AutoDestructDeathVFX::_ghostSprRenderer);
}

void AutoDestructDeathVFX::Start() { StartCoroutine(Play()); }

engine::Coroutine AutoDestructDeathVFX::Play() {
  // Read once, so the rise is measured from the starting point: an effect at y 2 puts the ghost at
  // 2.5 and sends it to 3.
  engine::Vector3 start = transform()->position();
  start.y += GHOST_START_HEIGHT;
  if (engine::SpriteRenderer* ghost = _ghostSprRenderer.Get()) {
    ghost->gameObject()->SetActive(false);
    ghost->transform()->SetPosition(start);
  }
  const engine::WaitForSeconds showDelay(SHOW_DELAY);
  co_await showDelay;
  // The reference is fetched again after each wait because the ghost may have gone meanwhile; the
  // effect still runs on to its own removal.
  if (engine::SpriteRenderer* ghost = _ghostSprRenderer.Get()) {
    ghost->gameObject()->SetActive(true);
    engine::DOMoveY(ghost->transform(), start.y + GHOST_RISE, RISE_DURATION);
  }
  const engine::WaitForSeconds rise(RISE_DURATION);
  co_await rise;
  if (engine::SpriteRenderer* ghost = _ghostSprRenderer.Get()) engine::DOFade(ghost, 0.0f, FADE_DURATION);
  // Covers the fade as well as the linger, since the fade tween is not awaited.
  const engine::WaitForSeconds fadeAndLinger(FADE_DURATION + LINGER_AFTER_FADE);
  co_await fadeAndLinger;
  engine::Destroy(gameObject());
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::AutoDestructDeathVFX)
