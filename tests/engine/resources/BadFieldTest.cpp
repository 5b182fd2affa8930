/*
 * Checks that a mistake in one field costs only that field. Each document goes through
 * Template::LoadResource under a LogCapture, which must hold exactly one line, and is then built
 * with Instantiate so that the case's check function can look at the live components. The last
 * test feeds a document from memory whose lists go bad after some good elements, to show that a
 * field is put back as a whole. A current scene is needed throughout, because Instantiate builds
 * into it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/Template.h"
#include "tests/engine/resources/ResourceFixture.h"
#include "tests/engine/resources/TemplateTestTypes.h"

namespace engine::resources_test {
namespace {

// A document with one bad field value or reference: it still loads and builds, with one line
// naming the file, the place and the reason, and the field left at its default.
struct BadFieldCase {
  // Resource path without an extension, also printed as the case's name when it fails.
  const char* path;
  // File and JSON pointer of the bad value; array positions in it count from 0, so /children/1 is
  // the second child.
  const char* where;
  const char* reason;
  // What the log line says becomes of the field: default kept, reference empty or field ignored.
  const char* consequence;
  // Checks the built tree: the bad field at its default, the rest as authored.
  std::function<void(GameObject* root)> check;
};

void PrintTo(const BadFieldCase& c, std::ostream* os) { *os << c.path; }

// Without a child path the root itself is searched. A named child must exist, because the result
// of Find is used without a check.
TplMover* MoverOf(GameObject* root, std::string_view child = "") {
  GameObject* object = child.empty() ? root : root->transform()->Find(child)->gameObject();
  return object->GetComponent<TplMover>();
}

class BadFieldTest : public ResourceFixture, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(BadFieldTest, LoadsWithOneLineAndTheFieldAtItsDefault) {
  const BadFieldCase& c = GetParam();
  Scene scene;
  scene.MakeCurrent();
  LogCapture log;
  std::shared_ptr<Template> loaded = Template::LoadResource(c.path);
  ASSERT_NE(loaded, nullptr);
  // Exactly one line: a second one would mean that the same mistake was reported twice or caused a
  // follow-up error.
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines().front();
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(line.rfind("ERROR [Resources] ", 0), 0u) << line;
  EXPECT_NE(line.find(c.where), std::string::npos) << line;
  EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  EXPECT_NE(line.find(c.consequence), std::string::npos) << line;

  // Building the checked tree again says nothing new.
  log.Clear();
  GameObject* root = Instantiate(loaded);
  ASSERT_NE(root, nullptr);
  // The streamed text is evaluated only when the check fails, which means there is a line, so
  // front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  c.check(root);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BadFieldTest,
    ::testing::Values(
        BadFieldCase{"Broken/WrongFieldType", "Broken/WrongFieldType.json at /children/1/components/0/fields/_speed",
                     "expected a number, found string", "the field keeps its default",
                     [](GameObject* root) {
                       // A has a readable speed of 2 and keeps it, while B, the child at index 1,
                       // falls back to the default of 1.
                       EXPECT_FLOAT_EQ(MoverOf(root, "A")->_speed, 2.0f);
                       EXPECT_FLOAT_EQ(MoverOf(root, "B")->_speed, 1.0f);
                     }},
        BadFieldCase{"Broken/UnknownField", "Broken/UnknownField.json at /children/0/components/0/fields/_sped",
                     "unknown field \"_sped\" of TplMover", "the field is ignored",
                     [](GameObject* root) { EXPECT_FLOAT_EQ(MoverOf(root, "A")->_speed, 1.0f); }},
        BadFieldCase{"Broken/DanglingRef", "Broken/DanglingRef.json at /components/0/fields/_target",
                     "no object with id \"nowhere\"", "the reference stays empty",
                     [](GameObject* root) { EXPECT_FALSE(MoverOf(root)->_target); }},
        BadFieldCase{"Broken/MissingComponent", "Broken/MissingComponent.json at /components/0/fields/_door",
                     "object \"wall\" lacks the component", "the reference stays empty",
                     [](GameObject* root) {
                       // Wall is there in the built tree, so the reference fails for want of the
                       // component and not for want of the object.
                       EXPECT_FALSE(MoverOf(root)->_door);
                       EXPECT_NE(root->transform()->Find("Wall"), nullptr);
                     }},
        BadFieldCase{"Broken/UnknownMethod", "Broken/UnknownMethod.json at /components/1/fields/_onArrive/0/method",
                     "TplDoor has no method \"Slam\"", "the field keeps its default",
                     [](GameObject* root) { EXPECT_EQ(MoverOf(root)->_onArrive.PersistentCallCount(), 0); }},
        BadFieldCase{"Broken/WrongArgument", "Broken/WrongArgument.json at /components/1/fields/_onArrive/0/argument",
                     "TplDoor.OpenBy takes an argument of kind int", "the field keeps its default",
                     [](GameObject* root) {
                       // The door notes the calls made on it. An empty list after Invoke shows
                       // that the call with the wrong argument was dropped, not run with some
                       // converted value.
                       MoverOf(root)->_onArrive.Invoke();
                       EXPECT_TRUE(root->GetComponent<TplDoor>()->calls.empty());
                     }},
        BadFieldCase{"Broken/BindingTargetLacksComponent",
                     "Broken/BindingTargetLacksComponent.json at /components/0/fields/_onArrive/0/target",
                     "object \"root\" lacks the component", "the reference stays empty",
                     // The call has no target: invoking it does nothing.
                     [](GameObject* root) { MoverOf(root)->_onArrive.Invoke(); }},
        BadFieldCase{"Broken/NestsBroken", "Broken/WrongFieldType.json at /children/1/components/0/fields/_speed",
                     "(in template Broken/NestsBroken)", "the field keeps its default", [](GameObject* root) {
                       // The place names the inner file, where the mistake stands, and the reason
                       // names the outer template that was asked for. Level is the nested
                       // instance, so the movers are looked up below it.
                       GameObject* inner = root->transform()->Find("Level")->gameObject();
                       EXPECT_FLOAT_EQ(MoverOf(inner, "A")->_speed, 2.0f);
                       EXPECT_FLOAT_EQ(MoverOf(inner, "B")->_speed, 1.0f);
                     }}));

using BadFieldListTest = ResourceFixture;

// A field read half-way (a list whose third element is bad) is put back whole, references and all.
TEST_F(BadFieldListTest, AListThatFailsHalfWayIsPutBackWholeWithItsReferences) {
  Scene scene;
  scene.MakeCurrent();
  LogCapture log;
  // Both lists start well and fail late: two good points come before the "six" at index 1 of the
  // third, and a valid call to Open comes before the unknown Slam.
  auto loaded = Template::FromJson(nlohmann::json::parse(R"({
      "name": "Root", "id": "root",
      "components": [{"type": "TplDoor"},
                     {"type": "TplMover", "fields": {
                        "_waypoints": [[1, 2], [3, 4], [5, "six"]],
                        "_onArrive": [{"target": "root", "component": "TplDoor", "method": "Open"},
                                      {"target": "root", "component": "TplDoor", "method": "Slam"}],
                        "_speed": 1e300}}]})"),
                                   "Test/HalfWay");
  ASSERT_NE(loaded, nullptr);
  // One line for each bad field, which are _waypoints, _onArrive and _speed, and none for the good
  // elements before the mistakes.
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_TRUE(log.Contains("Test/HalfWay at /components/1/fields/_waypoints/2: expected a number at index 1"));
  // 1e300 fits a double, so the parser accepts it, but a float ends near 3.4e38 and the field has
  // to refuse it.
  EXPECT_TRUE(log.Contains("Test/HalfWay at /components/1/fields/_speed: the number is beyond the range of a float"));
  GameObject* root = Instantiate(loaded);
  ASSERT_NE(root, nullptr);
  TplMover* mover = root->GetComponent<TplMover>();
  // The points [1, 2] and [3, 4] were readable, yet they must not stay behind as a shortened list.
  EXPECT_TRUE(mover->_waypoints.empty());
  EXPECT_FLOAT_EQ(mover->_speed, 1.0f);
  EXPECT_EQ(mover->_onArrive.PersistentCallCount(), 0);
  // Invoking shows that the good first call is gone too: had its binding to the root's door
  // survived, "Open" would be in the list.
  mover->_onArrive.Invoke();
  EXPECT_TRUE(root->GetComponent<TplDoor>()->calls.empty());
}

}  // namespace
}  // namespace engine::resources_test
