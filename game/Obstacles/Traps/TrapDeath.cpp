/*
 * Decides whether a contact kills, plays the effects of a death, and runs the timed sequence that
 * follows it. The three public steps do not call each other, so the caller checks the contact
 * first and then starts the other two. The sequence is a coroutine on the killing component, and
 * the presence of a LevelManager selects which of the two runs. Managers are looked up again at
 * each use and skipped when absent, so the same code works in scenes that have only some of them.
 */
#include "game/Obstacles/Traps/TrapDeath.h"

#include <cmath>
#include <string>

#include "engine/core/Ref.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Character/Character.h"
#include "game/Common/GameoverScreen.h"
#include "game/Common/GameplayHud.h"
#include "game/GameConfigs/CoroutineWaitTime.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Level/Bootstrap.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/CameraManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/DeathCounterManager.h"
#include "game/Managers/HapticManager.h"
#include "game/Managers/TransitionManager.h"
#include "game/SaveData/SaveDataManager.h"

namespace Scarrow {
namespace {

// Null both when there is no character manager and when the manager has no character, so callers
// need a single check.
Character* CurrentCharacter() {
  return CharacterManager::Instance() ? CharacterManager::Instance()->GetCharacter() : nullptr;
}

// Takes the live counter first, then the saved record, then the configured default, so the event
// has a number even in a scene without either manager.
int DeathCount() {
  if (DeathCounterManager* counter = DeathCounterManager::Instance()) return counter->NumberOfDeath();
  if (SaveDataManager* save = SaveDataManager::Instance()) return save->GetUserData().NumberOfDeaths;
  return GameConfigs::DEFAULT_NUMBER_OF_DEATHS;
}

// The number in a level object's name ("Level_7" → 7); 0 for another name.
int LevelNumberOf(const Level* level) {
  if (level == nullptr) return 0;
  const std::string& name = level->gameObject()->name();
  const std::string prefix = "Level_";
  // The search is limited to position 0, so the prefix has to open the name. "Level_" with nothing
  // after it also gives 0.
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return 0;
  int number = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    // Builds the number digit by digit: for "Level_12", 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12. One
    // character that is not a digit, as in "Level_7b", has already returned 0 above.
    number = number * 10 + (name[i] - '0');
  }
  return number;
}

// Positions in the event are rounded to a hundredth of a unit: enough to picture, short to read.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// The death count is read at the moment of the call, so a sequence that counts the death has to do
// so before calling this.
void EmitDeath(int level, const TrapDeath::DeathSite& site) {
  engine::EventStream::Emit("death", {{"level", level},
                                      {"deaths", DeathCount()},
                                      {"x", Rounded(site.x)},
                                      {"y", Rounded(site.y)},
                                      {"trap", site.trap}});
}

// The main-scene sequence calls this with false before its first wait, so the buttons are off
// while the level is still waiting to be destroyed.
void SetHudButtonsInteractable(bool interactable) {
  if (GameplayHud* hud = GameplayHud::Instance()) {
    hud->SetHomeBtnIntractableStatus(interactable);
    hud->SetReplayBtnIntractableStatus(interactable);
    hud->SetSkipLevelBtnIntractableStatus(interactable);
  }
}

}  // namespace

bool TrapDeath::IsLethalContact(const engine::GameObject* other, bool checksGodMode) {
  if (other == nullptr || other->layer() != Layer::PLAYER) return false;
  CharacterManager* characters = CharacterManager::Instance();
  // Without a character manager this guard passes, but the contact is still refused below, because
  // no character can be found.
  if (checksGodMode && characters != nullptr && characters->IsGodMode()) return false;
  if (GameplayHud* hud = GameplayHud::Instance(); hud != nullptr && hud->IsRequestRestartLevel()) return false;
  if (AdManager* ads = AdManager::Instance(); ads != nullptr && ads->IsWatchingRewardedAd()) return false;
  Character* character = CurrentCharacter();
  // This also stops a second death: once a sequence has set CannotControl, further contacts with
  // the same character return false.
  return character != nullptr && character->CurState() == Character::State::CanControl;
}

// The effects are independent: with no camera manager, for example, the shake is left out but the
// vibration, the effect and the sound still play.
void TrapDeath::PresentDeath(float deathVFXYOffset) {
  if (HapticManager* haptics = HapticManager::Instance()) haptics->Vibrate();
  if (CameraManager* camera = CameraManager::Instance()) camera->BeginShake(SHAKE_INTENSITY, SHAKE_FREQUENCY, SHAKE_DURATION);
  if (CharacterManager* characters = CharacterManager::Instance()) characters->PlayDeathVFX(deathVFXYOffset);
  if (Character* character = CurrentCharacter(); character != nullptr && character->Audio() != nullptr) {
    character->Audio()->PlayDeathSound();
  }
}

