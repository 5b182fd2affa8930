/*
 * Gathers one JSON object from the game's global managers, the stored preferences and the given
 * scene. The helpers answer a missing character or save record with JSON null, so the top-level
 * keys are the same in every snapshot, however far the run got.
 */
#include "apps/grindleby/GameStateSnapshot.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/resources/TreeDescription.h"
#include "engine/time/Time.h"
#include "framework/Common/Storage/EncryptionUtil.h"
#include "game/Character/Character.h"
#include "game/Character/CharacterGroundCheck.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Level/Bootstrap.h"
#include "game/Managers/CharacterManager.h"

namespace grindleby {
namespace {

// The manager and its character are both checked, since either can be absent; nullptr converts to
// JSON null.
nlohmann::json DescribeCharacter() {
  Scarrow::CharacterManager* manager = Scarrow::CharacterManager::Instance();
  Scarrow::Character* character = manager ? manager->GetCharacter() : nullptr;
  if (character == nullptr) return nullptr;
  const engine::Vector3 position = character->transform()->position();
  nlohmann::json json = {{"position", {position.x, position.y}},
                         {"state", engine::FieldCodec<Scarrow::CharacterState>::Write(character->CurState())},
                         {"active", character->gameObject()->activeInHierarchy()}};
  // A character without a body gets no "velocity" key, and one without a ground check no
  // "onGround", so readers must test for the key.
  if (engine::Rigidbody2D* body = character->Body()) {
    const engine::Vector2 velocity = body->velocity();
    json["velocity"] = {velocity.x, velocity.y};
  }
  if (Scarrow::CharacterGroundCheck* ground = character->CharacterGroundCheck()) json["onGround"] = ground->OnGround();
  return json;
}

// The stored record, decrypted; null when there is none, a note when it does not decrypt.
nlohmann::json DescribeSaveRecord(std::string_view key) {
  const std::string stored = engine::PlayerPrefs::GetString(key, "");
  if (stored.empty()) return nullptr;
  std::optional<std::string> text = Plenth::Common::EncryptionUtil::Decrypt(stored);
  if (!text) return "<undecodable>";
  // The false argument turns parse exceptions off: bad text gives a discarded value, reported as a
  // note, and the rest of the snapshot is still written.
  nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
  return record.is_discarded() ? nlohmann::json("<not JSON>") : record;
}

}  // namespace

nlohmann::json DescribeGameState(const engine::Scene& scene) {
  nlohmann::json state = nlohmann::json::object();
  state["frame"] = engine::Time::frameCount();
  // Without a Bootstrap instance this is null, whatever level was requested.
  state["testLevel"] = Scarrow::Bootstrap::Instance() ? nlohmann::json(Scarrow::Bootstrap::RequestedLevel()) : nullptr;
  state["character"] = DescribeCharacter();
  state["saveRecord"] = DescribeSaveRecord(Scarrow::PlayerPrefsVar::USER_DATA);
  state["scene"] = engine::DescribeScene(scene);
  return state;
}

}  // namespace grindleby
