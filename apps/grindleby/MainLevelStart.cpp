/*
 * Starts a level inside the already running main scene by driving its singletons in a fixed order:
 * record the level, build it, then open the HUD and hand over control. Each stage is checked
 * before the next one relies on it.
 */
#include "apps/grindleby/MainLevelStart.h"

#include <string>

#include "engine/log/Log.h"
#include "game/Character/Character.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/MenuGameplay/Manager/GameplayUIManager.h"

namespace grindleby {

bool StartMainLevel(int level) {
  Scarrow::LevelManager* levels = Scarrow::LevelManager::Instance();
  Scarrow::SaveDataManager* save = Scarrow::SaveDataManager::Instance();
  Ossel::GameplayUIManager* hud = Ossel::GameplayUIManager::Instance();
  Scarrow::CharacterManager* characters = Scarrow::CharacterManager::Instance();
  // All four are checked before anything is changed, so this failure leaves the user data and the
  // scene as they were.
  if (levels == nullptr || save == nullptr || hud == nullptr || characters == nullptr) {
    engine::Log::Error("[Grindleby] --main-level needs the main scene's modules; level " + std::to_string(level) +
                       " is not started");
    return false;
  }
  save->GetUserData().CurrentLevel = level;
  levels->CreateLevel(level);
  // Fetched only after CreateLevel, because the character comes with the level.
  Scarrow::Character* character = characters->GetCharacter();
  if (levels->CurrentLevelInstance() == nullptr || character == nullptr) {
    engine::Log::Error("[Grindleby] Level " + std::to_string(level) + " was not built for --main-level");
    return false;
  }
  hud->ShowUI();
  character->ChangeState(Scarrow::Character::State::CanControl);
  character->Show();
  return true;
}

}  // namespace grindleby
