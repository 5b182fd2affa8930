/*
 * Serves built-in defaults through the remote-configuration interface. Initialize() stores them
 * and asks the app service to apply them; Run() only stamps the time and asks again, with no
 * fetch. Each lookup wraps a copy of the stored JSON, whose conversions are delegated to the
 * remote value type.
 */
#include "gameops/Dummy/DummyRemoteConfigsManager.h"

#include "engine/time/WallClock.h"
#include "gameops/sdk/RemoteConfigValue.h"

namespace Plenth::GameOps {

// The general-purpose conversions are those of the remote values: one set of rules for both.
bool DummyRemoteConfigsManager::ConfigValue::BooleanValue() const {
  return Sdk::RemoteConfigValue(_value, Sdk::RemoteValueSource::Default).BooleanValue();
}
double DummyRemoteConfigsManager::ConfigValue::DoubleValue() const {
  return Sdk::RemoteConfigValue(_value, Sdk::RemoteValueSource::Default).DoubleValue();
}
int64_t DummyRemoteConfigsManager::ConfigValue::LongValue() const {
  return Sdk::RemoteConfigValue(_value, Sdk::RemoteValueSource::Default).LongValue();
}
std::string DummyRemoteConfigsManager::ConfigValue::StringValue() const {
  return Sdk::RemoteConfigValue(_value, Sdk::RemoteValueSource::Default).StringValue();
}

void DummyRemoteConfigsManager::Initialize(const DefaultConfigs& defaultConfigs) {
  // Merges by key: a repeated key takes the new value, and keys from an earlier call that are
  // absent now stay.
  for (const auto& [key, value] : defaultConfigs) _defaultValues[key] = value;
  // Set before the service is called, so code reached from ShouldApplyFetchedConfigs() already
  // finds this manager initialized.
  _isInitialized = true;
  if (_appService != nullptr) _appService->ShouldApplyFetchedConfigs();
  CheckApplyLastFetchedConfigs();
}

void DummyRemoteConfigsManager::CheckApplyLastFetchedConfigs() {
  if (_appService != nullptr) _appService->ShouldApplyFetchedConfigs();
}

void DummyRemoteConfigsManager::Run() {
  // Both stamps take one clock reading, so they are equal after a run, and they are set before the
  // service applies the values.
  _lastSuccessfulFetchTimeStamp = engine::WallClock::UnixSeconds();
  _lastFetchTimeStamp = _lastSuccessfulFetchTimeStamp;
  if (_appService != nullptr) _appService->ShouldApplyFetchedConfigs();
}

std::unique_ptr<IConfigValue> DummyRemoteConfigsManager::GetValue(std::string_view key) const {
  const auto it = _defaultValues.find(key);
  if (it == _defaultValues.end()) return nullptr;
  return std::make_unique<ConfigValue>(it->second);
}

}  // namespace Plenth::GameOps
