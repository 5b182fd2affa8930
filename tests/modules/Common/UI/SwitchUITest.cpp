/*
 * Checks a two-state switch that moves a knob sideways and swaps the sprite of an image. Each test
 * builds the switch from JSON, with its parts given as references to object ids, then calls the
 * setters and reads the knob's position and the image's override sprite. One test has all parts in
 * place; the other leaves some out and looks at the logged error and at what still works.
 */
#include "modules/Common/UI/SwitchUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "tests/modules/Common/UI/UiAnimFixture.h"

namespace Ossel {
namespace {

struct SwitchUITest : testing::UiAnimFixture {
  static constexpr const char* kOnSprite = "Sprites/UI/Icon";
  static constexpr const char* kOffSprite = "Sprites/UI/TouchControls";

  // The knob's box puts its centre at 10 + 40 / 2 = 30 on both axes. Its starting x is therefore
  // neither the on nor the off position, and the first setter has to move it.
  static nlohmann::json Switch(nlohmann::json fields) {
    nlohmann::json knob = Box("Knob", {10, 10}, {40, 40});
    nlohmann::json root = Box("Switch", {100, 100}, {120, 60});
    root["components"] = {{{"type", "Image"}}, {{"type", "SwitchUI"}, {"fields", fields}}};
    root["children"] = {knob};
    return root;
  }
  static nlohmann::json AllFields() {
    // The order matters: the first sprite is for on, the second for off.
    return {{"_stateSprites", {kOnSprite, kOffSprite}},
            {"_stateImage", {{"ref", "Switch"}}},
            {"_slider", {{"ref", "Knob"}}},
            {"_sliderOnPosition", 75.5},
            {"_sliderOffPosition", -20}};
  }
};

TEST_F(SwitchUITest, OnAndOffMoveTheKnobAndSwapTheSprite) {
  engine::GameObject* root = Build(Switch(AllFields()));
  ASSERT_NE(root, nullptr);
  auto* switchUI = root->GetComponent<SwitchUI>();
  auto* image = root->GetComponent<engine::Image>();
  auto* knob = static_cast<engine::RectTransform*>(scene.Find("Knob")->transform());
  // Remembered because the setters may change x alone; y has to come through each step unchanged.
  const float knobY = knob->anchoredPosition().y;
  const auto on = engine::Sprite::LoadResource(kOnSprite);
  const auto off = engine::Sprite::LoadResource(kOffSprite);
  ASSERT_NE(on, nullptr);
  ASSERT_NE(off, nullptr);

  struct Step {
    void (SwitchUI::*set)();
    float x;
    std::shared_ptr<engine::Sprite> sprite;
  };
  // Off comes first, and both the plain and the immediate setters land on the same values. The
  // last row sets on a switch that is already on, which must change nothing.
  const Step steps[] = {{&SwitchUI::SetOff, -20.0f, off},
                        {&SwitchUI::SetOn, 75.5f, on},
                        {&SwitchUI::SetOffImmediately, -20.0f, off},
                        {&SwitchUI::SetOnImmediately, 75.5f, on},
                        {&SwitchUI::SetOn, 75.5f, on}};
  for (const Step& s : steps) {
    (switchUI->*s.set)();
    EXPECT_EQ(knob->anchoredPosition(), engine::Vector2(s.x, knobY));
    // Shared pointers compare by address, so the switch must hold the very sprite object that
    // loading the same path gave the test.
    EXPECT_EQ(image->overrideSprite(), s.sprite);
    EXPECT_EQ(image->activeSprite(), s.sprite);
  }
  Frames(2);  // at once: nothing moves later
  EXPECT_EQ(knob->anchoredPosition(), engine::Vector2(75.5f, knobY));
}

TEST_F(SwitchUITest, ASwitchMissingPartsSaysSoOnceAndSetsWhatItHas) {
  std::vector<std::string> errors;
  // The sink is in place before the build, where the error is logged, and is removed straight
  // after because it refers to the local list.
  const int sink = engine::Log::AddSink([&errors](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  nlohmann::json fields = AllFields();
  // One sprite where two are needed counts as lacking the pair. Together with the erased image
  // that makes two gaps, reported in a single error line.
  fields["_stateSprites"] = {kOnSprite};
  fields.erase("_stateImage");
  engine::GameObject* root = Build(Switch(fields));
  engine::Log::RemoveSink(sink);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("[SwitchUI] \"Switch\" lacks two _stateSprites (on, off) _stateImage"), std::string::npos)
      << errors[0];
  auto* switchUI = root->GetComponent<SwitchUI>();
  switchUI->SetOff();
  // The knob is still wired, so it moves, while the image keeps no override sprite because the
  // switch has no reference to it.
  EXPECT_EQ(static_cast<engine::RectTransform*>(scene.Find("Knob")->transform())->anchoredPosition().x, -20.0f);
  EXPECT_EQ(root->GetComponent<engine::Image>()->overrideSprite(), nullptr);
}

}  // namespace
}  // namespace Ossel
