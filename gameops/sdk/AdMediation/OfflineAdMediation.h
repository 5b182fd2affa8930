#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameops/sdk/AdMediation/IAdMediation.h"

namespace Plenth::GameOps::Sdk {

class OfflineAdMediationDriver;

// The mediation with no network: it initialises, every load fails with "offline" and nothing
// is ever shown. Answers arrive on the next frame, as a real network's would.
class OfflineAdMediation final : public IAdMediation {
 public:
  OfflineAdMediation() = default;
  ~OfflineAdMediation() override;
  OfflineAdMediation(const OfflineAdMediation&) = delete;
  OfflineAdMediation& operator=(const OfflineAdMediation&) = delete;

  void SetListener(IAdMediationListener* listener) override { listener_ = listener; }
  void Initialize(const std::string& appKey) override;
  bool IsInitialized() const override { return initialized_; }
  void LoadBanner() override;
  void DisplayBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedVideoAvailable() const override { return false; }
  void ShowRewardedVideo(const std::string& placement) override;

  // Delivers the answers raised before this frame; the driver calls it.
  void Tick();

 private:
  void Post(std::function<void(IAdMediationListener&)> event);
  void FailLoad(AdFormat format);

  IAdMediationListener* listener_ = nullptr;
  bool initialized_ = false;
  std::vector<std::function<void(IAdMediationListener&)>> pending_;
  engine::Ref<OfflineAdMediationDriver> driver_;
};

// Drives an offline mediation once per frame from the current scene.
class OfflineAdMediationDriver : public engine::Component {
 public:
  OfflineAdMediation* mediation = nullptr;
  void Update() override {
    if (mediation != nullptr) mediation->Tick();
  }
};

}  // namespace Plenth::GameOps::Sdk
