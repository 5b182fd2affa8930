/*
 * Turns the player's touch into a finished level. OnTriggerEnter2D filters the contact, disarms
 * the collider and then branches on whether a LevelManager exists: with one, CompleteInMainScene
 * updates the record before the animation starts; without one, the level is treated as a
 * stand-alone scene. On both paths a coroutine chosen by skin awaits the shared Play...Finish
 * steps, then goes on to AdvanceToNextLevel or RestartInTestScene. The steps share _character,
 * which is set on contact; they read it anew and check it for null, as time passes between them.
 */
#include "game/Level/Goal.h"

#include <string>

#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/Character/Character.h"
#include "game/GameConfigs/CoroutineWaitTime.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Level/Bootstrap.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/TransitionManager.h"
#include "game/ModuleLinks/GameplayHud.h"
#include "game/ModuleLinks/HudButtons.h"
#include "game/ModuleLinks/ModuleLinks.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Skin/SkinID.h"
#include "game/Skin/SkinManager.h"
#include "game/Skin/SkinSO.h"

namespace Scarrow {
namespace {

// All waits are in seconds. Both hop waits are shorter than HOP_DURATION (0.5), so the character
// is hidden before its arc ends: the duck 0.1 s early, the skeleton 0.2 s early.
constexpr float DUCK_HOP_WAIT = 0.4f;
constexpr float SKELETON_HOP_WAIT = 0.3f;
constexpr float SKELETON_AIR_WAIT = 0.08f;
// After a hop, 0.3 + 0.2 = 0.5, so the skeleton's completed picture appears just as the arc's time
// is up.
constexpr float SKELETON_HIDDEN_WAIT = 0.2f;
constexpr float COMPLETE_PICTURE_WAIT = 0.5f;
// The closed waits run from the call that closes the curtains to the change of level, so they have
// to cover the closing movement, or the swap would be seen.
constexpr float HOPPING_SKIN_CLOSED_WAIT = 1.5f;
constexpr float THIEF_CLOSED_WAIT = 1.0f;

// A missing skin counts as the duck, so the finishing scene can be chosen without a null check.
int SkinIdOf(const std::shared_ptr<SkinSO>& skin) { return skin ? skin->ID() : static_cast<int>(SkinID::Duck); }

}  // namespace

void Goal::DescribeFields(engine::FieldList<Goal>& fields) {
  fields.Field("_sprRenderer", &Goal::_sprRenderer)
      .Field("_tombGateSprRenderer", &Goal::_tombGateSprRenderer)
      .Field("_duckFinishPoint", &Goal::_duckFinishPoint)
      .Field("_skeletonFinishPoint", &Goal::_skeletonFinishPoint);
}

void Goal::ChangeSkin(const std::shared_ptr<SkinSO>& skinSO) {
  _skinSO = skinSO;
  // A skin without a waiting picture leaves the current sprite in place, though the skin is still
  // remembered.
  if (_sprRenderer && skinSO && skinSO->GoalSpr()) _sprRenderer->SetSprite(skinSO->GoalSpr());
}

engine::Transform* Goal::Holder() const { return transform()->parent() ? transform()->parent() : transform(); }

VisualData Goal::GetVisualData() const {
  return VisualData(_sprRenderer ? _sprRenderer->sprite() : nullptr, Holder()->localScale());
}

void Goal::InvertVisualWithCharacter(const VisualData& visualData) {
  if (_sprRenderer) _sprRenderer->SetSprite(visualData.Spr);
  Holder()->SetLocalScale(visualData.Size);
}

std::shared_ptr<SkinSO> Goal::SkinInUse() const {
  // The level manager's presence decides which scene this is. When it exists but the skin manager
  // does not, the Bootstrap is not asked and the skin from ChangeSkin is used.
  if (LevelManager::Instance() != nullptr) {
    if (SkinManager* skins = SkinManager::Instance()) return skins->UsingSkin();
  } else if (Bootstrap* bootstrap = Bootstrap::Instance()) {
    return bootstrap->SkinSO();
  }
  return _skinSO;
}

void Goal::Start() {
  engine::Vector3 position = transform()->position();
  position.y -= START_DROP;
  transform()->SetPosition(position);
  _collider = gameObject()->GetComponent<engine::Collider2D>();
  if (!_collider) engine::Log::Error("[Goal] " + gameObject()->name() + " has no 2D collider; it cannot be reached");
  if (_tombGateSprRenderer) {
    // The gate picture belongs to the skeleton's tomb and is switched off for other skins. This is
    // settled once, at start; ChangeSkin does not revisit it.
    _tombGateSprRenderer->SetEnabled(SkinIdOf(SkinInUse()) == static_cast<int>(SkinID::Skeleton));
  }
}

void Goal::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other == nullptr || other->gameObject()->layer() != Layer::PLAYER) return;
  // This and the following early returns leave the collider enabled, so a refused contact does not
  // use up the goal and a later entry can still complete the level.
  if (GameplayHud* hud = ModuleLinks::Find<GameplayHud>(); hud != nullptr && hud->IsRequestRestartLevel()) return;
  if (AdManager* ads = AdManager::Instance(); ads != nullptr && ads->IsWatchingRewardedAd()) return;
  Character* character = CharacterManager::Instance() ? CharacterManager::Instance()->GetCharacter() : nullptr;
  // A character the manager does not know is still accepted if it sits on the object that touched
  // the goal.
  if (character == nullptr) character = other->gameObject()->GetComponent<Character>();
  if (character == nullptr || character->CurState() != Character::State::CanControl) return;

  _character = character;
  // It may be riding a moving platform.
  character->transform()->SetParent(nullptr, true);
  // Disarming comes before the completion starts: a second contact during the finishing scene
  // would otherwise advance the record twice.
  if (_collider) _collider->SetEnabled(false);

  if (LevelManager::Instance() != nullptr) {
    CompleteInMainScene(SkinIdOf(SkinInUse()));
    return;
  }
  Bootstrap* bootstrap = Bootstrap::Instance();
  engine::EventStream::Emit("goal_reached", {{"level", bootstrap ? bootstrap->LevelNumber() : 0}});
  switch (SkinIdOf(SkinInUse())) {
    case static_cast<int>(SkinID::Duck):
      StartCoroutine(TriggerDuckAnimationInTestScene());
      break;
    case static_cast<int>(SkinID::Skeleton):
      StartCoroutine(TriggerSkeletonAnimationInTestScene());
      break;
    default:
      StartCoroutine(TriggerThiefAnimationInTestScene());
      break;
  }
}

