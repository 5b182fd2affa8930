/*
 * Checks how a canvas gets its scale and size from the screen, how group settings combine down the
 * tree, which canvases become layers, and how insets shrink the safe area. The scale is tested as
 * a pure function from a table, then through a real canvas in a scene. The screen's size and
 * insets are shared static state, so the tests that set them put them back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// One screen size and blend weight with the scale they must give; match 0 follows the width alone
// and 1 the height alone.
struct ScalerCase {
  int width, height;
  float match;
  float expected;
};
// GoogleTest finds this overload by argument lookup and prints the case with it in place of raw
// bytes.
void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " match " << c.match; }

class ScalerMatch : public ::testing::TestWithParam<ScalerCase> {};

// The blend is a geometric one, not a plain average. For 1080×2400 at 0.5 the ratios are 1 and
// 1.25, which gives √1.25 ≈ 1.118; a linear mean would give 1.125 and fail the 1e-5 tolerance.
TEST_P(ScalerMatch, BlendsWidthAndHeightInLogSpace) {
  const ScalerCase& c = GetParam();
  // The scaler belongs to no object here, as the factor follows from its own settings and the size
  // passed in.
  CanvasScaler scaler;
  scaler.matchWidthOrHeight = c.match;
  EXPECT_NEAR(scaler.ScaleFactorFor({static_cast<float>(c.width), static_cast<float>(c.height)}), c.expected, 1e-5f);
}

// Reference 1080×1920. Width ratio w/1080, height ratio h/1920; 0.5 is their geometric mean.
INSTANTIATE_TEST_SUITE_P(
    Table, ScalerMatch,
    ::testing::Values(ScalerCase{1080, 1920, 0.0f, 1.0f}, ScalerCase{1080, 1920, 1.0f, 1.0f},
                      ScalerCase{540, 960, 0.5f, 0.5f},
                      ScalerCase{1080, 2400, 0.0f, 1.0f}, ScalerCase{1080, 2400, 1.0f, 1.25f},
                      ScalerCase{1080, 2400, 0.5f, std::sqrt(1.25f)},
                      ScalerCase{1536, 2048, 0.0f, 1536.0f / 1080.0f}, ScalerCase{1536, 2048, 1.0f, 2048.0f / 1920.0f},
                      ScalerCase{1536, 2048, 0.5f, std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f)}));

// Members are built in the order written, so the scene is current before the canvas object is
// created in it. Keep that order when adding fields.
struct CanvasFixture : ::testing::Test {
  Scene scene;
  Scene::CurrentScope current{scene};
  GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
  Canvas* canvas = root->AddComponent<Canvas>();
  CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
  void SetUp() override { Screen::SetSize(540, 1200); }
  void TearDown() override { Screen::ClearSize(); }
};

TEST_F(CanvasFixture, RootCanvasCoversTheScreenInReferenceUnits) {
  scaler->matchWidthOrHeight = 0.0f;  // width 540 → scale 0.5
  canvas->UpdateLayout();
  auto* rt = static_cast<RectTransform*>(root->transform());
  EXPECT_EQ(rt->rect().size(), Vector2(1080, 2400));
  const auto corners = rt->GetWorldCorners();
  EXPECT_EQ(corners[0], Vector2(0, 0));
  EXPECT_EQ(corners[2], Vector2(540, 1200));

  // A full-screen child anchored at the top-right corner lands at the screen's corner.
  RectTransform* badge = testing::MakeRect("Badge", rt);
  // Anchor and pivot both sit at the top-right, so the badge grows down and left from the corner.
  // Its 100 units are 50 pixels at scale 0.5, which puts the other corner at (490, 1150).
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetPivot({1, 1});
  badge->SetSizeDelta({100, 100});
  EXPECT_EQ(badge->GetWorldCorners()[2], Vector2(540, 1200));
  EXPECT_EQ(badge->GetWorldCorners()[0], Vector2(490, 1150));
}

TEST_F(CanvasFixture, GroupsCombineDownTheTreeUnlessIgnoringParents) {
  auto* rt = root->transform();
  GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", rt);
  GameObject* inner = GameObject::CreateWith<RectTransform>("Inner", panel->transform());
  GameObject* leaf = GameObject::CreateWith<RectTransform>("Leaf", inner->transform());
  auto* outer = panel->AddComponent<CanvasGroup>();
  auto* nested = inner->AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  nested->SetAlpha(0.5f);
  outer->SetInteractable(false);

  // Alphas multiply along the way up, 0.5 × 0.5 = 0.25, while a single false is enough to switch a
  // flag off.
  CanvasGroupState s = CanvasGroup::StateOf(leaf);
  EXPECT_FLOAT_EQ(s.alpha, 0.25f);
  EXPECT_FALSE(s.interactable);
  EXPECT_TRUE(s.blocksRaycasts);

  // A group affects its own object and what lies below it, so the panel above still blocks.
  nested->SetBlocksRaycasts(false);
  EXPECT_FALSE(CanvasGroup::StateOf(leaf).blocksRaycasts);
  EXPECT_TRUE(CanvasGroup::StateOf(panel).blocksRaycasts);

  // The walk up now stops at the nested group: its own 0.5 remains, and the outer group's
  // interactable = false no longer reaches the leaf.
  nested->SetIgnoreParentGroups(true);
  s = CanvasGroup::StateOf(leaf);
  EXPECT_FLOAT_EQ(s.alpha, 0.5f);
  EXPECT_TRUE(s.interactable);

  // A disabled group neither multiplies nor cuts off its parents, so this 0.5 is the outer
  // group's.
  nested->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::StateOf(leaf).alpha, 0.5f);
}

// A nested canvas is drawn as part of its parent until it overrides sorting; only then does its
// sorting order place it among the layers.
TEST_F(CanvasFixture, SortedSubCanvasIsItsOwnLayerAboveItsParent) {
  GameObject* popup = GameObject::CreateWith<RectTransform>("Popup", root->transform());
  auto* sub = popup->AddComponent<Canvas>();
  EXPECT_FALSE(sub->drawsOwnLayer());
  auto layers = Canvas::LayersInDrawOrder();
  EXPECT_EQ(std::count(layers.begin(), layers.end(), sub), 0);
  sub->SetSortingOrder(5);
  sub->SetOverrideSorting(true);
  layers = Canvas::LayersInDrawOrder();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0], canvas);
  EXPECT_EQ(layers[1], sub);
  // Orders are compared across all layers, not within the tree: the parent's 10 now puts it after
  // its child's 5.
  canvas->SetSortingOrder(10);
  EXPECT_EQ(Canvas::LayersInDrawOrder().front(), sub);
  popup->SetActive(false);
  EXPECT_EQ(Canvas::LayersInDrawOrder().size(), 1u);
}

// The rectangle starts at the bottom-left, so the bottom inset moves y to 40 and both insets
// shorten the height: 1920 − 80 − 40 = 1800.
TEST(ScreenSafeArea, EmulatedInsetsShrinkTheSafeRectangle) {
  Screen::SetSize(1080, 1920);
  SafeAreaInsets insets;
  ASSERT_TRUE(Screen::ParseInsets("top=80, bottom=40", insets));
  Screen::SetEmulatedInsets(insets);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 1080, 1800));
  Screen::SetEmulatedInsets({});
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
  Screen::ClearSize();

  LogCapture log;
  // Parsing is all or nothing. The first string starts with a valid top=80, yet no field may
  // change when a later part is refused. Each refusal logs one line.
  SafeAreaInsets untouched{1, 2, 3, 4};
  EXPECT_FALSE(Screen::ParseInsets("top=80,middle=3", untouched));
  EXPECT_FALSE(Screen::ParseInsets("top=eighty", untouched));
  EXPECT_EQ(untouched, (SafeAreaInsets{1, 2, 3, 4}));
  EXPECT_EQ(log.Count("[Screen]"), 2);
}

}  // namespace
}  // namespace engine
