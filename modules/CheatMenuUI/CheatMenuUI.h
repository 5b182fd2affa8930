#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// The developers' debug menu: switches for advertisements, god mode, trap highlighting, all
// skins and the log console, a level jump and the ad test panel. It hides itself when first
// enabled and nothing in the game opens it (a developer does, with CheatMenuHotkey); its
// switches keep their authored states and the game reads two of them through CheatSwitches.
class CheatMenuUI : public CustomUtils::SingletonMono<CheatMenuUI> {
 public:
  bool IsAdOn() const;
  bool IsShowTraps() const;

  void ToggleCheatMenu();
  // Shows the log console while its switch is on, hides it when off.
  void ToggleDebugConsole();
  void ShowLevelPlayPanel();
  void ChangeLevel();
  void OnToggleAd();
  void UnlockAllSkins();
  void OnToggleGodMode();
  void OnShowTraps();

  // Shows the menu (its panel as its opening switch says), or hides it when shown.
  void ToggleShown();

  void OnEnable() override;
  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<CheatMenuUI>& fields);

 protected:
  void OnAwake() override;

 private:
  static bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle.Get() != nullptr && toggle->isOn(); }
  void Listen(engine::Toggle* toggle, void (CheatMenuUI::*handler)());
  void ShowConsole(bool shown);

  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::GameObject> _cheatPanel;
  engine::Ref<engine::Toggle> _debugConsoleToggle;
  engine::Ref<engine::InputField> _levelInputField;
  engine::Ref<engine::Toggle> _adToggle;
  engine::Ref<engine::Toggle> _unlockAllSkinsToggle;
  engine::Ref<engine::Toggle> _godModeToggle;
  engine::Ref<engine::Toggle> _showTrapsToggle;
  // The in-game log console.
  engine::Ref<engine::GameObject> _logConsole;
  bool _wasEnabled = false;
};

}  // namespace Scarrow
