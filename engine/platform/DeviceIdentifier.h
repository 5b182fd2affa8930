#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A random identifier for this installation, made once and kept in the data folder, in the
// 8-4-4-4-12 hexadecimal form of a version 4 UUID.
class DeviceIdentifier {
 public:
  static constexpr std::string_view kFileName = "device_id";

  // The identifier kept in DataFolder::Path(); made and saved on first use.
  static std::string Get();
  // The identifier kept in `folder`; made and saved durably when absent or unreadable.
  static std::string LoadOrCreate(const std::filesystem::path& folder);
  // True for the lower-case 8-4-4-4-12 form this class writes.
  static bool IsWellFormed(std::string_view text);
  // Forgets the identifier Get() remembered, so the next call reads the folder again.
  static void Reset();
};

}  // namespace engine
