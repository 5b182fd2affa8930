#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/DurableFile.h"

namespace engine {

// The key-value store the game persists its preferences in: integers, floats and strings
// under text keys, kept in memory and written to one JSON file by Save. Reading a key
// stored with another type gives the default.
class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  // Opens the store kept in `file`, falling back to its backup (see DurableFile).
  explicit PreferenceStore(std::filesystem::path file);

  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // Non-finite values cannot be stored in the file: they are refused with a log line.
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the store durably when it changed since it was read or last saved; false on failure.
  bool Save();
  // True when there are changes Save has not written yet.
  bool HasUnsavedChanges() const { return dirty_; }

  const std::filesystem::path& File() const { return file_; }
  // Where the content came from when the store was opened.
  DurableSource LoadedFrom() const { return loadedFrom_; }
  std::size_t Count() const { return values_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;

  void Set(std::string_view key, Value value);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  DurableSource loadedFrom_ = DurableSource::None;
  bool dirty_ = false;
};

}  // namespace engine
