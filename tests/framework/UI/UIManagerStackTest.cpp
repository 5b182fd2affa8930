// Showing, covering, releasing and re-showing screens in the real main scene.
#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "modules/Common/AppManager.h"
#include "tests/framework/UI/ScreenFixture.h"

// Registers the component, so that a screen built from a JSON template can carry it.
GRINDLEBY_COMPONENT(grindleby::testing::RecordingScreen)

namespace grindleby::testing {
namespace {

using Journal = std::vector<std::string>;
using Plenth::Common::UI::UIController;

// A covered screen counts as hidden through its CanvasGroup and raycaster, not by being inactive,
// so activity is not checked here. The screen must have a GraphicRaycaster, as the pointer is used
// without a test.
bool LooksHidden(const UIController& screen) {
  const engine::CanvasGroupState state = engine::CanvasGroup::StateOf(screen.gameObject());
  const auto* raycaster = screen.GetComponent<engine::GraphicRaycaster>();
  return state.alpha == 0.0f && !state.interactable && !state.blocksRaycasts && !raycaster->enabled();
}

// Not the plain opposite of LooksHidden: a half-transparent screen is neither. It also asks for an
// active object, because a released screen is deactivated.
bool LooksShown(const UIController& screen) {
  const engine::CanvasGroupState state = engine::CanvasGroup::StateOf(screen.gameObject());
  const auto* raycaster = screen.GetComponent<engine::GraphicRaycaster>();
  return screen.gameObject()->activeInHierarchy() && state.alpha == 1.0f && state.interactable &&
         state.blocksRaycasts && raycaster->enabled();
}

TEST_F(ScreenTest, CoveringReleasingAndShowingAgainRunTheHooksInOrder) {
  RecordingScreen* a = Ossel::AppManager::ShowUI<RecordingScreen>("TestScreens/A", false, Ossel::C::CanvasLayer::Mid);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(TakeJournal(), (Journal{"TestScreens/A Active", "TestScreens/A Start"}));
  // CanvasLayer::Mid is layer 1, the same one the plain numbers below use.
  EXPECT_EQ(a->transform()->parent(), manager->UILayers()[1].Get());

  // Showing with overlap starts a new set above A's. A gets its Deactive before B's first hook,
  // and the depth goes from 1 to 2.
  RecordingScreen* b = Show("B", true, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(TakeJournal(), (Journal{"TestScreens/A Deactive", "TestScreens/B Active", "TestScreens/B Start"}));
  EXPECT_TRUE(LooksHidden(*a));
  EXPECT_FALSE(a->IsActive());
  // CurrentSet lists the top set only, so the covered A is not in it.
  EXPECT_EQ(manager->CurrentSet(1), (std::vector<UIController*>{b}));
  EXPECT_EQ(manager->SetDepth(1), 2);
  EXPECT_TRUE(manager->IsVisibleOnTop(b));
  EXPECT_FALSE(manager->IsVisible(a));

  // The button is bound to RecordingScreen::Close by name in the template.
  ASSERT_TRUE(harness.TapUi("Close"));
  // Close releases B without destroying it. A only becomes active again; it gets no second Start.
  EXPECT_EQ(TakeJournal(), (Journal{"TestScreens/B Removed", "TestScreens/A Active"}));
  EXPECT_TRUE(LooksShown(*a));
  // b may still be used here because release merely deactivates the object.
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(manager->CurrentSet(1), (std::vector<UIController*>{a}));
  EXPECT_EQ(manager->SetDepth(1), 1);

  // A released path comes back as the same instance, started again.
  EXPECT_EQ(Show("B", false, 1), b);
  EXPECT_EQ(TakeJournal(), (Journal{"TestScreens/B Active", "TestScreens/B Start"}));
  EXPECT_TRUE(LooksShown(*b));

  // The same path again while shown: the same instance, moved to the front, no hooks.
  const engine::Transform* layer = manager->UILayers()[1].Get();
  // If A were already in front, the move checked below would prove nothing.
  ASSERT_NE(layer->children().back(), a->transform());
  EXPECT_EQ(Show("A", false, 1), a);
  EXPECT_EQ(TakeJournal(), Journal{});
  EXPECT_EQ(layer->children().back(), a->transform());
  // Both screens share one set, as neither was shown with overlap this time, and the newest comes
  // last.
  EXPECT_EQ(manager->CurrentSet(1), (std::vector<UIController*>{b, a}));

  // Destroying drops the path: the next show builds a new instance.
  engine::Ref<UIController> first = a;
  manager->ReleaseUI(a, true);
  // The destroyed object goes away during the frame, so the Ref is checked after a step.
  harness.Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(manager->IsUILoaded("TestScreens/A", false));
  RecordingScreen* again = Show("A", false, 1);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(LooksShown(*again));

  // Each successful show is reported, even the one that only moved A to the front: A, B, B again,
  // A moved, A rebuilt.
  EXPECT_EQ(harness.Events("screen_shown"),
            (std::vector<nlohmann::json>{{{"path", "TestScreens/A"}}, {{"path", "TestScreens/B"}},
                                         {{"path", "TestScreens/B"}}, {{"path", "TestScreens/A"}},
                                         {{"path", "TestScreens/A"}}}));
  // Releasing and destroying both count as closing.
  EXPECT_EQ(harness.Events("screen_closed"),
            (std::vector<nlohmann::json>{{{"path", "TestScreens/B"}}, {{"path", "TestScreens/A"}}}));
}

TEST_F(ScreenTest, AScreenReleasedWhileCoveredComesBackVisible) {
  RecordingScreen* a = Show("A", false, 0);
  Show("B", true, 0);
  ASSERT_TRUE(LooksHidden(*a));
  // A is taken out from under B while still hidden, so showing it again has to undo the hidden
  // state as well as activate it.
  manager->ReleaseUI(a, false);
  TakeJournal();
  EXPECT_EQ(Show("A", false, 0), a);
  EXPECT_EQ(TakeJournal(), (Journal{"TestScreens/A Active", "TestScreens/A Start"}));
  EXPECT_TRUE(LooksShown(*a));
}

// Writes what it is told into the screens' journal.
class RecordingListener : public Plenth::Common::UI::IActiveUIListener {
 public:
  explicit RecordingListener(std::string name) : name_(std::move(name)) {}
  void OnStartUI(UIController&) override { Note("Start"); }
  void OnActiveUI(UIController&) override { Note("Active"); }
  void OnDeactiveUI(UIController&) override { Note("Deactive"); }
  void OnRemoveUI(UIController&) override { Note("Remove"); }

 private:
  // Listeners share the screens' journal, so one vector shows their order relative to the screen's
  // own hooks.
  void Note(const char* what) { RecordingScreen::Journal().push_back(name_ + " " + what); }
  std::string name_;
};

TEST_F(ScreenTest, ListenersHearActivationOldestFirstAndTheRestNewestFirst) {
  RecordingScreen* a = Show("A", false, 2);
  TakeJournal();
  // Registered by reference and called later, so both have to live until A's removal forgets them.
  RecordingListener first("first"), second("second");
  a->RegisterActiveListener(first);
  a->RegisterActiveListener(second);
  EXPECT_EQ(TakeJournal(), (Journal{"first Active", "second Active"})) << "told at once: the screen is active";

  RecordingScreen* b = Show("B", true, 2);
  // The screen's own Deactive comes first, then its listeners from newest to oldest, and only then
  // B's hooks.
  EXPECT_EQ(TakeJournal(), (Journal{"TestScreens/A Deactive", "second Deactive", "first Deactive",
                                    "TestScreens/B Active", "TestScreens/B Start"}));
  manager->ReleaseUI(b, false);
  EXPECT_EQ(TakeJournal(), (Journal{"TestScreens/B Removed", "TestScreens/A Active", "first Active", "second Active"}));
  manager->ReleaseUI(a, false);
  // On removal the listeners come before the screen's own hook, unlike on activation and
  // deactivation.
  EXPECT_EQ(TakeJournal(), (Journal{"second Remove", "first Remove", "TestScreens/A Removed"}));
  // Removal forgets the listeners.
  Show("A", false, 2);
  EXPECT_EQ(TakeJournal(), (Journal{"TestScreens/A Active", "TestScreens/A Start"}));
}

// How a back press arrives: the keyboard's Escape, a phone's back button, a gamepad's Back.
struct BackPress {
  const char* name;
  // A plain function pointer is enough, since the press functions capture nothing.
  void (*press)();
};

void PressEscape() { engine::Input::InjectKey(engine::Key::Escape, true); }
void PressPhoneBack() {
  // Built as a real SDL event, so this case also covers the translation from SDL's scancode; the
  // other two inject the engine's own codes.
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  engine::Input::HandleSdlEvent(event);
}
void PressGamepadBack() { engine::Input::InjectGamepadButton(engine::GamepadButton::Back, true); }

TEST_F(ScreenTest, TheBackKeyGoesOnlyToTheNewestScreenOfTheHighestLayer) {
  for (const BackPress& back : {BackPress{"Escape", PressEscape}, BackPress{"phone back", PressPhoneBack},
                                BackPress{"gamepad Back", PressGamepadBack}}) {
    SCOPED_TRACE(back.name);
    // A and B stay active together in one layer, so B wins by age and not because A is covered.
    Show("A", false, 1);
    Show("B", false, 1);
    // Opened last, but in a lower layer.
    Show("C", false, 0);
    TakeJournal();
    // A frame as the harness steps one, with the press arriving after the frame's start.
    engine::Input::BeginFrame();
    back.press();
    // Steps the scene directly, so the press injected after BeginFrame is still in this frame's
    // input.
    harness.scene().Step();
    EXPECT_EQ(TakeJournal(), Journal{"TestScreens/B Back"});
    // No release was injected, so the key is still held during these frames and must not count
    // again.
    harness.Step(2);
    EXPECT_EQ(TakeJournal(), Journal{}) << "one press is one back";
    // Releases all three screens, so the next kind of press starts from empty layers.
    for (const char* name : {"A", "B", "C"}) {
      manager->ReleaseUI(manager->GetLoadedUI(std::string("TestScreens/") + name)->GetComponent<UIController>(), false);
    }
    // Drops the key or button still held from this round.
    engine::Input::Reset();
  }
}

TEST_F(ScreenTest, ACapturedBackgroundGoesBackToThePoolWhenItsPopupCloses) {
  Show("A", false, 0);
  TakeJournal();
  RecordingScreen* created = nullptr;
  manager->ShowUIWithOverlayBackgroundAsync<RecordingScreen>("TestScreens/B",
                                                             [&](RecordingScreen& popup) {
                                                               created = &popup;
                                                               RecordingScreen::Journal().push_back("created");
                                                             });
  // The call returns before the popup exists; the callback delivers it during the next step.
  EXPECT_EQ(created, nullptr) << "captured at the end of the frame";
  harness.Step();
  ASSERT_NE(created, nullptr);
  // The callback runs between Active and Start, so a caller can set up the popup before it starts.
  EXPECT_EQ(TakeJournal(), (Journal{"TestScreens/A Deactive", "TestScreens/B Active", "created", "TestScreens/B Start"}));
  // The captured image is the popup's first child, which places it behind the other content.
  const auto* background = created->transform()->children().front()->gameObject()->GetComponent<engine::Image>();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->gameObject()->name(), "GameUI-Overlay");
  EXPECT_TRUE(background->gameObject()->activeInHierarchy());
  EXPECT_EQ(manager->IdleBackgroundCount(), 0u);

  manager->ReleaseUI(created, false);
  // Release hands the image back at once, without a frame in between: it is switched off and moved
  // out of the popup into layer 0.
  EXPECT_EQ(manager->IdleBackgroundCount(), 1u);
  EXPECT_FALSE(background->gameObject()->activeSelf());
  EXPECT_EQ(background->transform()->parent(), manager->UILayers()[0].Get());

  // The next popup takes the same image from the pool.
  manager->ShowUIWithOverlayBackgroundAsync<RecordingScreen>("TestScreens/B");
  harness.Step();
  EXPECT_EQ(manager->IdleBackgroundCount(), 0u);
  // created is still valid, because a path released without destroying comes back as the same
  // instance.
  EXPECT_EQ(background->transform()->parent(), created->transform());
}

TEST_F(ScreenTest, ABadTemplateLogsOneLineAndShowsNothing) {
  harness.WriteAsset("TestScreens/Truncated.json", ReadFixture("Truncated.json"));
  harness.WriteAsset("TestScreens/NoController.json", ReadFixture("NoController.json"));
  struct Case {
    const char* path;
    const char* reason;
  };
  for (const Case& bad : {Case{"TestScreens/Missing", "no file"}, Case{"TestScreens/Truncated", "syntax error"},
                          Case{"TestScreens/NoController", "no controller"}}) {
    SCOPED_TRACE(bad.path);
    // Earlier lines stay in the log, so each case is measured by how many it adds.
    const size_t before = harness.Log().Lines().size();
    EXPECT_EQ(Ossel::AppManager::ShowUI<RecordingScreen>(bad.path, false, 1), nullptr);
    const std::vector<std::string>& lines = harness.Log().Lines();
    ASSERT_EQ(lines.size(), before + 1);
    // The one line has to name both the template and the reason, or it would not help in finding
    // the bad file.
    EXPECT_NE(lines.back().find(bad.path), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find(bad.reason), std::string::npos) << lines.back();
    EXPECT_TRUE(manager->CurrentSet(1).empty());
    // An empty layer also has depth 1, so a failed show must not leave an extra set behind.
    EXPECT_EQ(manager->SetDepth(1), 1);
  }
  // The game goes on, and a good screen still shows.
  harness.Step(3);
  EXPECT_NE(Show("A", false, 1), nullptr);
  // Only the good screen is reported; the three failures sent no event.
  EXPECT_EQ(harness.Events("screen_shown").size(), 1u);
}

}  // namespace
}  // namespace grindleby::testing
