#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/coroutine/Coroutine.h"

namespace Plenth::GameOps {

// The service hub as the game-operations services see it: the main-thread hand-off, timed
// routines, the app's pause, quit, performance and date notifications, and the readiness flags.
class IMainAppService {
 public:
  using AppPaused = std::function<void(bool pauseStatus)>;
  using AppPerfChanged = std::function<void(bool lowPerformance)>;
  using AppQuit = std::function<void()>;
  using AppDateChanged = std::function<void()>;
  // Names a subscription for its UnSubscribe call.
  using Subscription = uint64_t;

  virtual ~IMainAppService() = default;

  // Runs `action` on the main thread at the start of the next frame, also when called from it.
  // Safe from any thread.
  virtual void RunOnMainThread(std::function<void()> action) = 0;
  virtual engine::CoroutineHandle StartRoutine(engine::Coroutine routine) = 0;
  virtual void StopRoutine(engine::CoroutineHandle handle) = 0;

  virtual bool IsAppPaused() const = 0;
  virtual bool ShouldMuteVideoAd() const = 0;
  virtual bool IsFirebaseReady() const = 0;
  virtual bool IsAdjustReady() const = 0;
  virtual std::string FBAppId() const = 0;
  virtual void SetAppInputActive(bool active) = 0;

  virtual Subscription SubscribeAppPause(AppPaused callback) = 0;
  virtual void UnSubscribeAppPause(Subscription subscription) = 0;
  virtual Subscription SubscribeAppQuit(AppQuit callback) = 0;
  virtual void UnSubscribeAppQuit(Subscription subscription) = 0;
  virtual Subscription SubscribeAppPerfChanged(AppPerfChanged callback) = 0;
  virtual void UnSubscribeAppPerfChanged(Subscription subscription) = 0;
  virtual Subscription SubscribeAppDateChanged(AppDateChanged callback) = 0;
  virtual void UnSubscribeAppDateChanged(Subscription subscription) = 0;

  // Pushes the remote-configuration values into the services.
  virtual void ShouldApplyFetchedConfigs() = 0;
};

}  // namespace Plenth::GameOps
