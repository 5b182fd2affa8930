/*
 * Builds buttons from JSON, presses them with injected pointers and checks frame by frame which
 * object shrinks to 0.9 of its resting scale and returns to it. A button gets the effect from its
 * own component on awake, from a call to Setup, or from AssignAnimForChildButtons on a parent.
 * Repeating any of these must not stack a second effect, which the tests check by counting event
 * listeners.
 */
#include "modules/Common/UI/ButtonAnimAssignee.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "modules/Common/UI/UIAnimUtils.h"
#include "tests/modules/Common/UI/UiAnimFixture.h"

namespace Ossel {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

struct ButtonAnimAssigneeTest : testing::UiAnimFixture {
  // A button 200×100 at `min` with an image, scaled by `scale`, with `extra` merged into it.
  static nlohmann::json ButtonAt(const std::string& name, Vector2 min, nlohmann::json assignee = nullptr) {
    nlohmann::json button = Box(name, min, {200, 100});
    // The button rests at 2 and its icon at 3, so an effect that went back to 1 instead of the
    // resting scale would be caught.
    button["scale"] = {2, 2, 1};
    button["components"] = {{{"type", "Image"}}, {{"type", "Button"}}};
    // Without assignee fields the button has no ButtonAnimAssignee at all, which is the state
    // AssignAnimForChildButtons has to deal with.
    if (!assignee.is_null()) button["components"].push_back({{"type", "ButtonAnimAssignee"}, {"fields", assignee}});
    // The icon is named after its button, so the button "Child" has the "ChildIcon" that a case
    // below refers to.
    nlohmann::json icon = Box(name + "Icon", {0, 0}, {20, 20});
    icon["scale"] = {3, 3, 1};
    button["children"] = {icon};
    return button;
  }
  // Half of the 200×100 size: a corner at (40, 40) gives (140, 90).
  static Vector2 Centre(Vector2 min) { return min + Vector2{100, 50}; }
  Vector3 ScaleOf(const std::string& name) { return scene.Find(name)->transform()->localScale(); }
};

TEST_F(ButtonAnimAssigneeTest, PressShrinksToNineTenthsInThreeFramesAndReleaseRestores) {
  struct Case {
    const char* name;
    nlohmann::json fields;
    const char* scaled;  // the object that shrinks, or nullptr
  };
  // Only the first two cases may shrink anything. ScaleChild without a child, None and a button
  // that was never set up must leave all scales alone.
  const Case cases[] = {
      {"Whole", {{"_shouldSetupOnAwake", true}}, "Whole"},  // ScaleObject by default
      {"Child", {{"_shouldSetupOnAwake", true}, {"_animType", "ScaleChild"}, {"_childTransform", {{"ref", "ChildIcon"}}}},
       "ChildIcon"},
      {"NoChild", {{"_shouldSetupOnAwake", true}, {"_animType", "ScaleChild"}}, nullptr},
      {"Still", {{"_shouldSetupOnAwake", true}, {"_animType", "None"}}, nullptr},
      {"Later", {{"_shouldSetupOnAwake", false}}, nullptr},  // never set up
  };
  Vector2 min{40, 40};
  for (const Case& c : cases) {
    ASSERT_NE(Build(ButtonAt(c.name, min, c.fields)), nullptr) << c.name;
    // Taken before the press, as the value to shrink from and return to: (2, 2, 1) goes to (1.8,
    // 1.8, 0.9), and the icon's (3, 3, 1) to (2.7, 2.7, 0.9).
    const Vector3 rest = c.scaled ? ScaleOf(c.scaled) : Vector3{};
    const Vector3 button = ScaleOf(c.name);

    PointerFrame(0, Centre(min), true);
    Frames(2);
    if (c.scaled) {
      EXPECT_NE(ScaleOf(c.scaled), rest * 0.9f) << c.name << ": 0.05 s is three frames";
      Frames(1);
      EXPECT_EQ(ScaleOf(c.scaled), rest * 0.9f) << c.name;
    }
    // Skipped only for "Whole", where the button itself shrinks; in the other cases it must not
    // move even while pressed.
    if (c.scaled == nullptr || std::string(c.scaled) != c.name) {
      EXPECT_EQ(ScaleOf(c.name), button) << c.name;
    }
    Frames(10);
    PointerFrame(0, Centre(min), false);
    Frames(3);
    if (c.scaled) {
      EXPECT_EQ(ScaleOf(c.scaled), rest) << c.name;
    }
    EXPECT_EQ(ScaleOf(c.name), button) << c.name;
    EXPECT_EQ(ScaleOf(std::string(c.name) + "Icon"), Vector3(3, 3, 1)) << c.name;
    // Earlier buttons stay in the scene, so each new one sits 300 further along, from 40 up to
    // 1240. At scale 2 a button is 200 tall, so they don't overlap.
    min.y += 300;
  }
}

// With two fingers down, letting go of one button restores that button, not the other.
TEST_F(ButtonAnimAssigneeTest, EachFingerScalesTheButtonItPressed) {
  Build(ButtonAt("Left", {40, 40}, {{"_shouldSetupOnAwake", true}}));
  nlohmann::json rightButton = ButtonAt("Right", {600, 40}, {{"_shouldSetupOnAwake", true}});
  rightButton["scale"] = {1, 1, 1};  // resting scales differ
  GameObject* right = Build(rightButton);
  right->GetComponent<ButtonAnimAssignee>()->Setup();  // already set up: no second effect

  // Pointers are injected by hand here because one frame has to carry both fingers. Finger 1 goes
  // down alone, then is reported again as held while finger 2 lands.
  engine::Input::BeginFrame();
  engine::Input::InjectPointer(1, ScreenPoint(Centre({40, 40})), true);
  scene.Step();
  engine::Input::BeginFrame();
  engine::Input::InjectPointer(1, ScreenPoint(Centre({40, 40})), true);
  engine::Input::InjectPointer(2, ScreenPoint(Centre({600, 40})), true);
  scene.Step();
  Frames(5);
  // Each button shrinks from its own resting scale: 2 to 1.8 on the left, 1 to 0.9 on the right.
  EXPECT_EQ(ScaleOf("Left"), Vector3(1.8f, 1.8f, 0.9f));
  EXPECT_EQ(ScaleOf("Right"), Vector3(0.9f, 0.9f, 0.9f));
  engine::Input::BeginFrame();
  // Only finger 1 lifts. Finger 2 is still reported as down, so the right button must stay small.
  engine::Input::InjectPointer(1, ScreenPoint(Centre({40, 40})), false);
  engine::Input::InjectPointer(2, ScreenPoint(Centre({600, 40})), true);
  scene.Step();
  Frames(5);
  EXPECT_EQ(ScaleOf("Left"), Vector3(2, 2, 1));
  EXPECT_EQ(ScaleOf("Right"), Vector3(0.9f, 0.9f, 0.9f));
  // One listener, although Setup ran on awake and again by hand.
  EXPECT_EQ(right->GetComponent<engine::EventTrigger>()->On(engine::EventTriggerType::PointerDown).Count(), 1);
}

TEST_F(ButtonAnimAssigneeTest, ChildButtonsGetOneEffectEach) {
  nlohmann::json panel = Box("Panel", {0, 0}, {1080, 1920});
  nlohmann::json inner = Box("Inner", {0, 0}, {1080, 900});
  // Nested one level further down, to show that the search goes below direct children.
  inner["children"] = {ButtonAt("Deep", {40, 40})};
  panel["children"] = {ButtonAt("Top", {40, 1000}), ButtonAt("Owned", {600, 1000}, {{"_shouldSetupOnAwake", true}}),
                       inner};
  GameObject* root = Build(panel);
  ASSERT_NE(root, nullptr);
  UIAnimUtils::AssignAnimForChildButtons(root->transform());
  // The second pass finds effects already in place and must add neither a component nor a
  // listener, just as the first must for "Owned".
  UIAnimUtils::AssignAnimForChildButtons(root->transform());
  for (const char* name : {"Top", "Owned", "Deep"}) {
    GameObject* button = scene.Find(name);
    EXPECT_EQ(button->GetComponents<ButtonAnimAssignee>().size(), 1u) << name;
    EXPECT_EQ(button->GetComponent<engine::EventTrigger>()->On(engine::EventTriggerType::PointerUp).Count(), 1) << name;
  }
  // Pressing the nested button shows that the effect added from outside also works, with the whole
  // button scaling by default.
  PointerFrame(0, Centre({40, 40}), true);
  Frames(3);
  EXPECT_EQ(ScaleOf("Deep"), Vector3(1.8f, 1.8f, 0.9f));
}

}  // namespace
}  // namespace Ossel
