#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "gameops/IFullscreenAdDelegate.h"
#include "gameops/IMainAppService.h"

namespace Plenth::GameOps {

// The one scene component of the game-operations services: it starts and owns them, watches
// the frame rate, the calendar day, pause and quit for them, hands callbacks from other threads
// to the main thread, and turns advertisement events into analytics and into its own events for
// the game's bridge.
class PlenthApp : public engine::Component, public IMainAppService {
 public:
  // The frame-rate monitor's line between normal and low performance.
  static constexpr int LOW_PERFORMANCE_FPS = 48;

  static PlenthApp* Instance() { return instance_.Get(); }

  PlenthApp();
  ~PlenthApp() override;

  // Starts the services; refused (one error line) when another hub is already running.
  void Initialize();

  // --- IMainAppService
  void RunOnMainThread(std::function<void()> action) override;
  engine::CoroutineHandle StartRoutine(engine::Coroutine routine) override;
  void StopRoutine(engine::CoroutineHandle handle) override;
  bool IsAppPaused() const override { return _isAppPaused; }
  bool ShouldMuteVideoAd() const override;
  bool IsFirebaseReady() const override { return _isFirebaseReady; }
  bool IsAdjustReady() const override { return _isAdjustReady; }
  std::string FBAppId() const override { return _fbAppId; }
  void SetAppInputActive(bool active) override;
  Subscription SubscribeAppPause(AppPaused callback) override { return OnAppPaused.Add(std::move(callback)); }
  void UnSubscribeAppPause(Subscription s) override { OnAppPaused.Remove(s); }
  Subscription SubscribeAppQuit(AppQuit callback) override { return OnAppQuit.Add(std::move(callback)); }
  void UnSubscribeAppQuit(Subscription s) override { OnAppQuit.Remove(s); }
  Subscription SubscribeAppPerfChanged(AppPerfChanged callback) override {
    return OnAppPerfChanged.Add(std::move(callback));
  }
  void UnSubscribeAppPerfChanged(Subscription s) override { OnAppPerfChanged.Remove(s); }
  Subscription SubscribeAppDateChanged(AppDateChanged callback) override {
    return OnDateChanged.Add(std::move(callback));
  }
  void UnSubscribeAppDateChanged(Subscription s) override { OnDateChanged.Remove(s); }
  void ShouldApplyFetchedConfigs() override;

  // Replaces the single callback run when the analytics platform reports ready.
  void WaitToFirebaseInit(std::function<void()> callback) { evtFirebaseInited = std::move(callback); }

  int AverageFPS() const { return _averageFPS; }
  bool IsAppInLowPerformance() const { return _appInLowPerformance; }
  IFullscreenAdDelegate* FullscreenAdDelegate = nullptr;

  // --- Events
  engine::Event<bool> OnAppPaused;
  engine::Event<> OnAppQuit;
  engine::Event<bool> OnAppPerfChanged;
  engine::Event<> OnDateChanged;
  engine::Event<> OnRemoteConfigsUpdated;
  engine::Event<> ShouldRunFirstFetchRemoteConfigs;
  engine::Event<> OnAdSDKInitialized;
  std::function<void()> evtFirebaseInited;

  // --- Engine hooks
  void Update() override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // Service set-up and clean-up (PlenthAppServices.cpp).
  void SetUpServices();
  void CleanUpServices();
  void InitAnalyticsPlatform();
  void InitializeRemoteConfigs();
  void CopyAdCountsFromAnalytics();

  void OnFirebaseReady();
  void ProcessAppPause(bool pauseStatus);
  void UpdateFrameRateMonitor();
  void CheckDateChanged();

  static inline engine::Ref<PlenthApp> instance_;

  // Frame-rate monitor.
  bool _enableFPSCounter = false;
  float _FPSUpdateInterval = 0.0f;
  float _FPSAccumulate = 0.0f;
  int _totalFrames = 0;
  float _refreshFPSTimeleft = 0.0f;
  bool _appInLowPerformance = false;
  int _averageFPS = 0;
  double _lastFrameRealtime = -1.0;

  int _currentDay = 0;
  int _interstitialAdNumber = 0;
  int _rewardedAdNumber = 0;

  bool _isAppPaused = false;
  bool _isFirebaseReady = false;
  bool _isAdjustReady = false;
  std::string _fbAppId;
  bool _initialized = false;
  // Actions handed to the main thread check it, so none runs after the hub has gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Plenth::GameOps
