#include "game/Managers/AdManager.h"

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(Scarrow::AdManager)
