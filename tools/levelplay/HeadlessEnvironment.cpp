/*
 * Sets the process up in the constructor and takes it down in reverse in the destructor. Drivers
 * and the data folder are chosen before SDL and audio start. When SDL fails, ready_ stays false
 * and the destructor skips closing audio and SDL.
 */
#include "tools/levelplay/HeadlessEnvironment.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"

namespace grindleby::tools {

HeadlessEnvironment::HeadlessEnvironment(const std::string& tool)
    : dataDir_(std::filesystem::temp_directory_path() / (tool + "-" + std::to_string(::getpid()))) {
  // The last argument 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::DataFolder::SetOverride(dataDir_);
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << tool << ": SDL could not start: " << SDL_GetError() << "\n";
    return;
  }
  engine::AudioDevice::Open();
  ready_ = true;
}

HeadlessEnvironment::~HeadlessEnvironment() {
  engine::PlayerPrefs::Close();
  if (ready_) {
    engine::AudioDevice::Close();
    SDL_Quit();
  }
  std::error_code error;
  // With an error_code, a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(dataDir_, error);
}

}  // namespace grindleby::tools
