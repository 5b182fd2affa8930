#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/resources/Template.h"
#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

class Character;
class SkinSO;

// Makes the one character and keeps it across level changes and restarts; plays the death
// effect and holds the god-mode switch.
class CharacterManager : public CustomUtils::SingletonMono<CharacterManager> {
 public:
  Character* GetCharacter() const { return _character.Get(); }
  bool IsGodMode() const { return _isGodMode; }

  // Builds a character from the skin's template and initialises it, unless one exists.
  void CreateCharacter(const std::shared_ptr<SkinSO>& skinSO);
  void DestroyCurrentPlayer();
  // A copy of the death effect at the character's position raised by `yOffset`, unrotated.
  void PlayDeathVFX(float yOffset);
  // Sets god mode and raises ToggleGodMode.
  void SetGodModeStatus(bool isGod);

  static void DescribeFields(engine::FieldList<CharacterManager>& fields);

 private:
  std::shared_ptr<engine::Template> _deathVFX;
  engine::Ref<Character> _character;
  bool _isGodMode = false;
};

}  // namespace Scarrow
