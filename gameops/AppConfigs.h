#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameops/ConfigValue.h"

namespace Plenth::GameOps {

// The packaged app configuration "app_configs": INI-style text in sections of keys. Loaded once
// at start; nothing writes it at run time. A line that cannot be read logs one error naming
// its number and is left out; the rest still loads.
class AppConfigs {
 public:
  static constexpr std::string_view kResourcePath = "app_configs";
  // A file of the same form in the data folder whose values replace the packaged ones, so a
  // configuration server or collector can be set without rebuilding.
  static constexpr std::string_view kOverrideFileName = "app_configs.ini";

  // The packaged resource, then the data folder's override file when there is one.
  static AppConfigs LoadPackaged(const std::filesystem::path& dataFolder);

  // Reads `bytes` as text.
  void Load(const std::vector<uint8_t>& bytes);
  void Load(std::string_view text);
  // Reads the file at `iniFile`; a file that cannot be read logs one line and loads nothing.
  void Load(const std::filesystem::path& iniFile);

  // The value of `key` in `section`; nothing (and one error line) when either is missing.
  std::optional<ConfigValue> GetValue(std::string_view key, std::string_view section) const;
  // The value read as a type; nothing (and one error line) when missing or of another type.
  std::optional<std::string> GetString(std::string_view key, std::string_view section) const;
  std::optional<bool> GetBool(std::string_view key, std::string_view section) const;
  std::optional<double> GetDouble(std::string_view key, std::string_view section) const;
  std::optional<int64_t> GetLong(std::string_view key, std::string_view section) const;
  std::optional<int32_t> GetInt(std::string_view key, std::string_view section) const;

  // Sets a value as if the file said so.
  void Set(std::string_view section, std::string_view key, std::string value);
  // Takes every value of `other` over this one's.
  void Overlay(const AppConfigs& other);
  bool HasSection(std::string_view section) const { return _sections.contains(std::string(section)); }

 private:
  template <class T>
  std::optional<T> Typed(std::string_view key, std::string_view section, std::optional<T> (ConfigValue::*read)() const,
                         const char* typeName) const;

  std::map<std::string, std::map<std::string, ConfigValue>, std::less<>> _sections;
};

}  // namespace Plenth::GameOps
