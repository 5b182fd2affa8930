/*
 * Starts two fades of equal length when its trigger point fires, one on the character's sprite
 * mask and one on this object's sprite. Start only sets the draw order, and OnDestroy clears up
 * the sprite's tween.
 */
#include "game/Obstacles/Modifiers/DarkLayer.h"

#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/Character/Character.h"
#include "game/Managers/CharacterManager.h"

namespace Scarrow {

void DarkLayer::DescribeFields(engine::FieldList<DarkLayer>& f) {
  f.Inherit<Obstacle>().Field("_fadeDuration", &DarkLayer::_fadeDuration);
}

void DarkLayer::Start() {
  if (_sprRenderer) _sprRenderer->SetSortingOrder(DARKNESS_SORTING_ORDER);
}

void DarkLayer::HandlePlayerTriggerPoint() {
  if (CharacterManager* characters = CharacterManager::Instance()) {
    if (Character* character = characters->GetCharacter()) character->ToggleAlphaSprMask(true, _fadeDuration);
  }
  // Does not depend on the character: without a manager or a character the sprite still fades to
  // alpha 1.
  if (_sprRenderer) engine::DOFade(_sprRenderer.Get(), 1.0f, _fadeDuration);
}

void DarkLayer::OnDestroy() {
  if (!_sprRenderer) return;
  if (engine::TweenManager* tweens = gameObject()->scene()->GetSystem<engine::TweenManager>()) tweens->Kill(_sprRenderer.Get());
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::DarkLayer)
