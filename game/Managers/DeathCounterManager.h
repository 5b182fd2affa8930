#pragma once

#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// Counts deaths in the save record: the count starts at 5 and goes down by one per death,
// into negative numbers; it never goes up.
class DeathCounterManager : public CustomUtils::SingletonMono<DeathCounterManager> {
 public:
  // The record's NumberOfDeaths; the first-run count without a save-data manager.
  int NumberOfDeath() const;
  // Once per death: count it, mark newly unlocked skins, save, and ask for an interstitial
  // when the ad pacing allows one past level 5.
  void Increase();
};

}  // namespace Scarrow
