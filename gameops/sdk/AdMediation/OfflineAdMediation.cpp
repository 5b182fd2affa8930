/*
 * Answers every load and show request with a kOffline failure, so callers get the usual events
 * without any ad. Requests only queue an event through Post, and Tick hands the queue to the
 * listener; no slot or card is kept. Requests are answered in this way whether or not Initialize
 * ran.
 */
#include "gameops/sdk/AdMediation/OfflineAdMediation.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "gameops/sdk/AdMediation/IAdMediationListener.h"

namespace Plenth::GameOps::Sdk {

OfflineAdMediation::~OfflineAdMediation() {
  if (OfflineAdMediationDriver* driver = driver_.Get()) {
    // Cleared first, as the driver may live on until the destroy is carried out.
    driver->mediation = nullptr;
    engine::Destroy(driver->gameObject());
  }
}

void OfflineAdMediation::Post(std::function<void(IAdMediationListener&)> event) {
  pending_.push_back(std::move(event));
  OfflineAdMediationDriver* driver = driver_.Get();
  // Without a scene the event waits in pending_, and the next Post tries again to make a driver.
  if ((driver == nullptr || driver->gameObject()->IsDestroyQueued()) && engine::Scene::Current() != nullptr) {
    driver = engine::GameObject::Create("OfflineAds")->AddComponent<OfflineAdMediationDriver>();
    driver->mediation = this;
    driver_ = driver;
  }
}

void OfflineAdMediation::Tick() {
  std::vector<std::function<void(IAdMediationListener&)>> due;
  // Events posted by the listener during delivery land in the emptied pending_ and wait for the
  // next Tick.
  due.swap(pending_);
  for (auto& event : due) {
    if (listener_ != nullptr) event(*listener_);
  }
}

void OfflineAdMediation::Initialize(const std::string&) {
  if (initialized_) return;
  initialized_ = true;
  engine::Log::Info("[OfflineAds] Advertisements are off: every load fails");
  Post([](IAdMediationListener& l) { l.OnMediationInitialized(); });
  // Rewarded video has no load call of its own, so its failure is reported here, after the
  // initialised event.
  FailLoad(AdFormat::RewardedVideo);
}

void OfflineAdMediation::FailLoad(AdFormat format) {
  Post([format](IAdMediationListener& l) { l.OnAdFailedToLoad(format, {AdErrorCode::kOffline, "offline"}); });
}

void OfflineAdMediation::LoadBanner() { FailLoad(AdFormat::Banner); }
void OfflineAdMediation::LoadInterstitial() { FailLoad(AdFormat::Interstitial); }

void OfflineAdMediation::ShowInterstitial(const std::string& placement) {
  AdInfo info{AdFormatName(AdFormat::Interstitial), "", "", placement, 0.0};
  Post([info](IAdMediationListener& l) {
    l.OnAdFailedToShow(AdFormat::Interstitial, info, {AdErrorCode::kOffline, "offline"});
  });
}

void OfflineAdMediation::ShowRewardedVideo(const std::string& placement) {
  AdInfo info{AdFormatName(AdFormat::RewardedVideo), "", "", placement, 0.0};
  Post([info](IAdMediationListener& l) {
    l.OnAdFailedToShow(AdFormat::RewardedVideo, info, {AdErrorCode::kOffline, "offline"});
  });
}

}  // namespace Plenth::GameOps::Sdk
