#include "modules/Common/ModulePlaceholders.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"

namespace Ossel {

void SettingManager::ShowUI() { engine::Log::Warning("[SettingManager] The settings screen is not built yet"); }

void SkinSelectionPopupUIManager::ShowUI() {
  engine::Log::Warning("[SkinSelectionPopupUIManager] The skin popup is not built yet");
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::SettingManager)
GRINDLEBY_COMPONENT(Ossel::SkinSelectionPopupUIManager)
