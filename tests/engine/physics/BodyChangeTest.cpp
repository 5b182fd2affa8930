/*
 * Checks that bodies and colliders can be changed while the simulation is running, including from
 * inside a collision message. The parameterised test drops a crate on a floor, applies one change
 * at the first contact and steps on before checking the outcome. The later tests make changes
 * between steps and look at resting heights, contact messages and ray hits. Spied messages are
 * collected in the fixture's log, where the first name is the object that got the message and the
 * second the one it touched.
 */
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

#include <box2d/b2_world.h>

namespace engine::testing {
namespace {

// A change made from inside OnCollisionEnter2D, and what must hold afterwards.
struct InMessageChange {
  const char* name;
  std::function<void(GameObject* crate)> change;
  // Runs after all steps are done, when the crate may already be destroyed; the Destroy case
  // therefore ignores the pointer and looks the name up in the scene.
  std::function<void(GameObject* crate, const ContactLog& log)> check;
};
// GoogleTest finds this by its name and prints the case name in failures instead of the raw bytes
// of the struct.
void PrintTo(const InMessageChange& value, std::ostream* os) { *os << value.name; }

class ChangeInsideMessageTest : public PhysicsTest, public ::testing::WithParamInterface<InMessageChange> {};

TEST_P(ChangeInsideMessageTest, IsSafeAndTakesEffect) {
  const InMessageChange& c = GetParam();
  // The floor's top is at 0.5, so a crate of height 1 comes to rest with its centre at 1. The
  // heights in the checks are measured against that.
  Box("Floor", {0, 0}, {10, 1}, std::nullopt);
  GameObject* crate = Box("Crate", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
  bool worldWasLocked = true;
  int calls = 0;
  Spy(crate)->onCollisionEnter = [&, crate](const Collision2D&) {
    worldWasLocked = World().box2d().IsLocked();
    // The change is applied at the first contact only. Several changes can lead to another
    // contact, and repeating them there would blur the result.
    if (calls++ == 0) c.change(crate);
  };
  scene.Step(90);
  ASSERT_GE(calls, 1);
  // Box2D does not allow bodies or fixtures to be created or destroyed while the world is locked
  // during its step, so messages have to arrive after it.
  EXPECT_FALSE(worldWasLocked);
  c.check(crate, log);
}

float Y(GameObject* o) { return o->transform()->position().y; }

// The function at the end turns each case name into part of the test name, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeInsideMessageTest,
    ::testing::Values(
        InMessageChange{"MakeStatic",
                        [](GameObject* o) { o->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static); },
                        [](GameObject* o, const ContactLog& log) {
                          // The crate was resting near 1 or just above; a crate that lost its
                          // support would be far below 0.9 by now.
                          EXPECT_GT(Y(o), 0.9f);
                          // The collider stayed: a ray from above still meets the crate.
                          EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}).collider, o->GetComponent<BoxCollider2D>());
                          EXPECT_EQ(log.Count("CollisionExit", "Floor", "Crate"), 1);
                        }},
        InMessageChange{"MakeKinematicAndRise",
                        [](GameObject* o) {
                          // A kinematic body ignores gravity and keeps its velocity, so it climbs
                          // from about 1 to beyond 2.
                          auto* rb = o->GetComponent<Rigidbody2D>();
                          rb->SetBodyType(RigidbodyType2D::Kinematic);
                          rb->SetVelocity({0, 1});
                        },
                        [](GameObject* o, const ContactLog&) { EXPECT_GT(Y(o), 2.0f); }},
        InMessageChange{"DisableCollider", [](GameObject* o) { o->GetComponent<BoxCollider2D>()->SetEnabled(false); },
                        [](GameObject* o, const ContactLog& log) {
                          // The floor's underside is at -0.5, so -2 means the crate fell right
                          // through and did not just sink in.
                          EXPECT_LT(Y(o), -2.0f);
                          EXPECT_EQ(log.Count("CollisionExit", "Floor", "Crate"), 1);
                        }},
        InMessageChange{"BecomeTrigger", [](GameObject* o) { o->GetComponent<BoxCollider2D>()->SetIsTrigger(true); },
                        [](GameObject* o, const ContactLog& log) {
                          EXPECT_LT(Y(o), -2.0f);
                          // Turning into a trigger ends the solid contact and begins a trigger
                          // contact with the same floor, so both messages are expected.
                          EXPECT_EQ(log.Count("CollisionExit", "Crate", "Floor"), 1);
                          EXPECT_EQ(log.Count("TriggerEnter", "Crate", "Floor"), 1);
                        }},
        InMessageChange{"Deactivate", [](GameObject* o) { o->SetActive(false); },
                        [](GameObject* o, const ContactLog& log) {
                          EXPECT_FALSE(o->activeSelf());
                          EXPECT_EQ(log.Count("CollisionExit", "Floor", "Crate"), 1);
                          // The floor hears that the contact ended, but the crate, now inactive,
                          // gets no message itself.
                          EXPECT_EQ(log.Count("CollisionExit", "Crate"), 0);
                        }},
        InMessageChange{"Destroy", [](GameObject* o) { Destroy(o); },
                        [](GameObject*, const ContactLog& log) {
                          EXPECT_EQ(Scene::Current()->Find("Crate"), nullptr);
                          EXPECT_EQ(log.Count("CollisionExit", "Floor", "Crate"), 1);
                        }},
        InMessageChange{"Teleport", [](GameObject* o) { o->transform()->SetPosition({20, 5}); },
                        [](GameObject* o, const ContactLog& log) {
                          // The floor reaches only to x = 5, so the crate ends its contact there
                          // and falls freely at its new place.
                          EXPECT_GT(o->transform()->position().x, 19.0f);
                          EXPECT_EQ(log.Count("CollisionExit", "Crate", "Floor"), 1);
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

using BodyChangeTest = PhysicsTest;

TEST_F(BodyChangeTest, StaticBodyMadeDynamicFallsWithItsCollider) {
  Box("Floor", {0, 0}, {10, 1}, std::nullopt);
  GameObject* text = Box("Text", {0, 4}, {2, 0.5f}, RigidbodyType2D::Static);
  // Steps first while the body is static, to show that gravity leaves it alone until the type
  // changes.
  scene.Step(30);
  EXPECT_FLOAT_EQ(Y(text), 4.0f);
  Body(text)->SetBodyType(RigidbodyType2D::Dynamic);
  scene.Step(90);
  EXPECT_EQ(log.Count("CollisionEnter", "Text", "Floor"), 1);
  EXPECT_EQ(log.First("CollisionEnter", "Text")->normal, Vector2(0.0f, 1.0f));
  // The floor's top at 0.5 plus half the text's height, 0.25, gives 0.75.
  EXPECT_NEAR(Y(text), 0.5f + 0.25f, 0.02f);
}

TEST_F(BodyChangeTest, NegativeGravityScaleFallsUpOntoTheCeiling) {
  Box("Ceiling", {0, 3}, {10, 1}, std::nullopt);
  GameObject* crate = Box("Crate", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
  Body(crate)->SetGravityScale(-2.0f);
  scene.Step(10);
  EXPECT_GT(Body(crate)->velocity().y, 0.0f);
  EXPECT_GT(Y(crate), 0.0f);
  scene.Step(80);
  ASSERT_EQ(log.Count("CollisionEnter", "Crate", "Ceiling"), 1);
  EXPECT_EQ(log.First("CollisionEnter", "Crate")->normal, Vector2(0.0f, -1.0f));
  // The ceiling's underside is at 3 - 0.5 = 2.5, and the crate's centre hangs half its height
  // below that, at 2. The normal points down, from the ceiling towards the crate.
  EXPECT_NEAR(Y(crate), 2.5f - 0.5f, 0.02f);
}

TEST_F(BodyChangeTest, IgnoredLayerPairLetsARestingBoxFallThrough) {
  Box("Floor", {0, 0}, {10, 1}, std::nullopt, false, 0);
  GameObject* crate = Box("Crate", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic, false, 6);
  scene.Step(30);
  ASSERT_EQ(log.Count("CollisionEnter", "Crate", "Floor"), 1);

  // Set as (6, 0) and read back as (0, 6), because the pair has no order. The crate already rests
  // on the floor, so the existing contact has to be ended too, not just new ones prevented.
  Physics2D::IgnoreLayerCollision(6, 0);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 6));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(6, 6));
  scene.Step(60);
  EXPECT_EQ(log.Count("CollisionExit", "Crate", "Floor"), 1);
  EXPECT_LT(Y(crate), -2.0f);

  // A layer change at run time is picked up too: layer 7 still meets layer 0.
  Box("LowFloor", {0, -20}, {10, 1}, std::nullopt, false, 0);
  // The crate is already below the first floor, so the next thing it can meet is the low one, and
  // only if its collider takes on the new layer.
  crate->SetLayer(7);
  scene.Step(120);
  EXPECT_EQ(log.Count("CollisionEnter", "Crate", "LowFloor"), 1);
}

