// Stand-ins for engine/resources' Resources and ComponentRegistry while their implementation is
// built on another branch. They are weak symbols: the real definitions, once merged, replace
// them at link time. Delete this file after that merge.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

#define GRINDLEBY_WEAK __attribute__((weak))

namespace engine {
namespace {
// Both SetRoot and Root go through this one path. As a function-local static it is built on first
// use, so it is ready even for calls made during static initialisation.
std::filesystem::path& FallbackRoot() {
  static std::filesystem::path root = GRINDLEBY_ASSET_DIR;
  return root;
}
}  // namespace

GRINDLEBY_WEAK void Resources::SetRoot(std::filesystem::path root) { FallbackRoot() = std::move(root); }

GRINDLEBY_WEAK const std::filesystem::path& Resources::Root() { return FallbackRoot(); }

GRINDLEBY_WEAK std::filesystem::path Resources::ResolvePath(std::string_view path,
                                                            std::initializer_list<std::string_view> extensions) {
  // With an error code these checks do not throw; a path that cannot be examined counts as not
  // found.
  std::error_code ec;
  const std::filesystem::path plain = Root() / std::filesystem::path(path);
  if (std::filesystem::is_regular_file(plain, ec)) return plain;
  for (std::string_view extension : extensions) {
    std::filesystem::path candidate = plain;
    // Appends text instead of replacing an extension: "Audio/v1.2" with ".wav" becomes
    // "Audio/v1.2.wav". Extensions are tried in the caller's order and the first regular file
    // wins.
    candidate += extension;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

GRINDLEBY_WEAK bool Resources::ReadText(std::string_view path, std::initializer_list<std::string_view> extensions,
                                        std::string& out) {
  const std::filesystem::path file = ResolvePath(path, extensions);
  std::ifstream in(file, std::ios::binary);
  // On failure `out` keeps its earlier content.
  if (file.empty() || !in) {
    Log::Warning("[Resources] missing resource \"" + std::string(path) + "\"");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  out = std::move(text).str();
  return true;
}

GRINDLEBY_WEAK ComponentRegistry& ComponentRegistry::Instance() {
  // Built on first call, so components can register during static initialisation in whatever
  // order.
  static ComponentRegistry registry;
  return registry;
}

GRINDLEBY_WEAK bool ComponentRegistry::Add(ComponentType type) {
  // Each type has its own allocation, so pointers handed out by Find stay valid as the list grows.
  // Names are not checked for duplicates; Find returns the earliest one added.
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  return true;
}

GRINDLEBY_WEAK const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& t : types_) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

}  // namespace engine
