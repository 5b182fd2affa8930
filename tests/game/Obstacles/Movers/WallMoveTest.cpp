#include "game/Obstacles/Movers/WallMove.h"

#include <gtest/gtest.h>

#include "tests/game/Obstacles/Movers/MoverLevel.h"

namespace {

using MoverTesting::MoverLevel;

// The duck starts on a plank and steps into the line that starts the plank's script: 4 units
// right, a tilt of 10 degrees, a climb. It rides along as the plank's child and jumps off upright.
TEST_F(MoverLevel, RidingAWallScriptCarriesTheDuckAndJumpingOffPutsItBackUpright) {
  ASSERT_NO_FATAL_FAILURE(Play("WallMultiAction"));
  engine::GameObject* ride = Piece("Ride");
  ASSERT_NE(ride, nullptr);
  Scarrow::Character* duck = Duck();
  engine::Transform* plank = ride->transform();
  auto offsetOnPlank = [&] { return duck->transform()->position().x - plank->position().x; };

  Run(3);
  EXPECT_EQ(duck->transform()->parent(), plank) << "standing on the plank makes the duck its child";
  EXPECT_FALSE(duck->Body()->interpolation());

  Run(5, "1 press D\n5 release D");  // into the line, which starts the script
  ASSERT_TRUE(RunUntil([&] { return plank->position().x > -2.5f; }, 5));
  const float offset = offsetOnPlank();
  Run(50);
  EXPECT_GT(plank->position().x, 1.0f);
  EXPECT_NEAR(offsetOnPlank(), offset, 1e-4f) << "carried along";

  ASSERT_TRUE(RunUntil([&] { return plank->eulerAngles().z >= 10.0f - 1e-4f; }, 60));
  EXPECT_FLOAT_EQ(plank->position().x, 1.5f);
  EXPECT_EQ(duck->transform()->parent(), plank);
  EXPECT_NEAR(duck->transform()->eulerAngles().z, 10.0f, 1e-3f) << "the rider turns with the plank";

  Run(2, "1 tap Space");
  ASSERT_TRUE(RunUntil([&] { return duck->transform()->parent() == nullptr; }, 20)) << "jumping off detaches";
  EXPECT_EQ(duck->transform()->localEulerAngles(), engine::Vector3::Zero());
  EXPECT_TRUE(duck->Body()->interpolation());
  EXPECT_GT(duck->transform()->position().y, plank->position().y + 0.5f);
}

}  // namespace
