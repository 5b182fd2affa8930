#pragma once

#include <cstdint>
#include <vector>

#include "engine/resources/FieldList.h"
#include "game/Obstacles/Movers/ObstacleProb.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/ShowTrapsListener.h"

namespace Scarrow {

// A wall script: when triggered this object plays its moves and turns one after another, to
// absolute world positions and absolute angles. It never reports done.
class WallMultiAction : public Obstacle {
 public:
  static void DescribeFields(engine::FieldList<WallMultiAction>& fields);

  void HandlePlayerTriggerPoint() override;
  // Applies the debug menu's show-traps switch to the sprite.
  void OnShowTraps();

  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<ObstacleProb> _listProbs;
  int32_t _originalSortingOrder = 0;

  ShowTrapsListener _showTraps;
};

}  // namespace Scarrow
