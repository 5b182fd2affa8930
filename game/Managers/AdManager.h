#pragma once

#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// Placeholder for the gameplay ad pacing: it only takes its place among the modules and
// answers "not yet" to every question, so no advertisement is ever asked for.
class AdManager : public CustomUtils::SingletonMono<AdManager> {
 public:
  void Init() {}
  bool IsReachedConditionShowInterstitialAd() const { return false; }
};

}  // namespace Scarrow
