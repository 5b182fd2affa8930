/*
 * Feeds hand-made contacts to Collision2DExtension, which names the side of a collision from the
 * angle of its first contact normal. No physics world is needed, as ContactWithNormal fills in the
 * two fields the tests rely on. The last test covers the float comparison Approximately by itself.
 */
#include "game/Obstacles/Traps/Collision2DExtension.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Scarrow::Collision2DExtension;

engine::Collision2D ContactWithNormal(engine::Vector2 normal) {
  engine::Collision2D collision;
  collision.contactCount = 1;
  collision.contacts[0].normal = normal;
  return collision;
}

TEST(Collision2DExtensionTest, TheSideIsTheExactAngleOfTheFirstNormal) {
  const float diagonal = std::sqrt(0.5f);
  struct Case {
    engine::Vector2 normal;
    bool below, above, left, right;
  };
  // A normal points away from the surface that was hit, so (0, 1) means something below and (1, 0)
  // something on the left. A diagonal matches no side, since there is no nearest-side rounding.
  const Case cases[] = {
      {{0, 1}, true, false, false, false},
      {{0, -1}, false, true, false, false},
      {{1, 0}, false, false, true, false},
      {{-1, 0}, false, false, false, true},
      {{diagonal, diagonal}, false, false, false, false},
      // A hair off straight up is not below: equality with 0 is exact.
      {engine::Vector2{0.0005f, 1}.Normalized(), false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.normal.x << ", " << c.normal.y);
    const engine::Collision2D collision = ContactWithNormal(c.normal);
    EXPECT_EQ(Collision2DExtension::IsCollidedWithSomethingBelow(collision), c.below);
    EXPECT_EQ(Collision2DExtension::IsCollidedWithSomethingAbove(collision), c.above);
    EXPECT_EQ(Collision2DExtension::IsCollidedWithSomethingOnLeftSide(collision), c.left);
    EXPECT_EQ(Collision2DExtension::IsCollidedWithSomethingOnRightSide(collision), c.right);
  }
}

TEST(Collision2DExtensionTest, OnlyTheFirstContactPointCountsAndNoPointMeansNoSide) {
  engine::Collision2D collision = ContactWithNormal({0, 1});
  collision.contactCount = 2;
  // On its own this normal would mean the left side, so the check below fails if the second point
  // is ever looked at.
  collision.contacts[1].normal = {1, 0};
  EXPECT_TRUE(Collision2DExtension::IsCollidedWithSomethingBelow(collision));
  EXPECT_FALSE(Collision2DExtension::IsCollidedWithSomethingOnLeftSide(collision));

  const engine::Collision2D none;
  EXPECT_FALSE(Collision2DExtension::IsCollidedWithSomethingBelow(none));
  EXPECT_FALSE(Collision2DExtension::IsCollidedWithSomethingOnRightSide(none));
}

TEST(Collision2DExtensionTest, NearlyEqualIsRelativeAndExactAtZero) {
  // The gap of 0.00005 is several float steps wide at 90, so the values really differ and still
  // pass; 0.001 is too much. Next to 0 even 1e-30 is a difference.
  EXPECT_TRUE(Collision2DExtension::Approximately(90.0f, 90.00005f));
  EXPECT_FALSE(Collision2DExtension::Approximately(90.0f, 90.001f));
  EXPECT_TRUE(Collision2DExtension::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Collision2DExtension::Approximately(0.0f, 1e-30f));
}

}  // namespace
