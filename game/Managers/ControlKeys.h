#pragma once

#include <filesystem>
#include <string_view>

#include "engine/input/KeyBindings.h"

namespace Scarrow {

// The keyboard keys of the character's actions "left", "right" and "jump". The defaults
// (A or Left, D or Right, Space, Up or W) can be changed in "controls.txt" in the data folder.
class ControlKeys {
 public:
  static constexpr std::string_view kFileName = "controls.txt";
  static constexpr std::string_view kLeft = "left";
  static constexpr std::string_view kRight = "right";
  static constexpr std::string_view kJump = "jump";

  static engine::KeyBindings Defaults();
  // The keys in force: the defaults until Load.
  static const engine::KeyBindings& Current();
  // Reads `folder`/controls.txt over the defaults, or writes the defaults there when it is missing.
  static void Load(const std::filesystem::path& folder);
  // Back to the defaults.
  static void Reset();
};

}  // namespace Scarrow
