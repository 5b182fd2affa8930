#include "game/Obstacles/Movers/ObstacleMultiAction.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"

namespace Scarrow {

void ObstacleMultiAction::DescribeFields(engine::FieldList<ObstacleMultiAction>& fields) {
  fields.Inherit<Obstacle>().Field("_listObstacles", &ObstacleMultiAction::_listObstacles);
}

void ObstacleMultiAction::HandlePlayerTriggerPoint() { StartCoroutine(IE_RunObstacles()); }

engine::Coroutine ObstacleMultiAction::IE_RunObstacles() {
  // A copy: the list is authored data and must not change under a running sequence.
  const std::vector<engine::Ref<Obstacle>> obstacles = _listObstacles;
  for (const engine::Ref<Obstacle>& entry : obstacles) {
    Obstacle* obstacle = entry.Get();
    // An empty or destroyed entry can never report done.
    if (obstacle == nullptr) co_return;
    obstacle->HandlePlayerTriggerPoint();
    engine::WaitUntil done([entry] { return entry && entry->IsActionDone(); });
    co_await done;
    entry->SetIsActionDone(false);
    engine::Log::Error("MultiAction!");
  }
  engine::Log::Error("HERE!");
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::ObstacleMultiAction)
