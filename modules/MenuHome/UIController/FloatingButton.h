#pragma once

#include "engine/animation/SpriteAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Image.h"
#include "framework/Common/UI/UIController.h"

namespace Ossel {

// One tab of the bottom tab bar: its icon (animated, with a bool "Active"), its name and the
// page it opens.
struct FloatingButton {
  static constexpr const char* ACTIVE_PARAMETER = "Active";

  engine::Ref<engine::SpriteAnimator> IconAnimator;
  engine::Ref<engine::Image> IconSprite;
  engine::Ref<engine::GameObject> TextName;
  engine::Ref<Plenth::Common::UI::UIController> UI;

  static void DescribeFields(engine::FieldList<FloatingButton>& fields) {
    fields.Field("IconAnimator", &FloatingButton::IconAnimator)
        .Field("IconSprite", &FloatingButton::IconSprite)
        .Field("TextName", &FloatingButton::TextName)
        .Field("UI", &FloatingButton::UI);
  }
};

}  // namespace Ossel
