#pragma once

#include <cstdint>

#include "engine/resources/FieldList.h"

namespace Scarrow {

// A wall script's turn: the absolute z angle in degrees and how long to take.
struct ObstacleRotProb {
  int32_t angle = 0;
  float timeRotate = 0.5f;

  static void DescribeFields(engine::FieldList<ObstacleRotProb>& fields) {
    fields.Field("angle", &ObstacleRotProb::angle).Field("timeRotate", &ObstacleRotProb::timeRotate);
  }
};

}  // namespace Scarrow
