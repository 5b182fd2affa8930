/*
 * Switches a group through alpha and input: switching off leaves the object active but transparent
 * and untouchable, and switching on reverses this.
 */
#include "framework/Common/UI/UIGroup.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace Plenth::UI {

void UIGroup::DescribeFields(engine::FieldList<UIGroup>& fields) {
  fields.Field("_isVisible", &UIGroup::_isVisible)
      .Field("canvasGroup", &UIGroup::canvasGroup)
      .Field("_isCurrentScene", &UIGroup::_isCurrentScene);
}

void UIGroup::Switch(bool active) {
  engine::GameObject* object = gameObject();
  if (active && !object->activeSelf()) object->SetActive(true);
  // The canvas group is looked up, or added, only when an active object is switched off; until
  // then there is no transparency to undo.
  if (!active && object->activeSelf() && !canvasGroup) {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = object->AddComponent<engine::CanvasGroup>();
  }
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->SetAlpha(active ? 1.0f : 0.0f);
    group->SetInteractable(active);
    group->SetBlocksRaycasts(active);
  }
  SetEnabled(active);
  // The hook runs last, so it finds the new state in place.
  OnSwitch(active);
}

void UIGroup::UpdateSceneStatus(bool visible) {
  _isVisible = visible;
  _isCurrentScene = visible;
  if (visible) OnVisible();
}

}  // namespace Plenth::UI

GRINDLEBY_COMPONENT(Plenth::UI::UIGroup)
