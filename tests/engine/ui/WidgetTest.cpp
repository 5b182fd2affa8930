/*
 * Drives the widgets with simulated pointer, text and key input and checks what they show and what
 * they report. Each test builds its objects through the fixture's MakeImage, feeds input with
 * PointerFrame, Tap, QueueDrag or the Input injection calls, and reads the widget once the frames
 * have run. Callbacks append to local counters and vectors, so a test can check how often and in
 * what order they ran. ScrollFixture adds a view with taller content on top of the same scene.
 */
#include "tests/engine/ui/UiSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

using WidgetTest = testing::UiSceneFixture;

TEST_F(WidgetTest, ButtonClicksOnlyWhileInteractableAndTintsWhilePressed) {
  // The image covers x 100 to 300 and y 100 to 200, so a pointer at (150, 150) lands on it.
  Image* image = MakeImage("Play", {100, 100}, {200, 100});
  auto* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  PointerFrame(0, {150, 150}, true);
  EXPECT_EQ(image->crossFadeColor(), button->pressedColor);
  // The click counts on release; the press before it only changes the tint.
  PointerFrame(0, {150, 150}, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->crossFadeColor(), button->normalColor);

  button->SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->crossFadeColor(), button->disabledColor);

  // The button's own switch goes back on first, so the next refused click can only come from the
  // CanvasGroup above it.
  button->SetInteractable(true);
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->crossFadeColor(), button->disabledColor);  // the group's state shows after a frame
  group->SetInteractable(true);
  Tap({150, 150});
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, ButtonSpriteSwapAndPressEffectTrigger) {
  Image* image = MakeImage("Skip", {100, 100}, {200, 100});
  auto* button = image->gameObject()->AddComponent<Button>();
  button->transition = Selectable::Transition::SpriteSwap;
  // A 4 by 4 texture needs exactly 16 pixel values, here all opaque white.
  button->pressedSprite = Sprite::Create(Texture::FromPixels(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu)),
                                         {0, 0, 4, 4}, {0.5f, 0.5f}, 16.0f);
  ASSERT_NE(button->pressedSprite, nullptr);
  auto* trigger = image->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->On(EventTriggerType::PointerDown).Add([&](PointerEventData&) { seen.push_back("down"); });
  trigger->On(EventTriggerType::PointerUp).Add([&](PointerEventData&) { seen.push_back("up"); });

  PointerFrame(0, {150, 150}, true);
  EXPECT_EQ(image->activeSprite(), button->pressedSprite);
  PointerFrame(0, {150, 150}, false);
  // Release clears the override instead of setting another sprite, so the image falls back to its
  // own.
  EXPECT_EQ(image->overrideSprite(), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(WidgetTest, ToggleFlipsShowsItsGraphicAndKeepsOneOnInAGroup) {
  Image* a = MakeImage("A", {100, 100}, {100, 100});
  Image* b = MakeImage("B", {300, 100}, {100, 100});
  Image* check = MakeImage("Check", {100, 100}, {50, 50}, a->transform());
  // The check mark lies over A; as a raycast target it could take the taps meant for the toggle.
  check->SetRaycastTarget(false);
  auto* toggleA = a->gameObject()->AddComponent<Toggle>();
  auto* toggleB = b->gameObject()->AddComponent<Toggle>();
  toggleA->SetGraphic(check);
  std::vector<bool> changes;
  toggleA->onValueChanged.Add([&](bool on) { changes.push_back(on); });

  Tap({150, 150});
  // A new Toggle starts on, so the first tap turns it off.
  EXPECT_FALSE(toggleA->isOn());
  EXPECT_EQ(check->crossFadeAlpha(), 0.0f);
  toggleA->SetIsOnWithoutNotify(true);
  EXPECT_EQ(check->crossFadeAlpha(), 1.0f);
  // SetIsOnWithoutNotify brought the graphic back but added no entry; the single false is from the
  // tap.
  EXPECT_EQ(changes, (std::vector<bool>{false}));

  auto* group = canvasObject->AddComponent<ToggleGroup>();
  toggleA->SetGroup(group);
  toggleB->SetGroup(group);
  // B has to be off before the tap, or the tap could not show it turning on.
  toggleB->SetIsOn(false);
  Tap({350, 150});  // B on turns A off
  EXPECT_TRUE(toggleB->isOn());
  EXPECT_FALSE(toggleA->isOn());
  Tap({350, 150});  // the one on stays on
  EXPECT_TRUE(toggleB->isOn());
  // With switching off allowed, the tap that was refused a moment ago now leaves the group with
  // none on.
  group->allowSwitchOff = true;
  Tap({350, 150});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, PasswordFieldShowsStarsAndKeepsTheTypedText) {
  Image* box = MakeImage("Password", {100, 100}, {600, 100});
  GameObject* labelObject = GameObject::CreateWith<RectTransform>("Label", box->transform());
  auto* label = labelObject->AddComponent<Text>();
  Image* placeholder = MakeImage("Placeholder", {100, 100}, {600, 100}, box->transform());
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->contentType = InputField::ContentType::Password;
  field->characterLimit = 5;
  field->SetTextComponent(label);
  field->SetPlaceholder(placeholder);
  std::vector<std::string> ended;
  field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });

  // Text is injected after BeginFrame and read during Step, so it belongs to exactly this frame.
  // Nothing has focus yet, and the field must ignore it.
  Input::BeginFrame();
  Input::InjectText("no focus");
  scene.Step();
  EXPECT_EQ(field->text(), "");

  Tap({150, 150});
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(events->currentSelectedGameObject(), box->gameObject());
  Input::BeginFrame();
  Input::InjectText("pä<b>");  // five characters, one of them two bytes
  scene.Step();
  // The limit of 5 counts characters, not bytes: this text is six bytes long and still fits. The
  // label gets one star for each character.
  EXPECT_EQ(field->text(), "pä<b>");
  EXPECT_EQ(label->text(), "*****");
  EXPECT_FALSE(placeholder->enabled());

  Input::BeginFrame();
  // Text is handled before the Backspace of the same frame. The full field drops "xyz", then loses
  // its ">". The other way round, Backspace would make room and the result would be "pä<bx".
  Input::InjectText("xyz");  // over the limit
  Input::InjectKey(Key::Backspace, true);
  scene.Step();
  EXPECT_EQ(field->text(), "pä<b");
  EXPECT_EQ(label->text(), "****");

  Input::BeginFrame();
  // Backspace goes up first, so that it is not still held while Return is handled.
  Input::InjectKey(Key::Backspace, false);
  Input::InjectKey(Key::Return, true);
  scene.Step();
  EXPECT_FALSE(field->isFocused());
  // The callback gets the typed text, not the stars.
  EXPECT_EQ(ended, (std::vector<std::string>{"pä<b"}));

  field->contentType = InputField::ContentType::Standard;
  field->SetText("");
  EXPECT_TRUE(placeholder->enabled());
}

