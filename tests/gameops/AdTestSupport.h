/*
 * Gives tests of the advertisement manager a headless engine world to run in. A test calls Start,
 * which builds a LevelPlayAdManager over house-ad mediation, and then moves time on with Step, so
 * waits are counted in frames. Each step updates the scene, and with it the app service, which
 * runs the actions queued for the main thread. The manager's callbacks end up in the recording
 * listener as text with their frame number, while the event stream is collected beside them. Start
 * relies on the service that SetUp creates.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "gameops/IAdEventsListener.h"
#include "gameops/IMainAppService.h"
#include "gameops/LevelPlayAdManager.h"
#include "gameops/sdk/AdMediation/HouseAdMediation.h"

namespace Plenth::GameOps::testing {

// The service hub's part in the ad manager's life, on a scene object: routines, main-thread
// hand-off at the next frame, and the app's input switch.
class TestAppService : public engine::Component, public IMainAppService {
 public:
  // Only queues, even when the caller is already on the main thread; the action runs in a later
  // Update.
  void RunOnMainThread(std::function<void()> action) override { queued_.push_back(std::move(action)); }
  engine::CoroutineHandle StartRoutine(engine::Coroutine routine) override { return StartCoroutine(std::move(routine)); }
  void StopRoutine(engine::CoroutineHandle handle) override { StopCoroutine(handle); }
  bool IsAppPaused() const override { return false; }
  bool ShouldMuteVideoAd() const override { return false; }
  bool IsFirebaseReady() const override { return true; }
  bool IsAdjustReady() const override { return true; }
  std::string FBAppId() const override { return {}; }
  // Counts every call, also one that repeats the present state, so a test can check the number of
  // switches as well as the last one.
  void SetAppInputActive(bool active) override {
    inputActive = active;
    ++inputSwitches;
  }
  // This and the other subscriptions drop their callback and return 0, so pause, quit, performance
  // and date changes do not reach a subscriber through this service.
  Subscription SubscribeAppPause(AppPaused) override { return 0; }
  void UnSubscribeAppPause(Subscription) override {}
  Subscription SubscribeAppQuit(std::function<void()>) override { return 0; }
  void UnSubscribeAppQuit(Subscription) override {}
  Subscription SubscribeAppPerfChanged(AppPerfChanged) override { return 0; }
  void UnSubscribeAppPerfChanged(Subscription) override {}
  Subscription SubscribeAppDateChanged(std::function<void()>) override { return 0; }
  void UnSubscribeAppDateChanged(Subscription) override {}
  void ShouldApplyFetchedConfigs() override {}

  void Update() override {
    std::vector<std::function<void()>> due;
    // The queue is emptied before its actions run, because an action may queue another one, and
    // growing the vector being walked would invalidate the loop. If A queues B, A runs in this
    // Update and B in the next.
    due.swap(queued_);
    for (auto& action : due) action();
  }

  bool inputActive = true;
  int inputSwitches = 0;

 private:
  std::vector<std::function<void()>> queued_;
};

// Writes each listener call as "Name(arg,arg,...)" with the frame it came in.
class RecordingAdListener : public IAdEventsListener {
 public:
  struct Call {
    int64_t frame;
    std::string text;
  };
  std::vector<Call> calls;

  // The calls whose text starts with `name` + "(".
  std::vector<Call> Named(const std::string& name) const {
    std::vector<Call> found;
    for (const Call& call : calls) {
      // rfind from position 0 can match only at the start of the text. The bracket makes the name
      // match as a whole: asking for "OnRewardedAd" finds nothing, although many calls begin that
      // way.
      if (call.text.rfind(name + "(", 0) == 0) found.push_back(call);
    }
    return found;
  }
  int Count(const std::string& name) const { return static_cast<int>(Named(name).size()); }
  // Leaves the frames out, for tests that care about the order and arguments of the calls but not
  // their timing.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Call& call : calls) texts.push_back(call.text);
    return texts;
  }

  void OnBannerAdRefresh(Text p, Text u, Text n, float v) override { Add("OnBannerAdRefresh", {p, u, n, Num(v)}); }
  void OnBannerAdFailedToLoad(Text u, Text m) override { Add("OnBannerAdFailedToLoad", {u, m}); }
  void OnBannerAdClicked(Text p, Text u, Text n) override { Add("OnBannerAdClicked", {p, u, n}); }
  void OnBannerAdPaid(Text p, Text u, Text n, int64_t v, Text c, int pr) override {
    Add("OnBannerAdPaid", {p, u, n, std::to_string(v), c, std::to_string(pr)});
  }
  void OnInterstitialAdStartLoading(Text u) override { Add("OnInterstitialAdStartLoading", {u}); }
  void OnInterstitialAdLoaded(Text u, Text n) override { Add("OnInterstitialAdLoaded", {u, n}); }
  void OnInterstitialAdShow(Text p, Text u, Text n, float v, VideoAdType t) override {
    Add("OnInterstitialAdShow", {p, u, n, Num(v), Type(t)});
  }
  void OnInterstitialFailedToDisplay(VideoAdType t, Text m) override { Add("OnInterstitialFailedToDisplay", {Type(t), m}); }
  void OnInterstitialAdClosed(Text p, Text u, VideoAdType t) override { Add("OnInterstitialAdClosed", {p, u, Type(t)}); }
  void OnInterstitialAdFailedToLoad(Text u, Text m, VideoAdType t) override {
    Add("OnInterstitialAdFailedToLoad", {u, m, Type(t)});
  }
  void OnInterstitialAdClicked(Text p, Text u, Text n, VideoAdType t) override {
    Add("OnInterstitialAdClicked", {p, u, n, Type(t)});
  }
  void OnInterstitialAdPaid(Text p, Text u, Text n, int64_t v, Text c, int pr) override {
    Add("OnInterstitialAdPaid", {p, u, n, std::to_string(v), c, std::to_string(pr)});
  }
  void OnRewardedAdStartLoading(Text u) override { Add("OnRewardedAdStartLoading", {u}); }
  void OnRewardedAdLoaded(Text u, Text n) override { Add("OnRewardedAdLoaded", {u, n}); }
  void OnRewardedAdShow(Text p, Text u, Text n) override { Add("OnRewardedAdShow", {p, u, n}); }
  void OnRewardedAdClosed(Text p, Text u) override { Add("OnRewardedAdClosed", {p, u}); }
  void OnRewardedAdUserEarned(Text p, Text u, Text n, float v) override {
    Add("OnRewardedAdUserEarned", {p, u, n, Num(v)});
  }
  void OnRewardedAdFailedToLoad(Text u, Text m) override { Add("OnRewardedAdFailedToLoad", {u, m}); }
  void OnRewardedAdFailedToShow(Text p, Text u, Text n) override { Add("OnRewardedAdFailedToShow", {p, u, n}); }
  void OnRewardedAdPaid(Text p, Text u, Text n, int64_t v, Text c, int pr) override {
    Add("OnRewardedAdPaid", {p, u, n, std::to_string(v), c, std::to_string(pr)});
  }
  void OnLogAdRevenue(double r, Text n, Text u, Text p) override { Add("OnLogAdRevenue", {Num(r), n, u, p}); }
  void OnLogBIAdValueLevelPlay(Text p, Text u, Text n, double r, Text c, int pr) override {
    Add("OnLogBIAdValueLevelPlay", {p, u, n, Num(r), c, std::to_string(pr)});
  }
  void OnLogBIAdValueMAX(Text f, Text p, Text u, Text n, double r, Text c, int pr) override {
    Add("OnLogBIAdValueMAX", {f, p, u, n, Num(r), c, std::to_string(pr)});
  }
  void OnLogAdImpression(Text pl, Text n, Text u, Text f, Text c, double r) override {
    Add("OnLogAdImpression", {pl, n, u, f, c, Num(r)});
  }
  void OnMaxSdkInterstitialPaid(Text n, VideoAdType t) override { Add("OnMaxSdkInterstitialPaid", {n, Type(t)}); }
  void OnMaxSdkRewardedAdPaid() override { Add("OnMaxSdkRewardedAdPaid", {}); }
  void OnMaxSdkBannerPaid() override { Add("OnMaxSdkBannerPaid", {}); }

 private:
  // std::to_string writes six decimals, and this strips the zeros at the end and then a bare
  // point: 0.25 goes from "0.250000" to "0.25", and -1 from "-1.000000" over "-1." to "-1". The
  // point stops the stripping, so 10 stays "10". Differences beyond the sixth decimal are lost.
  static std::string Num(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }
  // The switch has no default label, so a compiler can warn when an enumerator is added and not
  // handled. A value outside the enumerators reads as "RewardedAd".
  static std::string Type(VideoAdType t) {
    switch (t) {
      case VideoAdType::InterNormal:
        return "InterNormal";
      case VideoAdType::InterColdStart:
        return "InterColdStart";
      case VideoAdType::InterSoftLaunch:
        return "InterSoftLaunch";
      case VideoAdType::InterAdBreak:
        return "InterAdBreak";
      case VideoAdType::RewardedAd:
        break;
    }
    return "RewardedAd";
  }
  // Joins the arguments with commas and no escaping: a loaded rewarded ad reads
  // "OnRewardedAdLoaded(rewarded_video,house)", an empty first argument leaves "(,", and a call
  // without arguments ends in "()". The frame is read here, so it is that of the callback itself.
  void Add(const char* name, const std::vector<std::string>& args) {
    std::string text = std::string(name) + "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + args[i];
    calls.push_back({engine::Time::frameCount(), text + ")"});
  }
};

// A headless scene with an event system, the game's assets, a frozen wall clock, the event
// stream watched and the advertisement manager over the house-ad mediation, stepped frame by frame.
struct AdManagerFixture : ::testing::Test {
  // This is 20458 days and 12 hours after the epoch, so noon UTC, half a day away from either
  // change of date.
  static constexpr int64_t kStartUnixSeconds = 1767614400;

  AdManagerFixture() : clock(kStartUnixSeconds) {
    // The engine's time is shared by the tests of one process, so the frame count is reset for
    // each of them.
    engine::Time::Reset();
    scene.MakeCurrent();
  }

  void SetUp() override {
    // The asset root is process-wide as well; the old one is kept so that TearDown can put it
    // back.
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
    engine::Screen::SetSize(1080, 1920);
    engine::Input::Reset();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    service = engine::GameObject::Create("PlenthApp")->AddComponent<TestAppService>();
    watcher_ = engine::EventStream::AddWatcher([this](const nlohmann::json& event) { events.push_back(event); });
  }
  void TearDown() override {
    // The manager goes first, while the service, the listener and the watcher it may still reach
    // are in place. It was given the mediation to own, so the mediation pointer must not be used
    // after this.
    manager.reset();
    engine::EventStream::RemoveWatcher(watcher_);
    engine::Input::Reset();
    engine::Screen::ClearSize();
    engine::Resources::SetRoot(previousRoot_);
  }

  // Builds the manager over a house-ad mediation with `settings` and runs the frame in which
  // the mediation reports it is initialised.
  void Start(Sdk::HouseAdSettings settings) {
    auto owned = std::make_unique<Sdk::HouseAdMediation>(settings);
    // Taken before ownership moves into the manager; it lets a test steer the mediation but does
    // not keep it alive.
    mediation = owned.get();
    manager = std::make_unique<LevelPlayAdManager>([this] { ++initialized; }, false, false, "house-test-key", "", "",
                                                   "", "", service, false, false, std::move(owned));
    // Set before the first step, so that callbacks made while the mediation initialises are
    // recorded too.
    manager->SetAdEventsListener(&listener);
    manager->SetBannerPlacementId("null");
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Input opens its frame before the scene runs, so that components updated in this step see
      // this frame's input.
      engine::Input::BeginFrame();
      scene.Step();
    }
  }
  // Steps until `done` holds; the frames stepped, or -1 after `limit`.
  int StepUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each step, so one that already holds returns 0 without
    // running a frame. With a limit of 3 it is tested after 0, 1, 2 and 3 steps.
    for (int frames = 0; frames <= limit; ++frames) {
      if (done()) return frames;
      Step();
    }
    return -1;
  }
  // Taps the named UI object and runs the two frames a tap takes; false when it is not on screen.
  bool TapUi(std::string_view nameOrPath) {
    engine::EventSystem* system = engine::EventSystem::current();
    // No frame is run when the tap can't be queued, so a failed tap leaves the timing of the test
    // as it was.
    if (system == nullptr || !system->QueueTapOnObject(nameOrPath)) return false;
    Step(2);
    return true;
  }
  // The events named `name` in the event stream.
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& event : events) {
      // The default covers events without an "event" key; each entry has to be a JSON object, as
      // value() throws on other kinds.
      if (event.value("event", "") == name) found.push_back(event);
    }
    return found;
  }
  // Counts at 60 frames a second and rounds to the nearest: 0.33 seconds gives 19.8, and 20 after
  // adding the half and cutting. The cut goes towards zero, so this rounding holds for times that
  // are not negative.
  static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

  engine::ManualWallClock clock;
  engine::Scene scene;
  engine::LogCapture log;
  TestAppService* service = nullptr;
  // Not owned here: it points at the object Start handed to the manager, and is null until then.
  Sdk::HouseAdMediation* mediation = nullptr;
  RecordingAdListener listener;
  std::unique_ptr<LevelPlayAdManager> manager;
  std::vector<nlohmann::json> events;
  // A count and not a flag, so a test can notice an initialisation reported twice.
  int initialized = 0;

 private:
  std::filesystem::path previousRoot_;
  int watcher_ = 0;
};

}  // namespace Plenth::GameOps::testing
