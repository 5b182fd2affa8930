#include "modules/Common/ModulePlaceholders.h"

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(Ossel::LoadingUIManager)
GRINDLEBY_COMPONENT(Ossel::MainMenuManager)
GRINDLEBY_COMPONENT(Ossel::GameplayUIManager)
GRINDLEBY_COMPONENT(Scarrow::GameoverUIManager)
