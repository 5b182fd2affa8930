#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameops/sdk/AdMediation/AdMediationTypes.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Plenth::GameOps::Sdk {

class HouseAdMediation;
struct HouseAdCard;

// The scene object of the house-ad mediation: a canvas above every screen holding the banner
// and the full-screen ad, and the frame that drives the mediation.
class HouseAdStage : public engine::Component {
 public:
  // The canvas order above every screen of the game.
  static constexpr int kSortingOrder = 30000;

  // Creates the stage object in the current scene; null (and one log line) when there is none.
  static HouseAdStage* Create(HouseAdMediation* mediation);
  // The mediation is going away: nothing is driven from now on.
  void Detach() { mediation_ = nullptr; }

  // The banner at the foot of the screen, replacing any earlier one; hidden when `visible` is false.
  void ShowBanner(const HouseAdCard& card, bool visible);
  void SetBannerVisible(bool visible);
  void RemoveBanner();
  bool IsBannerVisible() const;

  // The full-screen card of an interstitial or rewarded video; its close button starts hidden
  // for an interstitial and shown (as "Skip") for a rewarded video.
  void ShowFullscreen(const HouseAdCard& card, AdFormat format);
  void OfferClose(const std::string& label);
  void SetCountdown(const std::string& text);
  void RemoveFullscreen();

  void Update() override;

 private:
  engine::GameObject* MakePanel(const char* name, engine::GameObject* parent) const;
  engine::Text* MakeText(const char* name, engine::GameObject* parent, const std::string& text, int size) const;

  HouseAdMediation* mediation_ = nullptr;
  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::GameObject> fullscreen_;
  engine::Ref<engine::GameObject> close_;
  engine::Ref<engine::Text> closeLabel_;
  engine::Ref<engine::Text> countdown_;
};

}  // namespace Plenth::GameOps::Sdk
