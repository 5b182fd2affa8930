/*
 * Starts the home menu in a scene of its own. Start sets up the container, creates the modules
 * whose templates can be found, and then uses the instances that result: audio settings first,
 * then the menu, then the music. Later steps check for their module, so a missing one costs only
 * its own part.
 */
#include "modules/MenuHome/Manager/TestMainManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "framework/CustomUtils/Yielders.h"
#include "modules/AudioManager/AudioManager.h"
#include "modules/Common/AppManager.h"
#include "modules/Common/GameModeContainer.h"
#include "modules/MenuHome/Manager/MainMenuManager.h"

namespace Ossel {

void TestMainManager::Start() {
  engine::Time::SetTargetFrameRate(60);
  GameModeContainer* container = GameModeContainer::Instance();
  if (container == nullptr) {
    engine::Log::Error("[TestMainManager] The scene has no GameModeContainer; no modules are built");
    return;
  }
  // Done before the loop, so the container is set up when the first module is created.
  container->InitGame();
  for (const Module& module : MODULES) {
    // An empty result means no .json template was found. If that is the audio module, its
    // Instance() below may be null, and both the setup and the music are then skipped.
    if (engine::Resources::ResolvePath(module.path, {".json"}).empty()) {
      engine::Log::Info("[TestMainManager] The " + std::string(module.role) + " module (" + std::string(module.path) +
                        ") is not built yet; the home menu goes on without it");
      continue;
    }
    AppManager::CreateModule(module.path, module.name);
  }
  AudioManager* audio = AudioManager::Instance();
  // The switches the player stored apply here too.
  if (audio != nullptr) audio->Init({});
  if (auto* menu = MainMenuManager::Instance()) menu->ShowUI();
  if (audio != nullptr) audio->PlayBackgroundMusic(AppManager::MAIN_MUSIC);
  StartCoroutine(IE_Start());
}

engine::GameObject* TestMainManager::CreateMainMenu() {
  GameModeContainer* container = GameModeContainer::Instance();
  // The container's manager object becomes the parent of the new menu, so both must exist before
  // anything is instantiated.
  if (container == nullptr || container->Manager() == nullptr) return nullptr;
  engine::GameObject* ui =
      engine::Instantiate(engine::Template::LoadResource(MAIN_UI_PATH), container->Manager()->transform());
  if (ui != nullptr) ui->SetName("UI");
  return ui;
}

engine::Coroutine TestMainManager::IE_Start() { co_await CustomUtils::Yielders::Get(START_WAIT); }

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::TestMainManager)
