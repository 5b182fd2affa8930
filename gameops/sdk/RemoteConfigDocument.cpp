/*
 * Turns JSON text into value maps and the cache to and from its file text. Both readers share
 * ReadValues but differ in strictness: a server answer loses its unusable members and is kept,
 * while a cache file with even one such member is refused whole.
 */
#include "gameops/sdk/RemoteConfigDocument.h"

#include "engine/log/Excerpt.h"
#include "engine/resources/JsonFile.h"

namespace Plenth::GameOps::Sdk {
namespace {

bool IsScalar(const nlohmann::json& value) { return value.is_string() || value.is_number() || value.is_boolean(); }

// Null, arrays and nested objects go to skipped by key. An empty object is valid and gives an
// empty map, which is not the same as no result.
std::optional<RemoteConfigValues> ReadValues(const nlohmann::json& object, std::vector<std::string>& skipped) {
  if (!object.is_object()) return std::nullopt;
  RemoteConfigValues values;
  for (const auto& [key, value] : object.items()) {
    if (IsScalar(value)) {
      values.emplace(key, value);
    } else {
      skipped.push_back(key);
    }
  }
  return values;
}

// A missing or null member means the set was never stored and is no error. The flag is only ever
// raised here, never lowered, so one flag can cover several calls.
std::optional<RemoteConfigValues> ReadCachedValues(const nlohmann::json& document, const char* member, bool& bad) {
  const auto it = document.find(member);
  if (it == document.end() || it->is_null()) return std::nullopt;
  std::vector<std::string> skipped;
  auto values = ReadValues(*it, skipped);
  if (!values || !skipped.empty()) bad = true;
  return values;
}

}  // namespace

std::optional<RemoteConfigValues> ParseRemoteConfigDocument(std::string_view text, std::string& reason,
                                                            std::vector<std::string>& skipped) {
  nlohmann::json document;
  std::string error;
  if (!engine::ParseJsonText(text, "the answer", document, error)) {
    reason = "not JSON: " + engine::Shorten(error);
    return std::nullopt;
  }
  auto values = ReadValues(document, skipped);
  // The text "[1, 2]" gives "a JSON array, not an object of values".
  if (!values) reason = std::string("a JSON ") + document.type_name() + ", not an object of values";
  return values;
}

std::string RemoteConfigCache::Encode() const {
  nlohmann::json document = {{"version", kVersion}, {"fetch_time_ms", fetchTimeMilliseconds}};
  // An absent set is written as null and an empty one as {}, so Decode can tell them apart again.
  document["fetched"] = fetched ? nlohmann::json(*fetched) : nlohmann::json();
  document["active"] = active ? nlohmann::json(*active) : nlohmann::json();
  return document.dump(1);
}

std::optional<RemoteConfigCache> RemoteConfigCache::Decode(std::string_view text, std::string& reason) {
  nlohmann::json document;
  std::string error;
  if (!engine::ParseJsonText(text, "the file", document, error)) {
    reason = "not JSON: " + engine::Shorten(error);
    return std::nullopt;
  }
  // The object test must come first, since value() throws on any other kind of JSON. A missing
  // version reads as null, which never equals kVersion.
  if (!document.is_object() || document.value("version", nlohmann::json()) != kVersion) {
    reason = "not a version " + std::to_string(kVersion) + " remote-configuration cache";
    return std::nullopt;
  }
  const auto time = document.find("fetch_time_ms");
  // Whole numbers only: 1.5 or a quoted number is refused.
  if (time == document.end() || !time->is_number_integer()) {
    reason = "no fetch time";
    return std::nullopt;
  }
  RemoteConfigCache cache;
  cache.fetchTimeMilliseconds = time->get<int64_t>();
  bool bad = false;
  cache.fetched = ReadCachedValues(document, "fetched", bad);
  cache.active = ReadCachedValues(document, "active", bad);
  if (bad) {
    reason = "a value set that is not an object of text, numbers and booleans";
    return std::nullopt;
  }
  return cache;
}

}  // namespace Plenth::GameOps::Sdk
