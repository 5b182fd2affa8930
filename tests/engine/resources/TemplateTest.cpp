/*
 * Follows good templates from file to running objects: LoadResource reads and caches a document
 * without touching the scene, and Instantiate then builds its tree in the current scene. The tests
 * check fields, references and nested instances, then the bound calls, the order of the lifecycle
 * hooks and the removal of the tree. Two of them compare the JSON that DescribeTree writes with
 * the built objects. HookLog is shared between tests, so those that read it clear it first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/Template.h"
#include "engine/resources/TreeDescription.h"
#include "tests/engine/resources/ResourceFixture.h"
#include "tests/engine/resources/TemplateTestTypes.h"

namespace engine::resources_test {
namespace {

using TemplateTest = ResourceFixture;

// A missing child is reported with its path but still returned as null, and callers use the result
// directly. It has to be EXPECT, because ASSERT can only be used in functions that return void.
Transform* Child(GameObject* object, std::string_view path) {
  Transform* found = object->transform()->Find(path);
  EXPECT_NE(found, nullptr) << path;
  return found;
}

TEST_F(TemplateTest, BuildsTheTreeWithFieldsReferencesAndNestedTemplates) {
  Scene scene;
  scene.MakeCurrent();
  LogCapture log;
  std::shared_ptr<Template> level = Template::LoadResource("Good/Level");
  ASSERT_NE(level, nullptr);
  GameObject* root = Instantiate(level);
  ASSERT_NE(root, nullptr);
  // A good document must load and build without a single log line.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

  EXPECT_EQ(root->name(), "Level");
  EXPECT_EQ(root->layer(), 3);
  EXPECT_EQ(root->tag(), "Level");
  ASSERT_EQ(root->transform()->childCount(), 4);
  EXPECT_EQ(root->components().size(), 2u);

  GameObject* mover = Child(root, "Mover")->gameObject();
  EXPECT_EQ(mover->transform()->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(mover->transform()->localEulerAngles(), (Vector3{0, 0, 90}));
  // The negative scale on y has to come through unchanged; it mirrors the object.
  EXPECT_EQ(mover->transform()->localScale(), (Vector3{2, -1, 1}));
  auto* m = mover->GetComponent<TplMover>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->typeName(), "TplMover");
  EXPECT_FLOAT_EQ(m->_speed, 2.5f);
  EXPECT_EQ(m->_mode, TplMode::Ping);
  ASSERT_EQ(m->_waypoints.size(), 2u);
  EXPECT_EQ(m->_waypoints[1], (Vector2{1, 1.5f}));

  // An object reference to a nested instance's root, a component reference to another object.
  GameObject* pieceA = Child(root, "PieceA")->gameObject();
  GameObject* goal = Child(root, "Goal")->gameObject();
  // Get() gives the live object, so these compare addresses in the built tree and not names or
  // ids.
  EXPECT_EQ(m->_target.Get(), pieceA);
  EXPECT_EQ(m->_door.Get(), goal->GetComponent<TplDoor>());
  // References must already be filled in when Awake runs, or a component could not use them there.
  EXPECT_TRUE(m->targetSetAtAwake);

  // The nested instance takes the outer overrides and resolves its own ids in its own scope.
  EXPECT_EQ(pieceA->transform()->localPosition(), (Vector3{5, 0, 0}));
  auto* inner = pieceA->GetComponent<TplMover>();
  ASSERT_NE(inner, nullptr);
  // PieceA and PieceB each have a Tip, so this would fail if ids were looked up across the whole
  // level.
  EXPECT_EQ(inner->_target.Get(), Child(pieceA, "Tip")->gameObject());
  EXPECT_EQ(inner->_door.Get(), pieceA->GetComponent<TplDoor>());
  GameObject* pieceB = Child(root, "PieceB")->gameObject();
  EXPECT_FALSE(pieceB->activeSelf());
  // Tip is inactive through its parent, which the outer document switched off.
  EXPECT_FALSE(Child(pieceB, "Tip")->gameObject()->activeInHierarchy());

  // Resources by path.
  ASSERT_NE(m->_names, nullptr);
  EXPECT_EQ(m->_names->Lines().front(), "Ada");
  ASSERT_NE(m->_skin, nullptr);
  EXPECT_EQ(m->_skin->_title, "Duck");
  ASSERT_NE(m->_prefab, nullptr);
  // The prefab field holds a template and not an object, so it is identified by its path.
  EXPECT_EQ(m->_prefab->ResourcePath(), "Good/Piece");
}

TEST_F(TemplateTest, BoundCallsRunInDocumentOrderThenRunTimeListeners) {
  Scene scene;
  scene.MakeCurrent();
  GameObject* root = Instantiate(Template::LoadResource("Good/Level"));
  ASSERT_NE(root, nullptr);
  auto* mover = Child(root, "Mover")->gameObject()->GetComponent<TplMover>();
  auto* rootDoor = root->GetComponent<TplDoor>();
  auto* goalDoor = Child(root, "Goal")->gameObject()->GetComponent<TplDoor>();
  ASSERT_EQ(mover->_onArrive.PersistentCallCount(), 3);

  std::vector<std::string> order;
  // A Ref turns false once its target is destroyed. The listener runs again after that, when the
  // plain goalDoor pointer could no longer be used.
  Ref<TplDoor> goalRef = goalDoor;
  // Captures by reference, so order and goalRef have to outlive each Invoke.
  mover->_onArrive.AddListener([&] { order.push_back(goalRef ? "listener saw " + goalRef->_label : "no goal"); });
  mover->_onArrive.Invoke();
  EXPECT_EQ(rootDoor->calls, (std::vector<std::string>{"Open"}));
  // The argument 3 was bound in the document; Invoke itself passes none.
  EXPECT_EQ(goalDoor->calls, (std::vector<std::string>{"OpenBy 3"}));
  // The label already reads "opened" when the listener looks at it, so the bound calls ran before
  // it.
  EXPECT_EQ(order, (std::vector<std::string>{"listener saw opened"}));

  // A destroyed target is skipped; the rest still run.
  Destroy(Child(root, "Goal")->gameObject());
  // The step completes the destruction before the event is invoked again.
  scene.Step();
  mover->_onArrive.Invoke();
  // The root's door gets its second "Open" although another target of the same event is gone.
  EXPECT_EQ(rootDoor->calls, (std::vector<std::string>{"Open", "Open"}));
  EXPECT_EQ(order.back(), "no goal");
}

TEST_F(TemplateTest, APrefabFieldInstantiatesLaterAndTheTreeGoesAwayWhole) {
  Scene scene;
  scene.MakeCurrent();
  // Counted before anything is built, so that the last check catches objects that left the scene
  // but were never freed.
  const int before = Object::LiveCount();
  GameObject* root = Instantiate(Template::LoadResource("Good/Level"));
  ASSERT_NE(root, nullptr);
  auto* mover = Child(root, "Mover")->gameObject()->GetComponent<TplMover>();
  // The second argument is the parent, so the new piece becomes part of the tree and has to go
  // away with the root.
  GameObject* spawned = Instantiate(mover->_prefab, Child(root, "Goal"));
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->name(), "Piece");
  EXPECT_EQ(spawned->transform()->parent()->gameObject()->name(), "Goal");
  // This is the world position, with Goal's own transform applied.
  EXPECT_EQ(spawned->transform()->position(), (Vector3{10, 0, 1}));
  Destroy(root);
  scene.Step();
  EXPECT_EQ(scene.ObjectCount(), 0);
  EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(TemplateTest, InstantiateRunsAwakeAndOnEnableDepthFirstBeforeAnyStart) {
  Scene scene;
  scene.MakeCurrent();
  HookLog().clear();
  GameObject* root = Instantiate(Template::LoadResource("Good/Lifecycle"));
  ASSERT_NE(root, nullptr);
  // Each component gets Awake and then OnEnable before the next one's turn, and a parent's
  // components come before those of its children. Last/g is disabled, so it has Awake alone. The
  // components below the inactive Hidden object are missing altogether.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Awake Root/a", "OnEnable Root/a", "Awake Root/b", "OnEnable Root/b",
                                                 "Awake First/c", "OnEnable First/c", "Awake Leaf/d", "OnEnable Leaf/d",
                                                 "Awake Last/g"}));
  HookLog().clear();
  scene.Step();
  // Start waits for the first step and keeps the same order. The disabled g is left out.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Start Root/a", "Start Root/b", "Start First/c", "Start Leaf/d"}));
}

TEST_F(TemplateTest, AnInactiveObjectAwakesWhenFirstActivated) {
  Scene scene;
  scene.MakeCurrent();
  GameObject* root = Instantiate(Template::LoadResource("Good/Lifecycle"));
  ASSERT_NE(root, nullptr);
  scene.Step();
  HookLog().clear();
  Child(root, "Hidden")->gameObject()->SetActive(true);
  // Read straight after SetActive, with no step between: Awake and OnEnable run inside that call,
  // and only Start is put off.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Awake Hidden/e", "OnEnable Hidden/e", "Awake HiddenLeaf/f",
                                                 "OnEnable HiddenLeaf/f"}));
  HookLog().clear();
  scene.Step();
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Start Hidden/e", "Start HiddenLeaf/f"}));
  HookLog().clear();
  // The disabled component was awoken at build and starts once enabled.
  Child(root, "Last")->gameObject()->GetComponent<TplRecorder>()->SetEnabled(true);
  scene.Step();
  // No second Awake appears, since the component had its one at build time.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"OnEnable Last/g", "Start Last/g"}));
}

TEST_F(TemplateTest, LoadingCachesByPathAndBuildsNothingInTheScene) {
  Scene scene;
  scene.MakeCurrent();
  const int before = Object::LiveCount();
  HookLog().clear();
  std::shared_ptr<Template> first = Template::LoadResource("Good/Lifecycle");
  // The same pointer for the same path shows that the second load reads nothing anew.
  EXPECT_EQ(Template::LoadResource("Good/Lifecycle"), first);
  // A scene is current, so any object built while loading would have been counted here.
  EXPECT_EQ(scene.ObjectCount(), 0);
  EXPECT_EQ(Object::LiveCount(), before);
  EXPECT_TRUE(HookLog().empty());
}

TEST_F(TemplateTest, ATemplateMayHoldItselfAsAPrefabAndAnotherTransformType) {
  Scene scene;
  scene.MakeCurrent();
  std::shared_ptr<Template> spawner = Template::LoadResource("Good/Spawner");
  ASSERT_NE(spawner, nullptr);
  GameObject* first = Instantiate(spawner);
  ASSERT_NE(first, nullptr);
  // The cast succeeds only if the object was made with the document's transform type from the
  // start, in place of the plain Transform.
  auto* panel = dynamic_cast<TplPanelTransform*>(first->transform());
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->_width, 120.0f);
  EXPECT_EQ(panel->localPosition(), (Vector3{0, 3, 0}));
  auto* mover = first->GetComponent<TplMover>();
  // The template's prefab field points back at the template itself. This is no cycle like a nested
  // template, because a prefab is only held and is not built along with its holder.
  EXPECT_EQ(mover->_prefab, spawner);
  EXPECT_TRUE(mover->_prefab->valid());
  GameObject* second = Instantiate(mover->_prefab, first->transform());
  ASSERT_NE(second, nullptr);
  // The second panel lies 3 above its parent, which itself lies at 3, so its world height is 3 + 3
  // = 6.
  EXPECT_EQ(second->transform()->position(), (Vector3{0, 6, 0}));
  nlohmann::json tree = DescribeTree(first);
  EXPECT_EQ(tree["transform"]["type"], "TplPanelTransform");
  EXPECT_EQ(tree["transform"]["fields"]["_width"], 120.0);
  EXPECT_EQ(tree["children"][0]["worldPosition"], nlohmann::json({0.0, 6.0, 0.0}));
}

TEST_F(TemplateTest, LoadsWithoutASceneButInstantiatesOnlyIntoOne) {
  std::shared_ptr<Template> piece = Template::LoadResource("Good/Piece");
  ASSERT_NE(piece, nullptr);
  LogCapture log;
  // No scene was made current in this test. Loading worked all the same, and only building needs
  // one.
  EXPECT_EQ(Instantiate(piece), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Good/Piece.json at /: no scene to build in"), std::string::npos) << log.Lines()[0];
}

TEST_F(TemplateTest, DescribeTreeWritesObjectsAndSerialisedFields) {
  Scene scene;
  scene.MakeCurrent();
  GameObject* root = Instantiate(Template::LoadResource("Good/Level"));
  ASSERT_NE(root, nullptr);
  // Switched off after the build, so the description has to show the present state and not the
  // authored one.
  Child(root, "Goal")->gameObject()->SetActive(false);
  nlohmann::json tree = DescribeTree(root);
  EXPECT_EQ(tree["name"], "Level");
  EXPECT_EQ(tree["layer"], 3);
  ASSERT_EQ(tree["children"].size(), 4u);
  const nlohmann::json& mover = tree["children"][0];
  // Positions are written as three numbers, the z of 0 included.
  EXPECT_EQ(mover["position"], nlohmann::json({1.0, 2.0, 0.0}));
  ASSERT_EQ(mover["components"].size(), 1u);
  EXPECT_EQ(mover["components"][0]["type"], "TplMover");
  const nlohmann::json& fields = mover["components"][0]["fields"];
  // 2.5 has an exact binary form, so the plain comparison holds for a float written as JSON.
  EXPECT_EQ(fields["_speed"], 2.5);
  EXPECT_EQ(fields["_mode"], "Ping");
  // A reference to a component is written as the name of its object, and a resource as its path.
  EXPECT_EQ(fields["_door"], "Goal");
  EXPECT_EQ(fields["_skin"], "Data/Skin");
  // Index 1 is the second bound call, the OpenBy with its argument of 3.
  EXPECT_EQ(fields["_onArrive"][1]["argument"], 3);
  EXPECT_EQ(tree["children"][1]["active"], false);
  // The child at index 3 is PieceB, and the object below it is its Tip, inactive only through its
  // parent.
  EXPECT_EQ(tree["children"][3]["children"][0]["activeInHierarchy"], false);
  // One entry for each root object; children are described inside their parent's entry.
  EXPECT_EQ(DescribeScene(scene).size(), 1u);
}

}  // namespace
}  // namespace engine::resources_test
