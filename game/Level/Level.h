#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/resources/FieldList.h"
#include "game/Common/VisualData.h"

namespace Scarrow {

class Character;
class Goal;

// The root of a level template: where the character starts, the goal, and the level's two
// rules for the character. Floors, traps, triggers and modifiers are authored beneath it.
class Level : public engine::Component {
 public:
  // World position of the start point; the level's own position without one.
  engine::Vector3 CharacterStartPosition() const;
  Goal* GetGoal() const { return _goal.Get(); }
  // The character wears the goal's look and the goal the character's.
  bool IsInvertCharacterAndGoal() const { return _isInvertCharacterAndGoal; }
  // Jumping in mid-air is allowed.
  bool CanCharacterJumpMultiple() const { return _canCharacterJumpMultiple; }

  // The look exchange between the character and the goal (or the character's own look back)
  // and the level's multiple-jump rule, applied to `character`. Applying it again (a new
  // character, a second build step) gives the same result: the character always gets the
  // goal's own look, not the look the goal wears after an exchange.
  void ApplyCharacterRules(Character& character);
  // Moves the character out of this level (it may be riding a moving wall) so that destroying
  // the level never takes the character with it.
  void ReleaseCharacter() const;

  static void DescribeFields(engine::FieldList<Level>& fields);

 private:
  engine::Ref<engine::Transform> _characterStartPoint;
  engine::Ref<Goal> _goal;
  bool _isInvertCharacterAndGoal = false;
  bool _canCharacterJumpMultiple = false;
  // The goal's look before the first exchange.
  std::optional<VisualData> _goalOwnLook;
};

}  // namespace Scarrow
