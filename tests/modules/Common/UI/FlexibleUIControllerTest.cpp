/*
 * Drives a screen controller through its show, hide and fade steps and through its handling of a
 * Canvas. The screens are built from JSON under the fixture's canvas, then fetched back as
 * components and called mostly through their handler interfaces. A small subclass overrides the
 * four step hooks, so the tests can see which hook each public call reaches and when its callbacks
 * run. The last test keeps one Canvas through a chain of layer and order changes, each building on
 * the one before.
 */
#include "modules/Common/UI/FlexibleUIController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "tests/modules/Common/UI/UiAnimFixture.h"

namespace Ossel::testing {

// A screen whose steps tell their callbacks when they start and end, and note themselves.
class StepNotingScreen : public FlexibleUIController {
 public:
  std::vector<std::string> steps;
  // Inherits the base's field descriptions and adds none, since the list of steps is filled at run
  // time and not loaded from JSON.
  static void DescribeFields(engine::FieldList<StepNotingScreen>& f) { f.Inherit<FlexibleUIController>(); }

 protected:
  // The callbacks are fetched when the step runs, so one assigned after the screen was built is
  // still used.
  void Show() override { Run("Show", onShowStarted(), onShowFinished()); }
  void Hide() override { Run("Hide", onHideStarted(), onHideFinished()); }
  void FadeOut() override { Run("FadeOut", onFadeOutStarted(), onFadeOutFinished()); }
  void FadeIn() override { Run("FadeIn", onFadeInStarted(), onFadeInFinished()); }

 private:
  // Keeps the order started, note, finished. Either callback may be unset, and the checks let the
  // step run without it.
  void Run(const char* name, const UICallback& started, const UICallback& finished) {
    if (started) started();
    steps.push_back(name);
    if (finished) finished();
  }
};

}  // namespace Ossel::testing

// Stands outside the namespaces and takes the full name, while the JSON in the tests refers to the
// type simply as "StepNotingScreen".
GRINDLEBY_COMPONENT(Ossel::testing::StepNotingScreen)

namespace Ossel {
namespace {

using testing::StepNotingScreen;

struct FlexibleUIControllerTest : testing::UiAnimFixture {
  // The extra components go into the list ahead of the controller, so a Canvas passed here comes
  // before the controller that looks for one.
  engine::GameObject* Screen(const char* type, nlohmann::json extraComponents = nlohmann::json::array()) {
    nlohmann::json screen = Box("Screen", {0, 0}, {1080, 1920});
    screen["components"] = extraComponents;
    screen["components"].push_back({{"type", type}});
    return Build(screen);
  }
};

TEST_F(FlexibleUIControllerTest, EachStepRunsItsOwnHookWhichCallsItsCallbacks) {
  engine::GameObject* object = Screen("StepNotingScreen");
  ASSERT_NE(object, nullptr);
  auto* screen = object->GetComponent<StepNotingScreen>();
  std::vector<std::string> log;
  // Each callback holds its own copy of the text but refers to the local log, so the log has to
  // outlive the calls below.
  const auto note = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };
  // Set through the interfaces, as a manager that only knows them would.
  IShowHandler& show = *screen;
  IHideHandler& hide = *screen;
  IFadeHandler& fade = *screen;
  show.onShowStarted() = note("show started");
  show.onShowFinished() = note("show finished");
  hide.onHideStarted() = note("hide started");
  hide.onHideFinished() = note("hide finished");
  fade.onFadeOutStarted() = note("fade out started");
  fade.onFadeOutFinished() = note("fade out finished");
  fade.onFadeInStarted() = note("fade in started");
  fade.onFadeInFinished() = note("fade in finished");

  // The calls run in another order than the hooks are declared, so a call wired to the wrong hook
  // would show up in the lists. Four steps give four names and eight callback notes, each pair
  // closed before the next step starts.
  hide.DoHide();
  fade.DoFadeOut();
  fade.DoFadeIn();
  show.DoShow();
  EXPECT_EQ(screen->steps, (std::vector<std::string>{"Hide", "FadeOut", "FadeIn", "Show"}));
  EXPECT_EQ(log, (std::vector<std::string>{"hide started", "hide finished", "fade out started", "fade out finished",
                                           "fade in started", "fade in finished", "show started", "show finished"}));
}

// The base hooks leave the callbacks alone, so a subclass that overrides a step has to call them
// itself, as the noting screen does.
TEST_F(FlexibleUIControllerTest, TheBaseStepsDoNothing) {
  engine::GameObject* object = Screen("FlexibleUIController");
  ASSERT_NE(object, nullptr);
  auto* screen = object->GetComponent<FlexibleUIController>();
  int calls = 0;
  screen->onShowStarted() = [&calls] { ++calls; };
  screen->onHideFinished() = [&calls] { ++calls; };
  screen->DoShow();
  screen->DoHide();
  screen->DoFadeOut();
  screen->DoFadeIn();
  EXPECT_EQ(calls, 0);
  // The callback is still set after the steps: running them does not clear it.
  EXPECT_TRUE(static_cast<bool>(screen->onShowStarted()));
}

TEST_F(FlexibleUIControllerTest, FindsOrAddsItsCanvasAndMovesItBetweenLayersAndOrders) {
  engine::GameObject* bare = Screen("FlexibleUIController");
  auto* added = bare->GetComponent<FlexibleUIController>();
  // This object was built without a Canvas, so the one returned was added for it.
  ASSERT_NE(added->Canvas(), nullptr);
  EXPECT_EQ(added->Canvas(), bare->GetComponent<engine::Canvas>());

  engine::GameObject* own =
      Screen("FlexibleUIController", nlohmann::json::array({{{"type", "Canvas"}, {"fields", {{"sortingOrder", 5}}}}}));
  auto* screen = own->GetComponent<FlexibleUIController>();
  // Exactly one Canvas means the object's own was found and no second one was added beside it.
  ASSERT_EQ(own->GetComponents<engine::Canvas>().size(), 1u);
  engine::Canvas* canvas = screen->Canvas();
  ASSERT_EQ(canvas, own->GetComponent<engine::Canvas>());
  // Sorting override is off until the first change. The first step below turns it on even though
  // its order of -1 leaves the number at 5.
  EXPECT_FALSE(canvas->overrideSorting());

  ILayerHandler& layers = *screen;
  struct Step {
    bool changeLayer;  // else only the order
    const char* layer;
    int order;
    const char* expectedLayer;
    int expectedOrder;
  };
  // The steps share one canvas, so each row starts from the result of the last: "Popups" keeps the
  // 5 because its order is negative, and "Overlay" stays while the order goes from 12 to 0 to 30.
  // Zero is a real order, not a request to keep the current one.
  const Step steps[] = {
      {false, "", -1, "Default", 5},  // a negative order keeps the current one
      {true, "Popups", -1, "Popups", 5},
      {true, "Overlay", 12, "Overlay", 12},
      {false, "", 0, "Overlay", 0},
      {false, "", 30, "Overlay", 30},
  };
  for (const Step& s : steps) {
    if (s.changeLayer) {
      layers.ChangeLayer(s.layer, s.order);
    } else {
      layers.ChangeSortingOrder(s.order);
    }
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingLayerName(), s.expectedLayer);
    EXPECT_EQ(canvas->sortingOrder(), s.expectedOrder);
  }
}

}  // namespace
}  // namespace Ossel
