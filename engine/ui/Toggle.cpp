/*
 * Keeps a switch, its check graphic and its group in step. Changes go through Toggle::Set, which
 * stores the value, lets the group turn the others off, updates the graphic and then raises the
 * event. Group and toggle hold plain pointers to each other, so each clears the other's on
 * destruction.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ToggleGroup.h"

GRINDLEBY_COMPONENT(engine::Toggle)
GRINDLEBY_COMPONENT(engine::ToggleGroup)

namespace engine {

void Toggle::DescribeFields(FieldList<Toggle>& f) {
  f.Inherit<Selectable>().Field("isOn", &Toggle::isOn_).Field("graphic", &Toggle::graphic_).Field("group", &Toggle::group_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // SetGroup compares against registeredGroup_, so a group_ that was filled in without it is still
  // registered here.
  SetGroup(group_.Get());
  if (isOn_ && registeredGroup_ != nullptr) registeredGroup_->NotifyToggleOn(this);
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (registeredGroup_ != nullptr) registeredGroup_->Unregister(this);
  registeredGroup_ = nullptr;
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (registeredGroup_ != group) {
    if (registeredGroup_ != nullptr) registeredGroup_->Unregister(this);
    registeredGroup_ = group;
    if (group != nullptr) group->Register(this);
  }
  group_ = group;
}

void Toggle::Set(bool value, bool notify) {
  // Stops repeated events.
  if (isOn_ == value) return;
  isOn_ = value;
  if (value && registeredGroup_ != nullptr) registeredGroup_->NotifyToggleOn(this);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // In a group that must keep one on, the one on stays on.
  if (isOn_ && registeredGroup_ != nullptr && !registeredGroup_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  // Hides the graphic by fading it, without disabling it.
  if (Graphic* g = graphic_.Get()) g->SetCrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void ToggleGroup::DescribeFields(FieldList<ToggleGroup>& f) { f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Works on a copy, since listeners run by SetIsOn may change toggles_.
  const std::vector<Toggle*> others = toggles_;
  for (Toggle* t : others) {
    // Turning off does not notify the group, so this does not recurse.
    if (t != toggle) t->SetIsOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::OnDestroy() {
  for (Toggle* t : toggles_) t->registeredGroup_ = nullptr;
  toggles_.clear();
}

}  // namespace engine
