#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Template.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/Character/Character.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Level/Goal.h"
#include "game/Level/Level.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/EventManager.h"
#include "tests/game/Support/AssetSandbox.h"

namespace GoalTesting {

// The goal level fixture: a floor with its top at y 0, the start 3.5 units left of a goal
// standing on the floor at x 1.5.
inline std::string GoalLevelText(std::string_view name = "GoalOnTheFloor") {
  std::ifstream in(GRINDLEBY_TEST_FIXTURE_DIR "/levels/skingoal/GoalOnTheFloor.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string level = text.str();
  const std::string from = "\"name\": \"GoalOnTheFloor\"";
  level.replace(level.find(from), from.size(), "\"name\": \"" + std::string(name) + "\"");
  return level;
}

inline Scarrow::Character* TheCharacter() {
  return Scarrow::CharacterManager::Instance() ? Scarrow::CharacterManager::Instance()->GetCharacter() : nullptr;
}

// The stored (encrypted) record as JSON; null when nothing was saved.
inline nlohmann::json StoredRecord() {
  auto stored = Plenth::Common::SaveDataHelper::GetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, nullptr);
  return stored && stored->is_object() ? *stored : nlohmann::json();
}

// Moments of a finishing scene, in frames after the frame of the contact.
struct Moments {
  int gone = -1;
  int curtainsClosing = -1;
  int levelReplaced = -1;
};

// How a finishing scene reaches the goal: walking into it on the floor, or falling into it
// from above.
enum class Approach { OnTheGround, InTheAir };

inline const char* NameOf(Approach approach) { return approach == Approach::OnTheGround ? "on the ground" : "in the air"; }

// Puts the character where its approach starts; it must already stand on the floor at the level's start.
inline void BeginApproach(Scarrow::Character& character, Approach approach, Scarrow::EventManager& events,
                          const Scarrow::Goal& goal) {
  if (approach == Approach::OnTheGround) {
    events.CharacterMove.Invoke(1);
  } else {
    const engine::Vector3 at = goal.transform()->position();
    character.SetPosition({at.x, at.y + 4.0f});
  }
}

// Steps until the goal is no longer armed; the number of frames stepped, or -1 after `limit`.
template <class Scene>
int StepUntilReached(Scene& scene, const Scarrow::Goal& goal, int limit = 240) {
  for (int frame = 1; frame <= limit; ++frame) {
    grindleby::testing::StepFrames(scene);
    if (!goal.IsArmed()) return frame;
  }
  return -1;
}

}  // namespace GoalTesting
