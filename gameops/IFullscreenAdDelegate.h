#pragma once

namespace Plenth::GameOps {

// An optional hook of the hub: mutes video ads and switches the app's input during full-screen ads.
class IFullscreenAdDelegate {
 public:
  virtual ~IFullscreenAdDelegate() = default;
  virtual bool ShouldMuteVideoAd() = 0;
  virtual void FullscreenAdSetAppInputActive(bool active) = 0;
};

}  // namespace Plenth::GameOps
