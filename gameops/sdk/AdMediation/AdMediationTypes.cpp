/*
 * Gives the mediation's ad formats and paid impressions their text form.
 */
#include "gameops/sdk/AdMediation/AdMediationTypes.h"

#include <cstdio>

namespace Plenth::GameOps::Sdk {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::RewardedVideo:
      return "rewarded_video";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "unknown";
}

std::string ImpressionData::ToString() const {
  char revenueText[32];
  // Six decimals keep small amounts visible: 0.0125 becomes "0.012500".
  std::snprintf(revenueText, sizeof(revenueText), "%.6f", revenue);
  return "adUnit: " + adUnit + ", adNetwork: " + adNetwork + ", instanceName: " + instanceName +
         ", placement: " + placement + ", revenue: " + revenueText + ", precision: " + precision;
}

}  // namespace Plenth::GameOps::Sdk
