/*
 * Takes the duck through its control states and checks what each leaves behind in the body,
 * collider, movement, look, light, ground rays, sounds and event subscriptions. The tests spawn
 * the duck through the shared world, change its state or raise input through the event hub, then
 * step the scene and read the result. State changes and look swaps act inside the call and are
 * often checked before any step, while running needs steps after the input. Two tests remove a
 * reference from the duck's template to show how far a state change gets before it fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/ModuleLinks/GameplayAudio.h"
#include "game/ModuleLinks/ModuleLinks.h"
#include "tests/game/Character/CharacterWorld.h"
#include "tests/game/Support/EventCapture.h"

namespace {

using Scarrow::Character;
using State = Scarrow::Character::State;

class CharacterStateTest : public CharacterTesting::CharacterWorld {};

struct StateCase {
  State state;
  engine::RigidbodyType2D body;
  bool colliderEnabled;
  // True if ten steps of right input move the duck towards greater x.
  bool runsOnInput;
  // True if the duck is more than 0.1 above its starting height three steps after the jump event.
  bool jumps;
  friend void PrintTo(const StateCase& c, std::ostream* os) { *os << static_cast<int>(c.state); }
};

class CharacterStateTableTest : public CharacterStateTest, public ::testing::WithParamInterface<StateCase> {};

// Each state from CanControl: the body and collider it leaves, and whether input and jumps act.
TEST_P(CharacterStateTableTest, StateDecidesBodyColliderAndControl) {
  const StateCase& c = GetParam();
  Character* duck = SpawnStandingDuck();
  duck->ChangeState(c.state);
  EXPECT_EQ(duck->CurState(), c.state);
  EXPECT_EQ(duck->Movement()->CurrentState(), c.state);
  EXPECT_EQ(duck->Body()->bodyType(), c.body);
  EXPECT_EQ(duck->GetComponent<engine::Collider2D>()->enabled(), c.colliderEnabled);
  // Taken after the state change and used for both checks: x for running, y for jumping.
  const engine::Vector3 start = duck->transform()->position();
  Move(+1);
  scene_.Step(10);
  EXPECT_EQ(duck->transform()->position().x > start.x, c.runsOnInput);
  Move(0);
  scene_.Step(2);
  Jump();
  scene_.Step(3);
  EXPECT_EQ(duck->transform()->position().y > start.y + 0.1f, c.jumps);
}

INSTANTIATE_TEST_SUITE_P(
    States, CharacterStateTableTest,
    ::testing::Values(StateCase{State::CanControl, engine::RigidbodyType2D::Dynamic, true, true, true},
                      // Init leaves the body as it was (here dynamic, from CanControl).
                      StateCase{State::Init, engine::RigidbodyType2D::Dynamic, true, false, false},
                      StateCase{State::CannotControl, engine::RigidbodyType2D::Static, false, false, false}));

TEST_F(CharacterStateTest, ControlGivenBackMakesTheBodyDynamicAgainAtRest) {
  Character* duck = SpawnStandingDuck();
  duck->ChangeState(State::CannotControl);
  // Puts the balloon out first, so the later checks see the state change clear it and not a flag
  // that was false all along.
  duck->ToggleBalloon(true);
  ASSERT_TRUE(duck->IsTeleport());
  duck->ChangeState(State::CanControl);
  EXPECT_EQ(duck->Body()->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(duck->GetComponent<engine::Collider2D>()->enabled());
  // Read before any step, so gravity has not yet added speed and the comparison can be exact.
  EXPECT_EQ(duck->Body()->velocity(), engine::Vector2::Zero());
  // Every state change lets the balloon go.
  EXPECT_FALSE(duck->IsTeleport());
  EXPECT_FALSE(duck->transform()->Find("Balloon")->gameObject()->activeSelf());
}

// The duck's template without one of its references, so a state change breaks at that step.
std::shared_ptr<engine::Template> DuckWithout(const std::string& field) {
  // Held by value, so erasing a field below changes this document only and not the loaded
  // template's.
  nlohmann::json document = engine::Template::LoadResource("Characters/Duck")->document();
  for (auto& component : document["components"]) {
    // Erasing a key that is not there does nothing, so a misspelt field name would yield an intact
    // duck.
    if (component["type"] == "Character") component["fields"].erase(field);
  }
  return engine::Template::FromJson(document, "Characters/DuckWithout" + field);
}

TEST_F(CharacterStateTest, MissingBalloonFailsTheChangeAfterTheBodyStepsAndLogsOnce) {
  MakeFloor();
  // Has to exist before the spawn, because both expected failures happen inside SpawnDuck.
  engine::LogCapture log;
  Character* duck = SpawnDuck({0.0f, 0.55f}, DuckWithout("_balloonObj"));
  ASSERT_NE(duck, nullptr);
  // Init's own change and the change to CanControl each fail once.
  EXPECT_EQ(log.Count("======== Something is wrong!"), 2);
  // The new state is recorded before the step that fails, so character and movement now disagree.
  EXPECT_EQ(duck->CurState(), State::CanControl);
  EXPECT_EQ(duck->Body()->bodyType(), engine::RigidbodyType2D::Dynamic);
  // The steps after the balloon were skipped: movement never heard of control.
  EXPECT_EQ(duck->Movement()->CurrentState(), State::Init);
  scene_.Step(30);
  Move(+1);
  scene_.Step(5);
  EXPECT_EQ(Vx(duck), 0.0f);
}

TEST_F(CharacterStateTest, MissingColliderStopsCannotControlAfterTheBody) {
  MakeFloor();
  engine::LogCapture log;
  Character* broken = SpawnDuck({5.0f, 0.55f}, DuckWithout("_collider"));
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(log.Count("======== Something is wrong!"), 1);  // CanControl; Init needs no collider
  // Drops the line from the spawn, so the single line expected below can only come from the
  // CannotControl change.
  log.Clear();
  broken->ChangeState(State::CannotControl);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("======== Something is wrong!"), std::string::npos);
  EXPECT_EQ(broken->CurState(), State::CannotControl);
  EXPECT_EQ(broken->Body()->bodyType(), engine::RigidbodyType2D::Static);
  // Movement is told after the collider step, so neither the spawn's change nor this one reached
  // it.
  EXPECT_EQ(broken->Movement()->CurrentState(), State::Init);
}

TEST_F(CharacterStateTest, HiddenDuckStopsAndResumesInItsStateWhenShown) {
  Character* duck = SpawnStandingDuck();
  duck->Hide();
  EXPECT_FALSE(duck->gameObject()->activeSelf());
  const engine::Vector3 start = duck->transform()->position();
  Move(+1);
  scene_.Step(20);
  EXPECT_EQ(duck->transform()->position(), start);
  duck->Show();
  EXPECT_EQ(duck->CurState(), State::CanControl);
  scene_.Step(10);
  // Right was pressed only while hidden and is not raised again. At 10 units/s, ten steps of 1/60
  // s cover at most about 1.67 units, so 0.5 leaves room for the frames that pick the input up.
  EXPECT_GT(duck->transform()->position().x, start.x + 0.5f);
}

TEST_F(CharacterStateTest, FacingFollowsInputAndResetFacesRight) {
  Character* duck = SpawnStandingDuck();
  const float height = duck->transform()->localScale().y;
  Move(-1);
  scene_.Step();
  // Facing is the sign of the x scale, set within one step of the input; the z scale is 0
  // afterwards.
  EXPECT_EQ(duck->transform()->localScale(), engine::Vector3(-1.0f, height, 0.0f));
  EXPECT_EQ(duck->Visual()->LastInputDirection(), -1.0f);
  Move(0);
  scene_.Step(5);
  // Releasing the input keeps the last facing.
  EXPECT_LT(duck->transform()->localScale().x, 0.0f);
  Move(+1);
  scene_.Step();
  EXPECT_GT(duck->transform()->localScale().x, 0.0f);
  Move(-1);
  scene_.Step();
  duck->Visual()->ResetFacingDirection();
  // Checked without a step in between, while left is still the last direction sent.
  EXPECT_EQ(duck->transform()->localScale(), engine::Vector3(1.0f, height, 0.0f));
  EXPECT_EQ(duck->Visual()->LastInputDirection(), 0.0f);
}

TEST_F(CharacterStateTest, GoalLookIsWornAndGivenBackWithTheLightKeepingItsSize) {
  Character* duck = SpawnStandingDuck();
  const Scarrow::VisualData original = duck->GetOriginalVisualData();
  auto* renderer = duck->GetComponent<engine::SpriteRenderer>();
  auto* light = duck->GetComponentInChildren<Scarrow::AlphaSpriteMask>(true);
  ASSERT_NE(light, nullptr);
  auto flag = engine::Sprite::LoadResource("Sprites/Characters/Balloon#balloon");
  duck->InvertVisualWithGoal(Scarrow::VisualData(flag, {2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(renderer->sprite(), flag);
  EXPECT_EQ(duck->transform()->localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
  // The light's own scale makes up for the duck's: 2 × 0.5 = 1.
  EXPECT_EQ(light->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(duck->GetOriginalVisualData().Spr, original.Spr);
  // Giving control back restores the look in force, not the template's.
  duck->ChangeState(State::CanControl);
  // These frames pass without input, so the whole scale, z included, has to survive the updates.
  scene_.Step(10);
  EXPECT_EQ(duck->transform()->localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
  duck->ResetVisualToOriginal();
  EXPECT_EQ(renderer->sprite(), original.Spr);
  EXPECT_EQ(duck->transform()->localScale(), original.Size);
  EXPECT_EQ(light->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(CharacterStateTest, LightFadesInAndHidesTransparent) {
  Character* duck = SpawnStandingDuck();
  auto* light = duck->GetComponentInChildren<Scarrow::AlphaSpriteMask>(true);
  auto* glow = light->GetComponent<engine::SpriteRenderer>();
  duck->ToggleAlphaSprMask(true, 0.5f);
  EXPECT_TRUE(light->gameObject()->activeSelf());
  // The fade lasts 0.5 s, or 30 steps of 1/60 s: after 15 the alpha is partway, after 30 it is
  // exactly 1.
  scene_.Step(15);
  EXPECT_GT(glow->color().a, 0.0f);
  EXPECT_LT(glow->color().a, 1.0f);
  scene_.Step(15);
  EXPECT_EQ(glow->color().a, 1.0f);
  // A zero duration takes effect within the call, with no step needed, and clears the colour as
  // well as the alpha.
  duck->ToggleAlphaSprMask(false, 0.0f);
  EXPECT_FALSE(light->gameObject()->activeSelf());
  EXPECT_EQ(glow->color(), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(CharacterStateTest, GroundRaysScaleWithTheSizeAndResetOnControl) {
  Character* duck = SpawnStandingDuck();
  const engine::Vector3 offset = duck->CharacterGroundCheck()->ColliderOffset();
  duck->SetColliderOffsetWithCharacterSize(2.0f);
  EXPECT_EQ(duck->CharacterGroundCheck()->ColliderOffset(), offset * 2.0f);
  // The duck is already in CanControl: repeating a state still runs its steps, which is what
  // restores the offset.
  duck->ChangeState(State::CanControl);
  EXPECT_EQ(duck->CharacterGroundCheck()->ColliderOffset(), offset);
}

// Records what the character asks of the audio module.
class RecordingAudio final : public engine::Object, public Scarrow::GameplayAudio {
 public:
  void PlaySound(std::string_view audioId, float volume, int layer) override {
    // Writes "id volume layer"; std::to_string gives six decimals, so 0.05 is recorded as
    // "0.050000".
    calls.push_back(std::string(audioId) + " " + std::to_string(volume) + " " + std::to_string(layer));
  }
  void PlayWalkingSound() override { walking = true; }
  void StopWalkingSound() override { walking = false; }
  bool IsEnableVibrate() const override { return false; }
  std::vector<std::string> calls;
  bool walking = false;

 private:
  // Declared last, so it is built after the recorded fields and destroyed before them.
  Scarrow::ModuleLinks::StandIn<Scarrow::GameplayAudio> standIn_{*this};
};

TEST_F(CharacterStateTest, SoundsFollowWalkingJumpingAndDeath) {
  RecordingAudio audio;
  Character* duck = SpawnStandingDuck();
  Move(+1);
  scene_.Step(3);
  EXPECT_TRUE(audio.walking);
  Jump();
  // The jump silences the walking sound within the event call, before any step.
  EXPECT_FALSE(audio.walking);
  scene_.Step(3);
  EXPECT_FALSE(audio.walking);  // in the air
  duck->Audio()->PlayDeathSound();
  EXPECT_EQ(audio.calls, (std::vector<std::string>{"CharacterJump " + std::to_string(0.05f) + " 0",
                                                    "CharacterDie " + std::to_string(0.25f) + " 0"}));
}

TEST_F(CharacterStateTest, DestroyedDuckLeavesTheEventHub) {
  Character* duck = SpawnStandingDuck();
  ASSERT_EQ(hub_->CharacterMove.Count(), 1);
  ASSERT_EQ(hub_->CharacterJump.Count(), 1);
  duck->SetInvertGravityStatus(true);  // a pending turn, completed on destruction
  engine::Destroy(duck->gameObject());
  scene_.Step();
  EXPECT_EQ(hub_->CharacterMove.Count(), 0);
  EXPECT_EQ(hub_->CharacterJump.Count(), 0);
  // Nothing is checked after these events; a subscription left behind would call into the
  // destroyed duck here.
  Move(+1);
  Jump();
  scene_.Step(10);
}

// Init ends in the state the duck is made in, so it announces nothing; repeats announce nothing.
TEST_F(CharacterStateTest, OnlyRealStateChangesAreAnnounced) {
  // Made before the spawn, so it also records the change to CanControl that SpawnDuck makes.
  grindleby::testing::EventCapture events;
  Character* duck = SpawnStandingDuck();
  duck->ChangeState(State::CanControl);
  duck->ChangeState(State::CannotControl);
  duck->ChangeState(State::CannotControl);
  duck->ChangeState(State::Init);
  using nlohmann::json;
  // The spawn gives the first entry and the repeated CanControl none; the two CannotControl calls
  // give one, and going back to Init is a real change.
  EXPECT_EQ(events.Named("character_state_changed"),
            (std::vector<json>{json{{"state", "CanControl"}}, json{{"state", "CannotControl"}}, json{{"state", "Init"}}}));
}

}  // namespace
