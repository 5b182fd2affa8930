#pragma once

#include <chrono>
#include <cstdint>

#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// The gameplay ad pacing: when the game asks for an interstitial on its own (after a death,
// once 120 s of play have been counted from level 6 on, and on coming back after five minutes
// away), the banner on request, the rewarded ad that skips a level, and the ad-on-screen
// markers the traps and the goal respect. It reaches the advertising services only through
// the SDK bridge and the rest of the game only through the event hub.
class AdManager : public CustomUtils::SingletonMono<AdManager> {
 public:
  // Once, last in the app's start sequence: listens to the event hub and preloads the ads.
  void Init();

  // An interstitial is due: the next death from level 6 on asks for one.
  bool IsReachedConditionShowInterstitialAd() const { return _isReachedConditionShowInterstitialAd; }
  // A rewarded ad is on screen: deaths and goal contacts are ignored meanwhile.
  bool IsWatchingRewardedAd() const { return _isWatchingRewardedAd; }
  // The bridge has a rewarded ad that can be shown now.
  bool IsRewardedAdAvailable() const;

  void ResetInterstitialTimers();

  // --- Event hub handlers.
  void OnUseLevelPlayPanel();
  void OnShowBanner();
  void OnHideBanner();
  void OnShowInterstitial();
  void OnInterstitialAdShow();
  void OnInterstitialAdClose();
  void OnShowRewardedAd();
  void OnRewardedAdShow();
  void OnRewardedAdClose();
  void OnRewardedAdEarned();

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  using TimePoint = std::chrono::system_clock::time_point;

  bool IsCountingTowardInterstitial() const;
  void ReturnFromBackground();

  // When the app last went to the background; the smallest value until it first does.
  TimePoint _pauseTime = TimePoint::min();
  float _interstitialAdTimer = 0.0f;
  // Reset with the timer; nothing reads it.
  int32_t _lastInterstitialAdTimer = -1;
  // Every launch starts with an interstitial due.
  bool _isReachedConditionShowInterstitialAd = true;
  // An interstitial or a rewarded ad is on screen.
  bool _isWatchingAd = false;
  bool _isWatchingRewardedAd = false;
  // The ad-mediation test panel was opened from the debug menu.
  bool _isUsedLevelPlayPanel = false;
  bool _isInited = false;
};

}  // namespace Scarrow
