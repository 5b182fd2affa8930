/*
 * Owns the single hook log that recorders write to, created on first use, and registers the
 * component and data asset types so that documents can name them.
 */
#include "tests/engine/resources/TemplateTestTypes.h"

namespace engine::resources_test {

std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

}  // namespace engine::resources_test

GRINDLEBY_COMPONENT(engine::resources_test::TplRecorder)
GRINDLEBY_COMPONENT(engine::resources_test::TplDoor)
GRINDLEBY_COMPONENT(engine::resources_test::TplPanelTransform)
GRINDLEBY_COMPONENT(engine::resources_test::TplMover)
GRINDLEBY_DATA_ASSET(engine::resources_test::TplSkin)
GRINDLEBY_DATA_ASSET(engine::resources_test::TplTuning)
