#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// Loads resources by path below the asset folder ("Levels/Level_7", "Sprites/Duck").
// A resource type T provides `static std::shared_ptr<T> LoadResource(std::string_view path)`
// (usually by calling Resources::ReadText / ResolvePath and parsing) and
// `const std::string& ResourcePath() const`. Loaded resources are cached by type and path.
// A missing resource returns empty and logs one line; a malformed one logs file, place and reason.
class Resources {
 public:
  // The asset folder; by default the one found next to the executable (AssetFolder). Changing it empties the cache.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The file for `path`: tries the path as given, then with each of `extensions` appended.
  // Empty when none exists, or when the path leaves the asset folder ("..", absolute).
  static std::filesystem::path ResolvePath(std::string_view path, std::initializer_list<std::string_view> extensions);
  // The whole text of the file at `path` (extensions tried as above); false and one log line
  // when it is missing, not a regular file, larger than kMaxContentFileBytes or unreadable.
  static bool ReadText(std::string_view path, std::initializer_list<std::string_view> extensions, std::string& out);
  // The same without the log line; `file` receives the matched name below the root
  // ("Levels/Level_7.json"), `reason` why nothing was read.
  static bool TryReadText(std::string_view path, std::initializer_list<std::string_view> extensions, std::string& out,
                          std::string& file, std::string& reason);
  // Logs the one line for a resource that cannot be loaded: "[Resources] Cannot load <path>: <reason>".
  static void LogLoadError(std::string_view path, std::string_view reason);
  // The reason for a missing file, naming what was tried.
  static std::string MissingReason(std::string_view path, std::initializer_list<std::string_view> extensions);

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return T::LoadResource(path);
  }
  // A data asset of type T by path; nullptr and one log line when missing, malformed or of another type.
  // Defined in engine/resources/DataAsset.h.
  template <class T>
  static std::shared_ptr<T> LoadAsset(std::string_view path);

  // The cache by type and path, for resource types' LoadResource.
  template <class T>
  static std::shared_ptr<T> FindCached(std::string_view path) {
    return std::static_pointer_cast<T>(FindCachedErased(std::type_index(typeid(T)), path));
  }
  template <class T>
  static void Cache(std::string_view path, std::shared_ptr<T> resource) {
    CacheErased(std::type_index(typeid(T)), path, std::move(resource));
  }
  // Forgets every cached resource; holders keep theirs.
  static void ClearCache();

 private:
  static std::shared_ptr<void> FindCachedErased(std::type_index type, std::string_view path);
  static void CacheErased(std::type_index type, std::string_view path, std::shared_ptr<void> resource);
};

}  // namespace engine
