/*
 * Turns the text of a story file into records, checking the shape of the document, then each
 * record, then each member. The first fault ends the parse: the records read so far are dropped
 * and the reason, with the record's index counted from 0, goes to the caller. Unknown members are
 * ignored.
 */
#include "modules/MenuSelectLevel/Manager/QuestStoryData.h"

#include <limits>

#include "engine/log/Excerpt.h"
#include "engine/resources/JsonFile.h"

namespace Ossel {
namespace {

// A number as written (its digits are safe to log), anything else by its kind.
std::string Described(const nlohmann::json& value) {
  if (value.is_number()) return engine::Shorten(value.dump());
  return "a " + std::string(value.type_name());
}

// A missing member counts as success and leaves `out` alone, so the default in QuestStoryData
// stands. A member that is present must be a whole number in range: 4.0 is refused as a fraction
// type, and so is null.
bool ReadInt32(const nlohmann::json& record, const char* member, int32_t& out, std::string& problem) {
  auto found = record.find(member);
  if (found == record.end()) return true;
  if (found->is_number_integer()) {
    // Unsigned values are compared as unsigned, because read as int64_t the number
    // 18446744073709551615 would turn into -1 and seem to fit.
    const bool fits = found->is_number_unsigned()
                          ? found->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : found->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                found->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (fits) {
      out = static_cast<int32_t>(found->get<int64_t>());
      return true;
    }
  }
  problem = std::string("\"") + member + "\" is " + Described(*found) + ", not a 32-bit whole number";
  return false;
}

}  // namespace

std::optional<QuestStoryContainer> QuestStoryContainer::FromJsonText(const std::string& text, const std::string& file,
                                                                     std::string& problem) {
  nlohmann::json document;
  if (!engine::ParseJsonText(text, file, document, problem)) return std::nullopt;
  if (!document.is_array()) {
    problem = "it holds " + std::string(document.type_name()) + ", not an array of records";
    return std::nullopt;
  }
  QuestStoryContainer container;
  for (size_t i = 0; i < document.size(); ++i) {
    const nlohmann::json& record = document[i];
    const std::string place = "record " + std::to_string(i) + ": ";
    if (!record.is_object()) {
      problem = place + "is " + std::string(record.type_name()) + ", not an object";
      return std::nullopt;
    }
    QuestStoryData data;
    std::string wrong;
    // `id` is checked before `level`, so when both are wrong the reason names `id`.
    if (!ReadInt32(record, "id", data.id, wrong) || !ReadInt32(record, "level", data.level, wrong)) {
      problem = place + wrong;
      return std::nullopt;
    }
    // Unlike the numbers, a null name is accepted and means the same as a missing one: the record
    // continues the group before it.
    if (auto name = record.find("name"); name != record.end() && !name->is_null()) {
      if (!name->is_string()) {
        problem = place + "\"name\" is " + Described(*name) + ", not text";
        return std::nullopt;
      }
      data.name = name->get<std::string>();
    }
    container.questStoryDatas.push_back(std::move(data));
  }
  return container;
}

}  // namespace Ossel
