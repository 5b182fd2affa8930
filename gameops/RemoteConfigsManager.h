#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/coroutine/Coroutine.h"
#include "gameops/IMainAppService.h"
#include "gameops/IRemoteConfigsManager.h"
#include "gameops/sdk/IRemoteConfigService.h"

namespace Plenth::GameOps {

// Remote configuration over the remote-configuration service: registers the defaults, applies
// what an earlier run fetched, and fetches in a loop run as one of the hub's routines.
class RemoteConfigsManager : public IRemoteConfigsManager {
 public:
  static constexpr int64_t DURATION_THROTTLED_WAIT = 1800;
  static constexpr std::string_view KEY_REMOTE_CONFIGS_EXISTED = "REMOTE_CONFIGS_EXISTED";

  enum class RemoteConfigsStatus { ShouldFetch = 0, Fetching = 1, FetchedSuccess = 2 };

  // `platform` is the service that fetches and stores the values; it outlives the manager.
  RemoteConfigsManager(int durationCacheExpired, int durationRetryNextFetch, IMainAppService* appService,
                       Sdk::IRemoteConfigService& platform);
  ~RemoteConfigsManager() override;
  RemoteConfigsManager(const RemoteConfigsManager&) = delete;
  RemoteConfigsManager& operator=(const RemoteConfigsManager&) = delete;

  bool IsInitialized() const override { return _isInitialized; }
  int64_t LastSuccessfulFetchTimeStamp() const override { return _lastSuccessfulFetchTimeStamp; }
  int64_t LastFetchTimeStamp() const { return _lastFetchTimeStamp; }
  bool IsFirstFetchCompleted() const override { return _isFirstFetchCompleted; }
  bool IsFirstFetchSuccessful() const override { return _isFirstFetchSuccessful; }
  bool IsRemoteConfigsExisted() const { return _isRemoteConfigsExisted; }
  RemoteConfigsStatus Status() const { return _remoteConfigsStatus; }
  int64_t ShouldWaitForNextFetchTime() const { return _shouldWaitForNextFetchTime; }

  void CheckApplyLastFetchedConfigs() override;
  void Initialize(const DefaultConfigs& defaultConfigs) override;
  void Run() override;
  std::unique_ptr<IConfigValue> GetValue(std::string_view key) const override;

  // One remote value, read through the service's own conversions.
  class ConfigValueWrapper : public IConfigValue {
   public:
    explicit ConfigValueWrapper(Sdk::RemoteConfigValue value) : _value(std::move(value)) {}
    bool BooleanValue() const override { return _value.BooleanValue(); }
    double DoubleValue() const override { return _value.DoubleValue(); }
    int64_t LongValue() const override { return _value.LongValue(); }
    std::string StringValue() const override { return _value.StringValue(); }

   private:
    Sdk::RemoteConfigValue _value;
  };

 private:
  void OnDefaultsRegistered();
  void SetIsRemoteConfigsExisted(bool existed);
  engine::Coroutine FetchLoop();
  void StartFetch();
  void OnFetchCompleted(bool completed);
  void OnActivated();

  Sdk::IRemoteConfigService& _platform;
  IMainAppService* _appService;
  int _durationCacheExpired;
  int _durationRetryNextFetch;
  bool _isRemoteConfigsExisted = false;
  RemoteConfigsStatus _remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
  int64_t _shouldWaitForNextFetchTime = 0;
  bool _shouldApplyFetchedResult = false;
  bool _isFirstFetchCompleted = false;
  bool _isFirstFetchSuccessful = false;
  bool _isInitialized = false;
  int64_t _lastSuccessfulFetchTimeStamp = 0;
  int64_t _lastFetchTimeStamp = 0;
  engine::CoroutineHandle _fetchLoop;
  // Cleared on destruction, so a late completion of the service does nothing.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Plenth::GameOps