void TrapDeath::StartDeathSequence(engine::Component& owner, HideOrder order) {
  if (LevelManager::Instance() != nullptr) {
    // The site is worked out here, before the coroutine hides or moves the character, and passed
    // by value so that it stays valid across the waits.
    owner.StartCoroutine(MainSceneDeath(order, DeathSiteOf(owner)));
  } else {
    owner.StartCoroutine(TestSceneDeath(DeathSiteOf(owner)));
  }
}

TrapDeath::DeathSite TrapDeath::DeathSiteOf(const engine::Component& killer) {
  DeathSite site;
  // Without a character the position stays at 0, 0 and the trap name is still filled in.
  if (const Character* character = CurrentCharacter()) {
    const engine::Vector3 position = character->transform()->position();
    site.x = position.x;
    site.y = position.y;
  }
  // A trap built from a level document carries its type name; one added from code is looked up.
  site.trap = killer.typeName();
  if (site.trap.empty()) {
    // A component whose type is not in the registry is reported as "Unknown", so the event's trap
    // entry is not left empty by a failed lookup.
    const engine::ComponentType* type = engine::ComponentRegistry::Instance().TypeOf(killer);
    site.trap = type != nullptr ? type->name : "Unknown";
  }
  return site;
}

engine::Coroutine TrapDeath::MainSceneDeath(HideOrder order, DeathSite site) {
  SetHudButtonsInteractable(false);
  // Counted before the event is sent, so that the "deaths" value includes this death.
  if (DeathCounterManager* counter = DeathCounterManager::Instance()) counter->Increase();
  if (LevelManager* levels = LevelManager::Instance()) {
    // The saved level is preferred; the number in the level object's name is used only when there
    // is no save manager.
    const int level = SaveDataManager::Instance() ? SaveDataManager::Instance()->GetUserData().CurrentLevel
                                                  : LevelNumberOf(levels->CurrentLevelInstance());
    EmitDeath(level, site);
  }
  if (Character* character = CurrentCharacter()) {
    if (order == HideOrder::StateThenHide) {
      character->ChangeState(Character::State::CannotControl);
      character->Hide();
    } else {
      character->Hide();
      character->ChangeState(Character::State::CannotControl);
    }
  }
  co_await CoroutineWaitTime::OneSecond();
  // The first second leaves the death visible before the curtains close, and the next one passes
  // before the level is removed behind them.
  if (TransitionManager* curtains = TransitionManager::Instance()) curtains->Close();
  co_await CoroutineWaitTime::OneSecond();
  // No wait follows this call, so the game over screen, the opening curtains and the HUD release
  // all happen in the same resumption as the level's removal.
  if (LevelManager* levels = LevelManager::Instance()) levels->DestroyCurrentLevel();
  if (GameoverScreen* gameover = GameoverScreen::Instance()) gameover->ShowUI();
  if (TransitionManager* curtains = TransitionManager::Instance()) curtains->Open();
  if (GameplayHud* hud = GameplayHud::Instance()) hud->ReleaseUI();
}

engine::Coroutine TrapDeath::TestSceneDeath(DeathSite site) {
  // Held as a Ref because the character is used again after the wait and the restart, and may be
  // gone by then; the second Get checks that.
  engine::Ref<Character> character = CurrentCharacter();
  // Facing and input directions are cleared while the character is hidden, so the next attempt
  // does not begin with those of the last one.
  if (Character* c = character.Get()) {
    c->ChangeState(Character::State::CannotControl);
    c->Hide();
    if (c->Visual() != nullptr) c->Visual()->ResetFacingDirection();
    if (c->Movement() != nullptr) c->Movement()->ResetInputDirection();
  }
  // The number the app asked for; else the one its level template is named after.
  const int level = Bootstrap::RequestedLevel() > 0 ? Bootstrap::RequestedLevel()
                    : Bootstrap::Instance()         ? LevelNumberOf(Bootstrap::Instance()->LevelInstance())
                                                    : 0;
  EmitDeath(level, site);
  co_await CoroutineWaitTime::HalfSecond();
  Bootstrap* bootstrap = Bootstrap::Instance();
  // The level is restarted before its start position is read, and the character gets control back
  // and is shown only after it has been moved there.
  if (bootstrap != nullptr) bootstrap->RestartLevel();
  if (Character* c = character.Get()) {
    if (bootstrap != nullptr) c->SetPosition(bootstrap->LevelStartPosition());
    c->ChangeInvertControlDirectionStatus(false);
    c->ChangeState(Character::State::CanControl);
    c->Show();
  }
}

}  // namespace Scarrow
