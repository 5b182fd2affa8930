/*
 * Switches a row of tabs by walking the whole list on each selection, so one pass turns the chosen
 * tab on and the others off. InitFloatingUI hands out the pages and then goes through PlayButton,
 * the same method the tabs' buttons call, so both routes leave the same view.
 */
#include "modules/MenuHome/UIController/DownContainerUI.h"

#include <cstddef>

#include "engine/resources/ComponentRegistry.h"

namespace Ossel {

void DownContainerUI::DescribeFields(engine::FieldList<DownContainerUI>& fields) {
  fields.Inherit<Plenth::Common::UI::UIController>()
      .Field("_floatingButtons", &DownContainerUI::_floatingButtons)
      .Field("_spriteInactive", &DownContainerUI::_spriteInactive)
      .Field("_spriteActive", &DownContainerUI::_spriteActive)
      .Method("PlayButton", &DownContainerUI::PlayButton);
}

void DownContainerUI::InitFloatingUI(const std::vector<Plenth::Common::UI::UIController*>& listUI) {
  // The shorter list ends the loop: with four tabs and three pages, tab 3 keeps the UI it had.
  for (size_t i = 0; i < _floatingButtons.size() && i < listUI.size(); ++i) _floatingButtons[i].UI = listUI[i];
  PlayButton(FIRST_SELECTED);
}

void DownContainerUI::PlayButton(int index) {
  for (size_t i = 0; i < _floatingButtons.size(); ++i) {
    // The cast keeps the comparison signed, so an index of -1 matches no tab.
    const bool selected = static_cast<int>(i) == index;
    FloatingButton& button = _floatingButtons[i];
    if (engine::SpriteAnimator* animator = button.IconAnimator.Get()) {
      animator->SetBool(FloatingButton::ACTIVE_PARAMETER, selected);
    }
    if (engine::Image* icon = button.IconSprite.Get()) icon->SetSprite(selected ? _spriteActive : _spriteInactive);
    if (engine::GameObject* name = button.TextName.Get()) name->SetActive(selected);
    if (Plenth::Common::UI::UIController* page = button.UI.Get()) page->gameObject()->SetActive(selected);
  }
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::DownContainerUI)
