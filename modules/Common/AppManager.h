#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "framework/Common/UI/UIManager.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "modules/Common/C.h"

namespace Ossel {

// Starts the app in its one scene: builds the feature modules from their templates under
// the "Managers" container, loads the player record, then starts audio, skins, the loading
// screen, the music and the ad pacing. Saves the record when the app goes to the background
// or quits.
class AppManager : public CustomUtils::SingletonMono<AppManager> {
 public:
  struct Module {
    std::string_view path;
    std::string_view name;
  };
  // The modules, in the order they are built.
  static constexpr std::array<Module, 18> MODULES{{
      {"Ossel/EventManager", "EventManager"},
      {"Ossel/AudioManager", "AudioManager"},
      {"Ossel/HapticManager", "HapticManager"},
      {"Ossel/InputManager", "InputManager"},
      {"Ossel/DeathCounter", "DeathCounter"},
      {"Ossel/SkinManager", "SkinManager"},
      {"Ossel/LevelManager", "LevelManager"},
      {"Ossel/CharacterManager", "CharacterManager"},
      {"Ossel/AdManager", "AdManager"},
      {"Ossel/LoadingUIManager", "LoadingUIManager"},
      {"Ossel/MainMenuManager", "MainMenuManager"},
      {"Ossel/GameplayUIManager", "GameplayUIManager"},
      {"Ossel/GameoverUIManager", "GameoverUIManager"},
      {"Ossel/SettingManager", "SettingManager"},
      {"Ossel/SkinSelectionPopupUIManager", "SkinSelectionPopupUIManager"},
      {"Ossel/LeaderboardManager", "LeaderboardManager"},
      {"Ossel/MenuPopupNoticeManager", "MenuPopupNoticeManager"},
      {"Ossel/MenuPopupNotice2OptionsManager", "MenuPopupNotice2OptionsManager"},
  }};
  static constexpr std::string_view MAIN_MUSIC = "MainBG";

  // Builds one instance of the template at `module` under the "Managers" container, named
  // `nameModule`; nullptr when the template does not load or there is no container.
  static engine::GameObject* CreateModule(std::string_view module, std::string_view nameModule);
  // --- Screen shortcuts: each returns the screen's controller, or nullptr when there is no
  // screen manager or the screen cannot be shown (logged once by the manager).
  template <class T>
  static T* ShowUI(std::string_view uiPath, int layer) {
    return ShowUI<T>(uiPath, false, layer);
  }
  template <class T>
  static T* ShowUI(std::string_view uiPath, bool overlay, int layer) {
    Plenth::Common::UI::UIManager* manager = Plenth::Common::UI::UIManager::Instance();
    if (manager == nullptr) {
      engine::Log::Error("[AppManager] No screen manager to show " + std::string(uiPath));
      return nullptr;
    }
    return manager->ShowUIOnTop<T>(uiPath, overlay, layer);
  }
  // In the Default layer.
  template <class T>
  static T* ShowSafeTopUI(std::string_view uiPath, bool overlay) {
    return ShowUI<T>(uiPath, overlay, C::CanvasLayer::Default);
  }
  // In the Overlay layer.
  template <class T>
  static T* ShowSafeOverlayUI(std::string_view uiPath, bool overlay) {
    return ShowUI<T>(uiPath, overlay, C::CanvasLayer::Overlay);
  }

  // Shows or hides the busy indicator.
  void ShowLoading(bool show);
  // Time scale 0 while paused, else 1.
  void PauseGame(bool pause);

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static void DescribeFields(engine::FieldList<AppManager>& fields);

 private:
  engine::Ref<engine::GameObject> loading;
};

}  // namespace Ossel
