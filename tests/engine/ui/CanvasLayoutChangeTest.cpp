/*
 * Changes one input of a root canvas at a time, asks for a layout and compares the result with
 * sizes worked out by hand. The size in canvas units and the top-right corner in pixels are
 * checked together, since a stale scale shows up in at least one of them. A second test follows
 * the list of layers as sorting orders and enabled flags change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// A root canvas lays itself out again only after a change; each change that matters must reach it.
struct CanvasLayoutChange : ::testing::Test {
  Scene scene;
  Scene::CurrentScope current{scene};
  GameObject* holder = GameObject::Create("Holder");
  // The canvas hangs under a plain object so that a test can scale a parent, yet it is still the
  // root canvas.
  GameObject* root = GameObject::CreateWith<RectTransform>("Canvas", holder->transform());
  Canvas* canvas = root->AddComponent<Canvas>();
  CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
  void SetUp() override {
    Screen::SetSize(540, 960);
    // Only the width counts: 540 / 1080 gives scale 0.5, and 960 / 0.5 gives the 1920 units of
    // height.
    scaler->matchWidthOrHeight = 0.0f;
    canvas->UpdateLayout();
  }
  void TearDown() override { Screen::ClearSize(); }
  RectTransform* rect() const { return static_cast<RectTransform*>(root->transform()); }
};

TEST_F(CanvasLayoutChange, FollowsTheScreenTheScalerAndItsParent) {
  ASSERT_EQ(rect()->rect().size(), Vector2(1080, 1920));
  struct Case {
    const char* change;
    std::function<void()> apply;
    Vector2 size;          // canvas units
    Vector2 topRight;      // screen pixels
  };
  // The changes pile up, so each row starts from the state the row before it left. The scale goes
  // 0.5, 1, 2, 1 and 2. The parent's scale of 4 in the last row must leave both results as they
  // were, so the canvas has to cancel it out.
  const Case cases[] = {
      {"nothing", [] {}, {1080, 1920}, {540, 960}},
      {"the screen", [] { Screen::SetSize(1080, 1920); }, {1080, 1920}, {1080, 1920}},
      {"the scaler's reference", [this] { scaler->referenceResolution = {540, 960}; }, {540, 960}, {1080, 1920}},
      {"the scaler's mode", [this] { scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize; },
       {1080, 1920}, {1080, 1920}},
      {"the scaler going", [this] { scaler->SetEnabled(false); canvas->SetScaleFactor(2.0f); }, {540, 960},
       {1080, 1920}},
      {"a parent's scale", [this] { holder->transform()->SetLocalScale({4, 4, 1}); }, {540, 960}, {1080, 1920}},
  };
  for (const Case& c : cases) {
    c.apply();
    canvas->UpdateLayout();
    EXPECT_EQ(rect()->rect().size(), c.size) << "after " << c.change;
    EXPECT_EQ(rect()->GetWorldCorners()[2], c.topRight) << "after " << c.change;
  }
}

TEST_F(CanvasLayoutChange, DrawOrderFollowsSortingAndEnabling) {
  GameObject* second = GameObject::CreateWith<RectTransform>("Second");
  Canvas* other = second->AddComponent<Canvas>();
  ASSERT_EQ(Canvas::LayersInDrawOrder(), (std::vector<Canvas*>{canvas, other}));
  // With equal orders the canvas made first came first; order 3 now moves it behind the other's 0,
  // and later in the list means drawn on top.
  canvas->SetSortingOrder(3);
  EXPECT_EQ(Canvas::LayersInDrawOrder(), (std::vector<Canvas*>{other, canvas}));
  other->SetEnabled(false);
  EXPECT_EQ(Canvas::LayersInDrawOrder(), (std::vector<Canvas*>{canvas}));
  // An order set while the canvas is disabled must count once it returns: 5 sorts after 3.
  other->SetSortingOrder(5);
  other->SetEnabled(true);
  EXPECT_EQ(Canvas::LayersInDrawOrder(), (std::vector<Canvas*>{canvas, other}));
}

}  // namespace
}  // namespace engine
