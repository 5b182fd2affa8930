/*
 * Runs the start sequence: Start makes the container, has CreateModule instantiate each template
 * under it, then loads the saved data before it turns to audio, vibration, skins, loading screen,
 * music and ads. Each manager is looked up through its singleton, and its step is skipped when
 * there is none. The pause and quit callbacks later write the record back.
 */
#include "modules/Common/AppManager.h"

#include <string>

#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/HapticManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Skin/SkinManager.h"
#include "modules/AudioManager/AudioManager.h"
#include "modules/Common/GameModeContainer.h"
#include "modules/MenuLoading/Manager/LoadingUIManager.h"

namespace Ossel {

void AppManager::DescribeFields(engine::FieldList<AppManager>& fields) { fields.Field("loading", &AppManager::loading); }

void AppManager::Start() {
  engine::Time::SetTargetFrameRate(60);
  // The app runs in one scene, so nothing more is needed for this object to last the whole run.
  if (GameModeContainer* container = GameModeContainer::Instance()) {
    // This has to come before the module loop, since CreateModule returns nullptr while the
    // container has no Manager object.
    container->InitGame();
  } else {
    engine::Log::Error("[AppManager] The scene has no GameModeContainer; no modules are built");
  }
  // The result is ignored, so a module that cannot be built does not stop the ones after it.
  for (const Module& module : MODULES) CreateModule(module.path, module.name);

  if (auto* save = Scarrow::SaveDataManager::Instance()) save->LoadUserData();
  AudioManager* audio = AudioManager::Instance();
  if (audio != nullptr) audio->Init({});
  // The vibration switch is read from audio, so this follows audio's Init and needs both managers.
  if (audio != nullptr && Scarrow::HapticManager::Instance() != nullptr) {
    Scarrow::HapticManager::Instance()->SetVibrationStatus(audio->IsEnableVibrate());
  }
  if (auto* skins = Scarrow::SkinManager::Instance()) skins->Init();
  if (auto* loadingScreen = LoadingUIManager::Instance()) loadingScreen->ShowUI();
  if (audio != nullptr) audio->PlayBackgroundMusic(MAIN_MUSIC);
  if (auto* ads = Scarrow::AdManager::Instance()) ads->Init();
}

engine::GameObject* AppManager::CreateModule(std::string_view module, std::string_view nameModule) {
  GameModeContainer* container = GameModeContainer::Instance();
  if (container == nullptr || container->Manager() == nullptr) return nullptr;
  engine::GameObject* instance =
      engine::Instantiate(engine::Template::LoadResource(module), container->Manager()->transform());
  // Returning here keeps module_created for modules that were really instantiated.
  if (instance == nullptr) return nullptr;
  instance->SetName(std::string(nameModule));
  engine::EventStream::Emit("module_created", {{"name", nameModule}});
  return instance;
}

void AppManager::ShowLoading(bool show) {
  if (loading) loading->SetActive(show);
}

// Calls are not counted: one PauseGame(false) resumes after several pauses, and it sets the scale
// to 1 whatever it was before.
void AppManager::PauseGame(bool pause) { engine::Time::SetTimeScale(pause ? 0.0f : 1.0f); }

void AppManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  if (auto* save = Scarrow::SaveDataManager::Instance()) save->SaveUserData();
}

void AppManager::OnApplicationQuit() {
  if (auto* save = Scarrow::SaveDataManager::Instance()) save->SaveUserData();
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::AppManager)
