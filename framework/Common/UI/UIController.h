#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/FieldList.h"
#include "framework/Common/UI/UIListeners.h"

namespace Plenth::Common::UI {

// The root component of every screen. The UIManager drives it through the entry points below,
// which run the overridable hooks in a fixed order and tell the listeners.
class UIController : public engine::Component {
 public:
  bool IgnoredBackKey() const { return _ignoredBackKey; }
  // The layer the screen was last activated in.
  int UILayer() const { return uiLayer_; }
  bool IsActive() const { return isActive_; }
  bool IsStarted() const { return isStarted_; }
  // The resource path it was shown by, below the manager's base folder; empty for a screen
  // placed in the scene by hand.
  const std::string& UIPath() const { return uiPath_; }
  void SetUIPath(std::string path) { uiPath_ = std::move(path); }

  // --- Entry points used by the manager.
  void UIActive(int layer);
  void UIStart();
  void UIDeactive();
  void UIRefresh();
  void UIRemoved();
  void Back() { OnBack(); }

  // Listeners are not owned; a listener unregisters itself before it goes.
  void RegisterActiveListener(IActiveUIListener& listener);
  void UnregisterActiveListener(IActiveUIListener& listener);
  void RegisterRefreshListener(IRefreshUIListener& listener);
  void UnregisterRefreshListener(IRefreshUIListener& listener);

  static void DescribeFields(engine::FieldList<UIController>& fields);

 protected:
  virtual void OnUIStart() {}
  virtual void OnUIActive() {}
  virtual void OnUIDeactive() {}
  virtual void OnUIRefresh() {}
  virtual void OnBack() {}
  virtual void OnUIRemoved() {}

 private:
  bool _ignoredBackKey = false;
  int uiLayer_ = 0;
  bool isActive_ = false;
  bool isStarted_ = false;
  std::string uiPath_;
  std::vector<IActiveUIListener*> activeListeners_;
  std::vector<IRefreshUIListener*> refreshListeners_;
};

}  // namespace Plenth::Common::UI
