/*
 * Drives remote configuration as a small state machine. Initialize registers the defaults, after
 * which values are applied through the hub, at once or when Firebase is ready. Run starts a
 * coroutine that moves from ShouldFetch to Fetching and hands over to the service. The service's
 * callbacks then set the status, and a retry time on failure, which the coroutine polls each
 * frame. A successful fetch must still be activated before it counts as FetchedSuccess.
 */
#include "gameops/RemoteConfigsManager.h"

#include <string>

#include "engine/coroutine/Waits.h"
#include "engine/log/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/WallClock.h"

namespace Plenth::GameOps {
namespace {

int64_t Now() { return engine::WallClock::UnixSeconds(); }

}  // namespace

RemoteConfigsManager::RemoteConfigsManager(int durationCacheExpired, int durationRetryNextFetch,
                                           IMainAppService* appService, Sdk::IRemoteConfigService& platform)
    : _platform(platform),
      _appService(appService),
      _durationCacheExpired(durationCacheExpired),
      _durationRetryNextFetch(durationRetryNextFetch),
      _isRemoteConfigsExisted(engine::PlayerPrefs::GetInt(KEY_REMOTE_CONFIGS_EXISTED, 0) > 0) {}

// The loop is a member coroutine that uses this object, so the hub must stop running it before the
// object goes.
RemoteConfigsManager::~RemoteConfigsManager() {
  *_alive = false;
  if (!_fetchLoop.IsNull() && _appService != nullptr) _appService->StopRoutine(_fetchLoop);
}

// Writes and saves the preference only on a change, so repeated successful fetches do not touch
// storage again. The stored flag tells the next run that fetched values exist.
void RemoteConfigsManager::SetIsRemoteConfigsExisted(bool existed) {
  if (existed == _isRemoteConfigsExisted) return;
  _isRemoteConfigsExisted = existed;
  engine::PlayerPrefs::SetInt(KEY_REMOTE_CONFIGS_EXISTED, existed ? 1 : 0);
  engine::PlayerPrefs::Save();
}

void RemoteConfigsManager::Initialize(const DefaultConfigs& defaultConfigs) {
  if (_isInitialized) return;
  std::weak_ptr<bool> alive = _alive;
  // The completion may come after this manager is gone; the weak pointer lets the callback notice
  // that before it touches a member.
  _platform.SetDefaults(defaultConfigs, [this, alive] {
    if (alive.expired()) return;
    OnDefaultsRegistered();
  });
}

void RemoteConfigsManager::OnDefaultsRegistered() {
  _isInitialized = true;
  // With no earlier fetch only the defaults can apply, so they are pushed at once without waiting
  // for Firebase. Otherwise the stored values are marked as due and wait for the readiness check.
  if (!_isRemoteConfigsExisted) {
    if (_appService != nullptr) _appService->ShouldApplyFetchedConfigs();
    return;
  }
  _shouldApplyFetchedResult = true;
  CheckApplyLastFetchedConfigs();
}

// Can be called repeatedly: it does nothing until every condition holds, and clearing the flag
// afterwards means one application per stored or newly activated result.
void RemoteConfigsManager::CheckApplyLastFetchedConfigs() {
  if (!_isRemoteConfigsExisted || _appService == nullptr || !_appService->IsFirebaseReady() ||
      !_shouldApplyFetchedResult) {
    return;
  }
  engine::Log::Info("[RemoteConfigs] Apply last fetched remote configs!");
  _appService->ShouldApplyFetchedConfigs();
  _shouldApplyFetchedResult = false;
}

void RemoteConfigsManager::Run() {
  // A handle that is already set means the loop was started, so a second Run does not create a
  // competing one.
  if (_appService == nullptr || !_fetchLoop.IsNull()) return;
  _fetchLoop = _appService->StartRoutine(FetchLoop());
}

engine::Coroutine RemoteConfigsManager::FetchLoop() {
  while (true) {
    if (_remoteConfigsStatus == RemoteConfigsStatus::FetchedSuccess) {
      engine::Log::Info("[RemoteConfigs] Waiting for cache expired: " + std::to_string(_durationCacheExpired) + "s");
      co_await engine::WaitForSeconds(static_cast<float>(_durationCacheExpired));
      _remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
    }
    if (_remoteConfigsStatus == RemoteConfigsStatus::ShouldFetch) {
      // The time starts at 0, so the first fetch goes out immediately. After a failure at 1000
      // with a 60-second retry it is 1060, and the loop waits for what is left.
      const int64_t remaining = _shouldWaitForNextFetchTime - Now();
      if (remaining > 0) {
        engine::Log::Info("[RemoteConfigs] Waiting for next fetch time: " + std::to_string(remaining) + "s");
        co_await engine::WaitForSeconds(static_cast<float>(remaining));
      }
      // Set before the call, so a completion that arrives during StartFetch is not overwritten by
      // Fetching.
      _remoteConfigsStatus = RemoteConfigsStatus::Fetching;
      StartFetch();
    }
    // Yields while a fetch is in progress; without it the loop would spin and never let the frame
    // finish.
    co_await engine::NextFrame{};
  }
}

void RemoteConfigsManager::StartFetch() {
  engine::Log::Info("[RemoteConfigs] FetchRemotConfigsAsync");
  _lastFetchTimeStamp = Now();
  std::weak_ptr<bool> alive = _alive;
  _platform.Fetch(_durationCacheExpired, [this, alive](bool completed) {
    if (alive.expired()) return;
    OnFetchCompleted(completed);
  });
}

// Handles two levels of outcome: a fetch that did not complete is retried after the usual delay,
// while a completed one is judged by the service's own status.
void RemoteConfigsManager::OnFetchCompleted(bool completed) {
  if (!completed) {
    _remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
    _shouldWaitForNextFetchTime = Now() + _durationRetryNextFetch;
    return;
  }
  const Sdk::FetchInfo info = _platform.LastFetchInfo();
  switch (info.status) {
    case Sdk::FetchStatus::Success: {
      engine::Log::Info("[RemoteConfigs] FetchRemoteConfigsComplete => Activating...!");
      std::weak_ptr<bool> alive = _alive;
      _platform.Activate([this, alive](bool) {
        if (alive.expired()) return;
        OnActivated();
      });
      return;
    }
    case Sdk::FetchStatus::Failure:
      _remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
      // Throttling waits 1800 seconds instead of the usual retry delay.
      _shouldWaitForNextFetchTime = Now() + (info.reason == Sdk::FetchFailureReason::Throttled
                                                 ? DURATION_THROTTLED_WAIT
                                                 : static_cast<int64_t>(_durationRetryNextFetch));
      engine::Log::Info(std::string("[RemoteConfigs] FetchRemoteConfigs failed with reason: ") +
                        Sdk::FetchFailureReasonName(info.reason));
      return;
    case Sdk::FetchStatus::Pending:
      engine::Log::Info(std::string("[RemoteConfigs] Fetch status: ") + Sdk::FetchStatusName(info.status) + " (" +
                        Sdk::FetchFailureReasonName(info.reason) + ")");
      return;
  }
}

// Records the success and marks the result as due, but does not apply it; that is left to
// CheckApplyLastFetchedConfigs. The final status makes the loop wait out the cache duration.
void RemoteConfigsManager::OnActivated() {
  const Sdk::FetchInfo info = _platform.LastFetchInfo();
  engine::Log::Info("[RemoteConfigs] Remote data is loaded and ready (last fetch time " +
                    engine::Log::TimeStamp(info.fetchTimeMilliseconds) + ").");
  SetIsRemoteConfigsExisted(true);
  _lastSuccessfulFetchTimeStamp = Now();
  _isFirstFetchSuccessful = true;
  _isFirstFetchCompleted = true;
  _shouldApplyFetchedResult = true;
  _remoteConfigsStatus = RemoteConfigsStatus::FetchedSuccess;
}

std::unique_ptr<IConfigValue> RemoteConfigsManager::GetValue(std::string_view key) const {
  return std::make_unique<ConfigValueWrapper>(_platform.GetValue(key));
}

}  // namespace Plenth::GameOps
