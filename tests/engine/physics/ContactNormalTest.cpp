/*
 * Brings boxes together in a stepped scene and compares the contact normals that the spies on both
 * objects logged. A normal points towards the object that receives the message, so the two sides
 * of a contact see opposite vectors. Comparisons use plain equality, not a tolerance, because the
 * tests demand axis-exact normals from face-to-face hits. The last test covers a collider that
 * sits on a child while the body sits on its parent.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

using ContactNormalTest = PhysicsTest;

TEST_F(ContactNormalTest, BoxLandingOnFloorGetsExactUpAndFloorExactDown) {
  Box("Floor", {0, 0}, {10, 1}, std::nullopt);
  Box("Crate", {0.3f, 3}, {1, 1}, RigidbodyType2D::Dynamic);
  scene.Step(120);

  // The counts are asserted, not just expected: a missing message ends the test here, before First
  // could return null and be dereferenced below.
  ASSERT_EQ(log.Count("CollisionEnter", "Crate", "Floor"), 1);
  ASSERT_EQ(log.Count("CollisionEnter", "Floor", "Crate"), 1);
  const auto* crate = log.First("CollisionEnter", "Crate");
  const auto* floor = log.First("CollisionEnter", "Floor");
  EXPECT_EQ(crate->normal, Vector2(0.0f, 1.0f));
  EXPECT_EQ(floor->normal, Vector2(0.0f, -1.0f));
  // EXPECT_EQ on a float leaves no room for rounding, so a normal tilted by the smallest amount
  // would fail.
  EXPECT_EQ(Vector2::Angle(crate->normal, Vector2::Up()), 0.0f);
  // A flat box face resting on a wider flat face touches at its two lower corners.
  EXPECT_EQ(crate->contactCount, 2);
  EXPECT_EQ(log.Count("CollisionExit", "Crate"), 0);
}

struct SideHit {
  const char* name;
  Vector2 start;
  Vector2 velocity;
  // Points from the wall to the mover: a box starting at x = -3 and moving along +x expects (-1,
  // 0). The wall's normal is its negation.
  Vector2 moverNormal;
  float wallDegrees = 0.0f;
};
void PrintTo(const SideHit& value, std::ostream* os) { *os << value.name; }

class SideHitTest : public PhysicsTest, public ::testing::WithParamInterface<SideHit> {};

TEST_P(SideHitTest, MovingBoxHittingWallGetsExactAxisNormals) {
  const SideHit& hit = GetParam();
  GameObject* wall = Box("Wall", {0, 0}, {1, 1}, std::nullopt);
  // The wall is a centred unit square, so a turn by a multiple of 90 degrees covers the same area
  // and the expected normals don't change with it.
  wall->transform()->SetEulerAngles({0, 0, hit.wallDegrees});
  GameObject* mover = Box("Mover", hit.start, {0.8f, 0.8f}, RigidbodyType2D::Dynamic);
  // Without gravity the mover keeps to its axis and meets the intended face.
  Body(mover)->SetGravityScale(0.0f);
  Body(mover)->SetVelocity(hit.velocity);
  // From 3 units away the faces are 3 - 0.5 - 0.4 = 2.1 apart, which a speed of 5 covers in 0.42
  // seconds.
  scene.Step(60);

  ASSERT_EQ(log.Count("CollisionEnter", "Mover", "Wall"), 1);
  ASSERT_EQ(log.Count("CollisionEnter", "Wall", "Mover"), 1);
  EXPECT_EQ(log.First("CollisionEnter", "Mover")->normal, hit.moverNormal);
  EXPECT_EQ(log.First("CollisionEnter", "Wall")->normal, -hit.moverNormal);
}

INSTANTIATE_TEST_SUITE_P(FromEachSide, SideHitTest,
                         ::testing::Values(SideHit{"FromLeft", {-3, 0.1f}, {5, 0}, {-1, 0}},
                                           SideHit{"FromRight", {3, -0.1f}, {-5, 0}, {1, 0}},
                                           SideHit{"FromBelow", {0.2f, -3}, {0, 5}, {0, -1}},
                                           SideHit{"FromAbove", {-0.2f, 3}, {0, -5}, {0, 1}},
                                           // Box2D's rotation of a turned wall is a little off the axes.
                                           SideHit{"FromAboveOnQuarterTurnedWall", {-0.2f, 3}, {0, -5}, {0, 1}, 90.0f},
                                           SideHit{"FromLeftOnHalfTurnedWall", {-3, 0.1f}, {5, 0}, {-1, 0}, 180.0f},
                                           SideHit{"FromRightOnThreeQuarterTurnedWall", {3, -0.1f}, {-5, 0}, {1, 0}, 270.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactNormalTest, ColliderOnChildOfBodyMessagesBothObjects) {
  Box("Floor", {0, 0}, {10, 1}, std::nullopt);
  GameObject* root = GameObject::Create("Root");
  root->transform()->SetPosition({0, 3});
  // Root has the body and no collider, Feet the collider and no body of its own, so one contact
  // has to reach the spies on both.
  root->AddComponent<Rigidbody2D>();
  root->AddComponent<ContactSpy>()->log = &log;
  GameObject* feet = GameObject::Create("Feet", root->transform());
  // The bottom edge of Feet lies 0.5 + 0.25 = 0.75 below Root, hence the 0.75 in the height check
  // at the end.
  feet->transform()->SetLocalPosition({0, -0.5f});
  feet->AddComponent<BoxCollider2D>()->SetSize({1, 0.5f});
  feet->AddComponent<ContactSpy>()->log = &log;
  scene.Step(120);

  EXPECT_EQ(log.Count("CollisionEnter", "Root", "Floor"), 1);
  EXPECT_EQ(log.Count("CollisionEnter", "Feet", "Floor"), 1);
  EXPECT_EQ(log.First("CollisionEnter", "Root")->normal, Vector2(0.0f, 1.0f));
  // The child's collider rides on the root's body: its bottom rests on the floor's top.
  EXPECT_NEAR(root->transform()->position().y, 0.5f + 0.75f, 0.02f);
}

}  // namespace
}  // namespace engine::testing