void Goal::CompleteInMainScene(int skinID) {
  SetHudButtonsInteractable(false);
  // The check looks at the record's level plus one, so it must come before the increment. At level
  // 7 it asks for level 8; repeated after the increment it would ask for 9 and replace the loaded
  // template. The answer is therefore handed on to the coroutine instead of being worked out
  // again.
  const bool canChangeToNextLevel = LevelManager::Instance()->CanChangeToNextLevel();
  SaveDataManager* save = SaveDataManager::Instance();
  // Sent before the record moves, so it carries the number of the level just finished: 7, not 8.
  engine::EventStream::Emit("goal_reached", {{"level", save ? save->GetUserData().CurrentLevel : 0}});
  if (save != nullptr) {
    UserData& record = save->GetUserData();
    // On the last level the number stays as it is, but the pass is still recorded. The skin check
    // follows both changes and the save comes last, so the progress is stored before the finishing
    // scene and does not depend on the scene reaching its end.
    if (canChangeToNextLevel) record.CurrentLevel += 1;
    record.HasPassedALevel = true;
    if (SkinManager* skins = SkinManager::Instance()) skins->CheckNewSkins();
    save->SaveUserData();
  } else {
    engine::Log::Error("[Goal] No save-data manager; the completion is not kept");
  }
  switch (skinID) {
    case static_cast<int>(SkinID::Duck):
      StartCoroutine(TriggerDuckAnimationInMainScene(canChangeToNextLevel));
      break;
    case static_cast<int>(SkinID::Skeleton):
      StartCoroutine(TriggerSkeletonAnimationInMainScene(canChangeToNextLevel));
      break;
    // Every skin other than the duck and the skeleton finishes like the thief.
    default:
      StartCoroutine(TriggerThiefAnimationInMainScene(canChangeToNextLevel));
      break;
  }
}

bool Goal::IsCharacterOnGround() const {
  Character* character = _character.Get();
  return character != nullptr && character->CharacterGroundCheck() != nullptr &&
         character->CharacterGroundCheck()->OnGround();
}

bool Goal::HopTo(const engine::Ref<engine::Transform>& finishPoint) {
  Character* character = _character.Get();
  if (!IsCharacterOnGround()) return false;
  // Reports true although nothing moves, so the caller keeps the timing of a hop; false is kept
  // for a character that is missing or in the air.
  if (!finishPoint) {
    engine::Log::Warning("[Goal] " + gameObject()->name() + " has no finish point; the character does not hop");
    return true;
  }
  engine::Vector3 target = finishPoint->position();
  // The character keeps its own depth, so the hop does not change its place in front of or behind
  // other objects.
  target.z = character->transform()->position().z;
  engine::DOJump(character->transform(), target, HOP_HEIGHT, 1, HOP_DURATION);
  character->PlayJumpAnimation(true);
  return true;
}

void Goal::ShowCompletePicture(const std::shared_ptr<SkinSO>& skin) {
  if (_sprRenderer && skin && skin->GoalCompleteSpr()) _sprRenderer->SetSprite(skin->GoalCompleteSpr());
}

