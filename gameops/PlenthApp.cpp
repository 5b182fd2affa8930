/*
 * Runs the hub's life cycle: start-up, per-frame polling, the frame-rate and calendar watch,
 * pause, quit and teardown. Initialize claims the single instance, and Update does nothing before
 * that. Changes found by the monitors go out through events to subscribers. Work posted to the
 * main thread carries a weak reference to the _alive flag, which teardown clears before the
 * services go.
 */
#include "gameops/PlenthApp.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "gameops/Analytics/AnalyticsManager.h"
#include "gameops/AppConfigs.h"
#include "gameops/IRemoteConfigsManager.h"
#include "gameops/sdk/IRemoteConfigService.h"
#include "gameops/sdk/analytics/IAnalyticsService.h"
#include "gameops/sdk/attribution/IAttributionService.h"

namespace Plenth::GameOps {
namespace {

// Day of the month in local time, 1 to 31; localtime_r fills the caller's own buffer instead of a
// shared static one.
int LocalDayOfMonth() {
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::UtcNow());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_mday;
}

}  // namespace

PlenthApp::PlenthApp() = default;
PlenthApp::~PlenthApp() { *_alive = false; }

void PlenthApp::Initialize() {
  if (PlenthApp* existing = instance_.Get(); existing != nullptr) {
    engine::Log::Error("[PlenthApp] Plenth instance is already created!");
    return;
  }
  instance_ = this;
  _initialized = true;
  // The field starts at 0, which is no day of the month; without this the first Update would
  // report a date change.
  _currentDay = LocalDayOfMonth();
  SetUpServices();
  InitAnalyticsPlatform();
}

void PlenthApp::OnFirebaseReady() {
  _isFirebaseReady = true;
  engine::EventStream::Emit("services_ready", {{"analytics", true}, {"attribution", _isAdjustReady}});
  if (evtFirebaseInited) evtFirebaseInited();
  InitializeRemoteConfigs();
}

void PlenthApp::RunOnMainThread(std::function<void()> action) {
  if (!action) return;
  // The posted action holds the flag weakly: after OnDestroy the flag reads false, and after the
  // hub is freed the lock fails. Either way the action is dropped silently.
  std::weak_ptr<bool> alive = _alive;
  engine::MainThreadQueue::Post([alive, action = std::move(action)] {
    if (auto live = alive.lock(); live && *live) action();
  });
}

engine::CoroutineHandle PlenthApp::StartRoutine(engine::Coroutine routine) {
  return StartCoroutine(std::move(routine));
}

void PlenthApp::StopRoutine(engine::CoroutineHandle handle) {
  if (!handle.IsNull()) StopCoroutine(handle);
}

bool PlenthApp::ShouldMuteVideoAd() const {
  return FullscreenAdDelegate != nullptr && FullscreenAdDelegate->ShouldMuteVideoAd();
}

void PlenthApp::SetAppInputActive(bool active) {
  if (FullscreenAdDelegate != nullptr) FullscreenAdDelegate->FullscreenAdSetAppInputActive(active);
}

void PlenthApp::Update() {
  if (!_initialized) return;
  // Our analytics layers keep their queues and send what is due once a frame.
  if (_analyticsService) _analyticsService->Poll();
  if (_attributionService) _attributionService->Poll();
  if (_enableFPSCounter) UpdateFrameRateMonitor();
  CheckDateChanged();
}

// The rate is that of real frames: the engine's frame time is simulated and always 1/60 s.
void PlenthApp::UpdateFrameRateMonitor() {
  const double now = engine::Time::realtimeSinceStartup();
  const double frameTime = _lastFrameRealtime < 0.0 ? 0.0 : now - _lastFrameRealtime;
  _lastFrameRealtime = now;
  // The first frame, and a clock that did not move, tell nothing about the rate.
  if (frameTime <= 0.0) return;
  _refreshFPSTimeleft -= frameTime;
  // Averages the rates of single frames, not frames over time: frames of 1/60 s and 1/30 s give
  // (60 + 30) / 2 = 45, not 40.
  _FPSAccumulate += 1.0 / frameTime;
  ++_totalFrames;
  // A window of whole frames ends on its last frame, whatever the rounding of the sum says.
  if (_refreshFPSTimeleft > 1e-9) return;
  // Truncated, with room for rounding: 48 frames a second measured as 47.9999999 is 48.
  _averageFPS = static_cast<int>(_FPSAccumulate / _totalFrames + 1e-6);
  // Reports crossings of the line only: 47 raises the event once, further low windows stay quiet,
  // and exactly 48 counts as normal.
  if (_averageFPS < LOW_PERFORMANCE_FPS && !_appInLowPerformance) {
    engine::Log::Warning("[PlenthApp] App is running in low performance!");
    _appInLowPerformance = true;
    OnAppPerfChanged.Invoke(true);
  } else if (_averageFPS >= LOW_PERFORMANCE_FPS && _appInLowPerformance) {
    engine::Log::Warning("[PlenthApp] App back to normal performance!");
    _appInLowPerformance = false;
    OnAppPerfChanged.Invoke(false);
  }
  _FPSAccumulate = 0.0;
  _totalFrames = 0;
  _refreshFPSTimeleft = _FPSUpdateInterval;
}

void PlenthApp::CheckDateChanged() {
  const int today = LocalDayOfMonth();
  if (today == _currentDay) return;
  // Stored before the event, so a subscriber that leads back here does not raise it again.
  _currentDay = today;
  OnDateChanged.Invoke();
  CopyAdCountsFromAnalytics();
}

void PlenthApp::OnApplicationPause(bool pauseStatus) {
  // Pause and focus loss both end here, and the second of the two is ignored. The field changes
  // after the event, so subscribers that ask IsAppPaused still get the old value.
  if (pauseStatus != _isAppPaused) ProcessAppPause(pauseStatus);
  _isAppPaused = pauseStatus;
}

void PlenthApp::OnApplicationFocus(bool hasFocus) { OnApplicationPause(!hasFocus); }

void PlenthApp::ProcessAppPause(bool pauseStatus) {
  // On resume a new day is announced before the resume itself.
  if (!pauseStatus && _initialized) CheckDateChanged();
  OnAppPaused.Invoke(pauseStatus);
}

void PlenthApp::OnApplicationQuit() {
  // Subscribers run first, so what they log while quitting is still in the queues when these are
  // flushed.
  OnAppQuit.Invoke();
  if (_analyticsService) _analyticsService->Flush();
  if (_attributionService) _attributionService->Flush();
}

void PlenthApp::OnDestroy() {
  *_alive = false;
  CleanUpServices();
  // A refused second hub must not clear the reference to the running one.
  if (instance_.Get() == this) instance_.Reset();
}

}  // namespace Plenth::GameOps

GRINDLEBY_COMPONENT(Plenth::GameOps::PlenthApp)
