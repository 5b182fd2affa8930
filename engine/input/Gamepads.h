#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

// The game controllers SDL reports, opened when plugged in and closed when removed.
// Needs SDL's game-controller subsystem; without it there are simply none.
class Gamepads {
 public:
  // Opens the controller at an SDL device index (SDL_CONTROLLERDEVICEADDED); its instance id, or -1.
  static int64_t Add(int deviceIndex);
  // Closes the controller with this instance id (SDL_CONTROLLERDEVICEREMOVED); false when not open.
  static bool Remove(int64_t instanceId);
  static int Count();
  static bool IsOpen(int64_t instanceId);
  // Rumbles every connected gamepad (0…0xFFFF per motor); true when one accepted.
  static bool Rumble(uint16_t lowFrequency, uint16_t highFrequency, uint32_t milliseconds);
  static void CloseAll();
  // Adds the controller mappings of an SDL "gamecontrollerdb.txt" file; the number added, 0
  // when there is no file, -1 (and one log line) when it does not read.
  static int LoadMappings(const std::filesystem::path& file);
  static constexpr std::string_view kMappingFileName = "gamecontrollerdb.txt";
};

}  // namespace engine
