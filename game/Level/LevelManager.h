#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/resources/Template.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "game/Level/Level.h"

namespace Scarrow {

// Turns a level number into the level in the scene, one at a time, and moves the player from
// level to level: build, remove, restart in place, next level, a jump to a level and a skip.
class LevelManager : public CustomUtils::SingletonMono<LevelManager> {
 public:
  static constexpr std::string_view LEVEL_PREFAB_ROOT_PATH = "Levels/Level_";

  // The template of `level`, reusing the last one loaded when asked for the same number.
  std::shared_ptr<engine::Template> LoadLevelPrefab(int level);
  // Whether `level`'s template exists; keeps it as the current template.
  bool IsLevelPrefabExist(int level);
  // The record's next level is at most the last and its template exists.
  bool CanChangeToNextLevel();

  // Builds `level` (or, without its template, the record's level minus one), dresses its goal
  // in the skin in use and places the character at its start; nothing while a level exists.
  void CreateLevel(int level);
  void DestroyCurrentLevel();
  // Rebuilds the record's level and gives the character control at its start.
  void RestartLevel();
  // Rebuilds `level` after a completion or skip and gives the character control.
  void ChangeToNextLevel(int level);
  // A jump to `level` from the debug menu: rejected with a warning for the current level and
  // for levels that do not exist; otherwise runs IE_ChangeToLevel.
  void ChangeToLevel(int level);
  void SkipLevel();

  engine::Coroutine IE_ChangeToLevel(int level);
  engine::Coroutine IE_SkipLevel();

  Level* CurrentLevelInstance() const { return _currentLevelInstance.Get(); }
  const std::shared_ptr<engine::Template>& CurrentLevelPrefab() const { return _currentLevelPrefab; }

 private:
  std::shared_ptr<engine::Template> _currentLevelPrefab;
  engine::Ref<Level> _currentLevelInstance;
  int _currentLevel = 0;
};

}  // namespace Scarrow
