#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/Common/UI/UIController.h"

namespace Ossel {

// The level select screen: a scrolling list whose entries its manager builds from
// `ItemPrefab` under `Content`.
class SelectLevelUI : public Plenth::Common::UI::UIController {
 public:
  engine::RectTransform* Content() const { return _content.Get(); }
  const std::shared_ptr<engine::Template>& ItemPrefab() const { return _itemPrefab; }

  // Stacks the entries under Content from the top, `_spacing` apart, and makes Content tall
  // enough to scroll through them all.
  void ArrangeItems();
  // Destroys every entry under Content.
  void ClearItems();

  static void DescribeFields(engine::FieldList<SelectLevelUI>& fields);

 private:
  engine::Ref<engine::RectTransform> _content;
  std::shared_ptr<engine::Template> _itemPrefab;
  float _spacing = 15.0f;
};

}  // namespace Ossel
