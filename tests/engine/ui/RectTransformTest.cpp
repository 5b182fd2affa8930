/*
 * Checks RectTransform's layout arithmetic against hand-worked numbers: size is the anchor span
 * plus sizeDelta, and local position is the point the pivot picks within that span plus
 * anchoredPosition. The fixture puts a child under a parent of known size in a current scene, and
 * a table runs the arithmetic from anchors to rectangle. The single tests then come at it from
 * other sides: edge offsets, parent resizes, direct moves, reparenting, and fields that take
 * effect only after a sync.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using testing::MakeRect;

// A 400×200 parent with its pivot at the lower left, so local = parent-rect coordinates.
struct RectFixture : ::testing::Test {
  Scene scene;
  Scene::CurrentScope current{scene};
  // Members initialise in declaration order, so the scene is already current when these objects
  // are created. Keep both rects below the scope, and the parent above the child.
  RectTransform* parent = MakeRect("Parent");
  RectTransform* child = MakeRect("Child", parent);
  void SetUp() override {
    parent->SetPivot({0, 0});
    parent->SetSizeDelta({400, 200});
  }
};

struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expectedRect;           // local, pivot at the origin
  Vector2 expectedLocalPosition;  // in the parent's space
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

// RectFixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class RectMaths : public RectFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectMaths, SizeAndPositionFollowAnchorsAndPivot) {
  const RectCase& c = GetParam();
  child->SetAnchors(c.anchorMin, c.anchorMax);
  child->SetPivot(c.pivot);
  child->SetSizeDelta(c.sizeDelta);
  child->SetAnchoredPosition(c.anchoredPosition);
  EXPECT_EQ(child->rect(), c.expectedRect);
  EXPECT_EQ(child->localPosition().xy(), c.expectedLocalPosition);
}

// PartialAnchorsLowerPivot, worked through: the anchors span x 100 to 300 and y 0 to 100, so the
// size is 200 + 10 by 100 + 10. The zero pivot picks (100, 0), and adding (5, 5) gives (105, 5).
INSTANTIATE_TEST_SUITE_P(
    Table, RectMaths,
    ::testing::Values(
        RectCase{"PointCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {200, 100}},
        RectCase{"PointTopRightPivotCorner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {-100, -50, 100, 50}, {390, 180}},
        RectCase{"StretchFill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {200, 100}},
        RectCase{"StretchWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {10, 0}, {-180, -90, 360, 180}, {210, 100}},
        RectCase{"HorizontalStretchTopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {-200, -30, 400, 30}, {200, 200}},
        RectCase{"PartialAnchorsLowerPivot", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {10, 10}, {5, 5}, {0, 0, 210, 110}, {105, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectFixture, OffsetsMoveEdgesIndependently) {
  child->SetAnchors({0, 0}, {1, 1});
  child->SetSizeDelta({0, 0});
  // Offsets are measured from the anchor corners, here the parent's own corners, so a negative
  // offsetMax pulls the upper right edges inwards: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 =
  // 140 high.
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  EXPECT_EQ(child->rect().size(), Vector2(360, 140));
  EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
  auto corners = child->GetWorldCorners();
  // Corner 0 is the lower left and corner 2 the upper right.
  EXPECT_EQ(corners[0], Vector2(10, 20));
  EXPECT_EQ(corners[2], Vector2(370, 160));
}

TEST_F(RectFixture, StretchedChildFollowsParentResize) {
  RectTransform* grandchild = MakeRect("Grandchild", child);
  child->Stretch();
  grandchild->SetAnchors({1, 1}, {1, 1});
  grandchild->SetSizeDelta({20, 20});
  // The resize comes after both descendants are set up, so the expected values hold only if the
  // change reaches two levels down.
  parent->SetSizeDelta({800, 100});
  EXPECT_EQ(child->rect().size(), Vector2(800, 100));
  EXPECT_EQ(child->localPosition().xy(), Vector2(400, 50));
  EXPECT_EQ(grandchild->localPosition().xy(), Vector2(400, 50));  // child's top-right corner
}

TEST_F(RectFixture, MovingTheTransformMovesTheAnchoredPosition) {
  child->SetAnchors({0, 0}, {0, 0});
  // With both anchors at the parent's lower left, which is also its origin, local and anchored
  // positions are the same numbers and each setter can be checked through the other getter.
  child->SetLocalPosition({30, 40, 0});
  EXPECT_EQ(child->anchoredPosition(), Vector2(30, 40));
  child->SetAnchoredPosition({5, 6});
  EXPECT_EQ(child->localPosition().xy(), Vector2(5, 6));
}

TEST_F(RectFixture, ReparentingKeepsWorldPositionOrAnchoredPosition) {
  RectTransform* other = MakeRect("Other");
  other->SetPivot({0, 0});
  other->SetSizeDelta({100, 100});
  other->SetLocalPosition({1000, 0, 0});
  child->SetAnchoredPosition({10, 0});  // world (210, 100)
  child->SetParent(other, true);
  EXPECT_EQ(child->position().xy(), Vector2(210, 100));
  // Local x in the new parent is 210 - 1000 = -790, and its centre anchor is at 50, which leaves
  // -840; y is 100 - 50 = 50.
  EXPECT_EQ(child->anchoredPosition(), Vector2(210 - 1000 - 50, 100 - 50));
  child->SetParent(parent, false);
  EXPECT_EQ(child->anchoredPosition(), Vector2(210 - 1000 - 50, 100 - 50));
  // Without keeping the world position the anchored (-840, 50) stays, now measured from this
  // parent's centre at (200, 100).
  EXPECT_EQ(child->localPosition().xy(), Vector2(200 - 840, 100 + 50));
}

TEST_F(RectFixture, SizeFromParentEdgeAndWithCurrentAnchors) {
  child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
  EXPECT_EQ(child->anchorMin().y, 1.0f);
  EXPECT_EQ(child->GetWorldCorners()[1].y, 190.0f);  // top edge 10 below the parent's top
  EXPECT_EQ(child->GetWorldCorners()[0].y, 140.0f);
  child->SetAnchors({0, 0}, {0.5f, 1});
  // The anchors now span half of 400, so a width of 150 needs a sizeDelta of 150 - 200 = -50.
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  EXPECT_EQ(child->rect().width, 150.0f);
  EXPECT_EQ(child->sizeDelta().x, -50.0f);
}

TEST_F(RectFixture, FieldsReadFromADocumentApplyOnSync) {
  ASSERT_TRUE(testing::ReadFieldsFromJson(*child, {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}},
                                                   {"pivot", {0, 0}}, {"anchoredPosition", {7, 9}}}));
  // Still the centre of the parent, from the default anchors and pivot: reading writes the fields
  // without moving the transform.
  EXPECT_EQ(child->localPosition().xy(), Vector2(200, 100));  // not yet applied
  child->SyncLayout();
  EXPECT_EQ(child->localPosition().xy(), Vector2(7, 9));
  // A misspelt field name has to fail the read rather than be skipped.
  EXPECT_FALSE(testing::ReadFieldsFromJson(*child, {{"anchorMn", {0, 0}}}));
}

}  // namespace
}  // namespace engine
