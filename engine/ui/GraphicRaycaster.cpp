/*
 * Registers a component that adds no fields or behaviour of its own.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(engine::GraphicRaycaster)
