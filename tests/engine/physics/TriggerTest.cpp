/*
 * Checks how trigger and collision messages pair up: one enter when objects start to touch, one
 * exit when they stop, whatever ends the contact. Objects leave by falling through, by being
 * disabled, destroyed or stripped of their body, or because a trigger turns solid. Where the exact
 * moment matters, the test compares the log before and after a single call or step. One table
 * lists which pairs of body types produce trigger messages at all.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, BoxFallingThroughTriggerEntersAndExitsOnce) {
  Box("Zone", {0, 0}, {2, 2}, std::nullopt, /*trigger=*/true);
  GameObject* crate = Box("Crate", {0, 3}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  scene.Step(120);

  EXPECT_EQ(log.Count("TriggerEnter", "Zone", "Crate"), 1);
  EXPECT_EQ(log.Count("TriggerExit", "Zone", "Crate"), 1);
  EXPECT_EQ(log.Count("TriggerEnter", "Crate", "Zone"), 1);
  EXPECT_EQ(log.Count("TriggerExit", "Crate", "Zone"), 1);
  EXPECT_EQ(log.Count("CollisionEnter", "Crate"), 0);
  // Proves the crate really left the zone, whose bottom edge is at -1, so the single exit above
  // comes from passing through.
  EXPECT_LT(crate->transform()->position().y, -2.0f);
}

// Ways a touching object leaves: each must send the survivor exactly one exit.
struct Leaving {
  const char* name;
  std::function<void(GameObject*)> leave;
};
void PrintTo(const Leaving& value, std::ostream* os) { *os << value.name; }

// The bool picks the kind of contact, true for a trigger floor and false for a solid one; the
// second element picks the way to leave.
class LeavingTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<bool, Leaving>> {};

TEST_P(LeavingTest, SurvivorGetsOneExit) {
  const bool trigger = std::get<0>(GetParam());
  const Leaving& leaving = std::get<1>(GetParam());
  Box("Floor", {0, 0}, {10, 1}, std::nullopt, trigger);
  // Inside a trigger floor the crate hovers at the centre without gravity. On a solid floor it
  // starts at rest, 0.5 + 0.5 = 1 above the floor's centre.
  GameObject* crate = Box("Crate", {0, trigger ? 0.0f : 1.0f}, {1, 1}, RigidbodyType2D::Dynamic);
  if (trigger) Body(crate)->SetGravityScale(0.0f);
  scene.Step(30);
  const std::string enter = trigger ? "TriggerEnter" : "CollisionEnter";
  const std::string exit = trigger ? "TriggerExit" : "CollisionExit";
  ASSERT_EQ(log.Count(enter, "Floor", "Crate"), 1);
  // Rules out an early exit, so the one counted below must come from leaving.
  ASSERT_EQ(log.Count(exit, "Floor"), 0);

  leaving.leave(crate);
  // Several steps, so that a late exit still arrives and a surplus one gets the chance to show.
  scene.Step(5);
  EXPECT_EQ(log.Count(exit, "Floor", "Crate"), 1);
  // RemoveBody leaves the crate's collider in place, still overlapping or touching the floor. With
  // no dynamic body in the pair, that must not count as a new enter.
  EXPECT_EQ(log.Count(enter, "Floor", "Crate"), 1);
}

// Combine crosses both contact kinds with five ways to leave, which makes ten cases.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTest,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(Leaving{"DisableCollider", [](GameObject* o) { o->GetComponent<BoxCollider2D>()->SetEnabled(false); }},
                                         Leaving{"Deactivate", [](GameObject* o) { o->SetActive(false); }},
                                         Leaving{"Destroy", [](GameObject* o) { Destroy(o); }},
                                         Leaving{"Unsimulate", [](GameObject* o) { o->GetComponent<Rigidbody2D>()->SetSimulated(false); }},
                                         Leaving{"RemoveBody", [](GameObject* o) { Destroy(o->GetComponent<Rigidbody2D>()); }})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) ? "Trigger" : "Solid") + std::get<1>(info.param).name;
    });

