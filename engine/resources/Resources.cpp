/*
 * Maps resource paths to files below one root folder, reads their text and caches loaded resources
 * by type and path. Lookups share one path: the text of the path is checked first, then the
 * candidate names are tried in order, and the first regular file wins. The root and the cache live
 * in one process-wide state; the root is located on first use unless SetRoot came earlier.
 * Functions that return a reason leave logging to their caller, so one failure gives one line.
 */
#include "engine/resources/Resources.h"

#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/internal/AssetFolder.h"
#include "engine/resources/ContentFile.h"

namespace engine {
namespace {

struct ResourceState {
  std::optional<std::filesystem::path> root;  // found next to the executable on first use
  // The type is part of the key, so two resource types loaded from one path do not collide and the
  // cast in FindCached gets back the type that was stored.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> cache;
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

// The fallback is relative, so it depends on the working directory. RootFolder stores the result,
// so the search and its error happen once, not at each lookup.
std::filesystem::path DefaultRoot() {
  const std::filesystem::path executableFolder = AssetFolder::ExecutableFolder();
  std::filesystem::path found = AssetFolder::Locate(executableFolder);
  if (found.empty()) {
    found = "assets";
    Log::Error("[Resources] No asset folder found from " + executableFolder.string() +
               " (looked for share/grindleby above it); trying ./assets, or say where with --assets DIR");
  }
  return found;
}

const std::filesystem::path& RootFolder() {
  ResourceState& state = State();
  if (!state.root) state.root = DefaultRoot();
  return *state.root;
}

// Only relative paths that stay below the root name a resource.
bool StaysBelowRoot(std::string_view path) {
  // Judges the text alone, without touching the disk. Any ".." part is refused, even in
  // "Levels/../Menu", which would end up below the root. The root name test catches "C:Menu" on
  // Windows, which does not count as absolute.
  if (path.empty()) return false;
  std::filesystem::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

bool IsFile(const std::filesystem::path& file) {
  // The overload with an error code makes a failed query count as "not a file" instead of
  // throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

// The candidate names for `path`: as given, then with each extension.
std::vector<std::string> Candidates(std::string_view path, std::initializer_list<std::string_view> extensions) {
  std::vector<std::string> candidates{std::string(path)};
  for (std::string_view extension : extensions) {
    // An empty extension would only repeat the path as given.
    if (!extension.empty()) candidates.push_back(std::string(path) + std::string(extension));
  }
  return candidates;
}

// The matched candidate below the root, or an empty string.
std::string Resolve(std::string_view path, std::initializer_list<std::string_view> extensions) {
  if (!StaysBelowRoot(path)) return {};
  for (const std::string& candidate : Candidates(path, extensions)) {
    // For "Levels/Level_7" with ".json", a file of exactly that name wins over
    // "Levels/Level_7.json"; a folder "Levels/Level_7" is passed over. The name is returned
    // without the root so that messages can use it.
    if (IsFile(RootFolder() / candidate)) return candidate;
  }
  return {};
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
  ResourceState& state = State();
  // A root not yet set equals no path, so the first call stores its value. Setting the same root
  // again keeps the cache.
  if (state.root == root) return;
  state.root = std::move(root);
  // Cache keys are paths below the root, so under a new root the same key could mean another file.
  state.cache.clear();
}

const std::filesystem::path& Resources::Root() { return RootFolder(); }

std::filesystem::path Resources::ResolvePath(std::string_view path, std::initializer_list<std::string_view> extensions) {
  std::string file = Resolve(path, extensions);
  return file.empty() ? std::filesystem::path{} : RootFolder() / file;
}

bool Resources::TryReadText(std::string_view path, std::initializer_list<std::string_view> extensions, std::string& out,
                            std::string& file, std::string& reason) {
  // Set before the read, so `file` names the match even when reading it fails; it is empty when
  // nothing matched.
  file = Resolve(path, extensions);
  if (file.empty()) {
    reason = MissingReason(path, extensions);
    return false;
  }
  if (ReadContentFile(RootFolder() / file, out, reason)) return true;
  reason = Shorten(file) + " " + reason;
  return false;
}

bool Resources::ReadText(std::string_view path, std::initializer_list<std::string_view> extensions, std::string& out) {
  std::string file;
  std::string reason;
  if (TryReadText(path, extensions, out, file, reason)) return true;
  LogLoadError(path, reason);
  return false;
}

void Resources::LogLoadError(std::string_view path, std::string_view reason) {
  Log::Error("[Resources] Cannot load " + Shorten(path) + ": " + std::string(reason));
}

std::string Resources::MissingReason(std::string_view path, std::initializer_list<std::string_view> extensions) {
  if (!StaysBelowRoot(path)) return "not a path below the asset folder";
  std::string tried;
  std::string others;
  for (const std::string& candidate : Candidates(path, extensions)) {
    // Builds, for example, "no file Levels/Level_7, Levels/Level_7.json", to which the root is
    // added at the end.
    tried += (tried.empty() ? "no file " : ", ") + Shorten(candidate);
    std::error_code error;
    const auto status = std::filesystem::status(RootFolder() / candidate, error);
    // Only the names with an extension: a folder of the same name as a resource is common.
    if (candidate.size() > path.size() && status.type() != std::filesystem::file_type::not_found &&
        status.type() != std::filesystem::file_type::regular) {
      std::string content;
      std::string reason;
      // Called for its reason alone; the content is dropped.
      ReadContentFile(RootFolder() / candidate, content, reason);
      others += "; " + Shorten(candidate) + " " + reason;
    }
  }
  return tried + " in " + RootFolder().string() + others;
}

void Resources::ClearCache() { State().cache.clear(); }

std::shared_ptr<void> Resources::FindCachedErased(std::type_index type, std::string_view path) {
  auto& cache = State().cache;
  auto it = cache.find(std::make_pair(type, std::string(path)));
  return it == cache.end() ? nullptr : it->second;
}

void Resources::CacheErased(std::type_index type, std::string_view path, std::shared_ptr<void> resource) {
  // An entry already stored under this key is replaced; those who hold the old resource keep it.
  State().cache[std::make_pair(type, std::string(path))] = std::move(resource);
}

}  // namespace engine
