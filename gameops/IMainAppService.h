#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/coroutine/Coroutine.h"

namespace Plenth::GameOps {

// The service hub as the game-operations services see it.
class IMainAppService {
 public:
  using AppPaused = std::function<void(bool pauseStatus)>;
  using AppPerfChanged = std::function<void(bool lowPerformance)>;
  using Subscription = uint64_t;

  virtual ~IMainAppService() = default;

  // Runs `action` later on the main thread (at the next frame), also when called from it.
  virtual void RunOnMainThread(std::function<void()> action) = 0;
  // Runs or stops a timed routine on the hub's object.
  virtual engine::CoroutineHandle StartRoutine(engine::Coroutine routine) = 0;
  virtual void StopRoutine(engine::CoroutineHandle handle) = 0;

  virtual bool IsAppPaused() const = 0;
  virtual bool ShouldMuteVideoAd() const = 0;
  virtual bool IsFirebaseReady() const = 0;
  virtual bool IsAdjustReady() const = 0;
  virtual std::string FBAppId() const = 0;
  // Switches the game's input off while a full-screen ad plays and back on after it.
  virtual void SetAppInputActive(bool active) = 0;

  virtual Subscription SubscribeAppPause(AppPaused handler) = 0;
  virtual void UnSubscribeAppPause(Subscription subscription) = 0;
  virtual Subscription SubscribeAppQuit(std::function<void()> handler) = 0;
  virtual void UnSubscribeAppQuit(Subscription subscription) = 0;
  virtual Subscription SubscribeAppPerfChanged(AppPerfChanged handler) = 0;
  virtual void UnSubscribeAppPerfChanged(Subscription subscription) = 0;
  virtual Subscription SubscribeAppDateChanged(std::function<void()> handler) = 0;
  virtual void UnSubscribeAppDateChanged(Subscription subscription) = 0;

  virtual void ShouldApplyFetchedConfigs() = 0;
};

}  // namespace Plenth::GameOps
