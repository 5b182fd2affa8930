/*
 * Drives banner, interstitial and rewarded ads through a mediation object and reports their
 * progress to an optional listener. Requests start coroutines that wait for the SDK before
 * loading; mediation events then go to the full-screen unit concerned or update the banner flags.
 * A show passes through an input lock and a one-frame sound check, then polls a shared playing
 * flag that the close and failure handlers lower. Coroutines and posted actions hold a shared
 * alive flag, which they must test after each suspension before touching the manager or its units.
 * Routine handles double as "already running" markers, so the places that clear them matter as
 * much as those that set them.
 */
#include "gameops/LevelPlayAdManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/coroutine/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "gameops/IAdEventsListener.h"
#include "gameops/IMainAppService.h"

namespace Plenth::GameOps {
namespace {

// Stands for a routine started and not yet returned from StartRoutine: a routine that ends at
// once clears it, so a finished routine never leaves a handle behind that blocks the next load.
constexpr engine::CoroutineHandle kStarting{std::numeric_limits<uint64_t>::max()};

// The match is exact and case-sensitive: "BID" maps to BID, but "bid" or an empty text falls
// through to NONE.
int PrecisionOf(const std::string& text) {
  if (text == "BID") return static_cast<int>(PrecisionLevelPlay::BID);
  if (text == "RATE") return static_cast<int>(PrecisionLevelPlay::RATE);
  if (text == "CPM") return static_cast<int>(PrecisionLevelPlay::CPM);
  return static_cast<int>(PrecisionLevelPlay::NONE);
}

}  // namespace

LevelPlayAdManager::LevelPlayAdManager(std::function<void()> onSDKInitialized, bool enablePaddingBanner,
                                       bool usingAdaptiveBanner, const std::string& appKey, const std::string&,
                                       const std::string&, const std::string&, const std::string&,
                                       IMainAppService* appService, bool, bool,
                                       std::unique_ptr<Sdk::IAdMediation> mediation)
    : mediation_(std::move(mediation)) {
  // These fixed names are the keys for unit lookup, and OnAdRevenue looks for the same words in an
  // impression's ad unit to choose the placement, so a change here must be made there too.
  _bannerAdId = "banner";
  _interstitialAdId = "interstitial";
  _rewardedAdId = "rewarded_video";
  _onLevelPlayInitialized = std::move(onSDKInitialized);
  _appService = appService;
  _isPaddingBannerAd = enablePaddingBanner;
  _isUsingAdaptiveBanner = usingAdaptiveBanner;
  _bannerAdPlacement.clear();
  // The units take a reference to the mediation object, so `mediation_` must already be set, which
  // the initializer list ensures.
  _interstitialAdInfo = std::make_unique<InterstitialAdInfo>(_interstitialAdId, *mediation_, this);
  _rewardedAdInfo = std::make_unique<RewardedAdInfo>(_rewardedAdId, *mediation_, this);
  // The map holds borrowed pointers to units owned by the two unique_ptr members; an entry must
  // not outlive its unit.
  _allFullscreenAds[_interstitialAdId] = _interstitialAdInfo.get();
  _allFullscreenAds[_rewardedAdId] = _rewardedAdInfo.get();
  if (appKey.empty()) engine::Log::Error("appkey null or empty!");
  // The listener is registered only after both units exist and before Initialize(), so an event
  // raised during initialization is received and finds its unit.
  mediation_->SetListener(this);
  mediation_->Initialize(appKey);
}

LevelPlayAdManager::~LevelPlayAdManager() {
  *alive_ = false;
  // Detached so that the mediation does not call back into a destroyed manager. The alive flag was
  // lowered first, which stops routines and posted actions that are still pending.
  mediation_->SetListener(nullptr);
}

// --- States

FullscreenAdInfo* LevelPlayAdManager::FindUnit(const std::string& adUnitId) const {
  auto it = _allFullscreenAds.find(adUnitId);
  return it == _allFullscreenAds.end() ? nullptr : it->second;
}

bool LevelPlayAdManager::IsInterstitialAdLoaded() const {
  return _interstitialAdInfo->AdState == FullscreenAdState::Loaded;
}

bool LevelPlayAdManager::IsInterstitialAdFailedToLoad() const {
  return _interstitialAdInfo->AdState == FullscreenAdState::LoadFailed;
}

bool LevelPlayAdManager::CheckInterstitialAdFailedToLoad(Text adUnitId) {
  FullscreenAdInfo* unit = FindUnit(adUnitId);
  // An unknown id answers false here and in CheckInterstitialAdLoaded, so a loop that waits for
  // either one would not end for a mistyped id.
  return unit != nullptr && unit->AdState == FullscreenAdState::LoadFailed;
}

bool LevelPlayAdManager::CheckInterstitialAdLoaded(Text adUnitId) {
  FullscreenAdInfo* unit = FindUnit(adUnitId);
  return unit != nullptr && unit->AdState == FullscreenAdState::Loaded;
}

bool LevelPlayAdManager::IsRewardedAdLoaded(Text adUnitId) {
  FullscreenAdInfo* unit = FindUnit(adUnitId);
  return unit != nullptr && unit->AdState == FullscreenAdState::Loaded;
}

FullscreenAdState LevelPlayAdManager::StateOf(Text adUnitId) const {
  FullscreenAdInfo* unit = FindUnit(adUnitId);
  // An unknown id reads as Null, the same answer as for a unit whose state is Null.
  return unit == nullptr ? FullscreenAdState::Null : unit->AdState;
}

int LevelPlayAdManager::RetryAttemptOf(Text adUnitId) const {
  FullscreenAdInfo* unit = FindUnit(adUnitId);
  return unit == nullptr ? 0 : unit->RetryAttempt;
}

// --- Interstitial loading

void LevelPlayAdManager::RequestInterstitial(bool autoRetry) { LoadInterstitialAd(_interstitialAdId, autoRetry, 0.0f); }

void LevelPlayAdManager::RequestInterstitial(Text adUnitId, bool autoRetry) {
  LoadInterstitialAd(adUnitId, autoRetry, 0.0f);
}

void LevelPlayAdManager::LoadInterstitialAd(const std::string& adUnitId, bool autoRetry, float delay) {
  FullscreenAdInfo* unit = FindUnit(adUnitId);
  // An unknown id falls back to the default interstitial for loading, whereas the show and wait
  // calls refuse it.
  if (unit == nullptr) unit = _interstitialAdInfo.get();
  if (unit == nullptr) {
    engine::Log::Error("LoadInterstitialAd null");
    return;
  }
  // Stored before the early returns below, so a repeated request changes the retry choice of a
  // load already in flight.
  unit->AutoRetry = autoRetry;
  if (unit->AdState == FullscreenAdState::Loaded) {
    engine::Log::Info("[AdManager] Use last interstitial ad response!");
    return;
  }
  if (unit->AdState == FullscreenAdState::Loading) {
    engine::Log::Info("[AdManager] Waiting for last interstitial ad response!");
    return;
  }
  // Covers the time when a routine is still waiting for the SDK, the paid-event deadline or the
  // retry delay and the state does not say Loading yet. Without it, a second request would start a
  // second load.
  if (!unit->RequestAdRoutine.IsNull()) return;
  unit->RequestAdRoutine = kStarting;
  engine::CoroutineHandle handle = _appService->StartRoutine(CreateInterstitial(alive_, unit, delay));
  // If the routine ended inside StartRoutine it has already cleared the field. Storing the handle
  // then would make the check above refuse later loads, so it is kept only while the marker is
  // still in place.
  if (unit->RequestAdRoutine == kStarting) unit->RequestAdRoutine = handle;
}

engine::Coroutine LevelPlayAdManager::CreateInterstitial(std::shared_ptr<bool> alive, FullscreenAdInfo* unit,
                                                         float delay) {
  // Polls once per frame until OnMediationInitialized() sets the flag, so an ad may be requested
  // before the SDK is ready. `alive` is the coroutine's own copy of the shared pointer and stays
  // readable after the manager is destroyed, unlike `this` and `unit`.
  while (!_initializedLevelPlay) {
    co_await engine::NextFrame();
    if (!*alive) co_return;
  }
  if (engine::WallClock::UnixSeconds() < unit->WaitForAdPaidEventExpiredAt) {
    engine::Log::Info("[AdManager] Wait for interstitial ad paid event!");
    // The deadline is set by PlayFullscreenAd when this unit is shown. It is read again each
    // frame, so moving it while the routine waits takes effect at once.
    while (engine::WallClock::UnixSeconds() < unit->WaitForAdPaidEventExpiredAt) {
      co_await engine::NextFrame();
      if (!*alive) co_return;
    }
  }
  // The retry delay starts only after the two waits above, so it adds to them rather than running
  // alongside.
  if (delay > 0.0f) {
    co_await engine::WaitForSeconds(delay);
    if (!*alive) co_return;
  }
  engine::Log::Info("[AdManager] Requesting interstitial ad...");
  if (adEventsListener_ != nullptr) adEventsListener_->OnInterstitialAdStartLoading(unit->AdUnitId);
  unit->Load(_appService->ShouldMuteVideoAd());
  // Cleared after Load(), which ends the period in which a further request is refused because of
  // this routine; from then on the unit's state decides.
  unit->RequestAdRoutine = {};
}

void LevelPlayAdManager::OnInterstitialAdLoaded(const Sdk::AdInfo& info) {
  if (adEventsListener_ != nullptr) adEventsListener_->OnInterstitialAdLoaded(_interstitialAdInfo->AdUnitId, info.adNetwork);
}

void LevelPlayAdManager::OnInterstitialAdFailedToLoad(const Sdk::AdInfo&, const Sdk::AdError& error) {
  FullscreenAdInfo* unit = _interstitialAdInfo.get();
  if (adEventsListener_ != nullptr) {
    adEventsListener_->OnInterstitialAdFailedToLoad(unit->AdUnitId, error.description, unit->adType);
  }
  // The listener hears of each failure, but another load is scheduled only if the latest request
  // asked for retries.
  if (!unit->AutoRetry) return;
  // The delay doubles with the attempt count and stops growing at 6: attempt 1 waits 2 seconds,
  // attempt 3 waits 8, and attempt 6 or 20 waits 64.
  const float delay = std::pow(2.0f, static_cast<float>(std::min(unit->RetryAttempt, 6)));
  std::string adUnitId = unit->AdUnitId;
  std::shared_ptr<bool> alive = alive_;
  // Deferred to the next frame because this failure may be reported from inside Load(), while
  // CreateInterstitial still holds the routine marker; a direct call to LoadInterstitialAd would
  // then be refused and the retry lost.
  _appService->RunOnMainThread([this, alive, adUnitId, delay] {
    if (!*alive) return;
    FullscreenAdInfo* failed = FindUnit(adUnitId);
    // Reads the flag again when the action runs, because LoadInterstitialAd writes it back to the
    // unit; the value from the time of the failure could undo a newer request.
    LoadInterstitialAd(adUnitId, failed != nullptr && failed->AutoRetry, delay);
  });
}

void LevelPlayAdManager::OnInterstitialAdOpening(const Sdk::AdInfo& info) {
  if (adEventsListener_ != nullptr) {
    adEventsListener_->OnInterstitialAdShow(_fullscreenAdPlacementId, _interstitialAdInfo->AdUnitId, info.adNetwork,
                                            -1.0f, _interstitialAdInfo->adType);
  }
}

void LevelPlayAdManager::OnInterstitialAdClicked(const Sdk::AdInfo& info) {
  if (adEventsListener_ != nullptr) {
    adEventsListener_->OnInterstitialAdClicked(_fullscreenAdPlacementId, _interstitialAdInfo->AdUnitId, info.adNetwork,
                                               _interstitialAdInfo->adType);
  }
}

// Only lowers the flag; the caller's result comes later from WaitForPlayEnd, which notices the
// change when it next runs.
void LevelPlayAdManager::OnInterstitialAdClosed() { _isPlayingFullscreenAd = false; }

void LevelPlayAdManager::OnInterstitialAdFailedToShow(const Sdk::AdInfo&, const Sdk::AdError& error) {
  engine::Log::Warning("[AdManager] Interstitial failed to show: " + error.description);
  if (adEventsListener_ != nullptr) {
    adEventsListener_->OnInterstitialFailedToDisplay(_interstitialAdInfo->adType, error.description);
  }
  // Marks the play as failed before ending it, so WaitForPlayEnd hands false to the caller.
  // PlayFullscreenAd resets this mark for the next play.
  _fullscreenShowFailed = true;
  _isPlayingFullscreenAd = false;
}

// --- Rewarded video

void LevelPlayAdManager::OnRewardedAdLoaded(const Sdk::AdInfo& info) {
  if (adEventsListener_ != nullptr) adEventsListener_->OnRewardedAdLoaded(_rewardedAdInfo->AdUnitId, info.adNetwork);
}

void LevelPlayAdManager::OnRewardedAdFailedToLoad(const Sdk::AdInfo&) {
  if (adEventsListener_ != nullptr) adEventsListener_->OnRewardedAdFailedToLoad(_rewardedAdInfo->AdUnitId, "levelplay-unknow");
}

void LevelPlayAdManager::OnRewardedAdOpening(const Sdk::AdInfo& info) {
  if (adEventsListener_ != nullptr) {
    adEventsListener_->OnRewardedAdShow(_fullscreenAdPlacementId, _rewardedAdInfo->AdUnitId, info.adNetwork);
  }
}

void LevelPlayAdManager::OnRewardedAdFailedToShow(const Sdk::AdInfo& info, const Sdk::AdError& error) {
  engine::Log::Warning("[AdManager] Rewarded video failed to show: " + error.description);
  if (adEventsListener_ != nullptr) {
    adEventsListener_->OnRewardedAdFailedToShow(_fullscreenAdPlacementId, _rewardedAdInfo->AdUnitId, info.adNetwork);
  }
  // A video that never played is no success: the play ends as a failure.
  _fullscreenShowFailed = true;
  _isPlayingFullscreenAd = false;
}

// Ends the wait in WaitForPlayEnd. The listener's OnRewardedAdClosed is sent from the show's
// completion callback, where the placement and unit id are known.
void LevelPlayAdManager::OnRewardedAdClosed(const Sdk::AdInfo&) { _isPlayingFullscreenAd = false; }

void LevelPlayAdManager::ShowRewardedAd(Text placement, RewardEarnedCallback cbRewardEarned, ResultCallback cbClosed,
                                        bool autoPreLoad) {
  engine::Log::Info("[AdManager]ShowRewardedAd");
  ShowRewardedAd(placement, _rewardedAdInfo->AdUnitId, std::move(cbRewardEarned), std::move(cbClosed), autoPreLoad);
}

void LevelPlayAdManager::ShowRewardedAd(Text placement, Text adUnitId, RewardEarnedCallback cbRewardEarned,
                                        ResultCallback cbClosed, bool) {
  FullscreenAdInfo* unit = FindUnit(adUnitId);
  if (unit == nullptr) {
    if (cbClosed) cbClosed(false);
    return;
  }
  // The map also holds the interstitial, so an id can name a unit of another type; only a rewarded
  // unit has a reward handler to set.
  if (auto* rewarded = dynamic_cast<RewardedAdInfo*>(unit)) {
    // The handler is replaced on each show, tying the reward to this call's placement and
    // callback. Capturing `placement` by value copies the string although the parameter is a
    // reference, so the handler does not depend on the caller's text.
    rewarded->OnRewardEarned = [this, placement, cbRewardEarned](const std::string& unitId, const std::string& network,
                                                                  const std::string& rewardType, int amount) {
      if (adEventsListener_ != nullptr) adEventsListener_->OnRewardedAdUserEarned(placement, unitId, network, -1.0f);
      if (cbRewardEarned) cbRewardEarned(rewardType, amount);
    };
  }
  const std::string unitId = adUnitId;
  // The result arrives after the play, so the lambda uses copies of the strings. The listener
  // hears of a close only on success, while `cbClosed` receives either result.
  ShowFullscreenAd(unit, placement, [this, placement, unitId, cbClosed](bool result) {
    if (result && adEventsListener_ != nullptr) adEventsListener_->OnRewardedAdClosed(placement, unitId);
    if (cbClosed) cbClosed(result);
  });
}

engine::CoroutineHandle LevelPlayAdManager::WaitForRewardedAdLoadedAndCallback(Text adUnitId, LoadedCallback callback,
                                                                               float timeout) {
  // The wait only looks up a unit by id and watches its state, so the same path serves a rewarded
  // unit.
  return WaitForInterstitialAdLoadedAndCallback(adUnitId, std::move(callback), timeout);
}

// --- Interstitial shows

void LevelPlayAdManager::ShowInterstitialVariant(Text placement, ResultCallback result, bool autoPreLoad) {
  const std::string shownPlacement = placement;
  // Shared by the four default-unit shows, which therefore all report InterAdBreak on closing. The
  // listener is told first, then the caller, and only then does the preload start, so code in the
  // callback still sees the unit before its next load.
  ShowFullscreenAd(_interstitialAdInfo.get(), placement, [this, shownPlacement, result, autoPreLoad](bool ok) {
    if (ok && adEventsListener_ != nullptr) {
      adEventsListener_->OnInterstitialAdClosed(shownPlacement, _interstitialAdInfo->AdUnitId, VideoAdType::InterAdBreak);
    }
    if (result) result(ok);
    // Preloading turns automatic retry on for the unit, whatever an earlier request chose.
    if (ok && autoPreLoad) RequestInterstitial(true);
  });
}

void LevelPlayAdManager::ShowInterstitial(Text placement, ResultCallback result, bool autoPreLoad) {
  ShowInterstitialVariant(placement, std::move(result), autoPreLoad);
}
void LevelPlayAdManager::ShowAdBreak(Text placement, ResultCallback result, bool autoPreLoad) {
  ShowInterstitialVariant(placement, std::move(result), autoPreLoad);
}
void LevelPlayAdManager::ShowAdSoftLaunch(Text placement, ResultCallback result, bool autoPreLoad) {
  ShowInterstitialVariant(placement, std::move(result), autoPreLoad);
}
void LevelPlayAdManager::ShowAdColdStart(Text placement, ResultCallback result, bool autoPreLoad) {
  ShowInterstitialVariant(placement, std::move(result), autoPreLoad);
}

void LevelPlayAdManager::ShowInterstitialAd(Text adUnitId, Text placement, ResultCallback result, bool autoPreload) {
  FullscreenAdInfo* unit = FindUnit(adUnitId);
  if (unit == nullptr) {
    if (result) result(false);
    return;
  }
  const std::string unitId = adUnitId;
  const std::string shownPlacement = placement;
  // Follows the same order as ShowInterstitialVariant but reports InterNormal and reloads the unit
  // that was named instead of the default one.
  ShowFullscreenAd(unit, placement, [this, unitId, shownPlacement, result, autoPreload](bool ok) {
    if (ok && adEventsListener_ != nullptr) {
      adEventsListener_->OnInterstitialAdClosed(shownPlacement, unitId, VideoAdType::InterNormal);
    }
    if (result) result(ok);
    if (ok && autoPreload) LoadInterstitialAd(unitId, true, 0.0f);
  });
}

// --- The show flow

void LevelPlayAdManager::ShowFullscreenAd(FullscreenAdInfo* unit, std::string placement, ResultCallback result) {
  // A sound check still pending means another show is about to start, so this one is refused
  // before the app's input is touched.
  if (!_checkingSoundSwitch.IsNull()) {
    if (result) result(false);
    return;
  }
  _appService->SetAppInputActive(false);
  IMainAppService* service = _appService;
  // Wraps the caller's callback so that input is back on before the caller's code runs. It
  // captures the service rather than the manager, so the completion itself does not depend on
  // `this`.
  ResultCallback finish = [service, result](bool ok) {
    service->SetAppInputActive(true);
    if (result) result(ok);
  };
  // When ads are to be muted, the sound check is skipped and playback is attempted within this
  // call; otherwise it is attempted one frame later.
  if (_appService->ShouldMuteVideoAd()) {
    PlayFullscreenAd(unit, placement, std::move(finish));
    return;
  }
  _checkingSoundSwitch = kStarting;
  engine::CoroutineHandle handle =
      _appService->StartRoutine(CheckSoundSwitchThenPlay(alive_, unit, std::move(placement), std::move(finish)));
  if (_checkingSoundSwitch == kStarting) _checkingSoundSwitch = handle;
}

engine::Coroutine LevelPlayAdManager::CheckSoundSwitchThenPlay(std::shared_ptr<bool> alive, FullscreenAdInfo* unit,
                                                               std::string placement, ResultCallback finish) {
  // The device answers whether it is muted on the next frame; the answer does not change how
  // the ad is played.
  co_await engine::NextFrame();
  if (!*alive) co_return;
  // Cleared before the play starts, because PlayFullscreenAd may call `finish` at once, and a
  // callback that asks for another show would otherwise be refused by ShowFullscreenAd.
  _checkingSoundSwitch = {};
  PlayFullscreenAd(unit, placement, std::move(finish));
}

void LevelPlayAdManager::PlayFullscreenAd(FullscreenAdInfo* unit, const std::string& placement, ResultCallback finish) {
  // Tested here rather than on entry to ShowFullscreenAd, because a frame may have passed and the
  // state may have changed in between.
  if (unit->AdState != FullscreenAdState::Loaded) {
    engine::Log::Warning("[AdManager] FullscreenAd is not loaded yet!");
    finish(false);
    return;
  }
  // One play at a time: a second would end the first one's wait with its own result.
  if (_isPlayingFullscreenAd) {
    engine::Log::Warning("[AdManager] A fullscreen ad is already playing!");
    finish(false);
    return;
  }
  // The play's state is set up before Show(), since the mediation may report a failure or a close
  // from inside that call. Raising the flag afterwards would erase that report and leave
  // WaitForPlayEnd waiting.
  _isPlayingFullscreenAd = true;
  _fullscreenShowFailed = false;
  // Used means this ad is spent: it cannot be shown again, and LoadInterstitialAd is free to fetch
  // a new one.
  unit->AdState = FullscreenAdState::Used;
  _fullscreenAdPlacementId = placement;
  // Holds back the unit's next load in CreateInterstitial. A show at second 1000 sets the deadline
  // to 1000 plus the constant.
  unit->WaitForAdPaidEventExpiredAt = engine::WallClock::UnixSeconds() + DURATION_FULLSCREEN_AD_PAID_EVENT_EXPIRED;
  unit->Show(placement);
  // If the ad has already ended by now, the routine skips its loop and passes the result on
  // without waiting for a frame.
  _appService->StartRoutine(WaitForPlayEnd(alive_, std::move(finish)));
}

engine::Coroutine LevelPlayAdManager::WaitForPlayEnd(std::shared_ptr<bool> alive, ResultCallback finish) {
  while (_isPlayingFullscreenAd) {
    co_await engine::NextFrame();
    if (!*alive) co_return;
  }
  // Reached only once the playing flag is down; a play counts as successful unless a show failure
  // was recorded, so an ordinary close gives true.
  finish(!_fullscreenShowFailed);
}

// --- Waiting for a load

engine::CoroutineHandle LevelPlayAdManager::WaitForInterstitialAdLoadedAndCallback(LoadedCallback callback,
                                                                                   float timeout) {
  return WaitForFullscreenAdLoadedAndCallback(_interstitialAdInfo.get(), std::move(callback), timeout);
}

engine::CoroutineHandle LevelPlayAdManager::WaitForInterstitialAdLoadedAndCallback(Text adUnitId,
                                                                                   LoadedCallback callback,
                                                                                   float timeout) {
  FullscreenAdInfo* unit = FindUnit(adUnitId);
  if (unit == nullptr) {
    // Answers at once, since there is no unit whose state could ever change.
    if (callback) callback(false, PollFullscreenAdErrorCode::NotRequested);
    return {};
  }
  return WaitForFullscreenAdLoadedAndCallback(unit, std::move(callback), timeout);
}

engine::CoroutineHandle LevelPlayAdManager::WaitForFullscreenAdLoadedAndCallback(FullscreenAdInfo* unit,
                                                                                 LoadedCallback callback,
                                                                                 float timeout) {
  return _appService->StartRoutine(WaitForLoaded(alive_, unit, std::move(callback), timeout));
}

engine::Coroutine LevelPlayAdManager::WaitForLoaded(std::shared_ptr<bool> alive, FullscreenAdInfo* unit,
                                                    LoadedCallback callback, float timeout) {
  float elapsed = 0.0f;
  bool firstFrame = true;
  // Ends on success or failure. A unit in any other state keeps waiting, so one that was never
  // requested ends only by the timeout, or not at all when the timeout is 0 or less.
  while (unit->AdState != FullscreenAdState::Loaded && unit->AdState != FullscreenAdState::LoadFailed) {
    if (timeout > 0.0f) {
      // The first pass adds nothing, because that frame's time went by before the wait began. With
      // a timeout of 0.05 and frames of 0.02 seconds, the passes see 0, 0.02, 0.04 and 0.06, and
      // the fourth one stops the wait.
      if (!firstFrame) elapsed += engine::Time::deltaTime();
      firstFrame = false;
      if (elapsed >= timeout) break;
    }
    co_await engine::NextFrame();
    if (!*alive) co_return;
  }
  if (!callback) co_return;
  switch (unit->AdState) {
    case FullscreenAdState::Loaded:
      callback(true, PollFullscreenAdErrorCode::Success);
      break;
    case FullscreenAdState::LoadFailed:
      callback(false, PollFullscreenAdErrorCode::Failed);
      break;
    // Leaving the loop in neither final state means the time ran out.
    default:
      callback(false, PollFullscreenAdErrorCode::Timeout);
      break;
  }
}

// --- Banner

void LevelPlayAdManager::RequestBanner() {
  // Refuses a request while one is pending or a banner exists. Code that wants a fresh banner must
  // therefore clear the flags first, as RefreshBannerConfigs does.
  if (!_requestBannerRoutine.IsNull() || IsBannerAdCreated || _bannerAdLoaded) return;
  _requestBannerRoutine = kStarting;
  engine::CoroutineHandle handle = _appService->StartRoutine(RequestBannerRoutine(alive_));
  // The routine stays "running" until the banner's answer clears it.
  if (_requestBannerRoutine == kStarting) _requestBannerRoutine = handle;
}

engine::Coroutine LevelPlayAdManager::RequestBannerRoutine(std::shared_ptr<bool> alive) {
  while (!_initializedLevelPlay) {
    co_await engine::NextFrame();
    if (!*alive) co_return;
  }
  _bannerAdLoaded = false;
  // Set before LoadBanner(), because a failure reported from inside that call clears it again. Set
  // afterwards, it would stay true and block the next request.
  IsBannerAdCreated = true;
  mediation_->LoadBanner();
}

void LevelPlayAdManager::ActiveBannerAd() {
  // The wish is recorded even with no banner yet, and OnAdLoaded consults it when one arrives. A
  // banner hidden for performance reasons stays hidden here.
  _bannerIsAskedToBeHidden = false;
  if (IsBannerAdCreated && !_bannerIsHiddenByAppPerf) mediation_->DisplayBanner();
}

void LevelPlayAdManager::DeactiveBannerAd() {
  _bannerIsAskedToBeHidden = true;
  if (IsBannerAdCreated) mediation_->HideBanner();
}

void LevelPlayAdManager::DestroyBannerAd() {
  _bannerIsAskedToBeHidden = true;
  mediation_->DestroyBanner();
}

void LevelPlayAdManager::RefreshBannerConfigs(Text, int paddingX, int paddingY, bool useAdaptiveBanner) {
  // The banner id is not used: only the paddings and the adaptive setting decide whether anything
  // changed.
  if (useAdaptiveBanner == _isUsingAdaptiveBanner && paddingX == _bannerPaddingX && paddingY == _bannerPaddingY) return;
  _bannerPaddingX = paddingX;
  _bannerPaddingY = paddingY;
  _isUsingAdaptiveBanner = useAdaptiveBanner;
  // With no loaded banner the new values are simply kept; nothing is rebuilt and the event is not
  // raised.
  if (!_bannerAdLoaded) return;
  engine::Log::Info("[AdManager]RefreshBannerConfigs Banner ad configs are updated!");
  // Both flags must be down before RequestBanner(), whose guard would otherwise treat the old
  // banner as still present.
  _bannerAdLoaded = false;
  IsBannerAdCreated = false;
  mediation_->DestroyBanner();
  RequestBanner();
  onBannerDidUpdateConfigs_.Invoke();
}

void LevelPlayAdManager::SetSafeTopAdaptiveBanner(float screenPosY) {
  // The position is truncated to whole units before comparing, so moving from 120.2 to 120.9 stays
  // at 120 and does not reload the banner.
  const int y = static_cast<int>(screenPosY);
  if (y == _safeBannerTopY) return;
  _safeBannerTopY = y;
  if (!IsBannerAdCreated) return;
  _bannerAdLoaded = false;
  IsBannerAdCreated = false;
  RequestBanner();
  onBannerDidUpdateConfigs_.Invoke();
}

// --- The mediation's events, routed to the units and the banner

void LevelPlayAdManager::OnMediationInitialized() {
  // Raised before the callback, so an ad requested from inside it does not wait for the SDK.
  _initializedLevelPlay = true;
  if (_onLevelPlayInitialized) _onLevelPlayInitialized();
}

void LevelPlayAdManager::OnAdLoaded(Sdk::AdFormat format, const Sdk::AdInfo& info) {
  // The two full-screen formats return from the switch after going to their unit; the code below
  // it handles the banner only.
  switch (format) {
    case Sdk::AdFormat::Interstitial:
      _interstitialAdInfo->OnFullscreenAdLoaded(info);
      return;
    case Sdk::AdFormat::RewardedVideo:
      _rewardedAdInfo->OnFullscreenAdLoaded(info);
      return;
    case Sdk::AdFormat::Banner:
      break;
  }
  engine::Log::Info("[Levelplay]OnBannerAdLoaded");
  // Ends the "request pending" state that RequestBanner() set, since the banner's answer has now
  // arrived.
  _requestBannerRoutine = {};
  _bannerAdLoaded = true;
  _shouldUpdateBannerAdNetworkName = true;
  // A hide asked for while the load was under way had nothing to act on, or was overtaken by the
  // load, so it is applied again now.
  if (_bannerIsAskedToBeHidden || _bannerIsHiddenByAppPerf) {
    engine::Log::Info("[Levelplay]hideBanner");
    mediation_->HideBanner();
  }
  if (adEventsListener_ != nullptr) {
    adEventsListener_->OnBannerAdRefresh(_bannerAdPlacement, info.adUnit, info.adNetwork,
                                         static_cast<float>(info.revenue));
  }
}

void LevelPlayAdManager::OnAdFailedToLoad(Sdk::AdFormat format, const Sdk::AdError& error) {
  switch (format) {
    case Sdk::AdFormat::Interstitial:
      _interstitialAdInfo->OnFullscreenAdFailedToLoad(error);
      return;
    case Sdk::AdFormat::RewardedVideo:
      _rewardedAdInfo->OnFullscreenAdFailedToLoad(error);
      return;
    case Sdk::AdFormat::Banner:
      break;
  }
  engine::Log::Info("[Levelplay]OnBannerAdFailedToLoad: " + std::to_string(error.code) + " des: " + error.description);
  // The pending marker is cleared as well as the flags; any one of the three left set would make
  // RequestBanner() refuse.
  _requestBannerRoutine = {};
  _bannerAdLoaded = false;
  // No banner stands after a failed load, so the next RequestBanner() can try again.
  IsBannerAdCreated = false;
  if (adEventsListener_ != nullptr) adEventsListener_->OnBannerAdFailedToLoad(_bannerAdId, error.description);
}

void LevelPlayAdManager::OnAdShown(Sdk::AdFormat format, const Sdk::AdInfo& info) {
  if (format == Sdk::AdFormat::Interstitial) _interstitialAdInfo->OnFullscreenAdOpening(info);
  if (format == Sdk::AdFormat::RewardedVideo) _rewardedAdInfo->OnFullscreenAdOpening(info);
}

void LevelPlayAdManager::OnAdFailedToShow(Sdk::AdFormat format, const Sdk::AdInfo& info, const Sdk::AdError& error) {
  if (format == Sdk::AdFormat::Interstitial) _interstitialAdInfo->OnFullscreenAdFailedToShow(info, error);
  if (format == Sdk::AdFormat::RewardedVideo) _rewardedAdInfo->OnFullscreenAdFailedToShow(info, error);
}

// Rewarded clicks are not forwarded, and banner clicks go straight to the listener because the
// banner has no unit object.
void LevelPlayAdManager::OnAdClicked(Sdk::AdFormat format, const Sdk::AdInfo& info) {
  if (format == Sdk::AdFormat::Interstitial) _interstitialAdInfo->OnInterstitialAdClick(info);
  if (format == Sdk::AdFormat::Banner && adEventsListener_ != nullptr) {
    adEventsListener_->OnBannerAdClicked(_bannerAdPlacement, info.adUnit, info.adNetwork);
  }
}

void LevelPlayAdManager::OnAdClosed(Sdk::AdFormat format, const Sdk::AdInfo& info) {
  if (format == Sdk::AdFormat::Interstitial) _interstitialAdInfo->OnFullscreenAdClosed(info);
  if (format == Sdk::AdFormat::RewardedVideo) _rewardedAdInfo->OnFullscreenAdClosed(info);
}

void LevelPlayAdManager::OnAdRewarded(const Sdk::AdInfo& info, const Sdk::AdReward&) {
  // The mediation's reward details are not passed on; the unit receives only the ad info.
  _rewardedAdInfo->RewardedVideoOnAdRewardedEvent(info);
}

void LevelPlayAdManager::OnAdRevenue(const Sdk::ImpressionData& impression) {
  engine::Log::Info("[Levelplay] ImpressionDataReadyEvent: " + impression.ToString());
  // The text "null" remains when the ad unit matches none of the known names. Full-screen formats
  // match by substring and take the placement of the latest play, while the banner needs an exact
  // match.
  std::string placement = "null";
  if (impression.adUnit.find("interstitial") != std::string::npos ||
      impression.adUnit.find("rewarded_video") != std::string::npos) {
    placement = _fullscreenAdPlacementId;
  }
  if (impression.adUnit == "banner") placement = _bannerAdPlacement;
  if (adEventsListener_ == nullptr) return;
  // The instance name fills the listener's ad unit id here and the ad unit fills its format,
  // whereas the two calls below pass the ad unit as the id.
  adEventsListener_->OnLogAdImpression("ironSource", impression.adNetwork, impression.instanceName, impression.adUnit,
                                       "USD", impression.revenue);
  adEventsListener_->OnLogAdRevenue(impression.revenue, impression.adNetwork, impression.adUnit, placement);
  adEventsListener_->OnLogBIAdValueLevelPlay(placement, impression.adUnit, impression.adNetwork, impression.revenue,
                                             "USD", PrecisionOf(impression.precision));
}

}  // namespace Plenth::GameOps
