#pragma once

#include <string>

namespace Plenth::GameOps::Sdk {

// The three kinds of advertisement the mediation serves.
enum class AdFormat { Banner, Interstitial, RewardedVideo };

// "banner", "interstitial" or "rewarded_video": the ad unit names the mediation is set up with.
const char* AdFormatName(AdFormat format);

// What filled a load or is on screen.
struct AdInfo {
  std::string adUnit;        // "banner", "interstitial", "rewarded_video"
  std::string adNetwork;     // the network that filled the load ("house" for our own cards)
  std::string instanceName;  // the card that filled it
  std::string placement;     // the placement it is shown for; empty before a show
  double revenue = 0.0;      // USD of one impression
};

struct AdError {
  int code = 0;
  std::string description;
};

// Error codes the mediation reports.
namespace AdErrorCode {
constexpr int kNoFill = 509;
constexpr int kNotInitialized = 508;
constexpr int kNoCards = 510;
constexpr int kOffline = 520;
constexpr int kShowNotReady = 1022;
constexpr int kShowBusy = 1023;
}  // namespace AdErrorCode

struct AdReward {
  std::string name;
  int amount = 0;
};

// One paid impression.
struct ImpressionData {
  std::string adUnit;
  std::string adNetwork;
  std::string instanceName;
  std::string placement;
  double revenue = 0.0;
  std::string precision;  // "BID", "RATE" or "CPM"
  // "adUnit: interstitial, adNetwork: house, ..." for log lines.
  std::string ToString() const;
};

}  // namespace Plenth::GameOps::Sdk
