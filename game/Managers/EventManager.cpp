/*
 * Registers the event hub as a component; it needs no logic.
 */
#include "game/Managers/EventManager.h"

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(Scarrow::EventManager)
