#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Template.h"

namespace Scarrow {

// A complete look for the character and its goal: the character template built in play, its
// pictures for the menus and the game-over screen, and the goal's waiting and completed
// pictures. Each unlock kind derives from it and says when the skin is unlocked and how.
class SkinSO : public engine::DataAsset {
 public:
  // Equals the skin's position in the skin manager's list.
  int ID() const { return _id; }
  const std::string& Name() const { return _name; }
  const std::string& Description() const { return _description; }
  // Animates the skin's preview in the skin popup.
  const std::shared_ptr<engine::AnimatorController>& Animator() const { return _animator; }
  const std::shared_ptr<engine::Template>& CharacterPrefab() const { return _characterPrefab; }
  // The character in the menus.
  const std::shared_ptr<engine::Sprite>& CharacterSpr() const { return _characterSpr; }
  // The character on the game-over screen.
  const std::shared_ptr<engine::Sprite>& CharacterDeathSpr() const { return _characterDeathSpr; }
  // Its size sets the preview size in the skin popup.
  const std::shared_ptr<engine::Sprite>& CharacterWalkSpr() const { return _characterWalkSpr; }
  const std::shared_ptr<engine::Sprite>& GoalSpr() const { return _goalSpr; }
  const std::shared_ptr<engine::Sprite>& GoalCompleteSpr() const { return _goalCompleteSpr; }

  // Whether the skin's unlock condition holds now.
  virtual bool IsUnlocked() const = 0;
  // How to unlock it, for the skin popup.
  virtual std::string GetHint() const = 0;

  static void DescribeFields(engine::FieldList<SkinSO>& fields);

 private:
  int _id = 0;
  std::string _name;
  std::string _description;
  std::shared_ptr<engine::AnimatorController> _animator;
  std::shared_ptr<engine::Template> _characterPrefab;
  std::shared_ptr<engine::Sprite> _characterSpr;
  std::shared_ptr<engine::Sprite> _characterDeathSpr;
  std::shared_ptr<engine::Sprite> _characterWalkSpr;
  std::shared_ptr<engine::Sprite> _goalSpr;
  std::shared_ptr<engine::Sprite> _goalCompleteSpr;
};

}  // namespace Scarrow
