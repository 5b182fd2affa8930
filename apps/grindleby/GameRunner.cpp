#include "apps/grindleby/GameRunner.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TreeDescription.h"
#include "engine/time/Time.h"

namespace grindleby {
namespace {

constexpr const char* kScenePath = "Scenes/Main";

bool WriteState(const std::string& file, const engine::Scene& scene) {
  nlohmann::json state = nlohmann::json::object();
  state["frame"] = engine::Time::frameCount();
  state["scene"] = engine::DescribeScene(scene);
  std::ofstream out(file, std::ios::trunc);
  if (!out) {
    engine::Log::Error("[Grindleby] Cannot write the state snapshot to " + file);
    return false;
  }
  out << state.dump(2) << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int RunGame(const LaunchOptions& options) {
  if (options.headless) {
    // Headless runs need no display and no sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (options.dataDir) engine::DataFolder::SetOverride(*options.dataDir);
  engine::DataFolder::OpenLogFile();
  if (options.assetsDir) engine::Resources::SetRoot(*options.assetsDir);
  if (options.eventsFile && !engine::EventStream::Open(*options.eventsFile)) return 1;

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    engine::Log::Error(std::string("[Grindleby] SDL could not start: ") + SDL_GetError());
    return 1;
  }
  engine::AudioDevice::Open();

  int exitCode = 0;
  {
    engine::Scene scene;
    auto sceneTemplate = engine::Template::LoadResource(kScenePath);
    if (!sceneTemplate || engine::Instantiate(*sceneTemplate) == nullptr) {
      engine::Log::Error(std::string("[Grindleby] The scene \"") + kScenePath + "\" did not load");
      exitCode = 1;
    } else {
      engine::EventStream::Emit("scene_loaded", {{"scene", kScenePath}});
      bool quit = false;
      while (!quit && (!options.frames || engine::Time::frameCount() < *options.frames)) {
        engine::Input::BeginFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
          if (event.type == SDL_QUIT) quit = true;
          engine::Input::HandleSdlEvent(event);
        }
        scene.Step();
        if (!options.frames && options.headless && engine::Time::frameCount() >= 60 * 60) quit = true;
      }
      scene.BroadcastApplicationQuit();
      if (options.stateFile && !WriteState(*options.stateFile, scene)) exitCode = 1;
    }
  }
  engine::PlayerPrefs::Close();
  engine::AudioDevice::Close();
  engine::EventStream::Close();
  SDL_Quit();
  return exitCode;
}

}  // namespace grindleby
