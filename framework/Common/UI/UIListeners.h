#pragma once

namespace Plenth::Common::UI {

class UIController;

// Told of a screen's life: started, activated, deactivated (covered or closed) and removed.
class IActiveUIListener {
 public:
  virtual ~IActiveUIListener() = default;
  virtual void OnStartUI(UIController& controller) = 0;
  virtual void OnActiveUI(UIController& controller) = 0;
  virtual void OnDeactiveUI(UIController& controller) = 0;
  virtual void OnRemoveUI(UIController& controller) = 0;
};

// Told each frame the screen is refreshed.
class IRefreshUIListener {
 public:
  virtual ~IRefreshUIListener() = default;
  virtual void OnRefreshUI(UIController& controller) = 0;
};

}  // namespace Plenth::Common::UI
