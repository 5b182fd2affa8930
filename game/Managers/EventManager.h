#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

class SkinSO;

// The gameplay event hub. Input reaches the character only through CharacterMove and
// CharacterJump; advertisement requests and notifications, skin choice, god mode and the
// trap highlight travel here too. Raising an event nobody listens to does nothing.
class EventManager : public CustomUtils::SingletonMono<EventManager> {
 public:
  engine::Event<int32_t> CharacterMove;  // -1 left, 0 none, +1 right
  engine::Event<> CharacterJump;
  engine::Event<std::shared_ptr<SkinSO>> ChooseSkin;
  engine::Event<> ResetNewSkinNoti;
  engine::Event<> UseLevelPanel;
  engine::Event<> ShowBannerAd;
  engine::Event<> HideBannerAd;
  engine::Event<> ShowInterstitialAd;
  engine::Event<> OnInterstitialAdShow;
  engine::Event<> OnInterstitialAdClose;
  engine::Event<> ShowRewardedAd;
  engine::Event<> OnRewardedAdShow;
  engine::Event<> OnRewardedAdClose;
  engine::Event<> OnRewardedAdEarned;
  engine::Event<bool> ToggleGodMode;
  engine::Event<> ShowTraps;
};

}  // namespace Scarrow
