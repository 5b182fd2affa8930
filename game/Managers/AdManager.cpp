#include "game/Managers/AdManager.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "game/Common/CheatSwitches.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/EventManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Wextor/WextorBridge.h"

namespace Scarrow {
namespace {

// The ten events the pacing listens to, each with its handler.
template <class Visit>
void ForEachHandler(EventManager& events, Visit visit) {
  visit(events.UseLevelPanel, &AdManager::OnUseLevelPlayPanel);
  visit(events.ShowBannerAd, &AdManager::OnShowBanner);
  visit(events.HideBannerAd, &AdManager::OnHideBanner);
  visit(events.ShowInterstitialAd, &AdManager::OnShowInterstitial);
  visit(events.OnInterstitialAdShow, &AdManager::OnInterstitialAdShow);
  visit(events.OnInterstitialAdClose, &AdManager::OnInterstitialAdClose);
  visit(events.ShowRewardedAd, &AdManager::OnShowRewardedAd);
  visit(events.OnRewardedAdShow, &AdManager::OnRewardedAdShow);
  visit(events.OnRewardedAdClose, &AdManager::OnRewardedAdClose);
  visit(events.OnRewardedAdEarned, &AdManager::OnRewardedAdEarned);
}

int CurrentLevel() {
  SaveDataManager* save = SaveDataManager::Instance();
  return save != nullptr ? save->GetUserData().CurrentLevel : GameConfigs::DEFAULT_LEVEL;
}

}  // namespace

void AdManager::Init() {
  if (_isInited) return;
  if (EventManager* events = EventManager::Instance()) {
    ForEachHandler(*events, [this](auto& event, auto handler) { event.Add(this, handler); });
  }
  if (WextorBridge* bridge = WextorBridge::Instance()) {
    bridge->RequestBanner();
    bridge->RequestInterstitial();
    bridge->RequestAdSoftLaunch();
    bridge->RequestRewardedAds();
  }
  _isInited = true;
}

void AdManager::OnDestroy() {
  if (IsDuplicate() || !_isInited) return;
  if (EventManager* events = EventManager::Instance()) {
    ForEachHandler(*events, [this](auto& event, auto handler) { event.Remove(this, handler); });
  }
}

bool AdManager::IsRewardedAdAvailable() const {
  WextorBridge* bridge = WextorBridge::Instance();
  return bridge != nullptr && bridge->IsRewardedVideoAvailable();
}

void AdManager::ResetInterstitialTimers() {
  _interstitialAdTimer = 0.0f;
  _lastInterstitialAdTimer = -1;
  _isReachedConditionShowInterstitialAd = false;
}

// --- The interstitial clock: it runs in the menus as well as in play.

bool AdManager::IsCountingTowardInterstitial() const {
  return _isInited && !_isReachedConditionShowInterstitialAd &&
         CurrentLevel() >= AdConfig::LEVEL_BEGIN_SHOW_INTERSTITIAL_AD && CheatSwitches::IsAdOn;
}

void AdManager::Update() {
  if (!IsCountingTowardInterstitial()) return;
  _interstitialAdTimer += engine::Time::deltaTime();
  if (_interstitialAdTimer >= AdConfig::TIME_DElAY_BETWEEN_EACH_INTERSTITIAL_AD) {
    _isReachedConditionShowInterstitialAd = true;
  }
}

// --- Requests from the game.

void AdManager::OnUseLevelPlayPanel() { _isUsedLevelPlayPanel = true; }

void AdManager::OnShowBanner() {
  if (WextorBridge* bridge = WextorBridge::Instance()) bridge->ShowBanner();
}

void AdManager::OnHideBanner() {
  if (WextorBridge* bridge = WextorBridge::Instance()) bridge->HideBanner();
}

void AdManager::OnShowInterstitial() {
  WextorBridge* bridge = WextorBridge::Instance();
  if (bridge == nullptr || !bridge->IsInterstitialAvailable()) {
    // It stays due: the next death tries again.
    engine::Log::Warning("Interstitial is not available!");
    return;
  }
  bridge->ShowInterstitial();
}

void AdManager::OnShowRewardedAd() {
  if (WextorBridge* bridge = WextorBridge::Instance()) bridge->ShowRewardedAd("");
}

// --- Ads on screen, as the bridge reports them.

void AdManager::OnInterstitialAdShow() { _isWatchingAd = true; }

void AdManager::OnInterstitialAdClose() {
  ResetInterstitialTimers();
  _isWatchingAd = false;
}

void AdManager::OnRewardedAdShow() {
  _isWatchingAd = true;
  _isWatchingRewardedAd = true;
}

void AdManager::OnRewardedAdClose() {
  _isWatchingRewardedAd = false;
  // A rewarded ad restarts the interstitial clock too.
  ResetInterstitialTimers();
  _isWatchingAd = false;
}

void AdManager::OnRewardedAdEarned() {
  if (LevelManager* levels = LevelManager::Instance()) levels->SkipLevel();
}

// --- Coming back from the background.

void AdManager::OnApplicationPause(bool paused) {
  if (paused) {
    _pauseTime = engine::WallClock::UtcNow();
  } else {
    ReturnFromBackground();
  }
}

void AdManager::ReturnFromBackground() {
  // The absence was caused by an ad or the test panel.
  if (_isWatchingAd || _isUsedLevelPlayPanel) {
    _isUsedLevelPlayPanel = false;
    return;
  }
  // A return with no departure before it: there was no absence to measure.
  if (_pauseTime == TimePoint::min()) return;
  const std::chrono::duration<double> away = engine::WallClock::UtcNow() - _pauseTime;
  if (away.count() < AdConfig::TIME_SHOW_SOFT_LAUNCH) return;
  if (WextorBridge* bridge = WextorBridge::Instance()) bridge->ShowInterstitialSoftLaunch();
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::AdManager)
