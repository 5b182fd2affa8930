/*
 * Draws a two-state switch by moving a knob and swapping a sprite, both in Show, which the on and
 * off setters call with their own position and sprite index. Awake only reports unset parts; Show
 * skips each absent one separately.
 */
#include "modules/Common/UI/SwitchUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"

namespace Ossel {

void SwitchUI::DescribeFields(engine::FieldList<SwitchUI>& f) {
  f.Field("_stateSprites", &SwitchUI::_stateSprites)
      .Field("_stateImage", &SwitchUI::_stateImage)
      .Field("_slider", &SwitchUI::_slider)
      .Field("_sliderOnPosition", &SwitchUI::_sliderOnPosition)
      .Field("_sliderOffPosition", &SwitchUI::_sliderOffPosition);
}

void SwitchUI::Awake() {
  // Collects the gaps into one message, so a badly configured switch logs a single error.
  std::string missing;
  if (_stateSprites.size() < 2) missing += " two _stateSprites (on, off)";
  if (!_stateImage) missing += " _stateImage";
  if (!_slider) missing += " _slider";
  if (!missing.empty()) {
    engine::Log::Error("[SwitchUI] " + engine::Excerpt(gameObject()->name()) + " lacks" + missing +
                       "; those parts stay as they are");
  }
}

void SwitchUI::SetOnImmediately() { Show(_sliderOnPosition, 0); }

void SwitchUI::SetOffImmediately() { Show(_sliderOffPosition, 1); }

void SwitchUI::Show(float sliderX, size_t spriteIndex) {
  if (engine::RectTransform* slider = _slider.Get()) {
    // Only x is replaced; the knob keeps its y.
    engine::Vector2 position = slider->anchoredPosition();
    position.x = sliderX;
    slider->SetAnchoredPosition(position);
  }
  // With a single sprite, on shows sprite 0 and off, index 1, leaves the image unchanged.
  if (engine::Image* image = _stateImage.Get(); image != nullptr && spriteIndex < _stateSprites.size()) {
    image->SetOverrideSprite(_stateSprites[spriteIndex]);
  }
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::SwitchUI)
