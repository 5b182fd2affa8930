#pragma once

#include <filesystem>
#include <vector>

namespace engine {

// Finds the asset folder from where the executable is, so an installed game runs from any
// working directory and a build runs from its build tree: <prefix>/bin/grindleby reads
// <prefix>/share/grindleby, and a program anywhere in a build tree reads the tree's
// share/grindleby (a link to the source assets).
class AssetFolder {
 public:
  // The folder that holds the assets for an executable in `executableFolder`, or empty.
  static std::filesystem::path Locate(const std::filesystem::path& executableFolder);
  // The folders Locate tries, in order.
  static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableFolder);
  // Whether `folder` holds the game's assets (its main scene).
  static bool HoldsAssets(const std::filesystem::path& folder);
  // The folder of the running executable (SDL's base path), or empty.
  static std::filesystem::path ExecutableFolder();
};

}  // namespace engine
