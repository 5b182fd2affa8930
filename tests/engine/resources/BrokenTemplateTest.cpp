/*
 * Checks documents whose mistakes make the whole template unusable, unlike a bad field value. Each
 * case loads one in a scene that already holds an object, then compares the log, the scene's
 * object count, the live object count and the hook log with what they were before. A good template
 * is built at the end to show that the failure has no lasting effect.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/resources/Template.h"
#include "tests/engine/resources/ResourceFixture.h"
#include "tests/engine/resources/TemplateTestTypes.h"

namespace engine::resources_test {
namespace {

struct BrokenCase {
  const char* path;
  // The file and place the one error line must name, and a part of its reason.
  const char* where;
  const char* reason;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.path; }

class BrokenTemplateTest : public ResourceFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTemplateTest, LogsOneLineWithFilePlaceAndReasonAndLeavesNothing) {
  const BrokenCase& c = GetParam();
  Scene scene;
  scene.MakeCurrent();
  // Gives the scene one object beforehand, so the count of 1 further down shows both that nothing
  // was added and that nothing else was removed.
  GameObject::Create("Bystander");
  HookLog().clear();
  // Taken after the bystander is made, so that it is part of the baseline.
  const int liveBefore = Object::LiveCount();
  LogCapture log;

  std::shared_ptr<Template> broken = Template::LoadResource(c.path);
  EXPECT_EQ(broken, nullptr);
  // Instantiating the empty result must give null quietly: the log is counted only afterwards and
  // may hold just the load error.
  EXPECT_EQ(Instantiate(broken), nullptr);

  // On failure the message shows the second line, the unexpected one. Index 1 exists whenever the
  // count is neither 0 nor 1.
  ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines()[1]);
  const std::string& line = log.Lines().front();
  EXPECT_NE(line.find("ERROR [Resources] "), std::string::npos) << line;
  EXPECT_NE(line.find(c.where), std::string::npos) << line;
  EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  EXPECT_EQ(scene.ObjectCount(), 1);
  EXPECT_EQ(Object::LiveCount(), liveBefore);
  EXPECT_TRUE(HookLog().empty());
  // The program goes on.
  scene.Step();
  EXPECT_NE(Instantiate(Template::LoadResource("Good/Piece")), nullptr);
}

// In the cycle case CycleA is loaded but CycleB is named, since the reference that closes the loop
// stands there. A file that does not exist has no place inside it, so that case looks for the
// start of the message instead.
INSTANTIATE_TEST_SUITE_P(
    Documents, BrokenTemplateTest,
    ::testing::Values(
        BrokenCase{"Broken/Syntax", "Broken/Syntax.json at line 4, column 18", "syntax error"},
        BrokenCase{"Broken/UnknownType", "Broken/UnknownType.json at /components/0/type",
                   "unknown component type \"TplNoSuchThing\""},
        BrokenCase{"Broken/UnknownKey", "Broken/UnknownKey.json at /children/0/positon", "unknown key \"positon\""},
        BrokenCase{"Broken/DuplicateId", "Broken/DuplicateId.json at /children/1/id", "duplicate id \"spike\""},
        BrokenCase{"Broken/NotATransform", "Broken/NotATransform.json at /children/0/transform/type",
                   "\"TplDoor\" is not a transform type"},
        BrokenCase{"Broken/TransformAsComponent", "Broken/TransformAsComponent.json at /components/1/type",
                   "\"TplPanelTransform\" is a transform"},
        BrokenCase{"Broken/BadLayer", "Broken/BadLayer.json at /layer", "outside 0-31"},
        BrokenCase{"Broken/CycleA", "Broken/CycleB.json at /children/0/template",
                   "template cycle Broken/CycleA -> Broken/CycleB -> Broken/CycleA"},
        BrokenCase{"Broken/NestsMissing", "Broken/NestsMissing.json at /children/0/template",
                   "template \"Broken/NoSuchTemplate\" cannot be loaded (no file Broken/NoSuchTemplate, "},
        BrokenCase{"Broken/NoSuchFile", "Cannot load Broken/NoSuchFile", "no file Broken/NoSuchFile, Broken/NoSuchFile.json"}));

}  // namespace
}  // namespace engine::resources_test
