/*
 * Declares a remote-configuration source backed by an in-memory map of defaults, with a nested
 * value type that converts one entry. It reports its first fetch as completed and successful from
 * construction on, so code waiting for a fetch is not held up.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gameops/IMainAppService.h"
#include "gameops/IRemoteConfigsManager.h"

namespace Plenth::GameOps {

// Remote configuration offline: serves the defaults it was given, nothing else.
class DummyRemoteConfigsManager : public IRemoteConfigsManager {
 public:
  // The service is borrowed, so it must outlive this object. Null is allowed: the methods that use
  // it check first, and the defaults are then stored without being pushed anywhere.
  explicit DummyRemoteConfigsManager(IMainAppService* appService) : _appService(appService) {}

  bool IsInitialized() const override { return _isInitialized; }
  // 0 until Run() is called, even though the two first-fetch queries below already answer true.
  int64_t LastSuccessfulFetchTimeStamp() const override { return _lastSuccessfulFetchTimeStamp; }
  int64_t LastFetchTimeStamp() const { return _lastFetchTimeStamp; }
  bool IsFirstFetchCompleted() const override { return true; }
  bool IsFirstFetchSuccessful() const override { return true; }

  void CheckApplyLastFetchedConfigs() override;
  void Initialize(const DefaultConfigs& defaultConfigs) override;
  void Run() override;
  // Null when the key was not among the defaults.
  std::unique_ptr<IConfigValue> GetValue(std::string_view key) const override;

  // A default as given, converted the general-purpose way.
  class ConfigValue : public IConfigValue {
   public:
    explicit ConfigValue(nlohmann::json value) : _value(std::move(value)) {}
    bool BooleanValue() const override;
    double DoubleValue() const override;
    int64_t LongValue() const override;
    std::string StringValue() const override;

   private:
    // A copy owned by this object, so a returned value stays usable after the defaults change or
    // the manager is gone.
    nlohmann::json _value;
  };

 private:
  // std::less<> lets find() take a string_view directly, without building a std::string for each
  // lookup.
  std::map<std::string, nlohmann::json, std::less<>> _defaultValues;
  IMainAppService* _appService;
  bool _isInitialized = false;
  int64_t _lastSuccessfulFetchTimeStamp = 0;
  int64_t _lastFetchTimeStamp = 0;
};

}  // namespace Plenth::GameOps
