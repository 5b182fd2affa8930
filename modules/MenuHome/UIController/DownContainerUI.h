#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/FieldList.h"
#include "framework/Common/UI/UIController.h"
#include "modules/MenuHome/UIController/FloatingButton.h"

namespace Ossel {

// A bottom tab bar: one tab is selected at a time; its icon is active and animated, and only
// its name and its page show.
class DownContainerUI : public Plenth::Common::UI::UIController {
 public:
  // The tab selected when the pages are given.
  static constexpr int FIRST_SELECTED = 1;

  // Gives tab i the page listUI[i], for every i that has a tab, then selects FIRST_SELECTED.
  void InitFloatingUI(const std::vector<Plenth::Common::UI::UIController*>& listUI);
  // Selects tab `index` (bound to the tabs' buttons); an index outside the tabs selects none.
  void PlayButton(int index);

  const std::vector<FloatingButton>& FloatingButtons() const { return _floatingButtons; }

  static void DescribeFields(engine::FieldList<DownContainerUI>& fields);

 private:
  std::vector<FloatingButton> _floatingButtons;
  std::shared_ptr<engine::Sprite> _spriteInactive;
  std::shared_ptr<engine::Sprite> _spriteActive;
};

}  // namespace Ossel
