/*
 * Steps UI animations frame by frame and compares scale, alpha and width with values worked out by
 * hand. The clock runs at 60 frames a second, so a time of 0.3 s is 18 frames, and the tests count
 * frames from the call that started the animation. Callbacks are counted and stamped with their
 * frame, which shows that they run once and on time. The remaining tests cover a search through
 * nested objects, the text for time spans and the plain easing formulas.
 */
#include "modules/Common/UI/UIAnimUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/tween/GraphicTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/modules/Common/UI/UiAnimFixture.h"

namespace Ossel {
namespace {

using engine::GameObject;
using engine::Vector3;

struct UIAnimUtilsTest : testing::UiAnimFixture {
  // Counts calls and notes the frame of the last one.
  struct Calls {
    int count = 0;
    // Stays -1 until the first call, so a callback that has not run cannot be taken for one that
    // ran on frame 0.
    int64_t frame = -1;
  };
  // The callback refers to the caller's counter, which must live until the animation has finished
  // or been stopped.
  UIAnimUtils::Callback Count(Calls& calls) {
    return [&calls] {
      ++calls.count;
      calls.frame = engine::Time::frameCount();
    };
  }
  // The scale is not 1 and z differs from x and y, so a test can tell whether an animation works
  // relative to the object's own scale or replaces it.
  GameObject* MakePopup() {
    GameObject* popup = GameObject::CreateWith<engine::RectTransform>("Popup", canvasRect());
    popup->transform()->SetLocalScale({2, 2, 1});
    return popup;
  }
};

struct Sample {
  int frame;  // frames after the call
  float value;
};

TEST_F(UIAnimUtilsTest, PopupPopsFromFourFifthsOverAndUnderItsSizeToRest) {
  GameObject* popup = MakePopup();
  auto* group = popup->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.3f);
  engine::DOFade(group, 0.0f, 1.0f);  // a hide still running is stopped
  Calls finished;
  const int64_t start = engine::Time::frameCount();
  UIAnimUtils::PlayShowPopUpAnim(popup->transform(), Count(finished));
  // Alpha jumps to 1 at the start. The check after the last leg would fail if the older fade
  // towards 0 were still running.
  EXPECT_EQ(group->alpha(), 1.0f);
  // Four fifths of the object's own scale (2, 2, 1), on each axis.
  EXPECT_EQ(popup->transform()->localScale(), Vector3(1.6f, 1.6f, 0.8f));

