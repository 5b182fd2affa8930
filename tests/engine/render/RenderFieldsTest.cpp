/*
 * Checks that rendering components can be found by name in the registry and that their fields can
 * be read from JSON and written back. A small read context stands in for a document: it collects
 * failure reasons in a list, which the tests then inspect. Assets named in the fields, such as a
 * sprite frame or an animator controller, are given as paths, and writing the fields must return
 * the same path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/SpriteAnimator.h"
#include "engine/render/CameraNoise.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ReadContext.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

// Just enough of a document for reading fields.
class FieldReadContext : public ReadContext {
 public:
  // A context counts as failed from its first reason on, because nothing here empties the list.
  void Fail(std::string_view reason) override { failures.emplace_back(reason); }
  bool Failed() const override { return !failures.empty(); }
  void DeferObjectReference(const nlohmann::json&, std::function<bool(GameObject*)>) override {}
  const std::string& DocumentPath() const override { return path; }
  void PushPlace(std::string_view) override {}
  void PopPlace() override {}
  std::vector<std::string> failures;
  std::string path = "Test";
};

class RenderFieldsTest : public RenderTest {};

TEST_F(RenderFieldsTest, ComponentsAreRegisteredByName) {
  for (const char* name : {"SpriteRenderer", "Camera", "CameraNoise", "SpriteAnimator"}) {
    EXPECT_NE(ComponentRegistry::Instance().Find(name), nullptr) << name;
  }
}

TEST_F(RenderFieldsTest, SpriteRendererFieldsReadFromADocumentWithTheSpriteByPath) {
  GameObject* object = GameObject::Create("Duck");
  auto* renderer = object->AddComponent<SpriteRenderer>();
  FieldReadContext context;
  const nlohmann::json fields = {{"sprite", "sprites/Shapes#blue"},
                                 {"color", "#ff000080"},
                                 {"sortingOrder", 7},
                                 {"flipX", true}};
  ASSERT_TRUE(ReadFields(fields, *renderer, context)) << ::testing::PrintToString(context.failures);
  EXPECT_EQ(renderer->sprite(), Sprite::LoadResource("sprites/Shapes#blue"));
  EXPECT_EQ(renderer->sortingOrder(), 7);
  EXPECT_TRUE(renderer->flipX());
  // The last two digits of "#ff000080" are the alpha: 0x80 is 128, about 0.502 of full.
  EXPECT_FLOAT_EQ(renderer->color().a, 128.0f / 255.0f);
  EXPECT_EQ(WriteFields(*renderer)["sprite"], "sprites/Shapes#blue");

  // The unknown frame must give exactly one reason. The check uses a new context so that the count
  // starts at zero.
  FieldReadContext bad;
  EXPECT_FALSE(ReadFields(nlohmann::json{{"sprite", "sprites/Shapes#mauve"}}, *renderer, bad));
  EXPECT_EQ(bad.failures.size(), 1u);
}

TEST_F(RenderFieldsTest, AnimatorControllerIsAFieldLoadedByPath) {
  GameObject* object = GameObject::Create("Walker");
  object->AddComponent<SpriteRenderer>();
  auto* animator = object->AddComponent<SpriteAnimator>();
  FieldReadContext context;
  ASSERT_TRUE(ReadFields(nlohmann::json{{"controller", "animations/Walker"}, {"speed", 2.0}}, *animator, context));
  // The parameter is set before the scene steps because the state is checked straight afterwards.
  animator->SetBool("running", true);
  scene_->Step(2);
  EXPECT_EQ(animator->currentState(), "Run");
  EXPECT_EQ(WriteFields(*animator)["controller"], "animations/Walker");
  // The fixture's TearDown clears the sprite sheets but not the controllers, so this test drops
  // its own.
  AnimatorController::ClearCache();
}

}  // namespace
}  // namespace engine::testing
