/*
 * Checks which scene is current as scenes are built, made current, lent out and ended. The current
 * scene is shared state: GameObject::Create puts new objects into it and Physics2D acts on its
 * world, so the tests read it back through both.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

TEST(CurrentScene, AScenesConstructionDoesNotMakeItCurrent) {
  Scene running;
  running.MakeCurrent();
  Scene other;
  EXPECT_EQ(Scene::Current(), &running);
  EXPECT_EQ(GameObject::Create("Made")->scene(), &running);
  other.MakeCurrent();
  EXPECT_EQ(GameObject::Create("Made")->scene(), &other);
}

TEST(CurrentScene, EndingTheCurrentSceneLeavesNoneRatherThanAnOlderOne) {
  Scene older;
  older.MakeCurrent();
  {
    Scene newer;
    newer.MakeCurrent();
  }
  EXPECT_EQ(Scene::Current(), nullptr);
}

TEST(CurrentScene, AScopeLendsCurrencyAndGivesItBack) {
  Scene running;
  running.MakeCurrent();
  {
    Scene overlay;
    // Declared after overlay, so it is destroyed first and hands currency back while overlay still
    // exists.
    Scene::CurrentScope current(overlay);
    EXPECT_EQ(Scene::Current(), &overlay);
    EXPECT_EQ(GameObject::Create("InOverlay")->scene(), &overlay);
  }
  EXPECT_EQ(Scene::Current(), &running);
  EXPECT_EQ(running.Find("InOverlay"), nullptr);
}

TEST(CurrentScene, CheckingATemplateLeavesTheCurrentSceneAndItsObjectsAlone) {
  Scene running;
  running.MakeCurrent();
  // A count taken beforehand reveals objects that building the template might leave in the running
  // scene.
  const int before = running.ObjectCount();
  auto checked = Template::FromJson({{"name", "Checked"}}, "Tests/Checked");
  ASSERT_NE(checked, nullptr);
  EXPECT_EQ(Scene::Current(), &running);
  EXPECT_EQ(running.ObjectCount(), before);
}

TEST(CurrentScene, Physics2DActsOnTheCurrentScenesWorld) {
  {
    // Constructed but not made current, so there is still no world to act on.
    Scene none;
    EXPECT_EQ(Physics2D::box2d(), nullptr) << "no scene is current";
  }
  Scene running;
  running.MakeCurrent();
  const b2World* world = Physics2D::box2d();
  ASSERT_NE(world, nullptr);
  Physics2D::SetGravity({0.0f, -3.0f});
  EXPECT_FLOAT_EQ(world->GetGravity().y, -3.0f);
}

}  // namespace
}  // namespace engine
