/*
 * Exercises Ref against objects that die: what it yields before and after the frame that ends
 * them, and whether a newcomer in the same slot can be mistaken for the old target. Objects are
 * made in the fixture's scene and given to Destroy, which leaves them readable until scene.Step()
 * finishes the frame. The last test uses a scene of its own and compares live object counts around
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/LifecycleJournal.h"

namespace engine::testing {
namespace {

class RefTest : public SceneTest {};

TEST_F(RefTest, ReadsEmptyOnlyOnceTheFrameHasEnded) {
  struct Case {
    const char* what;
    int destroyed;  // index into the objects below that Destroy is given
  };
  // 0: parent object, 1: child object, 2: child's component.
  for (const Case& c : {Case{"the object itself", 1}, Case{"its parent", 0}, Case{"the component", 2}}) {
    SCOPED_TRACE(c.what);
    GameObject* parent = GameObject::Create("Parent");
    Ref<GameObject> parentRef = parent;
    HookRecorder* component = Spawn("Child", parent->transform());
    GameObject* child = component->gameObject();
    Ref<GameObject> childRef = child;
    Ref<HookRecorder> componentRef = component;
    Object* targets[] = {parent, child, component};

    // The raw pointers in targets stay readable up to the Step below; afterwards only the Refs may
    // be asked.
    Destroy(targets[c.destroyed]);
    EXPECT_EQ(childRef.Get(), child) << "still there until the end of the frame";
    EXPECT_EQ(componentRef.Get(), component);
    scene.Step();
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(componentRef.IsDangling());
    // Destroying just the component (index 2) spares the object that carried it, so childRef stays
    // set in that case alone.
    EXPECT_EQ(static_cast<bool>(childRef), c.destroyed == 2);
    // Where the parent was the target, its Ref is already empty and Destroy is handed nullptr.
    Destroy(parentRef.Get());
    scene.Step();
  }
}

TEST_F(RefTest, AReusedSlotNeverAliasesAnOldReference) {
  GameObject* old = GameObject::Create("Old");
  Ref<GameObject> oldRef = old;
  // Copied now, because old cannot be read once the frame has ended.
  const ObjectId oldId = old->GetObjectId();
  Destroy(old);
  scene.Step();

  // Fresh objects take the freed slots back; one of them gets the old index.
  GameObject* reuser = nullptr;
  for (int i = 0; i < 8 && reuser == nullptr; ++i) {
    GameObject* fresh = GameObject::Create("Fresh");
    // An object and its transform each have an id, so either of them may land on the old index.
    for (Object* candidate : {static_cast<Object*>(fresh), static_cast<Object*>(fresh->transform())}) {
      if (candidate->GetObjectId().index == oldId.index) reuser = fresh;
    }
  }
  ASSERT_NE(reuser, nullptr) << "the freed slot was never reused";
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(oldRef.Get(), nullptr);
  // The index belongs to a live object again, so the lookup has to tell ids apart by more than
  // their index.
  EXPECT_EQ(Object::Find(oldId), nullptr);
}

TEST_F(RefTest, ComparesByTargetAndConvertsToBase) {
  HookRecorder* a = Spawn("A");
  Ref<HookRecorder> ref = a;
  Ref<Component> base = ref;
  EXPECT_TRUE(base == static_cast<Component*>(a));
  EXPECT_EQ(ref->name(), "A");
  Ref<HookRecorder> empty;
  EXPECT_FALSE(empty);
  // A Ref that was never set is empty but not dangling; dangling means it once had a target.
  EXPECT_FALSE(empty.IsDangling());
}

TEST_F(RefTest, SceneTeardownLeavesNoLiveObjects) {
  const int before = Object::LiveCount();
  {
    Scene inner;
    // Declared after inner, so it is undone before inner is torn down.
    Scene::CurrentScope current(inner);
    HookRecorder* a = Spawn("A");
    Spawn("B", a->transform());
    inner.Step();
    EXPECT_EQ(Object::LiveCount(), before + 6) << "two objects, each with a transform and a recorder";
  }
  EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
}  // namespace engine::testing