  // The popup time is 0.3 s: three legs of 6 frames, out-quad, in-quad, out-quad.
  const Sample samples[] = {{3, 0.8f + 0.22f * 0.75f}, {6, 1.02f}, {9, 1.02f - 0.04f * 0.25f},
                            {12, 0.98f},               {15, 0.98f + 0.02f * 0.75f}};
  // Sample frames count from the call, so each turn advances by the difference alone. Frame 3 is
  // half-way through the first leg, where out-quad gives 0.75: 0.8 + 0.22 * 0.75 = 0.965, so x is
  // 1.93 and z is 0.965. Frame 9 is half-way from 1.02 down to 0.98, where in-quad gives 0.25,
  // hence 1.01.
  int at = 0;
  for (const Sample& s : samples) {
    Frames(s.frame - at);
    at = s.frame;
    const Vector3 scale = popup->transform()->localScale();
    EXPECT_NEAR(scale.x, 2.0f * s.value, 1e-4f) << "frame " << s.frame;
    EXPECT_NEAR(scale.z, s.value, 1e-4f) << "frame " << s.frame;
    EXPECT_EQ(finished.count, 0);
  }
  Frames(3);
  EXPECT_EQ(popup->transform()->localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(finished.count, 1);
  EXPECT_EQ(finished.frame, start + 18);
  EXPECT_EQ(group->alpha(), 1.0f);
  // A further second shows that nothing repeats and that the scale stays at rest.
  Frames(60);
  EXPECT_EQ(finished.count, 1);
  EXPECT_EQ(popup->transform()->localScale(), Vector3(2, 2, 1));
}

TEST_F(UIAnimUtilsTest, PopupHidesFadingOrAtOnce) {
  GameObject* popup = MakePopup();  // no canvas group yet: one is added
  Calls faded;
  const int64_t start = engine::Time::frameCount();
  UIAnimUtils::PlayHidePopUpAnimEase(popup->transform(), Count(faded));
  auto* group = popup->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  Frames(6);  // 0.1 of 0.25 s, in-quad
  // 0.1 / 0.25 is 0.4 of the way, and in-quad squares it to 0.16. Nine more frames make 15, the
  // full 0.25 s.
  EXPECT_NEAR(group->alpha(), 1.0f - 0.16f, 1e-5f);
  EXPECT_EQ(faded.count, 0);
  Frames(9);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(faded.count, 1);
  EXPECT_EQ(faded.frame, start + 15);

  // At once, and the fade of a popup being shown again does not bring it back.
  group->SetAlpha(1.0f);
  // This fade would take 30 frames, so the 40 frames waited below are enough for it to bring alpha
  // back to 1 if hiding had left it running.
  engine::DOFade(group, 1.0f, 0.5f);
  Calls hidden;
  UIAnimUtils::PlayHidePopUpAnim(popup->transform(), Count(hidden));
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(hidden.count, 1);
  Frames(40);
  EXPECT_EQ(group->alpha(), 0.0f);
  // The second hide used the group that the first one added.
  EXPECT_EQ(popup->GetComponents<engine::CanvasGroup>().size(), 1u);
}

TEST_F(UIAnimUtilsTest, PopScaleRisesInHalfTheTimeAndFallsInTheOther) {
  GameObject* object = MakePopup();
  Calls highest, finished;
  const int64_t start = engine::Time::frameCount();
  UIAnimUtils::PlayPopScaleAnim(object->transform(), {1, 1, 1}, 1.5f, 0.2f, Count(highest), Count(finished));
  // The animation starts from the scale it is given, not from the (2, 2, 1) the popup had.
  EXPECT_EQ(object->transform()->localScale(), Vector3(1, 1, 1));
  // 0.2 s is 12 frames, six up and six down, on cubic curves. Half-way up the share is 0.5 cubed,
  // or 0.125, giving 1.0625; half-way down 0.875 of the drop is done, which gives 1.0625 again.
  const Sample samples[] = {{3, 1.0f + 0.5f * 0.125f}, {6, 1.5f}, {9, 1.5f - 0.5f * 0.875f}, {12, 1.0f}};
  int at = 0;
  for (const Sample& s : samples) {
    Frames(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(object->transform()->localScale().y, s.value, 1e-5f) << "frame " << s.frame;
  }
  EXPECT_EQ(highest.count, 1);
  EXPECT_EQ(highest.frame, start + 6);
  EXPECT_EQ(finished.count, 1);
  EXPECT_EQ(finished.frame, start + 12);
}

TEST_F(UIAnimUtilsTest, FadeAndWidthStartWhereToldAndEaseToTheirEnd) {
  engine::Image* image = MakeImage("Image", {0, 0}, {100, 60});
  image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  Calls faded, sized;
  UIAnimUtils::PlayFadeAnim(image, 0.2f, 1.0f, 0.5f, engine::Ease::Linear, Count(faded));
  auto* rect = image->rectTransform();
  // Runs alongside the fade. After 15 of 30 frames the linear alpha is 0.2 + 0.8 * 0.5 = 0.6,
  // while in-quad has covered a quarter of the width: 50 + 100 * 0.25 = 75. The colour's other
  // channels and the height must not move.
  UIAnimUtils::PlaySizeDeltaXAnim(rect, 50.0f, 150.0f, 0.5f, engine::Ease::InQuad, Count(sized));
  EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.2f));
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(50, 60));
  Frames(15);
  EXPECT_NEAR(image->color().a, 0.6f, 1e-5f);
  EXPECT_NEAR(rect->sizeDelta().x, 75.0f, 1e-4f);
  EXPECT_EQ(rect->sizeDelta().y, 60.0f);
  Frames(15);
  EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(150, 60));
  EXPECT_EQ(faded.count, 1);
  EXPECT_EQ(sized.count, 1);

  // Started again half-way, it begins from its start value, and the first run never finishes.
  Calls first;
  UIAnimUtils::PlayFadeAnim(image, 1.0f, 0.0f, 1.0f, engine::Ease::Linear, Count(first));
  Frames(30);
  // Takes over at alpha 0.5 but starts from 1 again, and accepts having no callback. After 60 of
  // its 120 frames alpha is 0.5. The first run would have ended 30 frames into this one, so its
  // count of 0 shows it was stopped.
  UIAnimUtils::PlayFadeAnim(image, 1.0f, 0.0f, 2.0f, engine::Ease::Linear, nullptr);
  EXPECT_EQ(image->color().a, 1.0f);
  Frames(60);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-5f);
  EXPECT_EQ(first.count, 0);
  UIAnimUtils::SetAlpha(image, 0.25f);
  EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

// Marks an object for the nested search.
class Marker : public engine::Component {};

