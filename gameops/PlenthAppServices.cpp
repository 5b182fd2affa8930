// The hub's service set-up: the app configuration, then each service in turn, and the
// remote-configuration values pushed into the advertisement manager.
#include <string>
#include <utility>

#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "gameops/AppConfigs.h"
#include "gameops/Dummy/DummyAdManager.h"
#include "gameops/LevelPlayAdManager.h"
#include "gameops/PlenthApp.h"
#include "gameops/RemoteConfigServiceFactory.h"
#include "gameops/RemoteConfigsManager.h"
#include "gameops/SdkSettingsFromConfigs.h"
#include "gameops/sdk/AdMediation/HouseAdMediation.h"

namespace Plenth::GameOps {

// The order matters: the configuration is loaded first because every later step reads it,
// analytics comes before attribution, and the remote-configuration service before its manager.
// Nothing is fetched here; the manager is only constructed, and InitializeRemoteConfigs and
// StartFirstFetch take it further.
void PlenthApp::SetUpServices() {
  const std::filesystem::path dataFolder = engine::DataFolder::Path();
  _appConfigs = std::make_unique<AppConfigs>(AppConfigs::LoadPackaged(dataFolder));
  const AppConfigs& configs = *_appConfigs;

  _fbAppId = ConfigOr<std::string>(configs.GetString("android_fb_app_id", "Analytics"), "");
  _enableFPSCounter = ConfigOr(configs.GetBool("enable_fps_counter", "General"), false);
  if (_enableFPSCounter) {
    const double interval = ConfigOr(configs.GetDouble("fps_update_interval", "General"), 1.0);
    // Zero or a negative interval becomes 1.0, so -2 gives 1.0 while 0.25 is kept. The countdown
    // below starts from a full interval.
    _FPSUpdateInterval = interval > 0.0 ? interval : 1.0;
    _refreshFPSTimeleft = _FPSUpdateInterval;
  }

  SetUpAnalytics();

  _enablePaddingBanner = ConfigOr(configs.GetBool("enable_padding_banner", "AdConfig"), false);
  _useAdaptiveBanner = ConfigOr(configs.GetBool("use_adaptive_banner", "AdConfig"), false);
  // Read at start as always; it has no effect on this platform.
  (void)configs.GetBool("ios_hide_banner_ad_when_app_low_perf", "AdConfig");

  // Uses the manager and the attribution service that SetUpAnalytics created, so it cannot move
  // above that call.
  StartAttribution();

  // Advertisements: our house-ad mediation when an app key is set, else no ads at all.
  const std::string appKey = ConfigOr<std::string>(configs.GetString("android_app_key", "LevelPlay"), "");
  // Both branches leave _adManager set, so the calls after them need no null check.
  if (appKey.empty()) {
    engine::Log::Info("[PlenthApp] No ad-mediation app key is set; running without advertisements");
    _adManager = std::make_unique<DummyAdManager>(
        _enablePaddingBanner, _useAdaptiveBanner,
        ConfigOr<std::string>(configs.GetString("android_banner_ad_id", "Admob"), ""),
        ConfigOr<std::string>(configs.GetString("android_interstitial_ad_id", "Admob"), ""), false);
  } else {
    // The callback leads to AdSDKInitialized, which only this branch wires up; with the dummy
    // manager isLevelPlayInitialized is not set from here.
    _adManager = std::make_unique<LevelPlayAdManager>(
        [this] { AdSDKInitialized(); }, _enablePaddingBanner, _useAdaptiveBanner, appKey, "", "", "", "", this, false,
        false, std::make_unique<Sdk::HouseAdMediation>(HouseAdSettingsFrom(configs)));
  }
  _adManager->SetBannerPlacementId("null");
  _adManager->SetAdEventsListener(this);
  if (const std::string testDevices = ConfigOr<std::string>(configs.GetString("test_devices", "AdConfig"), "");
      !testDevices.empty()) {
    _adManager->SetTestDevices(SplitList(testDevices));
  }

  // The manager keeps a reference to this service, so the service must exist first and outlive it.
  // The fallback durations are in seconds: an hour between successful fetches and a minute before
  // a retry.
  _remoteConfigService = CreateRemoteConfigService(configs, dataFolder);
  _remoteConfigsManager = std::make_unique<RemoteConfigsManager>(
      ConfigOr(configs.GetInt("duration_cache_expired", "RemoteConfigs"), 3600),
      ConfigOr(configs.GetInt("duration_retry_next_fetch", "RemoteConfigs"), 60), this, *_remoteConfigService);
}

// Listeners run before the flag is set, so one that reads isLevelPlayInitialized still sees false.
// If a listener calls SetupConsentLevelplay, that request is recorded as waiting and picked up by
// the last line.
void PlenthApp::AdSDKInitialized() {
  OnAdSDKInitialized.Invoke();
  isLevelPlayInitialized = true;
  if (isWaitToSetGGcmp) SetupConsentLevelplay();
}

// Lets the consent request and the mediation's start-up arrive in either order. A request that
// comes too early sets isWaitToSetGGcmp, and AdSDKInitialized calls this again to clear it; a
// request after start-up leaves nothing waiting.
void PlenthApp::SetupConsentLevelplay() {
  if (isLevelPlayInitialized) {
    isWaitToSetGGcmp = false;
    return;
  }
  isWaitToSetGGcmp = true;
}

// Needs SetUpServices to have run, for both the configuration and the manager. Defaults the hub
// wants registered must be in _defaultRemoteConfigs before the Initialize call at the end, which
// hands over the whole collection.
void PlenthApp::InitializeRemoteConfigs() {
  const AppConfigs& configs = *_appConfigs;
  AddDefaultRemoteConfig("banner_ad_id", ConfigOr<std::string>(configs.GetString("android_banner_ad_id", "Admob"), ""));
  AddDefaultRemoteConfig("interstitial_ad_id",
                         ConfigOr<std::string>(configs.GetString("android_interstitial_ad_id", "Admob"), ""));
  // Typed as 64-bit integers to match the LongValue reads in ShouldApplyFetchedConfigs.
  AddDefaultRemoteConfig("padding_banner_x_value", int64_t{0});
  AddDefaultRemoteConfig("padding_banner_y_value", int64_t{0});
  // Registering the packaged setting as the default keeps it in force until a remote value
  // replaces it.
  AddDefaultRemoteConfig("use_adaptive_banner", _useAdaptiveBanner);
  AddDefaultRemoteConfig("test_devices", "");
  _remoteConfigsManager->Initialize(_defaultRemoteConfigs);
}

// A missing setting counts as true and starts the fetch loop at once. When it is false the loop is
// not started here, and the event tells listeners that the moment for it has come.
void PlenthApp::StartFirstFetch() {
  if (ConfigOr(_appConfigs->GetBool("auto_run_first_fetch", "RemoteConfigs"), true)) {
    engine::Log::Info("[PlenthApp] Start fetching Remote Configs!");
    _remoteConfigsManager->Run();
  } else {
    ShouldRunFirstFetchRemoteConfigs.Invoke();
  }
}

// The first value for a key wins, because emplace does not overwrite. If "test_devices" was added
// before InitializeRemoteConfigs, for example, the empty default there is dropped with an error
// line.
void PlenthApp::AddDefaultRemoteConfig(const std::string& key, nlohmann::json value) {
  if (!_defaultRemoteConfigs.emplace(key, std::move(value)).second) {
    engine::Log::Error("[PlenthApp] The remote config default \"" + key + "\" is already added; the first one stays");
  }
}

// Pushes the remote values into the advertisement manager; an id left empty remotely falls
// back to the app configuration.
void PlenthApp::ShouldApplyFetchedConfigs() {
  // The three objects are checked because the values come from one, go to another and fall back to
  // the third. If one is absent, only the push is skipped.
  if (_remoteConfigsManager && _adManager && _appConfigs) {
    IRemoteConfigsManager& remote = *_remoteConfigsManager;
    const AppConfigs& configs = *_appConfigs;
    if (const std::string testDevices = remote.GetValue("test_devices")->StringValue(); !testDevices.empty()) {
      if (auto devices = SplitList(testDevices); !devices.empty()) _adManager->SetTestDevices(devices);
    }
    std::string bannerAdId = remote.GetValue("android_banner_ad_id")->StringValue();
    if (bannerAdId.empty()) bannerAdId = ConfigOr<std::string>(configs.GetString("android_banner_ad_id", "Admob"), "");
    // With banner padding switched off in the app configuration, the remote offsets are not read
    // and both stay 0.
    int paddingX = 0;
    int paddingY = 0;
    if (_enablePaddingBanner) {
      paddingX = static_cast<int>(remote.GetValue("padding_banner_x_value")->LongValue());
      paddingY = static_cast<int>(remote.GetValue("padding_banner_y_value")->LongValue());
    }
    // Has no fallback at this point; the default registered in InitializeRemoteConfigs supplies
    // the packaged setting.
    const bool useAdaptiveBanner = remote.GetValue("use_adaptive_banner")->BooleanValue();
    _adManager->RefreshBannerConfigs(bannerAdId, paddingX, paddingY, useAdaptiveBanner);
    std::string interstitialAdId = remote.GetValue("android_interstitial_ad_id")->StringValue();
    if (interstitialAdId.empty()) {
      interstitialAdId = ConfigOr<std::string>(configs.GetString("android_interstitial_ad_id", "Admob"), "");
    }
    _adManager->RefreshInterstitialConfigs(interstitialAdId);
  }
  // Raised even when the push above was skipped, so listeners cannot take it as proof that the
  // advertisement manager was refreshed.
  OnRemoteConfigsUpdated.Invoke();
}

void PlenthApp::CleanUpServices() {
  // Called while the services set up beside the advertisement manager still exist.
  if (_adManager) _adManager->CleanUp();
  // Each service goes before those it uses.
  _adManager.reset();
  // Destroying this manager stops its fetch loop through the hub and ends its use of the service,
  // which can then be released.
  _remoteConfigsManager.reset();
  _remoteConfigService.reset();
  CleanUpAnalytics();
}

}  // namespace Plenth::GameOps
