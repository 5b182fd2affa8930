#pragma once

#include <cstdint>

namespace Plenth::GameOps::Sdk {

// How the house-ad mediation behaves; filled from "app_configs" by whoever creates it.
// Times are simulated seconds (frames of 1/60 s, not the wall clock).
struct HouseAdSettings {
  // Chance, 0 to 1, that a load fills ("house_ad_fill_rate").
  double fillRate = 1.0;
  // Time from a load request to its answer ("house_ad_latency_seconds").
  float latencySeconds = 0.5f;
  // How long an interstitial stays up before its close button appears ("interstitial_close_delay_seconds").
  float interstitialCloseDelaySeconds = 5.0f;
  // How long a rewarded video must be watched before it pays.
  float rewardedWatchSeconds = 15.0f;
  // Wait before the rewarded video loads again after a failed load.
  float rewardedRetrySeconds = 30.0f;
  // Seeds the fill draws, so a run fills and fails the same way every time.
  uint32_t seed = 1;
  // The folder of card documents below the asset folder.
  const char* cardFolder = "HouseAds";
};

}  // namespace Plenth::GameOps::Sdk
