#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Scarrow {

// One leaderboard row: a generated rival, or the player.
struct LeaderboardItemData {
  int Rank = 0;
  std::string Name;
  int NumberOfDeaths = 0;
  int CurrentLevel = 0;

  nlohmann::ordered_json ToJson() const;
  static std::optional<LeaderboardItemData> FromJson(const nlohmann::json& json);
  static nlohmann::ordered_json ListToJson(const std::vector<LeaderboardItemData>& list);
  // nullopt when `json` is not an array of rows.
  static std::optional<std::vector<LeaderboardItemData>> ListFromJson(const nlohmann::json& json);
};

}  // namespace Scarrow
