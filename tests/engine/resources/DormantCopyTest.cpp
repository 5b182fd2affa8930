/*
 * Checks that a tree can be built ahead of time and woken later with the same outcome as a fresh
 * Instantiate. Build puts the copy below an inactive holder, which keeps its hooks from running,
 * and Wake hands the root over as an active root object of the scene. The tests compare the two
 * ways by hook order, by what a component sees in Awake and by the full description of the tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/DormantCopy.h"
#include "engine/resources/Template.h"
#include "engine/resources/TreeDescription.h"
#include "tests/engine/resources/ResourceFixture.h"
#include "tests/engine/resources/TemplateTestTypes.h"

namespace engine::resources_test {

// Notes in its Awake whether its first child is already active, as code that gathers its
// children at Awake relies on.
class TplChildWatcher : public Component {
 public:
  static void DescribeFields(FieldList<TplChildWatcher>&) {}
  void Awake() override {
    // The count is tested first, so GetChild(0) is asked for only when there is a child.
    childActiveAtAwake = transform()->childCount() > 0 && transform()->GetChild(0)->gameObject()->activeInHierarchy();
  }
  bool childActiveAtAwake = false;
};

namespace {

using DormantCopyTest = ResourceFixture;

// Objects below an inactive parent are not active in the hierarchy, whatever their own flag says.
GameObject* InactiveHolder() {
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  return holder;
}

TEST_F(DormantCopyTest, RunsNoHookUntilWokenThenRunsThemAsInstantiateDoes) {
  Scene scene;
  scene.MakeCurrent();
  std::shared_ptr<Template> lifecycle = Template::LoadResource("Good/Lifecycle");
  ASSERT_NE(lifecycle, nullptr);
  HookLog().clear();
  ASSERT_NE(Instantiate(lifecycle), nullptr);
  scene.Step();
  // A copy of the log from an ordinary build and one step, kept as the order that the woken copy
  // has to repeat.
  const std::vector<std::string> fresh = HookLog();

  GameObject* holder = InactiveHolder();
  DormantCopy copy;
  ASSERT_TRUE(copy.Build(*lifecycle, holder->transform()));
  EXPECT_TRUE(copy.IsBuilt());
  EXPECT_FALSE(copy.Build(*lifecycle, holder->transform())) << "one copy waits at a time";
  // Cleared after Build, so the three steps below test the waiting time alone.
  HookLog().clear();
  scene.Step(3);
  EXPECT_TRUE(HookLog().empty()) << HookLog().front();

  GameObject* root = copy.Wake();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(copy.IsBuilt());
  // Wake gives the copy away once; a second call has nothing left to return.
  EXPECT_EQ(copy.Wake(), nullptr);
  scene.Step();
  // Wake followed by one step must log what Instantiate followed by one step did, Start calls
  // included.
  EXPECT_EQ(HookLog(), fresh);
  // The woken root has left the holder and stands last among the scene's roots.
  EXPECT_EQ(scene.RootObjects().back(), root);
  EXPECT_EQ(holder->transform()->childCount(), 0);
}

TEST_F(DormantCopyTest, AWokenCopyIsTheTreeAFreshBuildMakes) {
  Scene scene;
  scene.MakeCurrent();
  std::shared_ptr<Template> tree = Template::FromJson(
      {{"name", "Platform"},
       {"position", {3.5, -2}},
       {"rotation", 30},
       {"scale", {2, 0.5}},
       {"components", {{{"type", "TplChildWatcher"}}}},
       {"children", {{{"name", "Rail"}, {"position", {1, 0.25}}, {"rotation", 15}}}}},
      "Tests/Platform");
  ASSERT_NE(tree, nullptr);
  GameObject* fresh = Instantiate(tree);
  ASSERT_NE(fresh, nullptr);
  DormantCopy copy;
  ASSERT_TRUE(copy.Build(*tree, InactiveHolder()->transform()));
  GameObject* woken = copy.Wake();
  ASSERT_NE(woken, nullptr);

  EXPECT_TRUE(fresh->GetComponent<TplChildWatcher>()->childActiveAtAwake);
  EXPECT_TRUE(woken->GetComponent<TplChildWatcher>()->childActiveAtAwake);
  // The parent is rotated and unevenly scaled, so a child whose placement was spoilt by the move
  // out of the holder would show up here.
  EXPECT_EQ(DescribeTree(woken), DescribeTree(fresh));
}

}  // namespace
}  // namespace engine::resources_test

// Registers the type, so that the document above can name it as "TplChildWatcher".
GRINDLEBY_COMPONENT(engine::resources_test::TplChildWatcher)
