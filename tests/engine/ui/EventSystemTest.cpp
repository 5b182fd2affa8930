/*
 * Feeds pointer presses, moves and releases to the event system and compares what recorder
 * components on the hit objects heard, in order. The fixture places two overlapping images, so a
 * test can choose a point on both or on just one. Pointers take effect only when a frame runs, so
 * queued taps and drags must be followed by enough frames. The recorders never clear their lists,
 * and later expectations in a test include the earlier events.
 */
#include "tests/engine/ui/UiSceneFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Below covers 100 to 500 on both axes and Above 300 to 700, so they share the square from 300 to
// 500.
struct EventSystemTest : testing::UiSceneFixture {
  Image* below = nullptr;
  Image* above = nullptr;
  testing::PointerRecorder* belowLog = nullptr;
  testing::PointerRecorder* aboveLog = nullptr;
  void SetUp() override {
    UiSceneFixture::SetUp();
    below = MakeImage("Below", {100, 100}, {400, 400});
    above = MakeImage("Above", {300, 300}, {400, 400});  // drawn later, so on top
    belowLog = below->gameObject()->AddComponent<testing::PointerRecorder>();
    aboveLog = above->gameObject()->AddComponent<testing::PointerRecorder>();
  }
};

TEST_F(EventSystemTest, TapGoesToTheTopMostTargetOnly) {
  Tap({400, 400});  // where both overlap
  EXPECT_EQ(aboveLog->events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(belowLog->events.empty());
  Tap({150, 150});  // only the lower one
  EXPECT_EQ(belowLog->events, (Events{"down", "up", "click"}));
}

TEST_F(EventSystemTest, GroupsRaycastersAndMasksLetPointersThrough) {
  auto* group = above->gameObject()->AddComponent<CanvasGroup>();
  // The image stays visible but the group lets pointers pass, so the tap reaches the image
  // beneath.
  group->SetBlocksRaycasts(false);
  Tap({400, 400});
  EXPECT_TRUE(aboveLog->events.empty());
  EXPECT_EQ(belowLog->events, (Events{"down", "up", "click"}));

  group->SetBlocksRaycasts(true);
  above->SetRaycastTarget(false);
  EXPECT_EQ(events->RaycastTop(ScreenPoint({400, 400})), below);

  above->SetRaycastTarget(true);
  // The canvas took pointers without this component; once present and disabled, it shuts the whole
  // canvas to them.
  auto* raycaster = canvasObject->AddComponent<GraphicRaycaster>();
  raycaster->SetEnabled(false);
  EXPECT_EQ(events->RaycastTop(ScreenPoint({400, 400})), nullptr);
  raycaster->SetEnabled(true);

  // A mask hides what lies outside it from pointers too.
  Image* clipped = MakeImage("Clipped", {600, 600}, {200, 200}, above->transform());
  // Clipped spans 600 to 800 but the mask ends with Above at 700. So 650 lies in both, while 750
  // lies in Clipped alone and hits nothing.
  above->gameObject()->AddComponent<RectMask2D>();
  EXPECT_EQ(events->RaycastTop(ScreenPoint({650, 650})), clipped);
  EXPECT_EQ(events->RaycastTop(ScreenPoint({750, 750})), nullptr);
}

// The object that took the press also gets the up, even when the pointer has left it. Below saw no
// press, so the release over it tells it nothing.
TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameObject) {
  PointerFrame(0, {600, 600}, true);   // on Above only
  PointerFrame(0, {150, 150}, true);   // slide onto Below
  PointerFrame(0, {150, 150}, false);  // release there
  EXPECT_EQ(aboveLog->events, (Events{"down", "up"}));
  EXPECT_TRUE(belowLog->events.empty());
}

TEST_F(EventSystemTest, ADragDoesNotClickAndGoesToTheDragHandlerAbove) {
  GameObject* list = GameObject::CreateWith<RectTransform>("List", canvasRect());
  // The handler sits on the parent and the item has none, so the drag must be looked up from the
  // pressed object towards the root.
  auto* drag = list->AddComponent<testing::DragRecorder>();
  Image* item = MakeImage("Item", {100, 1000}, {300, 100}, list->transform());
  auto* itemLog = item->gameObject()->AddComponent<testing::PointerRecorder>();

  events->QueueDrag(ScreenPoint({150, 1050}), ScreenPoint({150, 1150}), 4);
  // Six frames cover the press, four moves and the release.
  Frames(6);
  EXPECT_EQ(drag->events, (Events{"begin", "drag", "drag", "drag", "drag", "end"}));
  // The pressed item lets go when the drag starts, and is not clicked.
  EXPECT_EQ(itemLog->events, (Events{"down", "up"}));

  // A wobble under the threshold is still a click.
  events->QueueDrag(ScreenPoint({150, 1050}), ScreenPoint({155, 1050}), 2);
  Frames(4);
  EXPECT_EQ(itemLog->events, (Events{"down", "up", "down", "up", "click"}));
}

TEST_F(EventSystemTest, TouchAndItsMouseCopyCountOnce) {
  // A frame is begun first, then pointers are injected, then the scene steps to handle them.
  Input::BeginFrame();
  Input::InjectPointer(7, ScreenPoint({600, 600}), true);
  Input::InjectPointer(-1, ScreenPoint({600, 600}), true);
  scene.Step();
  Input::BeginFrame();
  // The release comes in the other order, copy first, so the result may not depend on which of the
  // two arrives first.
  Input::InjectPointer(-1, ScreenPoint({600, 600}), false);
  Input::InjectPointer(7, ScreenPoint({600, 600}), false);
  scene.Step();
  EXPECT_EQ(aboveLog->events, (Events{"down", "up", "click"}));

  // A plain mouse press on its own still counts.
  PointerFrame(-1, {600, 600}, true);
  PointerFrame(-1, {600, 600}, false);
  // Three events from the touch and three from the mouse.
  EXPECT_EQ(aboveLog->events.size(), 6u);
}

TEST_F(EventSystemTest, TapOnObjectByNameAndInactiveSystemBlocksInput) {
  // The call only queues the tap and reports whether the object was found; the press and release
  // need the frames that follow.
  EXPECT_TRUE(events->QueueTapOnObject("Canvas/Below"));
  Frames(2);
  // The centre of Below (300, 300) is under Above's corner: the top-most takes it.
  EXPECT_EQ(aboveLog->events, (Events{"down", "up", "click"}));
  EXPECT_FALSE(events->QueueTapOnObject("Missing"));

  // With its object inactive the system handles no pointers, so a tap on a spot that only Below
  // covers leaves no trace.
  events->gameObject()->SetActive(false);
  PointerFrame(0, {150, 150}, true);
  PointerFrame(0, {150, 150}, false);
  EXPECT_TRUE(belowLog->events.empty());
}

}  // namespace
}  // namespace engine
