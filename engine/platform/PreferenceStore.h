#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DurableFile.h"
#include "engine/platform/PreferenceDocument.h"

namespace engine {

// The key-value store the game persists its preferences in: integers, floats and strings
// under text keys, kept in memory and written to one JSON file by Save. Reading a key
// stored with another type gives the default.
class PreferenceStore {
 public:
  using Value = PreferenceDocument::Value;
  // Returns the reason a stored value is not acceptable, or nothing when it is.
  using ValueCheck = std::function<std::optional<std::string>(const Value& value)>;

  // What CheckValue found under a key and did about it.
  struct ValueRepair {
    enum class Outcome {
      Sound,       // the value passed
      Absent,      // there is no value
      FromBackup,  // refused; the backup generation's value, which passes, took its place
      Lost,        // refused, and the backup generation holds none that passes: the key is gone
    };
    Outcome outcome = Outcome::Absent;
    std::string reason;  // why the value was refused
    std::string keptAs;  // the key the refused value was moved to
  };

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

  // Checks the value under `key`. A refused value is moved, as it is, to the first free
  // "<key>.unreadable-<n>" and replaced by the backup generation's value when that one
  // passes. After a refusal the next Save keeps the current backup generation, so the last
  // generation whose values read back is never rotated away. Logs nothing: the caller knows
  // what the value means.
  ValueRepair CheckValue(std::string_view key, const ValueCheck& check);

  // Writes the store durably when it changed since it was read or last saved; false on failure.
  // A main file that another process replaced or changed since this store last read or wrote
  // it is newer than what this store holds: it is never overwritten (false, logged).
  bool Save();
  // True when there are changes Save has not written yet.
  bool HasUnsavedChanges() const { return dirty_; }

  const std::filesystem::path& File() const { return file_; }
  // Where the content came from when the store was opened.
  DurableSource LoadedFrom() const { return loadedFrom_; }
  std::size_t Count() const { return values_.size(); }

 private:
  void Set(std::string_view key, Value value);
  std::string FreeAsideKey(std::string_view key) const;

  std::filesystem::path file_;
  PreferenceDocument::Values values_;
  // The backup generation as it was when the store was opened, for CheckValue.
  PreferenceDocument::Values previous_;
  DurableSource loadedFrom_ = DurableSource::None;
  bool dirty_ = false;
  // The main file holds a refused value, so it must not become the backup.
  bool mainRefused_ = false;
  // The main file as this store last saw it.
  std::optional<FileStamp> seen_;
};

}  // namespace engine
