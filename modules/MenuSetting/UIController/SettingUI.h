#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Toggle.h"
#include "modules/Common/UI/FlexibleUIController.h"
#include "modules/Common/UI/SwitchUI.h"

namespace Ossel {

// The settings screen: the music and sound switches, the vibration and on-screen-controls
// toggles, reset progress, the privacy policy and close. It only raises events; its manager
// flips the settings and hands the new values back through the Refresh calls.
class SettingUI : public FlexibleUIController {
 public:
  engine::Event<> onMusicPressed;
  engine::Event<> onSoundPressed;
  engine::Event<> onClosePressed;
  engine::Event<> onVibrationPressed;
  engine::Event<> onResetProgressPressed;
  engine::Event<> onControlPressed;
  engine::Event<> onPolicyPrivacyPressed;

  void OnMusicPressed() { onMusicPressed(); }
  void OnSoundPressed() { onSoundPressed(); }
  void OnVibrationPressed() { onVibrationPressed(); }
  void OnControlPressed() { onControlPressed(); }
  void OnClosePressed() { onClosePressed(); }
  void ResetProgress() { onResetProgressPressed(); }
  void OpenPrivacyPolicyLink() { onPolicyPrivacyPressed(); }

  void RefreshSound(bool isOn);
  void RefreshMusic(bool isOn);
  // The toggles change without raising their change event.
  void RefreshVibration(bool isOn);
  void RefreshControl(bool isOn);

  SwitchUI* MusicSwitchUI() const { return _musicSwitchUI.Get(); }
  SwitchUI* SoundSwitchUI() const { return _soundSwitchUI.Get(); }
  engine::Toggle* VibrationToggle() const { return _vibrationToggle.Get(); }
  engine::Toggle* ControlToggle() const { return _controlToggle.Get(); }

  // A tap on a toggle is the same press as the buttons'.
  void Awake() override;
  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<SettingUI>& f);

 protected:
  void OnBack() override { OnClosePressed(); }

 private:
  void OnVibrationToggled(bool) { OnVibrationPressed(); }
  void OnControlToggled(bool) { OnControlPressed(); }

  engine::Ref<SwitchUI> _musicSwitchUI;
  engine::Ref<SwitchUI> _soundSwitchUI;
  engine::Ref<engine::Toggle> _vibrationToggle;
  engine::Ref<engine::Toggle> _controlToggle;
};

}  // namespace Ossel
