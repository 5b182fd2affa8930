#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The largest content file (level, template, data asset, replay) the game reads: levels are
// under 30 KB, so anything near this is not content.
constexpr std::uintmax_t kMaxContentFileBytes = 4u << 20;

// Reads the whole of `file`. False with `reason` ("is a directory", "is larger than the
// 4194304 bytes a content file may have (12582912 bytes)", "cannot be read: Permission
// denied") when it is missing, not a regular file, too large or unreadable. Never blocks on a
// pipe or a device: the type is checked before the file is opened.
bool ReadContentFile(const std::filesystem::path& file, std::string& out, std::string& reason);

}  // namespace engine
