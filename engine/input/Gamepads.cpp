/*
 * Keeps the list of open SDL game controllers, keyed by instance id. Add takes a device index and
 * turns it into the instance id that SDL keeps while the device is connected; Remove and IsOpen go
 * by that id. The list owns its controllers, which are closed by Remove or CloseAll.
 */
#include "engine/input/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct OpenGamepad {
  int64_t instanceId;
  SDL_GameController* controller;
};

std::vector<OpenGamepad>& Open() {
  static std::vector<OpenGamepad> open;
  return open;
}

}  // namespace

int64_t Gamepads::Add(int deviceIndex) {
  // Without the subsystem, or for a plain joystick with no mapping, nothing is opened.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || !SDL_IsGameController(deviceIndex)) return -1;
  const int64_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0) return -1;
  // SDL also announces controllers that were present at start-up; open each once.
  if (IsOpen(id)) return id;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::Warning(std::string("[Input] gamepad ") + std::to_string(deviceIndex) + " did not open: " + SDL_GetError());
    return -1;
  }
  Open().push_back({id, controller});
  // SDL may give no name, and a null pointer must not reach the string.
  Log::Info(std::string("[Input] gamepad connected: ") + (SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed"));
  return id;
}

bool Gamepads::Remove(int64_t instanceId) {
  auto& open = Open();
  auto it = std::find_if(open.begin(), open.end(), [&](const OpenGamepad& g) { return g.instanceId == instanceId; });
  if (it == open.end()) return false;
  // Closed before the erase, which drops the stored pointer.
  SDL_GameControllerClose(it->controller);
  open.erase(it);
  Log::Info("[Input] gamepad disconnected");
  return true;
}

int Gamepads::Count() { return static_cast<int>(Open().size()); }

bool Gamepads::IsOpen(int64_t instanceId) {
  const auto& open = Open();
  return std::any_of(open.begin(), open.end(), [&](const OpenGamepad& g) { return g.instanceId == instanceId; });
}

bool Gamepads::Rumble(uint16_t lowFrequency, uint16_t highFrequency, uint32_t milliseconds) {
  bool any = false;
  for (const OpenGamepad& g : Open()) {
    // SDL returns 0 on success; the loop goes on after one so that every gamepad gets the rumble.
    if (SDL_GameControllerRumble(g.controller, lowFrequency, highFrequency, milliseconds) == 0) any = true;
  }
  return any;
}

int Gamepads::LoadMappings(const std::filesystem::path& file) {
  std::error_code error;
  // With the error code, a failing lookup does not throw and counts as no file.
  if (!std::filesystem::exists(file, error)) return 0;
  const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
  if (added < 0) {
    Log::Warning("[Input] Cannot read the gamepad mappings in " + file.string() + ": " + SDL_GetError());
    return -1;
  }
  Log::Info("[Input] " + std::to_string(added) + " gamepad mappings added from " + file.string());
  return added;
}

void Gamepads::CloseAll() {
  for (const OpenGamepad& g : Open()) SDL_GameControllerClose(g.controller);
  // Empties the list so that later calls do not use closed controllers.
  Open().clear();
}

}  // namespace engine
