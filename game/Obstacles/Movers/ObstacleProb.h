#pragma once

#include "engine/resources/FieldList.h"
#include "game/Obstacles/Movers/ObstacleMoveProb.h"
#include "game/Obstacles/Movers/ObstacleRotProb.h"
#include "game/Obstacles/Movers/WallAction.h"

namespace Scarrow {

// One step of a wall script; only the record that matches `action` is used.
struct ObstacleProb {
  WallAction action = WallAction::Move;
  ObstacleMoveProb moveProb;
  ObstacleRotProb rotateProb;

  static void DescribeFields(engine::FieldList<ObstacleProb>& fields) {
    fields.Field("action", &ObstacleProb::action)
        .Field("moveProb", &ObstacleProb::moveProb)
        .Field("rotateProb", &ObstacleProb::rotateProb);
  }
};

}  // namespace Scarrow
