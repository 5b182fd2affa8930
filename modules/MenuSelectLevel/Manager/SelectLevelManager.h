#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "modules/MenuSelectLevel/Manager/QuestStoryData.h"
#include "modules/MenuSelectLevel/UIController/SelectLevelUI.h"

namespace Ossel {

// Builds the level select list from a story file: one entry per named group, whose play
// button reports the group's levels to the caller.
class SelectLevelManager : public CustomUtils::SingletonMono<SelectLevelManager> {
 public:
  using LevelsAction = std::function<void(const std::vector<int>&)>;

  // Shows the screen at `namePrefabUI` in the Default layer with the groups of the story
  // "Ossel/<storyData>"; `action` receives the levels of the group whose play is pressed.
  void Setup(std::string_view namePrefabUI, std::string_view storyData, LevelsAction action);
  // The records of "Ossel/<storyData>" in file order; empty, with one log line naming the
  // file and the reason, when it is missing or does not parse.
  std::vector<QuestStoryData> LoadQuestStoryData(std::string_view storyData);
  // Each named record with the levels of the unnamed records after it; records before the
  // first named one belong to no group.
  struct Group {
    std::string name;
    std::vector<int> levels;
  };
  static std::vector<Group> GroupLevels(const std::vector<QuestStoryData>& records);

  // The number in `stringNumber`, or 0 when it is not a 32-bit whole number.
  static int ParseInt(std::string_view stringNumber);
  // The text of the parsed value plus `number`, or `stringNumber` unchanged when it is not a
  // 32-bit whole number.
  static std::string ChangeStringNumber(std::string_view stringNumber, int number);

  SelectLevelUI* StoryLevelUI() const { return _storyLevelUI.Get(); }

  static void DescribeFields(engine::FieldList<SelectLevelManager>&) {}

 private:
  engine::Ref<SelectLevelUI> _storyLevelUI;
};

}  // namespace Ossel
