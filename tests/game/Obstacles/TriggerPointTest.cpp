/*
 * Drops small boxes through a trigger line and counts how often the obstacle tied to it is fired.
 * The level is built from a description in which the line refers to the counter by id. Only a box
 * on the player layer may fire it, and only once, because firing disables the line's collider.
 */
#include "game/Obstacles/TriggerPoint.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/GameConfigs/GameConfigs.h"
#include "tests/game/Obstacles/Movers/MoverWorld.h"

namespace MoverTesting {

// Counts how often a trigger point fires it.
class CountingObstacle : public Scarrow::Obstacle {
 public:
  void HandlePlayerTriggerPoint() override { ++fired; }
  int fired = 0;
};

}  // namespace MoverTesting

// Lets the description passed to Build create this component by its type name.
GRINDLEBY_COMPONENT(MoverTesting::CountingObstacle)

namespace {

using MoverTesting::CountingObstacle;
using TriggerPointTest = MoverTesting::MoverWorld;

// A small box dropped from above through the line at y 0.
void DropBoxOnLayer(int layer) {
  engine::GameObject* box = engine::GameObject::Create("Box");
  box->SetLayer(layer);
  // The line reaches up to y 0.25 and the box's lower edge starts at 1.75, so it falls 1.5 units
  // before they touch.
  box->transform()->SetPosition({0, 2, 0});
  box->AddComponent<engine::Rigidbody2D>();
  box->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
}

TEST_F(TriggerPointTest, FiresItsObstacleOnceForTheCharacterLayerOnly) {
  Build({{"name", "Level"},
         {"children",
          {{{"name", "Counter"}, {"id", "counter"}, {"components", {{{"type", "CountingObstacle"}}}}},
           {{"name", "Line"},
            {"layer", Scarrow::Layer::OBSTACLE},
            {"components",
             {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {4, 0.5}}}}},
              {{"type", "TriggerPoint"}, {"fields", {{"_obstacle", {{"ref", "counter"}}}}}}}}}}}});
  auto* counter = Find<CountingObstacle>("Counter");
  auto* line = Find<engine::BoxCollider2D>("Line");
  scene_.Step();

  // The count is not reset between layers, so a wrong firing also fails the passes after it.
  for (int layer : {Scarrow::Layer::DEFAULT, Scarrow::Layer::GROUND, Scarrow::Layer::OBSTACLE, Scarrow::Layer::GOAL}) {
    DropBoxOnLayer(layer);
    scene_.Step(60);
    EXPECT_EQ(counter->fired, 0) << "layer " << layer;
  }
  // Four boxes have passed by now; contact alone must not use up the line.
  EXPECT_TRUE(line->enabled());

  DropBoxOnLayer(Scarrow::Layer::PLAYER);
  scene_.Step(60);
  EXPECT_EQ(counter->fired, 1);
  EXPECT_FALSE(line->enabled()) << "spent for the rest of the level's life";

  DropBoxOnLayer(Scarrow::Layer::PLAYER);
  scene_.Step(60);
  EXPECT_EQ(counter->fired, 1);
}

}  // namespace
