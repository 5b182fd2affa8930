// A screen built on FlexibleUIController, shown by the game's screen manager in the real main
// scene, popping in and fading out frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "modules/Common/AppManager.h"
#include "modules/Common/C.h"
#include "modules/Common/UI/FlexibleUIController.h"
#include "modules/Common/UI/UIAnimUtils.h"
#include "tests/harness/GameHarness.h"

namespace Ossel::testing {

// Shows with the popup pop-in and hides with the popup fade, telling its callbacks.
class PoppingScreen : public FlexibleUIController {
 public:
  // Passes on the base class's fields and adds none of its own.
  static void DescribeFields(engine::FieldList<PoppingScreen>& f) { f.Inherit<FlexibleUIController>(); }

 protected:
  void Show() override {
    // The accessor returns the stored callback, which may be unset, so it is tested before the
    // call.
    if (onShowStarted()) onShowStarted()();
    // The finish callback is handed to the animation, which calls it when the pop-in ends, not
    // here.
    UIAnimUtils::PlayShowPopUpAnim(transform(), onShowFinished());
  }
  void Hide() override {
    if (onHideStarted()) onHideStarted()();
    UIAnimUtils::PlayHidePopUpAnimEase(transform(), onHideFinished());
  }
};

}  // namespace Ossel::testing

// Lets the "PoppingScreen" type named in the JSON below resolve to this class.
GRINDLEBY_COMPONENT(Ossel::testing::PoppingScreen)

namespace Ossel {
namespace {

using grindleby::testing::GameHarness;
using testing::PoppingScreen;

// Anchors from 0 to 1 with no extra size stretch the root over its parent, while the panel keeps a
// fixed 600×400.
constexpr const char* kScreen = R"({"name": "PoppingScreen",
  "transform": {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
  "components": [{"type": "PoppingScreen"}, {"type": "GraphicRaycaster"}],
  "children": [{"name": "Panel", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}},
                "components": [{"type": "Image"}]}]})";

TEST(FlexibleScreenInGame, PopsInThenHidesThenFadesInTheOrderItsCallbacksTell) {
  GameHarness harness;
  ASSERT_TRUE(harness.BootMain());
  // Must come before ShowUI, which loads the same path without the extension.
  harness.WriteAsset("Ossel/PoppingScreenTest.json", kScreen);
  PoppingScreen* screen = AppManager::ShowUI<PoppingScreen>("Ossel/PoppingScreenTest", false, C::CanvasLayer::Mid);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->Canvas(), nullptr);
  EXPECT_TRUE(screen->IsActive());
  EXPECT_TRUE(screen->IsStarted());

  std::vector<std::string> log;
  const auto note = [&log, &harness](std::string what) {
    // The text is captured by value because the parameter is gone once note returns. The frame is
    // read when the callback fires, giving entries such as "show started@120".
    return [&log, &harness, what] { log.push_back(what + "@" + std::to_string(harness.Frame())); };
  };
  screen->onShowStarted() = note("show started");
  screen->onShowFinished() = note("show finished");
  screen->onHideStarted() = note("hide started");
  screen->onHideFinished() = note("hide finished");

  const int64_t shown = harness.Frame();
  screen->DoShow();
  // The start scale is set within DoShow itself, before any frame has run.
  EXPECT_EQ(screen->transform()->localScale(), engine::Vector3(0.8f, 0.8f, 0.8f));
  // The pop-in takes 18 frames, 0.3 s at 60 a second. After 17 only the start is logged; the next
  // step brings full scale and the finish entry.
  harness.Step(17);
  EXPECT_EQ(log.size(), 1u);
  harness.Step(1);
  EXPECT_EQ(screen->transform()->localScale(), engine::Vector3(1, 1, 1));

  const int64_t hidden = harness.Frame();
  screen->DoHide();
  harness.Step(15);
  // The JSON gives the screen no CanvasGroup, so it is looked up only now, after the animations
  // have run, and checked for null.
  auto* group = screen->gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0.0f);
  // Pins both order and timing: the start entries fall on the frame of the call, the finish
  // entries 18 and 15 frames later.
  EXPECT_EQ(log, (std::vector<std::string>{"show started@" + std::to_string(shown),
                                           "show finished@" + std::to_string(shown + 18),
                                           "hide started@" + std::to_string(hidden),
                                           "hide finished@" + std::to_string(hidden + 15)}));

  // Shown again after the fade, it is seen again.
  screen->DoShow();
  // The fade left alpha at 0, so DoShow has to restore it at once or the screen would pop in
  // unseen.
  EXPECT_EQ(group->alpha(), 1.0f);
  harness.Step(18);
  // The four earlier entries plus a start and a finish for the second show.
  EXPECT_EQ(log.size(), 6u);
}

}  // namespace
}  // namespace Ossel
