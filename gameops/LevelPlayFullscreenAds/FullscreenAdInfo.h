/*
 * Holds the state common to full-screen ad units and leaves the SDK-specific steps to subclasses.
 * Load does the shared bookkeeping and then calls OnLoad; the event handlers later record the
 * outcome.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/coroutine/Coroutine.h"
#include "gameops/AdEnums.h"
#include "gameops/sdk/AdMediation/AdMediationTypes.h"

namespace Plenth::GameOps {

// One full-screen ad unit and its load state.
class FullscreenAdInfo {
 public:
  FullscreenAdInfo(std::string adUnitId, VideoAdType type) : AdUnitId(std::move(adUnitId)), adType(type) {}
  // Virtual so that deleting a unit through a base pointer runs the subclass destructor.
  virtual ~FullscreenAdInfo() = default;
  FullscreenAdInfo(const FullscreenAdInfo&) = delete;
  FullscreenAdInfo& operator=(const FullscreenAdInfo&) = delete;

  std::string AdUnitId;
  FullscreenAdState AdState = FullscreenAdState::Null;
  VideoAdType adType;
  std::string AdNetwork;
  engine::CoroutineHandle RequestAdRoutine;
  // Unix seconds: a new load must not start before this time.
  int64_t WaitForAdPaidEventExpiredAt = 0;
  // Records the mute setting of the latest load request, even if that load fails.
  bool LoadedAdWithMutedSound = false;
  bool AutoRetry = false;
  // Counts consecutive load failures; a successful load resets it to 0.
  int RetryAttempt = 0;

  // Call this rather than OnLoad, which would skip the state change.
  void Load(bool isMuted);

  virtual void OnLoad(bool isMuted) = 0;
  virtual void Show(const std::string& adPlacement) = 0;
  virtual bool IsAvailable() = 0;
  // An override should call the base version, or the state and retry count stop following the ad.
  virtual void OnFullscreenAdLoaded(const Sdk::AdInfo& info);
  virtual void OnFullscreenAdFailedToLoad(const Sdk::AdError& error);
  virtual void OnFullscreenAdOpening(const Sdk::AdInfo& info);
  virtual void OnFullscreenAdClosed(const Sdk::AdInfo& info);
  // A show that never opened.
  virtual void OnFullscreenAdFailedToShow(const Sdk::AdInfo& info, const Sdk::AdError& error) = 0;
};

}  // namespace Plenth::GameOps
