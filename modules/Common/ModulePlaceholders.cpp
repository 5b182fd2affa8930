#include "modules/Common/ModulePlaceholders.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/CharacterManager.h"

void Ossel::MainMenuManager::ShowUI() {
  engine::Log::Info("[MainMenu] main menu not built yet");
  if (Scarrow::CharacterManager* characters = Scarrow::CharacterManager::Instance()) characters->DestroyCurrentPlayer();
}

GRINDLEBY_COMPONENT(Ossel::LoadingUIManager)
GRINDLEBY_COMPONENT(Ossel::MainMenuManager)
GRINDLEBY_COMPONENT(Ossel::SettingManager)
GRINDLEBY_COMPONENT(Ossel::SkinSelectionPopupUIManager)
