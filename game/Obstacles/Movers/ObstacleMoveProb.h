#pragma once

#include "engine/math/Vector3.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// A wall script's move: where to go (world position) and how long to take.
struct ObstacleMoveProb {
  engine::Vector3 position;
  float timeMove = 0.5f;

  static void DescribeFields(engine::FieldList<ObstacleMoveProb>& fields) {
    fields.Field("position", &ObstacleMoveProb::position).Field("timeMove", &ObstacleMoveProb::timeMove);
  }
};

}  // namespace Scarrow
