#include "game/Leaderboard/LeaderboardItemData.h"

namespace Scarrow {

nlohmann::ordered_json LeaderboardItemData::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["Rank"] = Rank;
  json["Name"] = Name.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(Name);
  json["NumberOfDeaths"] = NumberOfDeaths;
  json["CurrentLevel"] = CurrentLevel;
  return json;
}

std::optional<LeaderboardItemData> LeaderboardItemData::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  LeaderboardItemData row;
  auto integer = [&](const char* name, int& out) {
    auto it = json.find(name);
    if (it == json.end()) return true;
    if (!it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
  };
  if (!integer("Rank", row.Rank) || !integer("NumberOfDeaths", row.NumberOfDeaths) ||
      !integer("CurrentLevel", row.CurrentLevel)) {
    return std::nullopt;
  }
  if (auto it = json.find("Name"); it != json.end() && !it->is_null()) {
    if (!it->is_string()) return std::nullopt;
    row.Name = it->get<std::string>();
  }
  return row;
}

nlohmann::ordered_json LeaderboardItemData::ListToJson(const std::vector<LeaderboardItemData>& list) {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const auto& row : list) json.push_back(row.ToJson());
  return json;
}

std::optional<std::vector<LeaderboardItemData>> LeaderboardItemData::ListFromJson(const nlohmann::json& json) {
  if (json.is_null()) return std::vector<LeaderboardItemData>{};
  if (!json.is_array()) return std::nullopt;
  std::vector<LeaderboardItemData> list;
  list.reserve(json.size());
  for (const auto& element : json) {
    auto row = FromJson(element);
    if (!row) return std::nullopt;
    list.push_back(std::move(*row));
  }
  return list;
}

}  // namespace Scarrow
