/*
 * Lists the sprite, tint and done flag that derived obstacles take into their own field lists
 * through Inherit<Obstacle>.
 */
#include "game/Obstacles/Obstacle.h"

#include "engine/resources/ComponentRegistry.h"

namespace Scarrow {

void Obstacle::DescribeFields(engine::FieldList<Obstacle>& fields) {
  fields.Field("_sprRenderer", &Obstacle::_sprRenderer)
      .Field("_color", &Obstacle::_color)
      .Field("_isActionDone", &Obstacle::_isActionDone);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::Obstacle)
