#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "gameops/sdk/AdMediation/HouseAdCard.h"
#include "gameops/sdk/AdMediation/HouseAdSettings.h"
#include "gameops/sdk/AdMediation/IAdMediation.h"

namespace Plenth::GameOps::Sdk {

class HouseAdStage;

// The mediation of our own house advertisements: cross-promotion cards read from the asset
// folder, filled at the fill rate and after the latency of its settings, drawn on a canvas of
// its own above the game. It runs frame by frame through a stage object it keeps in the
// current scene; each listener event reaches the listener on the frame after its cause.
class HouseAdMediation final : public IAdMediation {
 public:
  // Called with a card's target when the player taps the card.
  using ClickHandler = std::function<void(const std::string& target)>;

  explicit HouseAdMediation(HouseAdSettings settings);
  ~HouseAdMediation() override;
  HouseAdMediation(const HouseAdMediation&) = delete;
  HouseAdMediation& operator=(const HouseAdMediation&) = delete;

  void SetListener(IAdMediationListener* listener) override { listener_ = listener; }
  void Initialize(const std::string& appKey) override;
  bool IsInitialized() const override { return initialized_; }

  void LoadBanner() override;
  void DisplayBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;

  void LoadInterstitial() override;
  bool IsInterstitialReady() const override;
  void ShowInterstitial(const std::string& placement) override;

  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo(const std::string& placement) override;

  void SetClickHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }
  const HouseAdSettings& settings() const { return settings_; }
  const std::vector<HouseAdCard>& cards() const { return cards_; }

  // One frame of `seconds`: answers the loads that are due, runs the ad on screen, then
  // delivers the events raised before this frame. The stage calls it.
  void Tick(float seconds);
  // The view's buttons.
  void ClickCard(AdFormat format);
  void CloseFullscreen();

  // The banner is up at the foot of the screen.
  bool IsBannerVisible() const;
  // A full-screen ad is on screen, and whether its close button is offered yet.
  bool IsFullscreenOnScreen() const { return fullscreen_.active; }
  bool IsCloseOffered() const { return fullscreen_.closeOffered; }

 private:
  enum class SlotState { Empty, Loading, Ready };
  struct Slot {
    SlotState state = SlotState::Empty;
    float remaining = 0.0f;  // seconds to the answer of a load
    int card = -1;
    int nextCard = 0;  // round robin over the cards serving this format
  };
  struct Fullscreen {
    bool active = false;
    AdFormat format = AdFormat::Interstitial;
    AdInfo info;
    float elapsed = 0.0f;
    bool closeOffered = false;
    bool rewarded = false;
  };

  Slot& SlotFor(AdFormat format);
  void StartLoad(AdFormat format);
  void AnswerLoad(AdFormat format);
  bool DrawFill();
  AdInfo InfoFor(AdFormat format, int card, const std::string& placement) const;
  void ShowFullscreen(AdFormat format, const std::string& placement);
  void RunFullscreen(float seconds);
  void ReportImpression(const AdInfo& info);
  HouseAdStage* EnsureStage();
  void Post(std::function<void(IAdMediationListener&)> event);
  void Deliver();

  HouseAdSettings settings_;
  std::vector<HouseAdCard> cards_;
  IAdMediationListener* listener_ = nullptr;
  ClickHandler clickHandler_;
  std::mt19937 fillDraws_;
  bool initializing_ = false;
  bool initialized_ = false;
  Slot banner_;
  Slot interstitial_;
  Slot rewarded_;
  float rewardedRetryIn_ = -1.0f;  // seconds to the next rewarded load after a failure; < 0 none
  bool bannerHidden_ = false;
  Fullscreen fullscreen_;
  engine::Ref<HouseAdStage> stage_;
  std::vector<std::function<void(IAdMediationListener&)>> pending_;
};

}  // namespace Plenth::GameOps::Sdk