// Each skin's finishing scene, up to the end of the completed picture; the scene that
// follows differs between the game and the stand-alone level scene.
engine::Coroutine Goal::PlayDuckFinish() {
  if (Character* character = _character.Get()) character->ChangeState(Character::State::CannotControl);
  // On the ground the duck's scene lasts 0.4 + 0.5 = 0.9 s. In the air there is no hop and no
  // wait: the duck vanishes at once and the scene lasts 0.5 s.
  if (HopTo(_duckFinishPoint)) co_await engine::WaitForSeconds(DUCK_HOP_WAIT);
  if (Character* character = _character.Get()) character->Hide();
  ShowCompletePicture(SkinInUse());
  co_await engine::WaitForSeconds(COMPLETE_PICTURE_WAIT);
}

engine::Coroutine Goal::PlaySkeletonFinish() {
  // Control goes first, as for the other skins: a skeleton still under control while it hops
  // into its tomb could die in a trap after its completion was saved.
  if (Character* character = _character.Get()) character->ChangeState(Character::State::CannotControl);
  const bool hopped = HopTo(_skeletonFinishPoint);
  // A skeleton in the air still gets a short pause before it is hidden: 0.08 + 0.2 + 0.5 = 0.78 s
  // in all, against 1.0 s with a hop.
  co_await engine::WaitForSeconds(hopped ? SKELETON_HOP_WAIT : SKELETON_AIR_WAIT);
  if (Character* character = _character.Get()) character->Hide();
  co_await engine::WaitForSeconds(SKELETON_HIDDEN_WAIT);
  ShowCompletePicture(SkinInUse());
  co_await engine::WaitForSeconds(COMPLETE_PICTURE_WAIT);
}

engine::Coroutine Goal::PlayThiefFinish() {
  if (Character* character = _character.Get()) {
    character->ChangeState(Character::State::CannotControl);
    character->Hide();
  }
  ShowCompletePicture(SkinInUse());
  co_await engine::WaitForSeconds(COMPLETE_PICTURE_WAIT);
}

engine::Coroutine Goal::TriggerDuckAnimationInMainScene(bool canChangeToNextLevel) {
  co_await PlayDuckFinish();
  co_await AdvanceToNextLevel(canChangeToNextLevel, HOPPING_SKIN_CLOSED_WAIT);
}

engine::Coroutine Goal::TriggerSkeletonAnimationInMainScene(bool canChangeToNextLevel) {
  co_await PlaySkeletonFinish();
  co_await AdvanceToNextLevel(canChangeToNextLevel, HOPPING_SKIN_CLOSED_WAIT);
}

engine::Coroutine Goal::TriggerThiefAnimationInMainScene(bool canChangeToNextLevel) {
  co_await PlayThiefFinish();
  co_await AdvanceToNextLevel(canChangeToNextLevel, THIEF_CLOSED_WAIT);
}

engine::Coroutine Goal::AdvanceToNextLevel(bool canChangeToNextLevel, float waitAfterClosing) {
  // With no further level the curtains stay open and this level stays in place behind the notice.
  if (!canChangeToNextLevel) {
    if (GameplayHud* hud = ModuleLinks::Find<GameplayHud>()) hud->ShowComingSoonLevelPopup();
    co_return;
  }
  if (TransitionManager* curtains = TransitionManager::Instance()) curtains->Close();
  co_await engine::WaitForSeconds(waitAfterClosing);
  // The managers are looked up after the wait, not before it, so no pointer is carried across the
  // pause.
  LevelManager* levels = LevelManager::Instance();
  SaveDataManager* save = SaveDataManager::Instance();
  // The record was already advanced in CompleteInMainScene, so its current level is the one to
  // build.
  if (levels == nullptr || save == nullptr) co_return;
  // This goal goes with its level here; what follows runs before the end of the frame.
  levels->ChangeToNextLevel(save->GetUserData().CurrentLevel);
  SetHudButtonsInteractable(true);
  if (TransitionManager* curtains = TransitionManager::Instance()) curtains->Open();
}

engine::Coroutine Goal::TriggerDuckAnimationInTestScene() {
  co_await PlayDuckFinish();
  RestartInTestScene();
}

engine::Coroutine Goal::TriggerSkeletonAnimationInTestScene() {
  co_await PlaySkeletonFinish();
  RestartInTestScene();
}

engine::Coroutine Goal::TriggerThiefAnimationInTestScene() {
  co_await PlayThiefFinish();
  RestartInTestScene();
}

void Goal::RestartInTestScene() {
  Bootstrap* bootstrap = Bootstrap::Instance();
  if (bootstrap == nullptr) return;
  // This goal goes with its level here; what follows runs before the end of the frame.
  bootstrap->RestartLevel();
  Character* character = _character.Get();
  if (character == nullptr) return;
  // RestartLevel leaves the character alone, so it is placed here, after the restart, when the
  // start position is already that of the new copy. Reversed controls are undone as well, since
  // the character outlives the level that set them.
  character->SetPosition(bootstrap->LevelStartPosition());
  character->ChangeInvertControlDirectionStatus(false);
  character->ChangeState(Character::State::CanControl);
  character->Show();
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::Goal)
