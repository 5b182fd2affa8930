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
  // nullopt when a member has the wrong type (an integer outside int32 counts as one), with
  // the reason in `problem` if given.
  static std::optional<LeaderboardItemData> FromJson(const nlohmann::json& json, std::string* problem = nullptr);
  static nlohmann::ordered_json ListToJson(const std::vector<LeaderboardItemData>& list);
  // nullopt when `json` is not an array of rows (null is not one either).
  static std::optional<std::vector<LeaderboardItemData>> ListFromJson(const nlohmann::json& json,
                                                                      std::string* problem = nullptr);
};

}  // namespace Scarrow
