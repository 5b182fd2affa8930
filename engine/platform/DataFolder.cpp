/*
 * Chooses one folder for the app's data and remembers it. An override wins, then the per-user
 * folder, then a folder under the current directory. The choice is made under a mutex on the first
 * request and reused until the override changes or the state is reset. The log file's path goes
 * through the same choice, so an override has to be set before the log is opened to move it.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "[DataFolder]";

// The mutex guards both paths. An empty override means none is set; an empty `resolved` means the
// next Path() has to choose.
struct DataFolderState {
  std::mutex mutex;
  std::filesystem::path override;
  std::optional<std::filesystem::path> resolved;
};

DataFolderState& State() {
  static DataFolderState state;
  return state;
}

// An environment folder is usable when set to an absolute path.
std::optional<std::filesystem::path> AbsoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  // An empty value is refused here too, because its first character is the terminator.
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

// Turns "/a/b/" into "/a/b" but keeps a lone "/", which would otherwise become an empty path.
std::filesystem::path WithoutTrailingSeparator(std::string text) {
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return std::filesystem::path(text);
}

std::optional<std::filesystem::path> SdlPrefPath() {
  const std::string organisation(DataFolder::kOrganisation);
  const std::string application(DataFolder::kApplication);
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (path == nullptr) return std::nullopt;
  std::filesystem::path result = WithoutTrailingSeparator(path);
  SDL_free(path);
  return result;
}

bool CreateFolder(const std::filesystem::path& folder, std::string& reason) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    reason = error.message();
    return false;
  }
  if (!std::filesystem::is_directory(folder, error)) {
    reason = "not a folder";
    return false;
  }
  return true;
}

// Only names the folder and logs why; creating it is left to Path().
std::filesystem::path FallbackUnderCurrentDirectory(const std::string& why) {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  std::filesystem::path folder = (error ? std::filesystem::path(".") : current) / DataFolder::kFallbackFolderName;
  Log::Warning(std::string(kTag) + " No per-user data folder (" + why + "); using " + folder.string());
  return folder;
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
  // The raw value is kept beside the checked one to tell an unset variable from one that is set
  // but unusable.
  const char* xdgValue = std::getenv("XDG_DATA_HOME");
  std::optional<std::filesystem::path> xdg = AbsoluteEnvironmentPath("XDG_DATA_HOME");
  std::optional<std::filesystem::path> home = AbsoluteEnvironmentPath("HOME");
  // SDL reads the same variables and takes a set XDG_DATA_HOME as is, even when empty.
  if (xdg || (xdgValue == nullptr && home)) {
    if (std::optional<std::filesystem::path> path = SdlPrefPath()) return *path;
  }
  // Also reached when SDL gives no path. With XDG_DATA_HOME empty and HOME=/home/u this gives
  // /home/u/.local/share/Plenth/Grindleby.
  if (home) {
    std::filesystem::path folder = *home / ".local" / "share" / kOrganisation / kApplication;
    std::string reason;
    if (CreateFolder(folder, reason)) return folder;
    return FallbackUnderCurrentDirectory("cannot create " + folder.string() + ": " + reason);
  }
  return FallbackUnderCurrentDirectory("neither XDG_DATA_HOME nor HOME is an absolute path");
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  DataFolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.override = folder;
  state.resolved.reset();
}

std::filesystem::path DataFolder::Path() {
  DataFolderState& state = State();
  // Held while the folder is created and problems are logged, so code called from here must not
  // call Path() again: the mutex is not recursive.
  std::lock_guard lock(state.mutex);
  if (state.resolved) return *state.resolved;
  std::filesystem::path folder = state.override.empty() ? DefaultPath() : state.override;
  std::string reason;
  if (!CreateFolder(folder, reason)) {
    if (!state.override.empty()) {
      // The folder asked for is kept: saves then fail with their own log lines.
      Log::Error(std::string(kTag) + " Cannot create " + folder.string() + ": " + reason);
    } else {
      folder = FallbackUnderCurrentDirectory("cannot create " + folder.string() + ": " + reason);
      // The result is not checked: the fallback is the last choice, and it is stored either way.
      CreateFolder(folder, reason);
    }
  }
  state.resolved = folder;
  return folder;
}

std::filesystem::path DataFolder::LogFilePath() { return Path() / kLogFileName; }

bool DataFolder::OpenLogFile() { return Log::StartRunFile(LogFilePath()); }

void DataFolder::Reset() {
  DataFolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.override.clear();
  state.resolved.reset();
}

}  // namespace engine