TEST_F(TriggerTest, DisablingColliderDeliversExitBeforeTheCallReturns) {
  Box("Zone", {0, 0}, {2, 2}, std::nullopt, /*trigger=*/true);
  GameObject* crate = Box("Crate", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  Body(crate)->SetGravityScale(0.0f);
  scene.Step();
  ASSERT_EQ(log.Count("TriggerEnter", "Zone", "Crate"), 1);
  Collider(crate)->SetEnabled(false);
  // No step lies between the disabling and this check, so the exit has to be sent from within
  // SetEnabled.
  EXPECT_EQ(log.Count("TriggerExit", "Zone", "Crate"), 1);
  Collider(crate)->SetEnabled(true);
  scene.Step();
  // Switching the collider back on while it still overlaps counts as a fresh touch, and the next
  // step reports a second enter.
  EXPECT_EQ(log.Count("TriggerEnter", "Zone", "Crate"), 2);
}

// Box2D makes contacts only where a dynamic body takes part, triggers included.
struct Pairing {
  const char* name;
  // Empty means a collider without a Rigidbody2D, which the case names count as static.
  std::optional<RigidbodyType2D> triggerBody;
  std::optional<RigidbodyType2D> otherBody;
  // Expected on each side: the zone and the other object must both log this many.
  int expectedEnters;
};
void PrintTo(const Pairing& value, std::ostream* os) { *os << value.name; }

class PairingTest : public PhysicsTest, public ::testing::WithParamInterface<Pairing> {};

TEST_P(PairingTest, OverlappingTriggerTouchesOnlyWithADynamicBody) {
  const Pairing& p = GetParam();
  GameObject* zone = Box("Zone", {0, 0}, {2, 2}, p.triggerBody, /*trigger=*/true);
  // Spans x from 0 to 1, inside the zone's -1 to 1, so the pair overlaps from the start and only
  // the body types decide the outcome.
  GameObject* other = Box("Other", {0.5f, 0}, {1, 1}, p.otherBody);
  for (GameObject* o : {zone, other}) {
    // Body returns null for the pairs built without one. Gravity is off so that a dynamic box
    // doesn't fall out of the overlap.
    if (Rigidbody2D* rb = Body(o)) rb->SetGravityScale(0.0f);
  }
  scene.Step(10);
  EXPECT_EQ(log.Count("TriggerEnter", "Zone", "Other"), p.expectedEnters);
  EXPECT_EQ(log.Count("TriggerEnter", "Other", "Zone"), p.expectedEnters);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, PairingTest,
    ::testing::Values(Pairing{"StaticVsStatic", std::nullopt, std::nullopt, 0},
                      Pairing{"StaticBodyVsStaticCollider", RigidbodyType2D::Static, std::nullopt, 0},
                      Pairing{"KinematicVsStatic", RigidbodyType2D::Kinematic, std::nullopt, 0},
                      Pairing{"KinematicVsKinematic", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic, 0},
                      Pairing{"KinematicVsDynamic", RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic, 1},
                      Pairing{"StaticVsDynamic", std::nullopt, RigidbodyType2D::Dynamic, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TriggerTurnedSolidOnEntrySendsExitThenCollision) {
  // A one-way wall: a falling crate enters it as a trigger and it becomes solid under the crate.
  GameObject* wall = Box("Wall", {0, 0}, {4, 0.5f}, std::nullopt, /*trigger=*/true);
  // Runs inside the enter message, after the spy has logged it, so the collider changes kind while
  // its contact is being reported.
  Spy(wall)->onTriggerEnter = [wall](Collider2D*) { wall->GetComponent<BoxCollider2D>()->SetIsTrigger(false); };
  GameObject* crate = Box("Crate", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
  scene.Step(120);

  EXPECT_EQ(log.Count("TriggerEnter", "Wall", "Crate"), 1);
  // The boxes still overlap, yet the trigger contact has to end with its own exit before the pair
  // can count as a collision.
  EXPECT_EQ(log.Count("TriggerExit", "Wall", "Crate"), 1);
  EXPECT_EQ(log.Count("CollisionEnter", "Crate", "Wall"), 1);
  // Only asks that the crate wasn't let through: at rest it would sit near 0.25 + 0.5 = 0.75, and
  // a fall through the wall would end below 0.
  EXPECT_GT(crate->transform()->position().y, 0.0f);
}

}  // namespace
}  // namespace engine::testing
