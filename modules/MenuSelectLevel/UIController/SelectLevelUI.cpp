/*
 * Lays out and empties the list under Content. ArrangeItems uses the children's order and current
 * heights, so it has to run again after entries are added or resized.
 */
#include "modules/MenuSelectLevel/UIController/SelectLevelUI.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(Ossel::SelectLevelUI)

namespace Ossel {

void SelectLevelUI::DescribeFields(engine::FieldList<SelectLevelUI>& fields) {
  fields.Inherit<Plenth::Common::UI::UIController>()
      .Field("Content", &SelectLevelUI::_content)
      .Field("ItemPrefab", &SelectLevelUI::_itemPrefab)
      .Field("_spacing", &SelectLevelUI::_spacing);
}

void SelectLevelUI::ArrangeItems() {
  engine::RectTransform* content = _content.Get();
  if (content == nullptr) return;
  float top = 0.0f;
  for (engine::Transform* child : content->children()) {
    auto* item = dynamic_cast<engine::RectTransform*>(child);
    // Entries removed by ClearItems may still be children here; counting them would leave a gap
    // above the new ones.
    if (item == nullptr || item->gameObject()->IsDestroyQueued()) continue;
    item->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    item->SetPivot({0.5f, 1.0f});
    // Measured down from the top edge, hence the minus. With a spacing of 15, two entries 100 tall
    // sit at 0 and -115.
    item->SetAnchoredPosition({0.0f, -top});
    top += item->sizeDelta().y + _spacing;
  }
  // The spacing after the last entry is taken off: in that example `top` ends at 230 and the
  // height is 215.
  content->SetSizeDelta({content->sizeDelta().x, top > 0.0f ? top - _spacing : 0.0f});
}

void SelectLevelUI::ClearItems() {
  engine::RectTransform* content = _content.Get();
  if (content == nullptr) return;
  for (engine::Transform* child : content->children()) engine::Destroy(child->gameObject());
}

}  // namespace Ossel
