/*
 * Builds the character from a skin's template and holds the reference that the death effect and
 * other callers use. A second creation is ignored until DestroyCurrentPlayer has run or the
 * character is gone. God mode is kept here and passed on to CharacterGodMode and the event hub.
 */
#include "game/Managers/CharacterManager.h"

#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Character/Character.h"
#include "game/Character/CharacterGodMode.h"
#include "game/Managers/EventManager.h"
#include "game/Skin/SkinSO.h"

namespace Scarrow {

void CharacterManager::DescribeFields(engine::FieldList<CharacterManager>& fields) {
  fields.Field("_deathVFX", &CharacterManager::_deathVFX);
}

void CharacterManager::CreateCharacter(const std::shared_ptr<SkinSO>& skinSO) {
  if (_character) return;
  if (skinSO == nullptr || skinSO->CharacterPrefab() == nullptr) {
    engine::Log::Error("[CharacterManager] No skin or character template to build the character from");
    return;
  }
  engine::GameObject* object = engine::Instantiate(skinSO->CharacterPrefab());
  if (object == nullptr) return;
  Character* character = object->GetComponent<Character>();
  if (character == nullptr) {
    engine::Log::Error("[CharacterManager] " + skinSO->CharacterPrefab()->ResourcePath() +
                       " has no Character on its root; removed it");
    // Without this the rejected copy would stay in the scene with nothing referring to it.
    engine::Destroy(object);
    return;
  }
  // Set before Init, so code that Init runs can already find the character through GetCharacter.
  _character = character;
  character->Init();
  engine::EventStream::Emit("character_created", {{"skin", skinSO->ID()}});
}

// The reference is cleared at once, so CreateCharacter can build a new character right after this
// call.
void CharacterManager::DestroyCurrentPlayer() {
  if (Character* character = _character.Get()) engine::Destroy(character->gameObject());
  _character = nullptr;
}

void CharacterManager::PlayDeathVFX(float yOffset) {
  Character* character = _character.Get();
  if (character == nullptr || _deathVFX == nullptr) return;
  engine::GameObject* effect = engine::Instantiate(_deathVFX);
  if (effect == nullptr) return;
  engine::Vector3 at = character->transform()->position();
  at.y += yOffset;
  effect->transform()->SetPosition(at);
  effect->transform()->SetEulerAngles(engine::Vector3{});
}

// Both stored states change before the event, so a listener that reads them sees the new value.
void CharacterManager::SetGodModeStatus(bool isGod) {
  _isGodMode = isGod;
  CharacterGodMode::Set(isGod);
  if (EventManager* events = EventManager::Instance()) events->ToggleGodMode.Invoke(isGod);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CharacterManager)