struct ScrollFixture : testing::UiSceneFixture {
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  void SetUp() override {
    UiSceneFixture::SetUp();
    // A 400-tall view at (100, 500); content 1000 tall, pinned to the view's top.
    Image* viewImage = MakeImage("View", {100, 500}, {600, 400});
    view = viewImage->rectTransform();
    content = testing::MakeRect("Content", view);
    // Anchored along the view's top edge with the pivot at its own top, the content is as wide as
    // the view, and anchoredPosition.y is the distance scrolled. It runs from 0 to 1000 - 400 =
    // 600.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    scroll = viewImage->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
  }
  // Corner 0 is the bottom left and corner 1 the top left.
  float ContentTop() const { return content->GetWorldCorners()[1].y; }
};

TEST_F(ScrollFixture, NormalizedPositionMapsToContentPositionBothWays) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top shown
  EXPECT_FLOAT_EQ(ContentTop(), 900.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f);  // bottom edge at the view's bottom
  EXPECT_FLOAT_EQ(content->GetWorldCorners()[0].y, 500.0f);
  // The normalized position counts from the bottom: (1 - 0.25) * 600 = 450.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 450.0f);
  content->SetAnchoredPosition({0, 300});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
  // The fixture adds no mask explicitly, yet the view must have one to clip the content.
  EXPECT_GE(view->gameObject()->GetComponents<RectMask2D>().size(), 1u);
}

TEST_F(ScrollFixture, DraggingScrollsAndClampsAtTheEnds) {
  std::vector<Vector2> values;
  scroll->onValueChanged.Add([&](Vector2 v) { values.push_back(v); });
  // Up by 50 a frame; the drag starts at the first step, past the threshold, and follows from there.
  events->QueueDrag(ScreenPoint({300, 600}), ScreenPoint({300, 800}), 4);
  // Of the four steps of 50, the first only starts the drag; the other three move the content by
  // 150 and report three changes.
  Frames(6);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f - 150.0f / 600.0f);
  EXPECT_EQ(values.size(), 3u);
  EXPECT_FLOAT_EQ(values.back().y, scroll->verticalNormalizedPosition());

  // Each step is 690 long, so the one that scrolls would take the content from 150 to 840 without
  // the clamp.
  events->QueueDrag(ScreenPoint({300, 520}), ScreenPoint({300, 1900}), 2);
  Frames(4);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f);  // no further than the bottom
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  // Now the steps are 940 downwards, which would end at 600 - 940 = -340.
  events->QueueDrag(ScreenPoint({300, 880}), ScreenPoint({300, -1000}), 2);
  Frames(4);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);  // nor above the top
}

}  // namespace
}  // namespace engine
