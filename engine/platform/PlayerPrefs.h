#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceStore.h"

namespace engine {

// The game's static door to the current PreferenceStore. The store is opened on first use in
// DataFolder::Path() (or where Open says) and written on Save and on Close.
class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
  // See PreferenceStore::CheckValue.
  static PreferenceStore::ValueRepair CheckValue(std::string_view key, const PreferenceStore::ValueCheck& check);

  // Saves and closes the current store, then opens the one kept in `folder`.
  static void Open(const std::filesystem::path& folder);
  // Saves and closes the current store; the next call opens DataFolder::Path() again.
  static void Close();
  // The current store, opened if needed.
  static PreferenceStore& Store();
};

}  // namespace engine
