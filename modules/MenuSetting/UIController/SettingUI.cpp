/*
 * Exposes the screen's fields and press methods by name, ties the two toggles to the press events
 * while the screen lives, and shows the values handed back to it. A tap on a toggle runs the
 * toggled handler, which raises the same event as a press method; the new value comes back through
 * a Refresh call.
 */
#include "modules/MenuSetting/UIController/SettingUI.h"

#include "engine/resources/ComponentRegistry.h"

namespace Ossel {

void SettingUI::DescribeFields(engine::FieldList<SettingUI>& f) {
  f.Inherit<FlexibleUIController>()
      .Field("_musicSwitchUI", &SettingUI::_musicSwitchUI)
      .Field("_soundSwitchUI", &SettingUI::_soundSwitchUI)
      .Field("_vibrationToggle", &SettingUI::_vibrationToggle)
      .Field("_controlToggle", &SettingUI::_controlToggle)
      .Method("OnMusicPressed", &SettingUI::OnMusicPressed)
      .Method("OnSoundPressed", &SettingUI::OnSoundPressed)
      .Method("OnVibrationPressed", &SettingUI::OnVibrationPressed)
      .Method("OnControlPressed", &SettingUI::OnControlPressed)
      .Method("OnClosePressed", &SettingUI::OnClosePressed)
      .Method("ResetProgress", &SettingUI::ResetProgress)
      .Method("OpenPrivacyPolicyLink", &SettingUI::OpenPrivacyPolicyLink);
}

void SettingUI::Awake() {
  FlexibleUIController::Awake();
  if (_vibrationToggle) _vibrationToggle->onValueChanged.Add(this, &SettingUI::OnVibrationToggled);
  if (_controlToggle) _controlToggle->onValueChanged.Add(this, &SettingUI::OnControlToggled);
}

// Undoes what Awake added, so a toggle that outlives the screen has no handler left pointing at
// it.
void SettingUI::OnDestroy() {
  if (_vibrationToggle) _vibrationToggle->onValueChanged.RemoveAll(this);
  if (_controlToggle) _controlToggle->onValueChanged.RemoveAll(this);
}

void SettingUI::RefreshSound(bool isOn) {
  // A screen whose template sets no switch skips the refresh.
  if (_soundSwitchUI == nullptr) return;
  if (isOn) {
    _soundSwitchUI->SetOn();
  } else {
    _soundSwitchUI->SetOff();
  }
}

void SettingUI::RefreshMusic(bool isOn) {
  if (_musicSwitchUI == nullptr) return;
  if (isOn) {
    _musicSwitchUI->SetOn();
  } else {
    _musicSwitchUI->SetOff();
  }
}

void SettingUI::RefreshVibration(bool isOn) {
  // A notifying set would run OnVibrationToggled and raise the press again, so showing a value
  // would count as another tap.
  if (_vibrationToggle) _vibrationToggle->SetIsOnWithoutNotify(isOn);
}

void SettingUI::RefreshControl(bool isOn) {
  if (_controlToggle) _controlToggle->SetIsOnWithoutNotify(isOn);
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::SettingUI)
