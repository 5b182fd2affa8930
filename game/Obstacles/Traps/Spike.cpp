/*
 * Registers the spike and points the inherited renderer at its own component.
 */
#include "game/Obstacles/Traps/Spike.h"

#include "engine/resources/ComponentRegistry.h"

namespace Scarrow {

void Spike::Awake() { _sprRenderer = GetComponent<engine::SpriteRenderer>(); }

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::Spike)
