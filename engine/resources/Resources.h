#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Loads resources by path below the asset folder ("Levels/Level_7", "Sprites/Duck").
// A resource type T provides `static std::shared_ptr<T> LoadResource(std::string_view path)`
// (usually by calling Resources::ReadText / ResolvePath and parsing) and
// `const std::string& ResourcePath() const`. Loaded resources are cached by type and path.
// A missing resource returns empty and logs one line; a malformed one logs file, place and reason.
class Resources {
 public:
  // The asset folder; defaults to the one the build was configured with.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The file for `path`: tries the path as given, then with each of `extensions` appended.
  static std::filesystem::path ResolvePath(std::string_view path, std::initializer_list<std::string_view> extensions);
  // The whole text of the file at `path` (extensions tried as above); false and one log line when missing.
  static bool ReadText(std::string_view path, std::initializer_list<std::string_view> extensions, std::string& out);

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return T::LoadResource(path);
  }
};

}  // namespace engine
