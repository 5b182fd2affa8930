/*
 * Finds the assets by walking up from the executable's folder and testing a fixed subpath below
 * each ancestor; the nearest one that holds the main scene wins.
 */
#include "engine/resources/internal/AssetFolder.h"

#include <SDL.h>

#include <system_error>

namespace engine {
namespace {

// How many folders above the executable a build tree's share/grindleby may be
// (build/apps/grindleby/grindleby, build/tests/engine/engine_tests, build/tools/x/x).
constexpr int kBuildTreeDepth = 3;

}  // namespace

std::vector<std::filesystem::path> AssetFolder::Candidates(const std::filesystem::path& executableFolder) {
  std::vector<std::filesystem::path> candidates;
  if (executableFolder.empty()) return candidates;
  const std::filesystem::path assetsBelowPrefix = GRINDLEBY_ASSETS_BELOW_PREFIX;
  std::filesystem::path folder = executableFolder.lexically_normal();
  // A trailing separator leaves an empty last element, and the first step up would then only strip
  // it: "/opt/bin/" would give "/opt/bin" instead of "/opt".
  if (!folder.has_filename()) folder = folder.parent_path();
  // Yields up to four candidates, nearest first, and stops at the root: "/opt/bin" gives only
  // those below "/opt" and "/".
  for (int up = 0; up <= kBuildTreeDepth && folder.has_relative_path(); ++up) {
    folder = folder.parent_path();
    candidates.push_back(folder / assetsBelowPrefix);
  }
  return candidates;
}

bool AssetFolder::HoldsAssets(const std::filesystem::path& folder) {
  std::error_code error;
  // The error_code overload returns false on a file system error instead of throwing.
  return std::filesystem::is_regular_file(folder / "Scenes" / "Main.json", error);
}

std::filesystem::path AssetFolder::Locate(const std::filesystem::path& executableFolder) {
  for (const std::filesystem::path& candidate : Candidates(executableFolder)) {
    if (HoldsAssets(candidate)) return candidate;
  }
  return {};
}

std::filesystem::path AssetFolder::ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path folder(base);
  // SDL hands over ownership of the string; the path holds its own copy by now.
  SDL_free(base);
  return folder;
}

}  // namespace engine
