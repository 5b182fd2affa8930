#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Template.h"

namespace Scarrow {

// A complete look for the character and its goal: the character template built in play and
// the goal's waiting and completed pictures. Only what play needs so far; the menu pictures
// and the unlock kinds come with the skin selection.
class SkinSO : public engine::DataAsset {
 public:
  int ID() const { return _id; }
  const std::string& Name() const { return _name; }
  const std::shared_ptr<engine::Template>& CharacterPrefab() const { return _characterPrefab; }
  const std::shared_ptr<engine::Sprite>& GoalSpr() const { return _goalSpr; }
  const std::shared_ptr<engine::Sprite>& GoalCompleteSpr() const { return _goalCompleteSpr; }

  // Every skin is unlocked from the start until the unlock kinds exist.
  virtual bool IsUnlocked() const { return true; }

  static void DescribeFields(engine::FieldList<SkinSO>& fields);

 private:
  int _id = 0;
  std::string _name;
  std::shared_ptr<engine::Template> _characterPrefab;
  std::shared_ptr<engine::Sprite> _goalSpr;
  std::shared_ptr<engine::Sprite> _goalCompleteSpr;
};

}  // namespace Scarrow
