/*
 * Connects the debug menu's toggles and buttons to the managers that carry out each cheat. OnAwake
 * subscribes one handler per toggle and copies two toggle states into CheatSwitches; from then on
 * a change runs its handler, which reads the toggle again and passes the state on. The two buttons
 * are reached by name through DescribeFields. Managers are looked up at each use and skipped when
 * absent, so the menu also works in scenes that lack some of them.
 */
#include "modules/CheatMenuUI/CheatMenuUI.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Common/CheatSwitches.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/EventManager.h"
#include "game/Skin/SkinManager.h"
#include "game/Wextor/WextorBridge.h"

namespace Scarrow {

namespace {

// The whole text as an int32, nothing before or after it.
bool ParseLevel(const std::string& text, int32_t& level) {
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, level);
  // "12" and "-3" pass; "12a" stops before the end, while " 12", "+5", an empty text and
  // 3000000000, too large for an int32, all fail.
  return error == std::errc() && last == end && !text.empty();
}

EventManager* Events() { return EventManager::Instance(); }

}  // namespace

void CheatMenuUI::DescribeFields(engine::FieldList<CheatMenuUI>& fields) {
  fields.Field("_toggle", &CheatMenuUI::_toggle)
      .Field("_cheatPanel", &CheatMenuUI::_cheatPanel)
      .Field("_debugConsoleToggle", &CheatMenuUI::_debugConsoleToggle)
      .Field("_levelInputField", &CheatMenuUI::_levelInputField)
      .Field("_adToggle", &CheatMenuUI::_adToggle)
      .Field("_unlockAllSkinsToggle", &CheatMenuUI::_unlockAllSkinsToggle)
      .Field("_godModeToggle", &CheatMenuUI::_godModeToggle)
      .Field("_showTrapsToggle", &CheatMenuUI::_showTrapsToggle)
      .Field("_logConsole", &CheatMenuUI::_logConsole)
      .Method("ShowLevelPlayPanel", &CheatMenuUI::ShowLevelPlayPanel)
      .Method("ChangeLevel", &CheatMenuUI::ChangeLevel);
}

bool CheatMenuUI::IsAdOn() const { return IsOn(_adToggle); }
bool CheatMenuUI::IsShowTraps() const { return IsOn(_showTrapsToggle); }

void CheatMenuUI::Listen(engine::Toggle* toggle, void (CheatMenuUI::*handler)()) {
  if (toggle == nullptr) return;
  // The listener holds a Ref and not this, so a toggle that outlives the menu finds null instead
  // of calling into a destroyed object.
  engine::Ref<CheatMenuUI> self(this);
  // The new value is ignored because each handler reads its toggle itself, which lets the same
  // methods be called from elsewhere, as ToggleShown does.
  toggle->onValueChanged.Add([self, handler](bool) {
    if (CheatMenuUI* menu = self.Get()) (menu->*handler)();
  });
}

void CheatMenuUI::OnAwake() {
  Listen(_toggle.Get(), &CheatMenuUI::ToggleCheatMenu);
  Listen(_debugConsoleToggle.Get(), &CheatMenuUI::ToggleDebugConsole);
  Listen(_adToggle.Get(), &CheatMenuUI::OnToggleAd);
  Listen(_unlockAllSkinsToggle.Get(), &CheatMenuUI::UnlockAllSkins);
  Listen(_godModeToggle.Get(), &CheatMenuUI::OnToggleGodMode);
  Listen(_showTrapsToggle.Get(), &CheatMenuUI::OnShowTraps);
  // Toggles send no change for their authored states, so these are copied by hand; no event is
  // raised for them here.
  CheatSwitches::IsAdOn = IsAdOn();
  CheatSwitches::IsShowTraps = IsShowTraps();
}

void CheatMenuUI::OnEnable() {
  // The flag lets the hiding below happen once. Without it, the SetActive(true) in ToggleShown
  // would come back here and hide the menu again.
  if (IsDuplicate() || _wasEnabled) return;
  _wasEnabled = true;
  // Set without notice, as the console is hidden directly on the next line.
  if (_debugConsoleToggle) _debugConsoleToggle->SetIsOnWithoutNotify(false);
  ShowConsole(false);
  if (_cheatPanel) _cheatPanel->SetActive(false);
  gameObject()->SetActive(false);
}

void CheatMenuUI::OnDestroy() {
  // A duplicate going away must not reset switches that the live menu still governs.
  if (IsDuplicate() || Instance() != this) return;
  // The game's own defaults again once the menu is gone.
  CheatSwitches::IsAdOn = true;
  CheatSwitches::IsShowTraps = false;
}

void CheatMenuUI::ToggleShown() {
  const bool show = !gameObject()->activeSelf();
  gameObject()->SetActive(show);
  // The first enable closed the panel without changing its toggle, so the two are brought back in
  // line on each showing.
  if (show) ToggleCheatMenu();
}

void CheatMenuUI::ToggleCheatMenu() {
  if (_cheatPanel) _cheatPanel->SetActive(IsOn(_toggle));
}

void CheatMenuUI::ToggleDebugConsole() { ShowConsole(IsOn(_debugConsoleToggle)); }

void CheatMenuUI::ShowConsole(bool shown) {
  if (_logConsole) _logConsole->SetActive(shown);
}

void CheatMenuUI::ShowLevelPlayPanel() {
  // The event and the bridge are independent: either may be absent and the other still gets its
  // call.
  if (EventManager* events = Events()) events->UseLevelPanel.Invoke();
  if (WextorBridge* bridge = WextorBridge::Instance()) bridge->ShowDebuggerPanel();
}

void CheatMenuUI::ChangeLevel() {
  LevelManager* levels = LevelManager::Instance();
  if (levels == nullptr) return;
  int32_t level = 0;
  // A missing input field is treated like bad text: a warning, and the level stays. The number's
  // range is not checked here, so negative values reach ChangeToLevel too.
  if (_levelInputField == nullptr || !ParseLevel(_levelInputField->text(), level)) {
    engine::Log::Warning("Invalid level input.");
    return;
  }
  levels->ChangeToLevel(level);
}

void CheatMenuUI::OnToggleAd() {
  // Written before the event goes out, so a listener that reads CheatSwitches sees the new state.
  CheatSwitches::IsAdOn = IsAdOn();
  if (EventManager* events = Events()) {
    if (CheatSwitches::IsAdOn) {
      events->ShowBannerAd.Invoke();
    } else {
      events->HideBannerAd.Invoke();
    }
  }
}

void CheatMenuUI::UnlockAllSkins() {
  SkinManager* skins = SkinManager::Instance();
  if (skins == nullptr) return;
  if (IsOn(_unlockAllSkinsToggle)) {
    skins->UnlockAllSkins();
  } else {
    // Switching off locks all skins rather than restoring what was unlocked before.
    skins->LockAllSkins();
  }
}

void CheatMenuUI::OnToggleGodMode() {
  if (CharacterManager* characters = CharacterManager::Instance()) characters->SetGodModeStatus(IsOn(_godModeToggle));
}

void CheatMenuUI::OnShowTraps() {
  // The event is raised for both on and off; the switch, set first, tells which.
  CheatSwitches::IsShowTraps = IsShowTraps();
  if (EventManager* events = Events()) events->ShowTraps.Invoke();
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CheatMenuUI)
