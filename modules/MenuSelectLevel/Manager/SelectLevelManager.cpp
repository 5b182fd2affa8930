/*
 * Runs the path from a story file to a filled level list. Setup loads the records, folds them into
 * groups, shows the screen and creates one entry per group, handing each the caller's action; the
 * screen then stacks them. A story that cannot be read yields no groups, so the screen still opens
 * but empty. The number helpers at the top are separate from that path and share one strict
 * parser.
 */
#include "modules/MenuSelectLevel/Manager/SelectLevelManager.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "modules/Common/AppManager.h"
#include "modules/MenuSelectLevel/UIController/SelectLevelItem.h"

GRINDLEBY_COMPONENT(Ossel::SelectLevelManager)

namespace Ossel {
namespace {

// Whole number with optional sign and surrounding white space, as a player might type it.
std::optional<int32_t> ParseInt32(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // from_chars accepts a leading minus but not a plus, so a plus is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early is a failure too: "12a" reads as 12 but ends at the "a", and 2147483648 is
  // reported as out of range.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// A result of 0 can mean either a real zero or text that did not parse; the caller cannot tell
// them apart.
int SelectLevelManager::ParseInt(std::string_view stringNumber) { return ParseInt32(stringNumber).value_or(0); }

// The result is written from the value, so spaces and leading zeros are lost: " 007 " plus 1 gives
// "8".
std::string SelectLevelManager::ChangeStringNumber(std::string_view stringNumber, int number) {
  std::optional<int32_t> value = ParseInt32(stringNumber);
  if (!value) return std::string(stringNumber);
  // Summed wide, so the largest number plus one reads as the next number, not a negative one.
  return std::to_string(static_cast<int64_t>(*value) + number);
}

std::vector<QuestStoryData> SelectLevelManager::LoadQuestStoryData(std::string_view storyData) {
  const std::string path = "Ossel/" + std::string(storyData);
  std::string text, file, reason;
  if (!engine::Resources::TryReadText(path, {".json", ".txt"}, text, file, reason)) {
    engine::Log::Error("[SelectLevel] Cannot read the story " + engine::Shorten(path) + ": " + reason +
                       "; the level list stays empty");
    return {};
  }
  std::optional<QuestStoryContainer> container = QuestStoryContainer::FromJsonText(text, file, reason);
  if (!container) {
    engine::Log::Error("[SelectLevel] The story " + engine::Shorten(file) + " does not parse: " + reason +
                       "; the level list stays empty");
    return {};
  }
  // The move is explicit because a member of the optional would otherwise be copied.
  return std::move(container->questStoryDatas);
}

// For example, the records A 1, unnamed 2, unnamed 3, B 4 give A with {1, 2, 3} and B with {4}. A
// name that appears again later opens a new group instead of rejoining the earlier one.
std::vector<SelectLevelManager::Group> SelectLevelManager::GroupLevels(const std::vector<QuestStoryData>& records) {
  std::vector<Group> groups;
  for (const QuestStoryData& record : records) {
    if (!record.name.empty()) {
      groups.push_back(Group{record.name, {record.level}});
    } else if (!groups.empty()) {
      groups.back().levels.push_back(record.level);
    }
  }
  return groups;
}

void SelectLevelManager::Setup(std::string_view namePrefabUI, std::string_view storyData, LevelsAction action) {
  const std::vector<Group> groups = GroupLevels(LoadQuestStoryData(storyData));
  SelectLevelUI* ui = AppManager::ShowSafeTopUI<SelectLevelUI>(namePrefabUI, false);
  // Stored before the null test, so StoryLevelUI does not keep pointing at an earlier screen when
  // this one fails to show.
  _storyLevelUI = ui;
  if (ui == nullptr) return;
  // Shown again, the screen is the same instance: the old entries go first.
  ui->ClearItems();
  engine::RectTransform* content = ui->Content();
  if (content == nullptr || !ui->ItemPrefab()) {
    engine::Log::Error("[SelectLevel] The screen " + engine::Shorten(namePrefabUI) +
                       " has no Content or no ItemPrefab; the level list stays empty");
    return;
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    engine::GameObject* entry = engine::Instantiate(ui->ItemPrefab(), content);
    SelectLevelItem* item = entry ? entry->GetComponent<SelectLevelItem>() : nullptr;
    if (item == nullptr) {
      // The entry is already under Content, so it is destroyed here to leave no blank row behind.
      if (entry != nullptr) engine::Destroy(entry);
      engine::Log::Error("[SelectLevel] The list entry " + engine::Shorten(ui->ItemPrefab()->ResourcePath()) +
                         " has no SelectLevelItem at its root; the level list stays empty");
      // All entries come from the same template, so trying the remaining groups would just repeat
      // the error.
      break;
    }
    // Unique names, so a test or a replay can press one by name ("PlayButton3").
    entry->SetName("Item" + std::to_string(i + 1));
    if (engine::Button* play = item->ButtonPlay()) play->gameObject()->SetName("PlayButton" + std::to_string(i + 1));
    // `action` is copied, not moved, since each later entry needs it as well.
    item->Setup(groups[i].name, groups[i].levels, action);
  }
  // Positions depend on the heights of the entries above, so stacking waits until the whole list
  // exists.
  ui->ArrangeItems();
}

}  // namespace Ossel
