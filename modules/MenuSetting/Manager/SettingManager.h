#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "modules/MenuSetting/UIController/SettingUI.h"

namespace Ossel {

// The settings screen's module: shows the screen over the menu, flips the audio manager's
// sound, music and vibration switches and the record's on-screen controls as the player taps
// them (each stored at once), asks before resetting progress, opens the privacy policy in
// the system browser, and goes back to the main menu on close.
class SettingManager : public CustomUtils::SingletonMono<SettingManager> {
 public:
  static constexpr std::string_view UI_PATH = "Ossel/SettingUI";
  static constexpr std::string_view RESET_TITLE = "NOTICE";
  static constexpr std::string_view RESET_MESSAGE = "Do you want to play from Level 1 again?";

  void ShowUI();
  // The settings screen while shown; nullptr once closed.
  SettingUI* UI() const { return _settingUI.Get(); }
  // The privacy policy's address, set in the module's template.
  const std::string& PrivacyPolicyURL() const { return _privacyPolicyURL; }

  static void DescribeFields(engine::FieldList<SettingManager>& f);

 private:
  void OnMusicPressed();
  void OnSoundPressed();
  void OnVibrationPressed();
  void OnControlPressed();
  void OnResetProgressPressed();
  void OnPolicyPrivacyPressed();
  void OnClosePressed();
  void RefreshAll();

  engine::Ref<SettingUI> _settingUI;
  std::string _privacyPolicyURL;
};

}  // namespace Ossel