TEST_F(BodyChangeTest, MovePositionCarriesAKinematicBodyExactlyToItsTarget) {
  GameObject* lift = Box("Lift", {0, 0}, {2, 0.5f}, RigidbodyType2D::Kinematic);
  Body(lift)->MovePosition({1, 2});
  // One step covers the whole way and ends exactly on the target. The velocity reads 0 afterwards,
  // and the ten further steps show that the body does not drift on.
  scene.Step();
  EXPECT_EQ(lift->transform()->position().xy(), Vector2(1, 2));
  EXPECT_EQ(Body(lift)->velocity(), Vector2(0, 0));
  scene.Step(10);
  EXPECT_EQ(lift->transform()->position().xy(), Vector2(1, 2));
}

}  // namespace engine::testing

namespace engine::testing {

TEST_F(BodyChangeTest, BodyAddedAfterItsColliderTakesItOverAndRemovedLeavesItStatic) {
  Box("Floor", {0, 0}, {10, 1}, std::nullopt);
  GameObject* crate = Box("Crate", {0, 3}, {1, 1}, std::nullopt);
  scene.Step(10);
  EXPECT_FLOAT_EQ(Y(crate), 3.0f);

  // The collider was made without a body, so it has to be moved over to the new one; otherwise the
  // body would fall without it.
  auto* rb = crate->AddComponent<Rigidbody2D>();
  EXPECT_EQ(Collider(crate)->attachedRigidbody(), rb);
  scene.Step(90);
  EXPECT_EQ(log.Count("CollisionEnter", "Crate", "Floor"), 1);
  EXPECT_NEAR(Y(crate), 1.0f, 0.02f);

  Destroy(rb);
  // The removal is checked after a step. The collider then stays where the crate came to rest, and
  // the ray from above meets it before the floor.
  scene.Step();
  EXPECT_EQ(Collider(crate)->attachedRigidbody(), nullptr);
  EXPECT_EQ(log.Count("CollisionExit", "Crate", "Floor"), 1);
  EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}).collider, Collider(crate));
}

}  // namespace engine::testing
