/*
 * Decodes stored text in two stages, from text to JSON and from JSON to a record, either of which
 * can stop with a reason. Both record types share one template and differ only in the parser
 * passed to it.
 */
#include "game/SaveData/SaveRecord.h"

#include "framework/Common/Storage/SaveDataHelper.h"

namespace Scarrow {
namespace {

template <class Record, class FromJson>
DecodedRecord<Record> Decode(std::string_view storedText, FromJson fromJson) {
  DecodedRecord<Record> decoded;
  Plenth::Common::SaveDataHelper::DecodedJSON json = Plenth::Common::SaveDataHelper::DecodeJSON(storedText);
  // Returning here keeps the parser from being given JSON that does not exist.
  if (!json.json) {
    decoded.problem = std::move(json.problem);
    return decoded;
  }
  // The parser fills in the problem itself when it refuses the JSON.
  decoded.record = fromJson(*json.json, &decoded.problem);
  return decoded;
}

}  // namespace

DecodedRecord<UserData> SaveRecord::DecodeUserData(std::string_view storedText) {
  return Decode<UserData>(storedText, [](const nlohmann::json& json, std::string* problem) {
    return UserData::FromJson(json, problem);
  });
}

DecodedRecord<std::vector<LeaderboardItemData>> SaveRecord::DecodeRivals(std::string_view storedText) {
  return Decode<std::vector<LeaderboardItemData>>(storedText, [](const nlohmann::json& json, std::string* problem) {
    return LeaderboardItemData::ListFromJson(json, problem);
  });
}

}  // namespace Scarrow
