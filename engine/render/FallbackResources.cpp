// Weak stand-ins for the resource layer and the component registry, so the renderer links and
// its tests run before those parts land. Their own definitions are strong and replace these
// at link time; delete this file once engine/resources has its implementation.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// A static inside a function is built on first use, so the root is ready even for callers that run
// during static initialization. It starts as the build's asset directory.
std::filesystem::path& FallbackRoot() {
  static std::filesystem::path root = GRINDLEBY_ASSET_DIR;
  return root;
}

}  // namespace

__attribute__((weak)) void Resources::SetRoot(std::filesystem::path root) { FallbackRoot() = std::move(root); }

__attribute__((weak)) const std::filesystem::path& Resources::Root() { return FallbackRoot(); }

__attribute__((weak)) std::filesystem::path Resources::ResolvePath(std::string_view path,
                                                                   std::initializer_list<std::string_view> extensions) {
  // The error_code overloads report a missing or unreadable path as false instead of throwing.
  std::error_code error;
  const std::filesystem::path base = Root() / std::filesystem::path(std::string(path));
  // The path as given wins over the extensions, which are then tried in the order listed.
  if (std::filesystem::is_regular_file(base, error)) return base;
  for (std::string_view extension : extensions) {
    std::filesystem::path candidate = base;
    // += appends to the name without a separator and keeps what is there: "a/b.c" with ".txt"
    // becomes "a/b.c.txt".
    candidate += std::string(extension);
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

// Leaves `out` untouched on failure. An empty file succeeds and gives an empty string.
__attribute__((weak)) bool Resources::ReadText(std::string_view path, std::initializer_list<std::string_view> extensions,
                                               std::string& out) {
  const std::filesystem::path file = ResolvePath(path, extensions);
  // Binary mode keeps line endings as they are in the file.
  std::ifstream stream(file, std::ios::binary);
  if (file.empty() || !stream) {
    Log::Error("[Resources] " + std::string(path) + ": not found");
    return false;
  }
  std::ostringstream text;
  text << stream.rdbuf();
  out = text.str();
  return true;
}

__attribute__((weak)) ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

__attribute__((weak)) bool ComponentRegistry::Add(ComponentType type) {
  // The first type registered under a name stays; a duplicate is refused.
  if (Find(type.name) != nullptr) return false;
  // Each type has its own allocation, so pointers from Find stay valid when types_ grows.
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  return true;
}

__attribute__((weak)) const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& type : types_) {
    if (type->name == name) return type.get();
  }
  return nullptr;
}

}  // namespace engine
