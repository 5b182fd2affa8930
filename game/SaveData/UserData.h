#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Scarrow {

// The player's progress: everything the game keeps between runs, in one record.
// An empty record has only zero values; first-run values come from SaveDataManager.
struct UserData {
  int Rank = 0;
  int CurrentLevel = 0;
  int NumberOfDeaths = 0;
  int UsingSkinID = 0;
  std::vector<int> OwnedSkinIDs;
  bool IsEnableControl = false;
  bool HasPassedALevel = false;
  std::string LastOpenedGameDate;

  // Compact JSON with the fields in declaration order.
  nlohmann::ordered_json ToJson() const;
  // Fields absent from `json` keep their empty values; undeclared members are ignored.
  // nullopt when a declared member has the wrong type (an integer outside int32 counts as
  // one) or `json` is not an object, with the reason in `problem` if given.
  static std::optional<UserData> FromJson(const nlohmann::json& json, std::string* problem = nullptr);
};

}  // namespace Scarrow
