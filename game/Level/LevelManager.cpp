/*
 * Builds, replaces and destroys the main game's level and keeps the saved level number in step
 * with it. The public changes go through DestroyCurrentLevel and then CreateLevel, in that order,
 * because CreateLevel does nothing while an instance is held. ChangeToLevel and SkipLevel run as
 * coroutines that hide the swap behind the curtains. _currentLevel and _currentLevelPrefab act
 * together as a cache of one template, which CanChangeToNextLevel fills ahead of the build.
 */
#include "game/Level/LevelManager.h"

#include <string>

#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Character/Character.h"
#include "game/GameConfigs/CoroutineWaitTime.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Level/Goal.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/TransitionManager.h"
#include "game/ModuleLinks/GameplayHud.h"
#include "game/ModuleLinks/HudButtons.h"
#include "game/ModuleLinks/ModuleLinks.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Skin/SkinManager.h"

namespace Scarrow {
namespace {

// The record, or the first-run record when no save-data manager exists (tools, bare scenes).
UserData& Record() {
  // Built once and returned by reference, so changes to it last for the run even without a
  // save-data manager. Save writes nothing in that case.
  static UserData firstRun = SaveDataManager::FirstRunUserData();
  return SaveDataManager::Instance() ? SaveDataManager::Instance()->GetUserData() : firstRun;
}

void Save() {
  if (SaveDataManager* save = SaveDataManager::Instance()) save->SaveUserData();
}

Character* CurrentCharacter() {
  return CharacterManager::Instance() ? CharacterManager::Instance()->GetCharacter() : nullptr;
}

std::shared_ptr<SkinSO> UsingSkin() {
  return SkinManager::Instance() ? SkinManager::Instance()->UsingSkin() : nullptr;
}

void CloseCurtains() {
  if (TransitionManager* curtains = TransitionManager::Instance()) curtains->Close();
}

void OpenCurtains() {
  if (TransitionManager* curtains = TransitionManager::Instance()) curtains->Open();
}

void ShowLevelText() {
  if (GameplayHud* hud = ModuleLinks::Find<GameplayHud>()) {
    hud->ToggleLevelText(true);
    hud->SetCurrentLevelText("LEVEL " + std::to_string(Record().CurrentLevel));
  }
}

}  // namespace

std::shared_ptr<engine::Template> LevelManager::LoadLevelPrefab(int level) {
  // The cache is valid only while number and template match. This method changes just the number,
  // so its callers store the result in _currentLevelPrefab. After a failed load that member is
  // null, and the same level is tried again next time.
  if (level == _currentLevel && _currentLevelPrefab) return _currentLevelPrefab;
  _currentLevel = level;
  return engine::Template::LoadResource(std::string(LEVEL_PREFAB_ROOT_PATH) + std::to_string(level));
}

bool LevelManager::IsLevelPrefabExist(int level) {
  _currentLevelPrefab = LoadLevelPrefab(level);
  return _currentLevelPrefab != nullptr;
}

bool LevelManager::CanChangeToNextLevel() {
  const int next = Record().CurrentLevel + 1;
  // With the record at 7 this loads level 8, which then counts as the current template, and
  // CreateLevel(8) reuses it. Past the last level it returns before touching the cache.
  if (next > GameConfigs::AMOUNT_OF_LEVELS) return false;
  return IsLevelPrefabExist(next);
}

void LevelManager::CreateLevel(int level) {
  if (_currentLevelInstance) return;
  _currentLevelPrefab = LoadLevelPrefab(level);
  if (_currentLevelPrefab == nullptr) {
    // The fallback counts from the record, not from the requested level: with the record at 8 and
    // no template for 8, level 7 is built. _currentLevel then becomes 7, and the build event
    // reports that number.
    const int fallback = Record().CurrentLevel - 1;
    engine::Log::Warning("[LevelManager] Level " + std::to_string(level) + " has no template; building level " +
                         std::to_string(fallback));
    _currentLevelPrefab = LoadLevelPrefab(fallback);
  }
  if (_currentLevelPrefab == nullptr) return;

  engine::GameObject* object = engine::Instantiate(_currentLevelPrefab);
  if (object == nullptr) return;
  Level* instance = object->GetComponent<Level>();
  if (instance == nullptr) {
    engine::Log::Error("[LevelManager] " + _currentLevelPrefab->ResourcePath() + " has no Level on its root; removed it");
    engine::Destroy(object);
    return;
  }
  _currentLevelInstance = instance;
  engine::EventStream::Emit("level_built", {{"level", _currentLevel}});

  const std::shared_ptr<SkinSO> skin = UsingSkin();
  // The goal gets its skin before ApplyCharacterRules, which may hand the goal's look to the
  // character. The character is created before it is placed and given the rules.
  if (Goal* goal = instance->GetGoal()) goal->ChangeSkin(skin);
  if (CharacterManager* characters = CharacterManager::Instance()) characters->CreateCharacter(skin);
  Character* character = CurrentCharacter();
  if (character == nullptr) return;
  const engine::Vector3 start = instance->CharacterStartPosition();
  character->SetPosition({start.x, start.y});
  instance->ApplyCharacterRules(*character);
  character->ToggleAlphaSprMask(false, 0.0f);
  // A previous level may have reversed the controls, and the character is kept between levels.
  // Control and visibility are left to the callers.
  character->ChangeInvertControlDirectionStatus(false);
}

void LevelManager::DestroyCurrentLevel() {
  Level* instance = _currentLevelInstance.Get();
  if (instance == nullptr) return;
  instance->ReleaseCharacter();
  engine::Destroy(instance->gameObject());
  // Cleared at once, as CreateLevel would otherwise still see a level and return without building.
  _currentLevelInstance = nullptr;
  engine::EventStream::Emit("level_destroyed");
}

void LevelManager::RestartLevel() {
  DestroyCurrentLevel();
  CreateLevel(Record().CurrentLevel);
  Character* character = CurrentCharacter();
  if (character == nullptr) return;
  // Control is withheld while facing, input and position are reset, and is given back as the last
  // step.
  character->ChangeState(Character::State::CannotControl);
  character->Visual()->ResetFacingDirection();
  character->Movement()->ResetInputDirection();
  if (Level* instance = _currentLevelInstance.Get()) {
    const engine::Vector3 start = instance->CharacterStartPosition();
    character->SetPosition({start.x, start.y});
  }
  character->ChangeState(Character::State::CanControl);
}

void LevelManager::ChangeToNextLevel(int level) {
  DestroyCurrentLevel();
  CreateLevel(level);
  if (Character* character = CurrentCharacter()) {
    character->Visual()->ResetFacingDirection();
    character->Movement()->ResetInputDirection();
    character->ChangeState(Character::State::CanControl);
    character->Show();
  }
  // The text shows the record's number, not the argument, so callers advance the record before
  // calling this.
  ShowLevelText();
  engine::EventStream::Emit("level_changed", {{"level", level}});
}

void LevelManager::ChangeToLevel(int level) {
  if (level == Record().CurrentLevel) {
    engine::Log::Warning("Same level, not need to change.");
    return;
  }
  // Only levels 1 to the last have templates; the debug menu may ask for any number.
  if (level > GameConfigs::AMOUNT_OF_LEVELS || level < 1) {
    engine::Log::Warning("Level does not exists.");
    return;
  }
  StartCoroutine(IE_ChangeToLevel(level));
}

void LevelManager::SkipLevel() { StartCoroutine(IE_SkipLevel()); }

engine::Coroutine LevelManager::IE_ChangeToLevel(int level) {
  GameplayHud* hud = ModuleLinks::Find<GameplayHud>();
  // Without an enabled HUD only the record changes; the level in the scene stays. A later
  // RestartLevel builds the new number, since it reads the record.
  if (hud == nullptr || !hud->IsUIEnabled()) {
    Record().CurrentLevel = level;
    Save();
    engine::EventStream::Emit("level_changed", {{"level", level}});
    co_return;
  }
  if (Character* character = CurrentCharacter()) character->ChangeState(Character::State::CannotControl);
  CloseCurtains();
  co_await CoroutineWaitTime::OneSecond();
  // The record changes only after the curtains have had their second, directly before the swap.
  Record().CurrentLevel = level;
  Save();
  DestroyCurrentLevel();
  CreateLevel(level);
  if (Character* character = CurrentCharacter()) {
    character->ChangeState(Character::State::CanControl);
    character->Show();
  }
  ShowLevelText();
  engine::EventStream::Emit("level_changed", {{"level", level}});
  OpenCurtains();
}

engine::Coroutine LevelManager::IE_SkipLevel() {
  Character* character = CurrentCharacter();
  // It may be riding a moving platform.
  if (character != nullptr) character->transform()->SetParent(nullptr, true);
  SetHudButtonsInteractable(false);
  const bool next = CanChangeToNextLevel();
  // The record is advanced and saved before the curtains close, so a skip is kept even if the game
  // ends during the wait. Without a next level nothing is recorded, not even a pass.
  if (next) {
    UserData& record = Record();
    record.CurrentLevel += 1;
    record.HasPassedALevel = true;
    if (SkinManager* skins = SkinManager::Instance()) skins->CheckNewSkins();
    Save();
  }
  if (character != nullptr) character->ChangeState(Character::State::CannotControl);
  if (!next) {
    if (GameplayHud* hud = ModuleLinks::Find<GameplayHud>()) hud->ShowComingSoonLevelPopup();
    co_return;
  }
  CloseCurtains();
  co_await CoroutineWaitTime::OneSecond();
  // The record already holds the new number, and its template was loaded by the check above. The
  // buttons come back after the new level stands and before the curtains open.
  ChangeToNextLevel(Record().CurrentLevel);
  SetHudButtonsInteractable(true);
  OpenCurtains();
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::LevelManager)
