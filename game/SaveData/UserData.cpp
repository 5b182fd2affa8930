/*
 * Converts the player record to JSON and back. Reading checks each declared member's type before
 * copying it, and one bad member rejects the whole record, so a caller does not receive a
 * half-read one.
 */
#include "game/SaveData/UserData.h"

#include "game/SaveData/RecordField.h"

namespace Scarrow {
namespace {

// Reads one member into `out`; an absent member leaves it as it is. Returns the problem with
// a member of the wrong kind.
template <class T>
std::optional<std::string> ReadMember(const nlohmann::json& json, const char* name, T& out) {
  auto it = json.find(name);
  if (it == json.end()) return std::nullopt;
  const std::string where = "member \"" + std::string(name) + "\" ";
  if constexpr (std::is_same_v<T, bool>) {
    // The numbers 0 and 1 are refused too; only JSON true and false pass.
    if (!it->is_boolean()) return where + "is not true or false";
  } else if constexpr (std::is_same_v<T, int>) {
    // 2147483647 passes, while 2147483648 and 3.0 are refused.
    if (!IsInt32(*it)) return where + "is not a 32-bit integer";
  } else if constexpr (std::is_same_v<T, std::string>) {
    // Null is how ToJson writes an empty date, so it is read as no text and not as an error.
    if (it->is_null()) return std::nullopt;
    if (!it->is_string()) return where + "is not text";
  } else {
    if (!it->is_array()) return where + "is not a list";
    for (const auto& e : *it) {
      if (!IsInt32(e)) return where + "holds something other than 32-bit integers";
    }
  }
  // Reached only after the checks above, so the conversion fits the type and a refused member
  // leaves the target untouched.
  out = it->get<T>();
  return std::nullopt;
}

}  // namespace

nlohmann::ordered_json UserData::ToJson() const {
  // The ordered type keeps insertion order, so moving an assignment below changes the stored text.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["Rank"] = Rank;
  json["CurrentLevel"] = CurrentLevel;
  json["NumberOfDeaths"] = NumberOfDeaths;
  json["UsingSkinID"] = UsingSkinID;
  json["OwnedSkinIDs"] = OwnedSkinIDs;
  json["IsEnableControl"] = IsEnableControl;
  json["HasPassedALevel"] = HasPassedALevel;
  // No date is no text, which the serialiser writes as null (as the rivals' missing names).
  json["LastOpenedGameDate"] =
      LastOpenedGameDate.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(LastOpenedGameDate);
  return json;
}

std::optional<UserData> UserData::FromJson(const nlohmann::json& json, std::string* problem) {
  auto fail = [problem](std::string reason) -> std::optional<UserData> {
    if (problem) *problem = std::move(reason);
    return std::nullopt;
  };
  if (!json.is_object()) return fail(json.is_null() ? "holds null" : "is not a JSON object");
  UserData data;
  // The braces run all eight reads, in the order written, before the loop starts. If Rank and
  // CurrentLevel are both wrong, only Rank is reported.
  for (std::optional<std::string> wrong :
       {ReadMember(json, "Rank", data.Rank), ReadMember(json, "CurrentLevel", data.CurrentLevel),
        ReadMember(json, "NumberOfDeaths", data.NumberOfDeaths), ReadMember(json, "UsingSkinID", data.UsingSkinID),
        ReadMember(json, "OwnedSkinIDs", data.OwnedSkinIDs),
        ReadMember(json, "IsEnableControl", data.IsEnableControl),
        ReadMember(json, "HasPassedALevel", data.HasPassedALevel),
        ReadMember(json, "LastOpenedGameDate", data.LastOpenedGameDate)}) {
    if (wrong) return fail(std::move(*wrong));
  }
  return data;
}

}  // namespace Scarrow
