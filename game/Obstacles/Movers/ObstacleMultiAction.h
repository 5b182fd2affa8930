#pragma once

#include <vector>

#include "engine/coroutine/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "game/Obstacles/Obstacle.h"

namespace Scarrow {

// A sequencer: fires its obstacles one after another, each when the one before reports done.
// An obstacle that never reports done (a looping mover, a wall script) holds it there for good.
class ObstacleMultiAction : public Obstacle {
 public:
  static void DescribeFields(engine::FieldList<ObstacleMultiAction>& fields);

  void HandlePlayerTriggerPoint() override;

 private:
  engine::Coroutine IE_RunObstacles();

  std::vector<engine::Ref<Obstacle>> _listObstacles;
};

}  // namespace Scarrow
