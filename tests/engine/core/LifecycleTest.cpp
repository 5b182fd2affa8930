/*
 * Pins the order in which a scene calls component hooks, by comparing the journal that
 * HookRecorder components write. Spawn logs Awake and OnEnable at once, and Step runs Start for
 * newcomers, then FixedUpdate, Update and LateUpdate, and finally carries out pending destruction.
 * Many tests therefore step once and discard the journal, so that the lines they compare belong to
 * the frame under test. Actions placed in onStart, onUpdate or onLateUpdate change the scene in
 * the middle of such a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/LifecycleJournal.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public SceneTest {};

TEST_F(LifecycleTest, HooksRunInOrderAndStartOnlyOnce) {
  HookRecorder* a = Spawn("A");
  // Both hooks run inside AddComponent, before any frame. Start waits for the next Step.
  EXPECT_EQ(journal.Take(), Lines({"A.Awake", "A.OnEnable"}));

  scene.Step();
  EXPECT_EQ(journal.Take(), Lines({"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
  scene.Step();
  EXPECT_EQ(journal.Take(), Lines({"A.FixedUpdate", "A.Update", "A.LateUpdate"}));

  Destroy(a->gameObject());
  EXPECT_TRUE(journal.Take().empty()) << "Destroy is deferred to the end of the frame";
  scene.Step();
  // A destroyed object still gets its full last frame, and teardown follows after LateUpdate.
  EXPECT_EQ(journal.Take(), Lines({"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
  scene.Step();
  EXPECT_TRUE(journal.Take().empty());
  EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(LifecycleTest, UpdateOrderIsCreationOrderNotHierarchyOrNameOrder) {
  HookRecorder* c = Spawn("C");
  Spawn("A", c->transform());
  HookRecorder* b = Spawn("B");
  // Puts the first-created object under the last-created one, so a walk by hierarchy would visit B
  // before C.
  c->transform()->SetParent(b->transform());
  // A second component on the first object comes after everything created before it.
  c->gameObject()->AddComponent<HookRecorder>(&journal);
  scene.Step();
  journal.Take();

  scene.Step();
  Lines updates;
  for (const std::string& line : journal.Take()) {
    // The dot keeps FixedUpdate and LateUpdate out, since they end in "Update" as well.
    if (line.ends_with(".Update")) updates.push_back(line);
  }
  // The first C is the original component and the last one is the component added later to the
  // same object. Order follows the creation of components, not of their objects.
  EXPECT_EQ(updates, Lines({"C.Update", "A.Update", "B.Update", "C.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameAndSkipsThisFramesUpdates) {
  HookRecorder* spawner = Spawn("Spawner");
  scene.Step();
  journal.Take();

  spawner->onUpdate = [this](HookRecorder& self) {
    Spawn("Child");
    // Spawns a single child; otherwise the next frame would create another and add its lines.
    self.onUpdate = nullptr;
  };
  scene.Step();
  // The child wakes in the middle of Update but gets no LateUpdate in this frame, because it has
  // not started.
  EXPECT_EQ(journal.Take(), Lines({"Spawner.FixedUpdate", "Spawner.Update", "Child.Awake", "Child.OnEnable",
                                   "Spawner.LateUpdate"}));
  scene.Step();
  EXPECT_EQ(journal.Take(), Lines({"Child.Start", "Spawner.FixedUpdate", "Child.FixedUpdate", "Spawner.Update",
                                   "Child.Update", "Spawner.LateUpdate", "Child.LateUpdate"}));
}

// What a Start builds (a level built by its driver) starts before the frame's physics step,
// so no contact or FixedUpdate reaches a component that has not started.
TEST_F(LifecycleTest, ObjectCreatedDuringStartStartsBeforeThatFramesFixedUpdate) {
  HookRecorder* spawner = Spawn("Spawner");
  spawner->onStart = [this](HookRecorder&) { Spawn("Child"); };
  // Drops the spawner's own Awake and OnEnable. No step has run, so its Start, and with it the
  // spawn, is still to come.
  journal.Take();
  scene.Step();
  EXPECT_EQ(journal.Take(), Lines({"Spawner.Start", "Child.Awake", "Child.OnEnable", "Child.Start", "Spawner.FixedUpdate",
                                   "Child.FixedUpdate", "Spawner.Update", "Child.Update", "Spawner.LateUpdate",
                                   "Child.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsDestroyedDuringUpdateFinishTheFrameAndAreGoneAtItsEnd) {
  HookRecorder* first = Spawn("First");
  HookRecorder* second = Spawn("Second");
  scene.Step();
  journal.Take();

  // A Ref turns false once its object is gone, which lets the test ask after both objects when the
  // raw pointers may no longer be used.
  Ref<GameObject> firstRef = first->gameObject();
  Ref<GameObject> secondRef = second->gameObject();
  // Each destroys the other: one earlier and one later in the update order.
  first->onUpdate = [second](HookRecorder&) { Destroy(second->gameObject()); };
  // First has already run its Update when this destroys it, while Second was marked before its own
  // turn and must still get here.
  second->onUpdate = [first](HookRecorder&) { Destroy(first->gameObject()); };
  bool aliveDuringLateUpdate = false;
  second->onLateUpdate = [&](HookRecorder&) { aliveDuringLateUpdate = firstRef && secondRef; };

  scene.Step();
  EXPECT_TRUE(aliveDuringLateUpdate);
  // Teardown follows the order of the Destroy calls, not of creation: First ran first and
  // destroyed Second, so Second goes first.
  EXPECT_EQ(journal.Take(), Lines({"First.FixedUpdate", "Second.FixedUpdate", "First.Update", "Second.Update",
                                   "First.LateUpdate", "Second.LateUpdate", "Second.OnDisable", "Second.OnDestroy",
                                   "First.OnDisable", "First.OnDestroy"}));
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(secondRef);
}

TEST_F(LifecycleTest, ComponentDestroyedInItsOwnUpdateFinishesTheFrameAndLeavesItsObject) {
  HookRecorder* a = Spawn("A");
  scene.Step();
  journal.Take();
  Ref<HookRecorder> ref = a;
  // Destroys the component, not its object, so A must still be found in the scene afterwards.
  a->onUpdate = [](HookRecorder& self) { Destroy(&self); };

  scene.Step();
  EXPECT_EQ(journal.Take(), Lines({"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(ref);
  GameObject* object = scene.Find("A");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<HookRecorder>(), nullptr);
  scene.Step();
  EXPECT_TRUE(journal.Take().empty());
}

TEST_F(LifecycleTest, SetActiveIsImmediateAndReachesChildren) {
  HookRecorder* parent = Spawn("Parent");
  HookRecorder* child = Spawn("Child", parent->transform());
  scene.Step();
  journal.Take();

  parent->gameObject()->SetActive(false);
  EXPECT_EQ(journal.Take(), Lines({"Parent.OnDisable", "Child.OnDisable"}));
  // The child's own flag is untouched. It is inactive only through its parent, which is why
  // activating the parent alone brings it back.
  EXPECT_TRUE(child->gameObject()->activeSelf());
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  scene.Step();
  EXPECT_TRUE(journal.Take().empty()) << "inactive objects get no updates";

  parent->gameObject()->SetActive(true);
  // Start is missing from what follows, because both started before they were deactivated and a
  // component starts once.
  EXPECT_EQ(journal.Take(), Lines({"Parent.OnEnable", "Child.OnEnable"}));
  scene.Step();
  EXPECT_EQ(journal.Take(), Lines({"Parent.FixedUpdate", "Child.FixedUpdate", "Parent.Update", "Child.Update",
                                   "Parent.LateUpdate", "Child.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingDuringUpdateStopsLaterHooksThisFrame) {
  HookRecorder* first = Spawn("First");
  HookRecorder* second = Spawn("Second");
  scene.Step();
  journal.Take();
  first->onUpdate = [second](HookRecorder&) { second->gameObject()->SetActive(false); };

  scene.Step();
  // OnDisable appears right where SetActive was called. Second then loses its Update and
  // LateUpdate, though its FixedUpdate had already run.
  EXPECT_EQ(journal.Take(), Lines({"First.FixedUpdate", "Second.FixedUpdate", "First.Update", "Second.OnDisable",
                                   "First.LateUpdate"}));
}

// Covers two ways to be inactive when the component arrives: through the parent, or by the
// object's own flag. In both, Awake is held back until activation, whereas Spawn on an active
// object runs it at once.
TEST_F(LifecycleTest, ObjectCreatedInactiveAwakesOnlyWhenFirstActivated) {
  struct Case {
    const char* what;
    bool underInactiveParent;
  };
  for (const Case& c : {Case{"under an inactive parent", true}, Case{"deactivated before its components", false}}) {
    SCOPED_TRACE(c.what);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* object = nullptr;
    if (c.underInactiveParent) {
      holder->SetActive(false);
      object = GameObject::Create("Late", holder->transform());
    } else {
      object = GameObject::Create("Late", holder->transform());
      // Has to come before AddComponent, or Awake would run immediately and the case would test
      // nothing.
      object->SetActive(false);
    }
    object->AddComponent<HookRecorder>(&journal);
    // Several frames pass, to show that time alone does not wake the component.
    scene.Step(3);
    EXPECT_TRUE(journal.Take().empty());

    (c.underInactiveParent ? holder : object)->SetActive(true);
    EXPECT_EQ(journal.Take(), Lines({"Late.Awake", "Late.OnEnable"}));
    scene.Step();
    EXPECT_EQ(journal.Take(), Lines({"Late.Start", "Late.FixedUpdate", "Late.Update", "Late.LateUpdate"}));
    // Both cases share one scene, so the tree is torn down and its hook lines are discarded before
    // the next case begins.
    Destroy(holder);
    scene.Step();
    journal.Take();
  }
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenFirstEnabled) {
  HookRecorder* a = Spawn("A");
  // Awake and OnEnable have already run in Spawn, so disabling logs OnDisable. Start has not run
  // and stays pending until the component is enabled.
  a->SetEnabled(false);
  EXPECT_EQ(journal.Take(), Lines({"A.Awake", "A.OnEnable", "A.OnDisable"}));
  scene.Step(2);
  EXPECT_TRUE(journal.Take().empty());

  a->SetEnabled(true);
  EXPECT_EQ(journal.Take(), Lines({"A.OnEnable"}));
  scene.Step();
  EXPECT_EQ(journal.Take(), Lines({"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

// What the game's character does: its OnDestroy finishes its tweens, whose end enables a collider.
class EnablesOnDestroy : public Component {
 public:
  // Must be set before the object is destroyed, since OnDestroy uses it unchecked.
  Component* target = nullptr;
  void OnDestroy() override { target->SetEnabled(true); }
};

// The recorder is disabled beforehand, so its teardown logs no OnDisable. The other component then
// enables it while the object is being destroyed, and no OnEnable may follow.
TEST_F(LifecycleTest, AComponentEnabledByATeardownHookIsNotEnabledAgain) {
  HookRecorder* body = Spawn("Body");
  body->SetEnabled(false);
  body->gameObject()->AddComponent<EnablesOnDestroy>()->target = body;
  scene.Step();
  journal.Take();

  Destroy(body->gameObject());
  scene.Step();
  EXPECT_EQ(journal.Take(), Lines({"Body.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAtTheEndOfTheFrame) {
  HookRecorder* parent = Spawn("Parent");
  HookRecorder* child = Spawn("Child", parent->transform());
  HookRecorder* grandchild = Spawn("Grandchild", child->transform());
  scene.Step();
  journal.Take();

  Destroy(parent->gameObject());
  scene.Step();
  Lines teardown;
  for (const std::string& line : journal.Take()) {
    if (line.ends_with("OnDestroy")) teardown.push_back(line);
  }
  // Teardown runs from the leaves up, so a parent still exists while the OnDestroy of its children
  // runs.
  EXPECT_EQ(teardown, Lines({"Grandchild.OnDestroy", "Child.OnDestroy", "Parent.OnDestroy"}));
  EXPECT_EQ(scene.ObjectCount(), 0);
  (void)grandchild;
}

// A template builder may throw away a half-built tree from inside Update.
TEST_F(LifecycleTest, DestroyImmediateDuringUpdateKeepsTheUpdateWalkIntact) {
  HookRecorder* builder = Spawn("Builder");
  GameObject* scrap = GameObject::Create("Scrap");
  // Two recorders on one object remove two entries from the walk at once, and the walk must still
  // reach After.
  scrap->AddComponent<HookRecorder>(&journal);
  scrap->AddComponent<HookRecorder>(&journal);
  Spawn("After");
  scene.Step();
  journal.Take();

  builder->onUpdate = [this, scrap](HookRecorder& self) {
    scene.DestroyImmediate(scrap);
    // The object is gone after DestroyImmediate, so the action must not run a second time with the
    // same pointer.
    self.onUpdate = nullptr;
  };
  scene.Step();
  // Unlike Destroy, the teardown lines stand inside Update, directly after Builder. Both
  // components are disabled before either gets OnDestroy, and neither gets the Update it was due.
  EXPECT_EQ(journal.Take(), Lines({"Builder.FixedUpdate", "Scrap.FixedUpdate", "Scrap.FixedUpdate",
                                   "After.FixedUpdate", "Builder.Update", "Scrap.OnDisable", "Scrap.OnDisable",
                                   "Scrap.OnDestroy", "Scrap.OnDestroy", "After.Update", "Builder.LateUpdate",
                                   "After.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyReachesTheObjectsOwnSceneWhenAnotherSceneIsCurrent) {
  HookRecorder* a = Spawn("A");
  Ref<GameObject> ref = a->gameObject();
  {
    Scene overlay;
    Scene::CurrentScope current(overlay);
    Destroy(a->gameObject());
    // This step carries out pending destruction for the overlay alone. The request was filed with
    // the scene that owns the object and takes effect when that scene steps.
    overlay.Step();
    EXPECT_TRUE(ref) << "the overlay scene must not destroy another scene's object";
  }
  scene.Step();
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine::testing
