/*
 * Anchors its own rectangle to the area that its mode picks from the screen's safe area, polling
 * in Update and acting only when that area changes. It waits until the UIManager and its main
 * canvas exist.
 */
#include "framework/Common/UI/FullSafeAreaPortrait.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/Common/UI/UIManager.h"

namespace Plenth::Common::UI {

void FullSafeAreaPortrait::DescribeFields(engine::FieldList<FullSafeAreaPortrait>& fields) {
  fields.Field("DesignRatio", &FullSafeAreaPortrait::DesignRatio)
      .Field("useEditorSafeArea", &FullSafeAreaPortrait::useEditorSafeArea)
      .Field("Mode", &FullSafeAreaPortrait::Mode);
}

engine::Rect FullSafeAreaPortrait::AreaFor(SafeMode mode, const engine::Rect& safeArea) {
  // Adding y to the height keeps the top edge in place while the bottom drops to 0: y 100 with
  // height 1800 becomes y 0 with height 1900.
  if (mode == SafeMode::SafeTop) return {0.0f, 0.0f, safeArea.width, safeArea.height + safeArea.y};
  return safeArea;
}

void FullSafeAreaPortrait::Update() {
  UIManager* manager = UIManager::Instance();
  if (manager == nullptr || manager->MainCanvas() == nullptr) return;
  const engine::Rect area = AreaFor(Mode, engine::Screen::safeArea());
  if (area == lastSafeArea_) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  const engine::Vector2 pixels = manager->MainCanvas()->pixelSize();
  if (rect == nullptr || pixels.x <= 0.0f || pixels.y <= 0.0f) return;
  // Remembered only after the rectangle and the canvas size prove usable, so a failed attempt is
  // repeated on the next Update.
  lastSafeArea_ = area;
  rect->SetAnchors({area.x / pixels.x, area.y / pixels.y},
                   {(area.x + area.width) / pixels.x, (area.y + area.height) / pixels.y});
  rect->SetOffsetMin({0.0f, 0.0f});
  rect->SetOffsetMax({0.0f, 0.0f});
}

}  // namespace Plenth::Common::UI

GRINDLEBY_COMPONENT(Plenth::Common::UI::FullSafeAreaPortrait)
