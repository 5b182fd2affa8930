#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "framework/Common/UI/UIController.h"

namespace Plenth::Common::UI {

// One screen entered in a visible set, with what hides it while it is covered.
struct ActiveControllerData {
  engine::Ref<UIController> Controller;
  // The transparency group that hides the screen while it is covered; empty while shown.
  engine::Ref<engine::CanvasGroup> HiddenCanvas;
  engine::Ref<engine::GraphicRaycaster> Raycaster;
};

// A layer's set of screens shown together, oldest first, and the set below it that it hides.
struct UIVisibleData {
  std::vector<ActiveControllerData> ActiveControllers;
  std::shared_ptr<UIVisibleData> HiddenData;
  // The captured still image behind this set, if any.
  engine::Ref<engine::Image> Background;
};

// What the manager knows of one screen path.
struct UICachedUnit {
  std::string path;
  // A template loaded ahead (PreloadUI) whose instance is still to be made.
  bool instancing = false;
  std::shared_ptr<engine::Template> asset;
  engine::Ref<engine::GameObject> instanceUI;
};

}  // namespace Plenth::Common::UI
