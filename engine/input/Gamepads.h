#pragma once

#include <cstdint>
#include <vector>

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
  static std::vector<int64_t> InstanceIds();
  // Rumbles every connected gamepad (0…0xFFFF per motor); true when one accepted.
  static bool Rumble(uint16_t lowFrequency, uint16_t highFrequency, uint32_t milliseconds);
  static void CloseAll();
};

}  // namespace engine
