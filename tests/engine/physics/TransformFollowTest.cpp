/*
 * Changes transforms directly, on the object or on its parent, and checks that the physics shapes
 * follow. Rays and point queries show where the shapes are after a step, while the contact log
 * shows whether touching pairs stayed in contact. Together the tests cover moved and scaled
 * parents, a body carried by its parent, mirrored scales and a collider that grows while it rests
 * on another.
 */
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

using TransformFollowTest = PhysicsTest;

// The height of the first surface straight below (x, 10), or NaN.
float SurfaceBelow(float x) {
  // The ray covers heights from 10 down to -10, so shapes have to stay within that range to be
  // seen.
  const RaycastHit2D hit = Physics2D::Raycast({x, 10}, {0, -1}, 20.0f);
  return hit ? hit.point.y : std::numeric_limits<float>::quiet_NaN();
}

TEST_F(TransformFollowTest, ColliderOnChildOfMovedWallFollowsIt) {
  GameObject* wall = Box("Wall", {0, 0}, {2, 1}, std::nullopt);
  GameObject* ledge = GameObject::Create("Ledge", wall->transform());
  ledge->transform()->SetLocalPosition({0, 2});
  ledge->AddComponent<BoxCollider2D>()->SetSize({1, 0.5f});
  scene.Step();
  // Local height 2 plus half of the ledge's 0.5 height gives 2.25.
  ASSERT_FLOAT_EQ(SurfaceBelow(0), 2.25f);

  // Nothing on the ledge itself is touched; its collider has to notice that the parent moved and
  // stretched.
  wall->transform()->SetPosition({10, 0});
  wall->transform()->SetLocalScale({1, 2, 1});
  scene.Step();
  EXPECT_TRUE(std::isnan(SurfaceBelow(0)));
  EXPECT_FLOAT_EQ(SurfaceBelow(10), 4.5f);  // ledge centre at 2 × 2, half height 0.25 × 2
}

TEST_F(TransformFollowTest, BodyParentedToMovingWallIsCarriedAndKeepsItsContact) {
  GameObject* wall = Box("Wall", {0, 0}, {20, 1}, std::nullopt);
  // Placed at rest: the wall's top at 0.5 plus the rider's half height of 0.5 gives y = 1.
  GameObject* rider = Box("Rider", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
  scene.Step(60);
  ASSERT_EQ(log.Count("CollisionEnter", "Rider", "Wall"), 1);
  rider->transform()->SetParent(wall->transform());
  const float startX = rider->transform()->position().x;

  for (int frame = 0; frame < 60; ++frame) {
    // Over 60 frames this adds up to 60 × 0.05 = 3 in x and 60 × 0.02 = 1.2 in y, the offsets
    // checked below.
    wall->transform()->Translate({0.05f, 0.02f, 0});
    scene.Step();
  }
  EXPECT_NEAR(rider->transform()->position().x - startX, 3.0f, 1e-3f);
  EXPECT_NEAR(rider->transform()->position().y, 1.2f + 1.0f, 0.02f);
  // A rider lifted off or placed anew during the ride would show up as an exit and a second enter.
  EXPECT_EQ(log.Count("CollisionExit", "Rider"), 0);
  EXPECT_EQ(log.Count("CollisionEnter", "Rider"), 1);
}

// An empty parameter means colliders without a Rigidbody2D; otherwise it is the type of body to
// add.
class MirrorTest : public PhysicsTest, public ::testing::WithParamInterface<std::optional<RigidbodyType2D>> {};

TEST_P(MirrorTest, NegativeScaleMirrorsOffsetBoxAndPolygon) {
  GameObject* flipped = GameObject::Create("Flipped");
  if (GetParam()) {
    auto* rb = flipped->AddComponent<Rigidbody2D>();
    rb->SetBodyType(*GetParam());
    // Keeps a dynamic body at the origin, where the queries below expect the shapes.
    rb->SetGravityScale(0.0f);
  }
  flipped->transform()->SetLocalScale({-1, 1, 1});
  auto* box = flipped->AddComponent<BoxCollider2D>();
  // With x scaled by -1, the offset of 2 puts the box's centre at x = -2.
  box->SetOffset({2, 0});
  auto* wedge = flipped->AddComponent<PolygonCollider2D>();
  wedge->SetPoints({{0, 3}, {1, 3}, {0, 4}});  // a right triangle leaning to +x, mirrored to −x
  scene.Step();

  EXPECT_FLOAT_EQ(SurfaceBelow(-2), 0.5f);
  EXPECT_TRUE(std::isnan(SurfaceBelow(2)) || SurfaceBelow(2) < 0.0f);
  // The mirrored corners are (0, 3), (-1, 3) and (0, 4), so a point is inside while -x + (y - 3)
  // stays below 1. Here that is 0.25 + 0.25 = 0.5; for the point near the sharp tip two lines down
  // it is 0.9 + 0.05 = 0.95.
  EXPECT_EQ(Physics2D::OverlapPoint({-0.25f, 3.25f}), wedge);
  EXPECT_EQ(Physics2D::OverlapPoint({0.25f, 3.25f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({-0.9f, 3.05f}), wedge);

  // Flipping back at run time moves the shapes in place.
  flipped->transform()->SetLocalScale({1, 1, 1});
  scene.Step();
  EXPECT_FLOAT_EQ(SurfaceBelow(2), 0.5f);
  EXPECT_EQ(Physics2D::OverlapPoint({0.25f, 3.25f}), wedge);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutBody, MirrorTest,
                         ::testing::Values(std::nullopt, RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic),
                         [](const auto& info) {
                           return std::string(!info.param ? "NoBody"
                                              : *info.param == RigidbodyType2D::Dynamic ? "Dynamic"
                                                                                          : "Kinematic");
                         });

TEST_F(TransformFollowTest, GrowingColliderKeepsItsContact) {
  Box("Floor", {0, 0}, {10, 1}, std::nullopt);
  GameObject* crate = Box("Crate", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
  scene.Step(60);
  ASSERT_EQ(log.Count("CollisionEnter", "Crate", "Floor"), 1);
  for (int frame = 1; frame <= 30; ++frame) {
    // Grows from 1.02 to 1.6 in steps of 0.02, with the crate's weight on the floor throughout.
    const float s = 1.0f + 0.02f * static_cast<float>(frame);
    crate->transform()->SetLocalScale({s, s, 1});
    scene.Step();
  }
  // Time to settle at the final height: floor top 0.5 plus half of the 1.6 box, 0.8.
  scene.Step(30);
  EXPECT_EQ(log.Count("CollisionEnter", "Crate"), 1);
  EXPECT_EQ(log.Count("CollisionExit", "Crate"), 0);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f + 0.8f, 0.02f);
}

}  // namespace
}  // namespace engine::testing
