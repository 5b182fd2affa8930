/*
 * Casts rays along +x through a row of boxes and checks which collider is reported, and where. The
 * parameterised test varies the layer mask and the trigger setting over one fixed row; the second
 * test covers the ray's length, a start inside a shape and a direction of zero length. No step
 * runs between creating the boxes and casting, so queries have to see new colliders at once.
 */
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

constexpr int kLayerA = 8;
constexpr int kLayerB = 9;

struct RayCase {
  const char* name;
  // A bit set, one bit per layer: a box on layer 8 is found when bit 1 << 8 is set.
  int layerMask;
  bool hitTriggers;
  const char* expected;  // nullptr: no hit
  float expectedX;
};
void PrintTo(const RayCase& value, std::ostream* os) { *os << value.name; }

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  void SetUp() override {
    // Along +x from the origin: a trigger on A, a solid on B, a solid on A.
    Box("TriggerA", {1, 0}, {1, 1}, std::nullopt, /*trigger=*/true, kLayerA);
    Box("SolidB", {3, 0}, {1, 1}, std::nullopt, false, kLayerB);
    Box("SolidA", {5, 0}, {1, 1}, std::nullopt, false, kLayerA);
  }
};

TEST_P(RaycastTest, ReturnsFirstColliderOnTheMask) {
  const RayCase& c = GetParam();
  // Set on this test's own world, so the choice doesn't carry over to the next case.
  World().SetQueriesHitTriggers(c.hitTriggers);
  const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10.0f, c.layerMask);
  if (c.expected == nullptr) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
  // A unit box is hit on its near face, half a unit before its centre: SolidB at x = 3 gives 2.5.
  // The ray starts at the origin with a direction of length 1, so distance equals that x, and
  // fraction is 2.5 / 10 = 0.25.
  EXPECT_FLOAT_EQ(hit.point.x, c.expectedX);
  EXPECT_FLOAT_EQ(hit.distance, c.expectedX);
  EXPECT_FLOAT_EQ(hit.fraction, c.expectedX / 10.0f);
  EXPECT_EQ(hit.normal, Vector2(-1.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastTest,
    ::testing::Values(RayCase{"AllLayersSkipsTrigger", Physics2D::kAllLayers, false, "SolidB", 2.5f},
                      RayCase{"LayerASkipsTriggerAndOtherLayer", 1 << kLayerA, false, "SolidA", 4.5f},
                      RayCase{"LayerB", 1 << kLayerB, false, "SolidB", 2.5f},
                      RayCase{"TriggersWhenAsked", 1 << kLayerA, true, "TriggerA", 0.5f},
                      RayCase{"NoColliderOnMask", 1 << 10, false, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

using RayLimitsTest = PhysicsTest;

TEST_F(RayLimitsTest, RayStopsAtItsDistanceAndDoesNotHitTheShapeItStartsIn) {
  Box("Solid", {3, 0}, {1, 1}, std::nullopt);
  // The near face is at 3 - 0.5 = 2.5, so a ray of 2.4 falls short and one of 2.6 reaches it.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 2.6f));
  EXPECT_FALSE(Physics2D::Raycast({3, 0}, {1, 0}, 10.0f));
  // A direction of zero length has to come back as no hit.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10.0f));
}

}  // namespace
}  // namespace engine::testing
