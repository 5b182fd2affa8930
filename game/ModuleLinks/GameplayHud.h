#pragma once

#include <string_view>

namespace Scarrow {

// What gameplay asks of the in-game HUD, found through ModuleLinks; with none registered (the
// stand-alone level scene, or before the HUD exists) every caller skips its HUD step.
class GameplayHud {
 public:
  virtual ~GameplayHud() = default;
  // The HUD screen is on screen.
  virtual bool IsUIEnabled() const = 0;
  virtual void ToggleLevelText(bool isShown) = 0;
  virtual void SetCurrentLevelText(std::string_view text) = 0;
  virtual void SetHomeBtnIntractableStatus(bool interactable) = 0;
  virtual void SetReplayBtnIntractableStatus(bool interactable) = 0;
  virtual void SetSkipLevelBtnIntractableStatus(bool interactable) = 0;
  // The "COMING SOON" notice after the last level; its close leads home.
  virtual void ShowComingSoonLevelPopup() = 0;
  // A replay is under way (its curtain is closing): deaths are ignored meanwhile.
  virtual bool IsRequestRestartLevel() const { return false; }
  // Releases the HUD screen with destruction (the end of a death); it is rebuilt on a retry.
  virtual void ReleaseUI() {}
};

}  // namespace Scarrow
