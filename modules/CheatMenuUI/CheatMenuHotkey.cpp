/*
 * Polls F1 on each update and flips the debug menu through a Ref, so a press does nothing when the
 * menu is not there.
 */
#include "modules/CheatMenuUI/CheatMenuHotkey.h"

#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"

namespace Scarrow {

void CheatMenuHotkey::DescribeFields(engine::FieldList<CheatMenuHotkey>& fields) {
  fields.Field("_cheatMenu", &CheatMenuHotkey::_cheatMenu);
}

void CheatMenuHotkey::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::F1)) return;
  if (CheatMenuUI* menu = _cheatMenu.Get()) menu->ToggleShown();
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CheatMenuHotkey)
