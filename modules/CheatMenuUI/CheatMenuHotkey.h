#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "modules/CheatMenuUI/CheatMenuUI.h"

namespace Scarrow {

// F1 shows or hides the debug menu: the developers' way in, since nothing in the game opens it.
class CheatMenuHotkey : public engine::Component {
 public:
  void Update() override;

  static void DescribeFields(engine::FieldList<CheatMenuHotkey>& fields);

 private:
  engine::Ref<CheatMenuUI> _cheatMenu;
};

}  // namespace Scarrow
