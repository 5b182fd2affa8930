#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/FieldList.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, the one on cannot be turned off by a tap.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  // Turns the others off when `toggle` turns on.
  void NotifyToggleOn(Toggle* toggle);
  bool AnyTogglesOn() const;
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  void OnDestroy() override;

  static void DescribeFields(FieldList<ToggleGroup>& f);

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