TEST_F(UIAnimUtilsTest, NestedSearchLooksAtChildrenBeforeDescendingAndFindsEachOnce) {
  // Root(M) → A(M) → A1(M); B(M); C → C1(M)
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root->transform());
  GameObject* a1 = GameObject::Create("A1", a->transform());
  GameObject* b = GameObject::Create("B", root->transform());
  GameObject* c = GameObject::Create("C", root->transform());
  GameObject* c1 = GameObject::Create("C1", c->transform());
  c1->SetActive(false);  // inactive objects count too
  // C gets no marker, yet the search has to pass through it to reach C1.
  for (GameObject* o : {root, a, a1, b, c1}) o->AddComponent<Marker>();
  std::vector<std::string> names;
  // The order is part of the check: the marked children of Root come first, then Root itself, then
  // C1 ahead of A1, so the later branch is entered first. A and B are met again as objects in
  // their own right but are not listed twice.
  for (Marker* m : UIAnimUtils::GetAllNestedChildComponents<Marker>(root->transform())) names.push_back(m->name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "Root", "C1", "A1"}));
  EXPECT_TRUE(UIAnimUtils::GetAllNestedChildComponents<Marker>(nullptr).empty());
}

TEST_F(UIAnimUtilsTest, NestedSearchLooksIntoAtMostTwoHundredObjects) {
  struct Case {
    // Links below the root, so a chain holds depth + 1 markers: 151 are all found, while of 251
    // the search stops at 201.
    int depth;
    size_t found;
  };
  // A chain: each object looked into reveals the next, so 200 looks find the root and 200 below it.
  for (const Case c : {Case{150, 151}, Case{250, 201}}) {
    GameObject* root = GameObject::Create("Chain");
    root->AddComponent<Marker>();
    GameObject* last = root;
    for (int i = 0; i < c.depth; ++i) {
      last = GameObject::Create("Link", last->transform());
      last->AddComponent<Marker>();
    }
    EXPECT_EQ(UIAnimUtils::GetAllNestedChildComponents<Marker>(root->transform()).size(), c.found) << c.depth;
  }
}

TEST(UIAnimUtilsText, TimeSpansReadAsDaysAndHoursOrAsAClock) {
  using namespace std::chrono;
  struct Case {
    milliseconds span;
    const char* text;
  };
  // Numbers are not padded, and the hour appears once there is one. From a day up the text has
  // days and hours alone, so 24 h 5 min reads "1d0h". Part seconds are cut off, not rounded (1500
  // ms reads "0:1"), and a negative span reads as zero.
  const Case cases[] = {
      {59s, "0:59"},         {1h, "1:0:0"},           {24h + 3h, "1d3h"},      {5min + 7s, "5:7"},
      {0s, "0:0"},           {23h + 59min + 59s, "23:59:59"}, {24h + 5min, "1d0h"}, {1500ms, "0:1"},
      {720h + 30min, "30d0h"}, {-5s, "0:0"},
  };
  for (const Case& c : cases) EXPECT_EQ(UIAnimUtils::TimeSpanToString(c.span), c.text) << c.span.count();
}

TEST(UIAnimUtilsText, EasingHelpersFollowTheirFormulas) {
  struct Case {
    float got;
    float expected;
  };
  // The cubic from 2 to 10 at 0.5 is 2 + 8 * 0.125 = 3. The exponential is scaled by 2^(10(t -
  // 1)), so at 0 it gives 1/1024 and not quite its start value, and from 4 to 8 at 0.5 it gives 4
  // + 4 / 32 = 4.125. The reverse quad peaks at 1 half-way and returns to 0.
  const Case cases[] = {
      {UIAnimUtils::EaseInCubic(2, 10, 0.5f), 3.0f},    {UIAnimUtils::EaseInCubic(2, 10, 1), 10.0f},
      {UIAnimUtils::EaseInCubic(10, 2, 0), 10.0f},      {UIAnimUtils::EaseInExpo(0, 1, 1), 1.0f},
      {UIAnimUtils::EaseInExpo(0, 1, 0), 0.0009765625f}, {UIAnimUtils::EaseInExpo(4, 8, 0.5f), 4.125f},
      {UIAnimUtils::EaseReverseQuad(0), 0.0f},          {UIAnimUtils::EaseReverseQuad(0.5f), 1.0f},
      {UIAnimUtils::EaseReverseQuad(1), 0.0f},          {UIAnimUtils::EaseReverseQuad(0.25f), 0.75f},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FLOAT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

}  // namespace
}  // namespace Ossel
