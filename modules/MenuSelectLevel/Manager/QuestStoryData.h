#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Ossel {

// One record of a story file: a level, and the name of the group it starts (empty when it
// belongs to the group of the records before it).
struct QuestStoryData {
  int32_t id = 0;
  std::string name;
  int32_t level = 0;
};

struct QuestStoryContainer {
  std::vector<QuestStoryData> questStoryDatas;

  // A story file's text: a JSON array of {"id", "name", "level"} objects, in list order. A
  // missing member keeps its default; any other shape is refused with the reason in `problem`.
  static std::optional<QuestStoryContainer> FromJsonText(const std::string& text, const std::string& file,
                                                         std::string& problem);
};

}  // namespace Ossel
