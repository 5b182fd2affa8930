/*
 * Fills one list entry and reports its levels when play is pressed. Setup stores the levels and
 * the callback in the entry, and the click handler reads them at the moment of the press, so a
 * repeated Setup takes effect without rewiring the button.
 */
#include "modules/MenuSelectLevel/UIController/SelectLevelItem.h"

#include <utility>

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(Ossel::SelectLevelItem)

namespace Ossel {
namespace {

// "LEVEL 4", "LEVELS 1-6", or "LEVELS 2, 5, 9" for levels out of order.
std::string LevelsLabel(const std::vector<int>& levels) {
  if (levels.empty()) return "";
  if (levels.size() == 1) return "LEVEL " + std::to_string(levels.front());
  bool consecutive = true;
  // Each level must be exactly one above the last: {1, 2, 3} becomes "1-3", while {3, 2, 1} and
  // {4, 4} are written out in full.
  for (size_t i = 1; i < levels.size(); ++i) consecutive = consecutive && levels[i] == levels[i - 1] + 1;
  if (consecutive) return "LEVELS " + std::to_string(levels.front()) + "-" + std::to_string(levels.back());
  std::string label = "LEVELS ";
  for (size_t i = 0; i < levels.size(); ++i) label += (i ? ", " : "") + std::to_string(levels[i]);
  return label;
}

}  // namespace

void SelectLevelItem::DescribeFields(engine::FieldList<SelectLevelItem>& fields) {
  fields.Field("Icon", &SelectLevelItem::_icon)
      .Field("TextName", &SelectLevelItem::_textName)
      .Field("TextLevels", &SelectLevelItem::_textLevels)
      .Field("ButtonPlay", &SelectLevelItem::_buttonPlay);
}

void SelectLevelItem::Setup(const std::string& name, std::vector<int> levels, PlayAction onPlay) {
  levels_ = std::move(levels);
  onPlay_ = std::move(onPlay);
  if (engine::Text* text = _textName.Get()) text->SetText(name);
  // Reads the member, because the parameter was moved from above.
  if (engine::Text* text = _textLevels.Get()) text->SetText(LevelsLabel(levels_));
  // A second listener would report the levels twice for one press.
  if (engine::Button* button = _buttonPlay.Get(); button != nullptr && !listening_) {
    button->onClick.AddListener(this, &SelectLevelItem::OnPlayClicked);
    listening_ = true;
  }
}

void SelectLevelItem::OnPlayClicked() {
  if (onPlay_) onPlay_(levels_);
}

}  // namespace Ossel
