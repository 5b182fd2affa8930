/*
 * Checks sprite animation step by step: a controller read from JSON describes clips, states,
 * parameters and transitions, and the animator plays it on a sprite renderer or a screen image.
 * The tests set parameters or call Play, advance the scene by whole steps, and compare the state,
 * clip frame and sprite that result. A parameter change takes effect on the next step, not at the
 * call. The later tests feed malformed or missing controllers to the loader and count the log
 * lines. The resource root and the resource caches are shared by the whole process, so tests that
 * change the root put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SpriteAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// A fresh scene with one object carrying a renderer and an animator, already playing the Walker
// controller. GoogleTest builds a new fixture for each test, so parameters and state do not carry
// over.
class SpriteAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GameObject::Create is given no scene, so the scene has to be current before the object is
    // made.
    scene_->MakeCurrent();
    Time::Reset();
    previousRoot_ = Resources::Root();
    Resources::SetRoot(GRINDLEBY_TEST_FIXTURE_DIR);
    GameObject* object = GameObject::Create("Walker");
    renderer_ = object->AddComponent<SpriteRenderer>();
    animator_ = object->AddComponent<SpriteAnimator>();
    controller_ = AnimatorController::LoadResource("animations/Walker");
    // A fatal failure in SetUp skips the test body, so the tests can use the controller without
    // checking it.
    ASSERT_NE(controller_, nullptr);
    animator_->SetController(controller_);
  }
  void TearDown() override {
    // The scene goes first, while the resources its components use are still in place; then the
    // caches are emptied so that nothing loaded under the fixture root remains for a test with
    // another root.
    scene_.reset();
    AnimatorController::ClearCache();
    SpriteSheet::ClearCache();
    Resources::SetRoot(previousRoot_);
  }

  // The clip frame shown on each of `frames` steps.
  std::vector<int> FramesOver(int frames) {
    std::vector<int> shown;
    for (int i = 0; i < frames; ++i) {
      scene_->Step();
      // Read after the step, so entry 0 is what the first step shows.
      shown.push_back(animator_->currentFrame());
    }
    return shown;
  }

  std::unique_ptr<Scene> scene_ = std::make_unique<Scene>();
  // Not owned: both components belong to the object in the scene and must not be used once
  // TearDown has reset it.
  SpriteRenderer* renderer_ = nullptr;
  SpriteAnimator* animator_ = nullptr;
  std::shared_ptr<AnimatorController> controller_;
  std::filesystem::path previousRoot_;
};

TEST_F(SpriteAnimatorTest, StartsInTheDefaultStateShowingItsFirstFrame) {
  scene_->Step();
  EXPECT_EQ(animator_->currentState(), "Idle");
  EXPECT_EQ(renderer_->sprite(), Sprite::LoadResource("sprites/Walker#idle_0"));
  // The test sets no parameter, so these are the starting values from the controller: "grounded"
  // starts true, "running" false.
  EXPECT_TRUE(animator_->GetBool("grounded"));
  EXPECT_FALSE(animator_->GetBool("running"));
}

// 12 frames per second at 60 Hz: each sprite shows for exactly 5 frames, and the clip loops.
TEST_F(SpriteAnimatorTest, ClipFramesFollowTheClipRateAtSixtyHertz) {
  animator_->SetBool("running", true);  // else Run hands straight back to Idle
  ASSERT_TRUE(animator_->Play("Run"));
  const std::vector<int> shown = FramesOver(25);
  std::vector<int> expected;
  // Five steps for each of the four frames, then five of frame 0 again to prove the loop: 25 in
  // all.
  for (int frame : {0, 1, 2, 3, 0}) expected.insert(expected.end(), 5, frame);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(renderer_->sprite(), Sprite::LoadResource("sprites/Walker#run_0"));
}

// At half speed a frame of the 12-per-second clip lasts 10 steps instead of 5, so entries 0 to 9
// show frame 0 and entries 10 to 19 show frame 1.
TEST_F(SpriteAnimatorTest, TimeScaleSlowsTheClip) {
  Time::SetTimeScale(0.5f);
  animator_->SetBool("running", true);
  animator_->Play("Run");
  const std::vector<int> shown = FramesOver(20);
  EXPECT_EQ(shown[9], 0);
  EXPECT_EQ(shown[10], 1);
  EXPECT_EQ(shown[19], 1);
  Time::SetTimeScale(1.0f);
}

TEST_F(SpriteAnimatorTest, BoolParametersMoveBetweenStates) {
  scene_->Step();
  animator_->SetBool("running", true);
  EXPECT_TRUE(animator_->GetBool("running"));
  scene_->Step();
  EXPECT_EQ(animator_->currentState(), "Run");
  EXPECT_EQ(renderer_->sprite(), Sprite::LoadResource("sprites/Walker#run_0"));
  // The Run clip lasts 20 steps, so 30 more take it past its end: a looping clip does not leave
  // its state by itself.
  scene_->Step(30);
  EXPECT_EQ(animator_->currentState(), "Run");
  animator_->SetBool("running", false);
  scene_->Step();
  EXPECT_EQ(animator_->currentState(), "Idle");
}

// A trigger fires one transition and is used up; a one-shot clip hands back when it ends.
TEST_F(SpriteAnimatorTest, TriggerPlaysAOneShotClipThenReturns) {
  scene_->Step();
  animator_->SetTrigger("jump");
  scene_->Step();
  EXPECT_EQ(animator_->currentState(), "Jump");
  EXPECT_FALSE(animator_->IsTriggerSet("jump"));
  // 3 frames at 10 per second: 6 steps each, then the last frame holds until the clip ends.
  const std::vector<int> shown = FramesOver(17);
  // The step that entered Jump already showed frame 0 once, so only five of its six steps remain:
  // entries 0 to 4. Frame 1 fills 5 to 10 and frame 2 fills 11 to 16, which completes the 18 steps
  // of the clip; the next step leaves.
  EXPECT_EQ(shown[4], 0);
  EXPECT_EQ(shown[5], 1);
  EXPECT_EQ(shown[16], 2);
  EXPECT_EQ(animator_->currentState(), "Jump");
  scene_->Step();
  EXPECT_EQ(animator_->currentState(), "Idle");
}

TEST_F(SpriteAnimatorTest, ATriggerWaitsForItsOtherConditionsAndCanBeReset) {
  scene_->Step();
  // The transition to Jump also needs "grounded", so the trigger stays pending over the three
  // steps instead of being used up or dropped.
  animator_->SetBool("grounded", false);
  animator_->SetTrigger("jump");
  scene_->Step(3);
  EXPECT_EQ(animator_->currentState(), "Idle");
  EXPECT_TRUE(animator_->IsTriggerSet("jump"));
  animator_->ResetTrigger("jump");
  // With the other condition now met, a trigger that was still set would start Jump on this step.
  animator_->SetBool("grounded", true);
  scene_->Step();
  EXPECT_EQ(animator_->currentState(), "Idle");
}

// "Hurt" may restart itself; "Jump" may not, so its trigger waits.
TEST_F(SpriteAnimatorTest, AnyStateTransitionsRestartTheirTargetOnlyWhenAllowed) {
  animator_->SetTrigger("hit");
  // The first step enters Hurt and the others let its time run, so that a restart can be told from
  // simply staying in the state.
  scene_->Step(4);
  EXPECT_EQ(animator_->currentState(), "Hurt");
  EXPECT_GT(animator_->stateTime(), 0.0f);
  animator_->SetTrigger("hit");
  scene_->Step();
  EXPECT_EQ(animator_->currentState(), "Hurt");
  // The state's name is the same before and after a restart; only the time going back to zero
  // shows it.
  EXPECT_FLOAT_EQ(animator_->stateTime(), 0.0f);

  // Play enters Jump directly without using the trigger, so the one set below is the only one
  // pending.
  animator_->Play("Jump");
  scene_->Step(2);
  animator_->SetTrigger("jump");
  scene_->Step();
  EXPECT_EQ(animator_->currentState(), "Jump");
  EXPECT_GT(animator_->stateTime(), 0.0f);
  EXPECT_TRUE(animator_->IsTriggerSet("jump"));
}

TEST_F(SpriteAnimatorTest, UnknownNamesAreRefusedWithOneWarning) {
  LogCapture log;
  animator_->SetBool("flying", true);
  animator_->SetBool("flying", true);
  // The name exists but with the wrong type, which is refused like an unknown one.
  animator_->SetTrigger("running");  // a bool, not a trigger
  EXPECT_FALSE(animator_->Play("Swim"));
  // Two calls with the same unknown name give one line, so a call repeated every frame does not
  // flood the log.
  EXPECT_EQ(log.Count("\"flying\""), 1);
  EXPECT_EQ(log.Count("trigger parameter \"running\""), 1);
  EXPECT_EQ(log.Count("no state \"Swim\""), 1);
  // No step has run yet: setting the controller alone enters the default state, and the refused
  // Play did not leave it.
  EXPECT_EQ(animator_->currentState(), "Idle");
}

TEST_F(SpriteAnimatorTest, WithoutAControllerNothingChanges) {
  auto sprite = Sprite::LoadResource("sprites/Walker#jump_2");
  renderer_->SetSprite(sprite);
  // Taking the controller away leaves an empty state name, and the sprite set by hand must survive
  // the steps. Setting a parameter in this condition must be harmless.
  animator_->SetController(nullptr);
  animator_->SetBool("running", true);
  scene_->Step(10);
  EXPECT_EQ(renderer_->sprite(), sprite);
  EXPECT_EQ(animator_->currentState(), "");
}

// On a screen the animator plays on the Image it is given; stopped, it leaves the picture alone.
TEST_F(SpriteAnimatorTest, OnAScreenItPlaysOnTheImage) {
  GameObject* preview = GameObject::Create("Preview");
  Image* image = preview->AddComponent<Image>();
  SpriteAnimator* animator = preview->AddComponent<SpriteAnimator>();
  // Without an image given, the screen's picture is not the animator's.
  const auto still = Sprite::LoadResource("sprites/Walker#jump_2");
  image->SetSprite(still);
  // The controller is set but no image yet, so three steps must leave the still picture alone.
  animator->SetController(controller_);
  scene_->Step(3);
  EXPECT_EQ(image->sprite(), still);

  animator->SetImage(image);
  animator->SetBool("running", true);
  ASSERT_TRUE(animator->Play("Run"));
  // Five steps show run_0, so the sixth is the first to show run_1.
  scene_->Step(6);
  EXPECT_EQ(image->sprite(), Sprite::LoadResource("sprites/Walker#run_1"));

  animator->SetEnabled(false);
  // Ten more steps would have reached run_3 had the animator still been playing.
  scene_->Step(10);
  EXPECT_EQ(image->sprite(), Sprite::LoadResource("sprites/Walker#run_1"));
}

// Malformed controllers: nullptr and one line naming the file, the place and the reason.
struct BadController {
  // Names the test, so it may hold only letters, digits and underscores and must be unique in the
  // list.
  const char* name;
  const char* json;
  // A part of the log line, giving the place in the document and the reason.
  const char* expected;
};

// Parse is handed the text directly, so only sprite sheets are cleared here; the root is still
// needed because the documents name sprites of the fixtures.
class BadControllerTest : public ::testing::TestWithParam<BadController> {
 protected:
  void SetUp() override {
    previousRoot_ = Resources::Root();
    Resources::SetRoot(GRINDLEBY_TEST_FIXTURE_DIR);
  }
  void TearDown() override {
    SpriteSheet::ClearCache();
    Resources::SetRoot(previousRoot_);
  }
  std::filesystem::path previousRoot_;
};

// A valid clip list and a valid state list, without the outer braces, so that each document can
// combine them with a single mistake of its own.
constexpr const char* kClip = R"("clips": [{"name": "idle", "frames": ["sprites/Walker#idle_0"]}])";
constexpr const char* kState = R"("states": [{"name": "Idle", "clip": "idle"}], "defaultState": "Idle")";

TEST_P(BadControllerTest, FailsWithOneLine) {
  LogCapture log;
  EXPECT_EQ(AnimatorController::Parse(GetParam().json, "Animations/Bad", "Animations/Bad.anim.json"), nullptr);
  // One line with the file's prefix and, below, one with the expected reason: a first error must
  // not be followed by others.
  ASSERT_EQ(log.Count("[Animator] Animations/Bad.anim.json: "), 1) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(log.Count(GetParam().expected), 1) << ::testing::PrintToString(log.Lines());
}

// Ends inside the open "transitions" array; each case adds one transition and closes it with "]}".
const std::string kTransitionDoc = std::string("{") + kClip + "," + kState +
                                   R"(, "parameters": [{"name": "go", "type": "trigger"}], "transitions": [)";

// BadController keeps plain pointers into these strings, so they must live as long as the tests.
// The list below picks them by index, so a new case goes at the end or the later indices have to
// move.
const std::string kCases[] = {
    "{\"clips\": [",
    std::string("{") + kClip + "}",
    std::string("{") + kClip + R"(, "states": [{"name": "Idle", "clip": "walk"}], "defaultState": "Idle"})",
    std::string("{") + kClip + "," + kState + R"(, "transitions": [{"from": "Idle", "to": "Run"}]})",
    kTransitionDoc + R"({"from": "any", "to": "Idle", "when": {"og": true}}]})",
    kTransitionDoc + R"({"from": "any", "to": "Idle", "when": {"go": false}}]})",
    kTransitionDoc + R"({"from": "any", "to": "Idle"}]})",
    std::string(R"({"clips": [{"name": "idle", "frames": ["sprites/Walker#idle_0"], "fps": 0}],)") + kState + "}",
    std::string(R"({"clips": [{"name": "idle", "frames": ["sprites/Walker#idle_0"], "lop": true}],)") + kState + "}",
    std::string(R"({"clips": [{"name": "idle", "frames": ["sprites/Walker#fly_0"]}],)") + kState + "}",
};

// The expected paths count from 0: "transitions/0/to" is the target of the first transition.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerTest,
    ::testing::Values(BadController{"NotJson", kCases[0].c_str(), "not valid JSON"},
                      BadController{"NoStates", kCases[1].c_str(), "missing \"states\""},
                      BadController{"UnknownClip", kCases[2].c_str(), "states/0/clip: no clip named \"walk\""},
                      BadController{"UnknownState", kCases[3].c_str(), "transitions/0/to: no state named \"Run\""},
                      BadController{"UnknownParameter", kCases[4].c_str(), "when/og: unknown parameter \"og\""},
                      BadController{"FalseTrigger", kCases[5].c_str(), "a trigger condition can only be true"},
                      BadController{"UnconditionalAny", kCases[6].c_str(), "needs a condition"},
                      BadController{"ZeroFps", kCases[7].c_str(), "clips/0/fps: expected a positive number"},
                      BadController{"MisspeltKey", kCases[8].c_str(), "clips/0: unknown key \"lop\""},
                      BadController{"MissingFrame", kCases[9].c_str(), "sprite \"sprites/Walker#fly_0\" did not load"}),
    [](const ::testing::TestParamInfo<BadController>& info) { return std::string(info.param.name); });

// Uses the game's own asset folder instead of the fixtures, so editing that animator can break
// this test: the default state must be named Idle and the second frame of the second clip must be
// run_1.
TEST(AnimatorControllerLoad, TheEngineExampleDuckLoads) {
  const std::filesystem::path previous = Resources::Root();
  Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  auto duck = AnimatorController::LoadResource("Animations/Engine/Duck");
  ASSERT_NE(duck, nullptr);
  // The default state is kept as an index into states(), not as a name.
  EXPECT_EQ(duck->states()[static_cast<size_t>(duck->defaultState())].name, "Idle");
  EXPECT_EQ(duck->clips()[1].frames[1], Sprite::LoadResource("Sprites/Engine/Duck#run_1"));
  // Emptied before the root changes back, so that later tests do not find assets loaded from this
  // one.
  AnimatorController::ClearCache();
  SpriteSheet::ClearCache();
  Resources::SetRoot(previous);
}

TEST(AnimatorControllerLoad, AMissingFileLogsOnceAndGivesNothing) {
  LogCapture log;
  EXPECT_EQ(AnimatorController::LoadResource("Animations/NoSuchAnimator"), nullptr);
  EXPECT_EQ(log.Count("[Animator] Animations/NoSuchAnimator"), 1);
  // The total is checked as well, so no other part of the loading may log the same failure in its
  // own words.
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
