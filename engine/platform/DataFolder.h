#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The app's writable data folder: preferences, the device identifier and the log file live
// here. `--data-dir DIR` overrides the per-user default from SDL_GetPrefPath.
class DataFolder {
 public:
  static constexpr std::string_view kOrganisation = "Plenth";
  static constexpr std::string_view kApplication = "Grindleby";
  static constexpr std::string_view kLogFileName = "grindleby.log";
  // Used under the current directory when no per-user folder can be found.
  static constexpr std::string_view kFallbackFolderName = "grindleby-data";

  // Uses `folder` from now on (the app passes --data-dir here); an empty path clears it.
  static void SetOverride(const std::filesystem::path& folder);
  // The folder in use, created if needed; resolved once until SetOverride or Reset.
  static std::filesystem::path Path();
  static std::filesystem::path LogFilePath();
  // Starts this run's log in LogFilePath(), the last run's kept beside it as ".1" (see
  // Log::StartRunFile); false (logged) when it cannot be opened.
  static bool OpenLogFile();

  // The per-user default read from the environment now. An empty or relative XDG_DATA_HOME
  // counts as unset (SDL would put the folder at the file system root).
  static std::filesystem::path DefaultPath();
  // Forgets the resolved folder and the override.
  static void Reset();
};

}  // namespace engine
