/*
 * Applies a level's look and jump rules to a character and detaches that character before the
 * level is destroyed.
 */
#include "game/Level/Level.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Character/Character.h"
#include "game/Level/Goal.h"
#include "game/Managers/CharacterManager.h"

namespace Scarrow {

void Level::DescribeFields(engine::FieldList<Level>& fields) {
  fields.Field("_characterStartPoint", &Level::_characterStartPoint)
      .Field("_goal", &Level::_goal)
      .Field("_isInvertCharacterAndGoal", &Level::_isInvertCharacterAndGoal)
      .Field("_canCharacterJumpMultiple", &Level::_canCharacterJumpMultiple);
}

engine::Vector3 Level::CharacterStartPosition() const {
  return _characterStartPoint ? _characterStartPoint->position() : transform()->position();
}

void Level::ApplyCharacterRules(Character& character) {
  Goal* goal = _goal.Get();
  if (_isInvertCharacterAndGoal && goal != nullptr) {
    // The look is taken on the first exchange, so the goal must have received its skin by then. On
    // a later call the goal would report the character's sprite and size.
    if (!_goalOwnLook) _goalOwnLook = goal->GetVisualData();
    character.InvertVisualWithGoal(*_goalOwnLook);
    goal->InvertVisualWithCharacter(character.GetOriginalVisualData());
  } else {
    // The character outlives levels, so this also undoes an exchange left over from the previous
    // one. An exchange level without a goal ends up here too.
    character.ResetVisualToOriginal();
  }
  character.SetMultipleJumpStatus(_canCharacterJumpMultiple);
}

void Level::ReleaseCharacter() const {
  CharacterManager* characters = CharacterManager::Instance();
  Character* character = characters ? characters->GetCharacter() : nullptr;
  if (character != nullptr && character->transform()->IsChildOf(transform())) {
    character->transform()->SetParent(nullptr, true);
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::Level)
