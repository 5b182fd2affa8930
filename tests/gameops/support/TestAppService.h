/*
 * Lets a service run against a bare scene in place of the hub: deferred work and routines both
 * become coroutines of the scene passed in, so the test moves them on by stepping it. The other
 * answers are fixed or come from the public fields, and app event callbacks are dropped, so no
 * pause, quit, performance or date event reaches a subscriber.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "gameops/IMainAppService.h"

namespace Plenth::GameOps::test {

// The hub as a service sees it, for tests: routines run on `scene`, main-thread work runs on
// its next frame, readiness is set by hand and each ShouldApplyFetchedConfigs is counted.
class TestAppService : public IMainAppService {
 public:
  explicit TestAppService(engine::Scene& scene) : scene_(scene) {}

  void RunOnMainThread(std::function<void()> action) override {
    scene_.coroutines().Start(nullptr, RunNextFrame(std::move(action)));
  }
  engine::CoroutineHandle StartRoutine(engine::Coroutine routine) override {
    return scene_.coroutines().Start(nullptr, std::move(routine));
  }
  void StopRoutine(engine::CoroutineHandle handle) override { scene_.coroutines().Stop(handle); }

  bool IsAppPaused() const override { return false; }
  bool ShouldMuteVideoAd() const override { return false; }
  bool IsFirebaseReady() const override { return firebaseReady; }
  bool IsAdjustReady() const override { return true; }
  std::string FBAppId() const override { return "test-app"; }
  void SetAppInputActive(bool) override {}

  // One counter serves all four kinds of subscription, so ids run 1, 2, 3 and do not repeat
  // between kinds.
  Subscription SubscribeAppPause(AppPaused) override { return ++subscriptions_; }
  void UnSubscribeAppPause(Subscription) override {}
  Subscription SubscribeAppQuit(AppQuit) override { return ++subscriptions_; }
  void UnSubscribeAppQuit(Subscription) override {}
  Subscription SubscribeAppPerfChanged(AppPerfChanged) override { return ++subscriptions_; }
  void UnSubscribeAppPerfChanged(Subscription) override {}
  Subscription SubscribeAppDateChanged(AppDateChanged) override { return ++subscriptions_; }
  void UnSubscribeAppDateChanged(Subscription) override {}

  void ShouldApplyFetchedConfigs() override {
    // Counted before the hook runs, so an onApply that reads applyCount sees 1 during the first
    // call.
    ++applyCount;
    if (onApply) onApply();
  }

  bool firebaseReady = true;
  int applyCount = 0;
  std::function<void()> onApply;

 private:
  // Takes the action by value so the coroutine keeps its own copy while it waits; a reference
  // would dangle once RunOnMainThread returned.
  static engine::Coroutine RunNextFrame(std::function<void()> action) {
    co_await engine::NextFrame{};
    action();
  }

  // Not owned: the scene must outlive this service.
  engine::Scene& scene_;
  Subscription subscriptions_ = 0;
};

}  // namespace Plenth::GameOps::test
