// The hub's analytics side: the analytics and attribution services, the manager with its two
// agents, the platform's readiness and the first fetch of remote configuration it leads to.
#include <memory>
#include <string>

#include "engine/coroutine/Waits.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "gameops/Analytics/AdjustAnalyticsAgent.h"
#include "gameops/Analytics/AnalyticsManager.h"
#include "gameops/Analytics/AnalyticsServiceFactory.h"
#include "gameops/Analytics/FirebaseAnalyticsAgent.h"
#include "gameops/AppConfigs.h"
#include "gameops/IRemoteConfigsManager.h"
#include "gameops/PlenthApp.h"
#include "gameops/SdkSettingsFromConfigs.h"
#include "gameops/sdk/analytics/IAnalyticsService.h"
#include "gameops/sdk/attribution/IAttributionService.h"

namespace Plenth::GameOps {
namespace {

// Once the user properties are reported: waits frame by frame for remote configuration to be
// usable, then starts its first fetch.
engine::Coroutine WaitForRemoteConfigsThenFetch(PlenthApp* hub) {
  // The analytics set-up runs before SetUpServices creates the remote-configuration manager, so
  // the pointer can still be null here. The condition therefore tests for the manager first and
  // then for its defaults being registered.
  co_await engine::WaitUntil([hub] {
    IRemoteConfigsManager* remote = hub->RemoteConfigsManager_();
    return remote != nullptr && remote->IsInitialized();
  });
  // StartFirstFetch uses the manager without a null check and relies on the wait above for that.
  hub->StartFirstFetch();
}

}  // namespace

// Needs _appConfigs to be loaded. The two services are made first because the manager and its
// agents are handed references to them.
void PlenthApp::SetUpAnalytics() {
  const AppConfigs& configs = *_appConfigs;
  const std::filesystem::path dataFolder = engine::DataFolder::Path();
  _analyticsService = CreateAnalyticsService(configs, dataFolder);
  _attributionService = CreateAttributionService(configs, dataFolder);

  _analyticsManager = std::make_unique<AnalyticsManager>(
      ConfigOr(configs.GetInt("duration_session_timeout", "Analytics"), 300), *this, *_analyticsService);
  // Attached before Start, so a report raised from Start onwards finds the handler in place. The
  // routine belongs to the hub, which is why it can poll the hub's own manager.
  _analyticsManager->OnRequiredUserPropertiesReported.Add(
      [this] { StartRoutine(WaitForRemoteConfigsThenFetch(this)); });
  const std::string appToken = ConfigOr<std::string>(configs.GetString("android_app_token", "Adjust"), "");
  const auto eventNames = SplitConfigList(ConfigOr<std::string>(configs.GetString("event_names", "Adjust"), ""));
  const auto eventTokens =
      SplitConfigList(ConfigOr<std::string>(configs.GetString("android_event_tokens", "Adjust"), ""));
  _analyticsManager->AddAgent(
      std::make_shared<AdjustAnalyticsAgent>(appToken, eventNames, eventTokens, *this, *_attributionService));
  _analyticsManager->AddAgent(std::make_shared<FirebaseAnalyticsAgent>(*this, *_analyticsService));
  // Started only after both agents are added; the hub then copies the ad counts the manager holds
  // at that point.
  _analyticsManager->Start();
  CopyAdCountsFromAnalytics();
}

// Must follow SetUpAnalytics, since it uses both the analytics manager and the attribution service
// without checking them.
void PlenthApp::StartAttribution() {
  engine::Log::Info("[Adjust] Environment: Production");
  isLogAdRevenue = ConfigOr(_appConfigs->GetBool("is_log_ad_revenue", "Adjust"), false);
  const bool metaReferrer = ConfigOr(_appConfigs->GetBool("is_set_meta_referrer", "Adjust"), false);
  if (metaReferrer && !_fbAppId.empty()) {
    engine::Log::Info("[Adjust] Meta referrer integration sucessfull! Facebook AppId: " + _fbAppId);
  }
  // The attribution answer may come from another thread; the manager takes it to the main thread.
  AnalyticsManager* analytics = _analyticsManager.get();
  // The callback holds a plain pointer to the manager and does not share ownership of it.
  _attributionService->Start(
      [analytics](const Sdk::Attribution& attribution) { analytics->AdjustAttributionChangedDelegate(attribution); });
  // Set as soon as Start returns, so it does not mean that an attribution answer has arrived.
  _isAdjustReady = true;
}

void PlenthApp::InitAnalyticsPlatform() {
  // OnFirebaseReady runs from the service's completion callback, so code that depends on readiness
  // belongs there and not after this call.
  _analyticsService->Initialize([this] {
    engine::Log::Info("[PlenthApp] Firebase is ready!");
    OnFirebaseReady();
  });
}

void PlenthApp::CopyAdCountsFromAnalytics() {
  // Without a manager the hub's counters keep their present values.
  if (!_analyticsManager) return;
  _interstitialAdNumber = _analyticsManager->InterstitialAdNumber();
  _rewardedAdNumber = _analyticsManager->RewardedAdNumber();
}

// Tears down in the reverse of the set-up order: the manager goes first because it and its agents
// were built on the services. Each service is flushed before it is destroyed, and the null checks
// let this run after a partial set-up.
void PlenthApp::CleanUpAnalytics() {
  _analyticsManager.reset();
  if (_attributionService) _attributionService->Flush();
  if (_analyticsService) _analyticsService->Flush();
  _attributionService.reset();
  _analyticsService.reset();
}

}  // namespace Plenth::GameOps
