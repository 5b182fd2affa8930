#pragma once

#include "gameops/Analytics/IAnalyticsAgent.h"

namespace Plenth::GameOps {

// A user-acquisition agent: the advertising hooks become named events sent through LogEvent.
class UAAnalyticsAgent : public IAnalyticsAgent {
 public:
  bool IsUAAgent() const override { return true; }

  void LogLoyalUser() override;
  void LogShowBannerAd() override;
  void LogShowInterstitialAd() override;
  void LogBannerAdClicked(std::string_view adUnitId, std::string_view adNetwork) override;
  void LogInterstitialAdClicked(std::string_view adUnitId, std::string_view adNetwork) override;
  void LogCompleteRewardedAd(std::string_view adUnitId, std::string_view adNetwork) override;
};

}  // namespace Plenth::GameOps
