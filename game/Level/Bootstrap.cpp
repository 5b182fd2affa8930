/*
 * Runs a level scene of its own by building, dressing and replacing copies of one template. Awake
 * settles which template to use and looks for a hand-placed level, then Start builds the first
 * copy and brings in the character. Update counts down to preparing the spare that RestartLevel
 * takes when it is ready. Fresh copies and spares both pass through AdoptLevelCopy, which sets
 * _levelInstance, so LevelStartPosition answers for the newest copy.
 */
#include "game/Level/Bootstrap.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/Character/Character.h"
#include "game/Level/Goal.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Skin/SkinSO.h"

namespace Scarrow {
namespace {

Character* CurrentCharacter() {
  return CharacterManager::Instance() ? CharacterManager::Instance()->GetCharacter() : nullptr;
}

Level* FirstLevelInScene(const engine::Scene& scene) {
  for (engine::GameObject* root : scene.RootObjects()) {
    if (root->IsDestroyQueued()) continue;
    if (Level* level = root->GetComponentInChildren<Level>(true)) return level;
  }
  return nullptr;
}

// The number in a level template's path ("Levels/Level_7" → 7); 0 for another name.
int LevelNumberOf(const std::string& path) {
  const size_t at = path.rfind(LevelManager::LEVEL_PREFAB_ROOT_PATH);
  if (at == std::string::npos) return 0;
  int number = 0;
  // Each digit shifts the number so far one place: "Levels/Level_12" gives 1, then 1 * 10 + 2 =
  // 12. One other character after the prefix, as in "Level_7b", makes the whole result 0.
  for (size_t i = at + LevelManager::LEVEL_PREFAB_ROOT_PATH.size(); i < path.size(); ++i) {
    if (path[i] < '0' || path[i] > '9') return 0;
    number = number * 10 + (path[i] - '0');
  }
  return number;
}

}  // namespace

void Bootstrap::DescribeFields(engine::FieldList<Bootstrap>& fields) {
  fields.Field("_skinSO", &Bootstrap::_skinSO).Field("_levelTemplate", &Bootstrap::_levelTemplate);
}

void Bootstrap::Awake() {
  if (!instance_) instance_ = this;
  engine::Time::SetTargetFrameRate(60);
  // A requested template wins over a requested number, and both win over the scene's own field.
  // The requests are static and are not cleared here, so they still hold when the scene loads
  // again.
  if (requestedTemplate_) {
    _levelTemplate = requestedTemplate_;
  } else if (requestedLevel_ > 0) {
    _levelTemplate =
        engine::Template::LoadResource(std::string(LevelManager::LEVEL_PREFAB_ROOT_PATH) + std::to_string(requestedLevel_));
  }
  // The search comes before Start builds a copy, so it cannot mistake a copy for the hand-placed
  // level.
  _level = FirstLevelInScene(*gameObject()->scene());
  if (_level) _level->gameObject()->SetActive(false);
}

void Bootstrap::Start() {
  Level* level = BuildLevelCopy();
  if (level == nullptr) return;
  ScheduleSpare();
  CharacterManager* characters = CharacterManager::Instance();
  if (characters == nullptr) {
    engine::Log::Error("[Bootstrap] The scene has no CharacterManager; no character to play with");
    return;
  }
  characters->CreateCharacter(_skinSO);
  Character* character = characters->GetCharacter();
  if (character == nullptr) return;
  character->SetPosition(LevelStartPosition());
  // AdoptLevelCopy applied the rules only if a character already existed; this call covers the one
  // created just above.
  level->ApplyCharacterRules(*character);
  character->ToggleAlphaSprMask(false, 0.0f);
  character->ChangeState(Character::State::CanControl);
  character->Show();
}

void Bootstrap::RestartLevel() {
  if (Level* old = _levelInstance.Get()) {
    old->ReleaseCharacter();
    engine::Destroy(old->gameObject());
    engine::EventStream::Emit("level_destroyed");
  }
  _levelInstance = nullptr;
  // A restart that comes before the countdown has run out finds no spare and builds its copy on
  // the spot. The spare is dressed while dormant and switched on afterwards.
  Level* level = spare_.IsReady() ? AdoptLevelCopy(spare_.Take()) : BuildLevelCopy();
  if (level == nullptr) return;
  level->gameObject()->SetActive(true);
  ScheduleSpare();
}

void Bootstrap::Update() {
  // From 2, the first update leaves 1 and returns, and the second reaches 0 and prepares the
  // spare. At 0 the first test returns before the decrement, so the counter never goes negative.
  if (updatesUntilSpare_ == 0 || --updatesUntilSpare_ > 0) return;
  if (_levelTemplate != nullptr) spare_.Prepare(*_levelTemplate);
}

int Bootstrap::LevelNumber() const { return _levelTemplate ? LevelNumberOf(_levelTemplate->ResourcePath()) : 0; }

engine::Vector2 Bootstrap::LevelStartPosition() const {
  // Before a copy exists the hand-placed level answers; with neither, the result is the default
  // vector.
  const Level* level = _levelInstance ? _levelInstance.Get() : _level.Get();
  if (level == nullptr) return {};
  const engine::Vector3 start = level->CharacterStartPosition();
  return {start.x, start.y};
}

Level* Bootstrap::BuildLevelCopy() {
  if (_levelTemplate == nullptr) {
    engine::Log::Error("[Bootstrap] No level template to build on " + gameObject()->name());
    return nullptr;
  }
  return AdoptLevelCopy(engine::Instantiate(_levelTemplate));
}

Level* Bootstrap::AdoptLevelCopy(engine::GameObject* object) {
  if (object == nullptr) return nullptr;
  Level* level = object->GetComponent<Level>();
  if (level == nullptr) {
    engine::Log::Error("[Bootstrap] " + _levelTemplate->ResourcePath() + " has no Level on its root; removed it");
    engine::Destroy(object);
    return nullptr;
  }
  _levelInstance = level;
  if (engine::EventStream::IsHeard()) engine::EventStream::Emit("level_built", {{"level", LevelNumber()}});
  if (Goal* goal = level->GetGoal()) goal->ChangeSkin(_skinSO);
  if (Character* character = CurrentCharacter()) {
    level->ApplyCharacterRules(*character);
    character->ToggleAlphaSprMask(false, 0.0f);
  }
  return level;
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::Bootstrap)
