#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldList.h"
#include "engine/resources/Template.h"
#include "game/Level/Level.h"
#include "game/Level/LevelSpare.h"

namespace Scarrow {

class SkinSO;

// Drives the stand-alone level scene: one level and the character, no menus and no level
// manager. Copies of the level are built from a template: the one the app asked for with
// RequestLevel, else `_levelTemplate`. A level placed in the scene by hand is found, kept as
// `_level` and deactivated. A dormant spare copy is kept ready, so a restart builds nothing:
// the next spare is built two frames later, while the level is already in play.
class Bootstrap : public engine::Component {
 public:
  static Bootstrap* Instance() { return instance_.Get(); }
  // Called before the scene loads: build "Levels/Level_<level>" instead; 0 forgets the request.
  static void RequestLevel(int level) { requestedLevel_ = level; }
  // Called before the scene loads: build this level document (a file outside the game's levels).
  static void RequestLevelTemplate(std::shared_ptr<engine::Template> level) { requestedTemplate_ = std::move(level); }
  static int RequestedLevel() { return requestedLevel_; }

  const std::shared_ptr<Scarrow::SkinSO>& SkinSO() const { return _skinSO; }
  Level* LevelInstance() const { return _levelInstance.Get(); }
  // The number of the level played ("Levels/Level_7" → 7); 0 for a template of another name.
  int LevelNumber() const;
  // The (x, y) of the level's start point.
  engine::Vector2 LevelStartPosition() const;

  // Replaces the level being played with a fresh copy; the character is left where it is.
  void RestartLevel();

  void Awake() override;
  void Start() override;
  void Update() override;

  static void DescribeFields(engine::FieldList<Bootstrap>& fields);

 private:
  // A new active copy of the level, its goal in the skin and the character's look and jump rule set.
  Level* BuildLevelCopy();
  // Checks a new copy's root, names it the level in play and dresses it.
  Level* AdoptLevelCopy(engine::GameObject* object);
  void ScheduleSpare() { updatesUntilSpare_ = 2; }

  static inline engine::Ref<Bootstrap> instance_;
  static inline int requestedLevel_ = 0;
  static inline std::shared_ptr<engine::Template> requestedTemplate_;

  std::shared_ptr<Scarrow::SkinSO> _skinSO;
  std::shared_ptr<engine::Template> _levelTemplate;
  engine::Ref<Level> _level;
  engine::Ref<Level> _levelInstance;
  LevelSpare spare_;
  int updatesUntilSpare_ = 0;
};

}  // namespace Scarrow
