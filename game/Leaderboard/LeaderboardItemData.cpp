/*
 * Converts leaderboard rows to JSON and back, singly or as a list. Reading is lenient about absent
 * members but strict about wrong types, and the first problem found ends it. ReadRow words that
 * problem, FromJson passes it on, and ListFromJson puts the row number in front, so one bad row
 * rejects the whole list.
 */
#include "game/Leaderboard/LeaderboardItemData.h"

#include "game/SaveData/RecordField.h"

namespace Scarrow {
namespace {

std::optional<std::string> ReadRow(const nlohmann::json& json, LeaderboardItemData& row) {
  if (!json.is_object()) return std::string("is not a JSON object");
  for (auto [name, out] : {std::pair{"Rank", &row.Rank}, std::pair{"NumberOfDeaths", &row.NumberOfDeaths},
                           std::pair{"CurrentLevel", &row.CurrentLevel}}) {
    auto it = json.find(name);
    // An absent member keeps the row's default of 0.
    if (it == json.end()) continue;
    // Checked before the conversion because get<int> would narrow a larger number without any
    // error.
    if (!IsInt32(*it)) return "member \"" + std::string(name) + "\" is not a 32-bit integer";
    *out = it->get<int>();
  }
  // A null name is accepted and leaves Name empty, which matches how ToJson writes an empty name.
  if (auto it = json.find("Name"); it != json.end() && !it->is_null()) {
    if (!it->is_string()) return std::string("member \"Name\" is not text");
    row.Name = it->get<std::string>();
  }
  return std::nullopt;
}

}  // namespace

nlohmann::ordered_json LeaderboardItemData::ToJson() const {
  // The ordered type keeps members in the order they are added, so the written text has a stable
  // layout.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["Rank"] = Rank;
  json["Name"] = Name.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(Name);
  json["NumberOfDeaths"] = NumberOfDeaths;
  json["CurrentLevel"] = CurrentLevel;
  return json;
}

std::optional<LeaderboardItemData> LeaderboardItemData::FromJson(const nlohmann::json& json, std::string* problem) {
  LeaderboardItemData row;
  if (std::optional<std::string> wrong = ReadRow(json, row)) {
    if (problem) *problem = std::move(*wrong);
    return std::nullopt;
  }
  return row;
}

nlohmann::ordered_json LeaderboardItemData::ListToJson(const std::vector<LeaderboardItemData>& list) {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const auto& row : list) json.push_back(row.ToJson());
  return json;
}

std::optional<std::vector<LeaderboardItemData>> LeaderboardItemData::ListFromJson(const nlohmann::json& json,
                                                                                  std::string* problem) {
  auto fail = [problem](std::string reason) -> std::optional<std::vector<LeaderboardItemData>> {
    if (problem) *problem = std::move(reason);
    return std::nullopt;
  };
  if (!json.is_array()) return fail(json.is_null() ? "holds null" : "is not a list");
  std::vector<LeaderboardItemData> list;
  list.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    std::string wrong;
    auto row = FromJson(json[i], &wrong);
    // Rows are counted from 1 in the message: a text Rank in the second row gives "row 2 member
    // "Rank" is not a 32-bit integer".
    if (!row) return fail("row " + std::to_string(i + 1) + " " + wrong);
    list.push_back(std::move(*row));
  }
  return list;
}

}  // namespace Scarrow
