#include "engine/platform/PreferenceStore.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "[PreferenceStore]";
constexpr std::string_view kFormat = "grindleby-preferences";
constexpr int kVersion = 1;

using Json = nlohmann::json;

// The shortest decimal that reads back as the same float, so the file shows 0.1, not
// 0.100000001490116.
double ReadableFloat(float value) {
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  auto parsed = std::from_chars(text, written.ptr, shortest);
  if (written.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value) {
    return shortest;
  }
  return static_cast<double>(value);
}

std::optional<int> ToInt(const Json& number) {
  if (number.is_number_unsigned()) {
    auto value = number.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  if (number.is_number_integer()) {
    auto value = number.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  }
  return std::nullopt;
}

std::optional<float> ToFloat(const Json& number) {
  if (!number.is_number()) return std::nullopt;
  double value = number.get<double>();
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

using ValueMap = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// Parses a whole document; returns the reason when it is not one this store wrote.
std::optional<std::string> ParseDocument(const std::string& content, ValueMap& values) {
  Json document = Json::parse(content, nullptr, false);
  if (document.is_discarded()) return std::string("not valid JSON");
  if (!document.is_object()) return std::string("not a JSON object");
  auto format = document.find("format");
  if (format == document.end() || !format->is_string() || format->get<std::string>() != kFormat) {
    return "no \"format\": \"" + std::string(kFormat) + "\"";
  }
  auto version = document.find("version");
  if (version == document.end() || ToInt(*version) != kVersion) {
    return "unsupported \"version\", expected " + std::to_string(kVersion);
  }
  auto entries = document.find("values");
  if (entries == document.end() || !entries->is_object()) return std::string("no \"values\" object");
  values.clear();
  for (const auto& [key, entry] : entries->items()) {
    const std::string where = "value \"" + key + "\" ";
    if (!entry.is_object() || entry.size() != 1) return where + "is not an object with one typed field";
    const std::string& type = entry.begin().key();
    const Json& value = entry.begin().value();
    if (type == "int") {
      std::optional<int> number = ToInt(value);
      if (!number) return where + "is not a 32-bit integer";
      values.emplace(key, *number);
    } else if (type == "float") {
      std::optional<float> number = ToFloat(value);
      if (!number) return where + "is not a finite float";
      values.emplace(key, *number);
    } else if (type == "string") {
      if (!value.is_string()) return where + "is not a string";
      values.emplace(key, value.get<std::string>());
    } else {
      return where + "has unknown type \"" + type + "\"";
    }
  }
  return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  ValueMap parsed;
  DurableFile::ReadResult read = DurableFile::Read(
      file_, [&parsed](const std::string& content) { return ParseDocument(content, parsed); }, kTag);
  loadedFrom_ = read.source;
  if (read.source != DurableSource::None) values_ = std::move(parsed);
  // Content recovered from the backup is written back to the main file on the next Save.
  dirty_ = read.source == DurableSource::Backup;
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (found->second != value) {
    found->second = std::move(value);
  } else {
    return;
  }
  dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning(std::string(kTag) + " Refused a non-finite float for \"" + std::string(key) + "\"");
    return;
  }
  Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::Save() {
  if (!dirty_) return true;
  Json entries = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      entries[key] = {{"int", *number}};
    } else if (const float* real = std::get_if<float>(&value)) {
      entries[key] = {{"float", ReadableFloat(*real)}};
    } else {
      entries[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  Json document = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(entries)}};
  // Bytes that are not UTF-8 cannot go into JSON text; they are stored as U+FFFD.
  std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (!DurableFile::Write(file_, text, true, kTag)) return false;
  dirty_ = false;
  return true;
}

}  // namespace engine
