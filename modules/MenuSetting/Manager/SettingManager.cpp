/*
 * Connects the settings screen's buttons to the managers that hold the settings. The screen raises
 * an event, the handler here changes the setting at its owner and then pushes the resulting state
 * back to the screen, so the screen shows what was stored and not what was pressed. Music, sound
 * and vibration live in the audio manager, the control switch in the user's save data. A handler
 * whose manager is absent changes nothing.
 */
#include "modules/MenuSetting/Manager/SettingManager.h"

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/Common/UI/UIManager.h"
#include "game/Managers/HapticManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/AudioManager/AudioManager.h"
#include "modules/Common/AppManager.h"
#include "modules/Common/C.h"
#include "modules/MenuHome/Manager/MainMenuManager.h"
#include "modules/MenuPopupNotice2Options/Manager/MenuPopupNotice2OptionsManager.h"

namespace Ossel {

void SettingManager::DescribeFields(engine::FieldList<SettingManager>& f) {
  f.Field("_privacyPolicyURL", &SettingManager::_privacyPolicyURL);
}

void SettingManager::ShowUI() {
  SettingUI* ui = AppManager::ShowUI<SettingUI>(UI_PATH, false, C::CanvasLayer::Mid);
  _settingUI = ui;
  if (ui == nullptr) return;
  // The screen is destroyed on close, but a second show before then must not wire twice.
  ui->onResetProgressPressed.RemoveAll(this);
  ui->onClosePressed.RemoveAll(this);
  ui->onMusicPressed.RemoveAll(this);
  ui->onSoundPressed.RemoveAll(this);
  ui->onVibrationPressed.RemoveAll(this);
  ui->onControlPressed.RemoveAll(this);
  ui->onPolicyPrivacyPressed.RemoveAll(this);
  ui->onResetProgressPressed.Add(this, &SettingManager::OnResetProgressPressed);
  ui->onClosePressed.Add(this, &SettingManager::OnClosePressed);
  ui->onMusicPressed.Add(this, &SettingManager::OnMusicPressed);
  ui->onSoundPressed.Add(this, &SettingManager::OnSoundPressed);
  ui->onVibrationPressed.Add(this, &SettingManager::OnVibrationPressed);
  ui->onControlPressed.Add(this, &SettingManager::OnControlPressed);
  ui->onPolicyPrivacyPressed.Add(this, &SettingManager::OnPolicyPrivacyPressed);
  // The screen has to be given its current states here, since the handlers refresh one switch at a
  // time and only after a press.
  RefreshAll();
}

// Each source is optional: with no audio manager or no save manager, the switches it feeds keep
// the look they already have.
void SettingManager::RefreshAll() {
  SettingUI* ui = _settingUI.Get();
  if (ui == nullptr) return;
  if (const AudioManager* audio = AudioManager::Instance()) {
    ui->RefreshSound(audio->IsEnableSound());
    ui->RefreshMusic(audio->IsEnableMusic());
    ui->RefreshVibration(audio->IsEnableVibrate());
  }
  if (auto* save = Scarrow::SaveDataManager::Instance()) ui->RefreshControl(save->GetUserData().IsEnableControl);
}

void SettingManager::OnMusicPressed() {
  AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr) return;
  audio->ToggleMusic();
  // The state is read back after the toggle, and the setting changes even if the screen has gone.
  if (_settingUI) _settingUI->RefreshMusic(audio->IsEnableMusic());
}

void SettingManager::OnSoundPressed() {
  AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr) return;
  audio->ToggleSfx();
  if (_settingUI) _settingUI->RefreshSound(audio->IsEnableSound());
}

void SettingManager::OnVibrationPressed() {
  AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr) return;
  audio->ToggleVibrate();
  // The audio manager keeps the setting, but the haptic manager has its own status, which must be
  // updated before the pulse below or the pulse would follow the old one.
  if (Scarrow::HapticManager* haptics = Scarrow::HapticManager::Instance()) {
    haptics->SetVibrationStatus(audio->IsEnableVibrate());
    // Turning it on is felt at once; turned off, the haptic manager stays still.
    haptics->Vibrate();
  }
  if (_settingUI) _settingUI->RefreshVibration(audio->IsEnableVibrate());
}

void SettingManager::OnControlPressed() {
  Scarrow::SaveDataManager* save = Scarrow::SaveDataManager::Instance();
  if (save == nullptr) return;
  // A reference into the save data, so the flip changes the stored value itself and SaveUserData
  // then writes it out.
  bool& enabled = save->GetUserData().IsEnableControl;
  enabled = !enabled;
  save->SaveUserData();
  if (_settingUI) _settingUI->RefreshControl(enabled);
}

// Nothing is reset here; this just puts the question on screen. Without the notice the request is
// dropped, so progress is not reset unasked.
void SettingManager::OnResetProgressPressed() {
  Scarrow::MenuPopupNotice2OptionsManager* notice = Scarrow::MenuPopupNotice2OptionsManager::Instance();
  if (notice == nullptr) {
    engine::Log::Error("[SettingManager] No two-option notice to ask before resetting progress");
    return;
  }
  notice->ShowUI();
  notice->Setup(std::string(RESET_TITLE), std::string(RESET_MESSAGE));
}

void SettingManager::OnPolicyPrivacyPressed() {
  // The address comes from a bound field, so its form is checked before it is handed to the
  // platform to open.
  if (!engine::Platform::IsWebURL(_privacyPolicyURL)) {
    engine::Log::Error("[SettingManager] The privacy policy address " + engine::Excerpt(_privacyPolicyURL) +
                       " in Ossel/SettingManager is not an http or https address; nothing opened");
    return;
  }
  engine::Platform::OpenURL(_privacyPolicyURL);
}

void SettingManager::OnClosePressed() {
  SettingUI* ui = _settingUI.Get();
  // Cleared before the release, so nothing that runs during or after it can refresh a screen that
  // is going away.
  _settingUI = nullptr;
  if (ui != nullptr) {
    if (auto* screens = Plenth::Common::UI::UIManager::Instance()) {
      screens->ReleaseUI(ui, /*destroy=*/true);
    } else {
      // Without a UI manager the screen is destroyed directly, so closing works either way.
      engine::Destroy(ui->gameObject());
    }
  }
  // Runs even when the screen was already gone, so closing leads back to the main menu whenever
  // its manager exists.
  if (MainMenuManager* menu = MainMenuManager::Instance()) menu->ShowUI();
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::SettingManager)
