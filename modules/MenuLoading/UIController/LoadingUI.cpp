/*
 * Registers the loading screen's class with the engine's component registry.
 */
#include "modules/MenuLoading/UIController/LoadingUI.h"

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(Ossel::LoadingUI)
