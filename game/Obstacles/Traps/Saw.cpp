/*
 * Registers the saw as a component; it inherits all its behaviour.
 */
#include "game/Obstacles/Traps/Saw.h"

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(Scarrow::Saw)
