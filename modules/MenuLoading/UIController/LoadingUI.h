#pragma once

#include "engine/resources/FieldList.h"
#include "framework/Common/UI/UIController.h"

namespace Ossel {

// The loading screen. Its text animates itself (LoadingTextAnimation); the screen has no
// behaviour of its own.
class LoadingUI : public Plenth::Common::UI::UIController {
 public:
  static void DescribeFields(engine::FieldList<LoadingUI>& fields) { fields.Inherit<Plenth::Common::UI::UIController>(); }
};

}  // namespace Ossel
