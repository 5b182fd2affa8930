#include "game/SaveData/UserData.h"

namespace Scarrow {
namespace {

template <class T>
bool ReadMember(const nlohmann::json& json, const char* name, T& out) {
  auto it = json.find(name);
  if (it == json.end()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
  } else if constexpr (std::is_same_v<T, int>) {
    if (!it->is_number_integer()) return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_null()) return true;
    if (!it->is_string()) return false;
  } else {
    if (!it->is_array()) return false;
    for (const auto& e : *it) {
      if (!e.is_number_integer()) return false;
    }
  }
  out = it->get<T>();
  return true;
}

}  // namespace

nlohmann::ordered_json UserData::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["Rank"] = Rank;
  json["CurrentLevel"] = CurrentLevel;
  json["NumberOfDeaths"] = NumberOfDeaths;
  json["UsingSkinID"] = UsingSkinID;
  json["OwnedSkinIDs"] = OwnedSkinIDs;
  json["IsEnableControl"] = IsEnableControl;
  json["HasPassedALevel"] = HasPassedALevel;
  json["LastOpenedGameDate"] = LastOpenedGameDate;
  return json;
}

std::optional<UserData> UserData::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  UserData data;
  if (!ReadMember(json, "Rank", data.Rank) || !ReadMember(json, "CurrentLevel", data.CurrentLevel) ||
      !ReadMember(json, "NumberOfDeaths", data.NumberOfDeaths) || !ReadMember(json, "UsingSkinID", data.UsingSkinID) ||
      !ReadMember(json, "OwnedSkinIDs", data.OwnedSkinIDs) || !ReadMember(json, "IsEnableControl", data.IsEnableControl) ||
      !ReadMember(json, "HasPassedALevel", data.HasPassedALevel) ||
      !ReadMember(json, "LastOpenedGameDate", data.LastOpenedGameDate)) {
    return std::nullopt;
  }
  return data;
}

}  // namespace Scarrow
