#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace grindleby {

// What tools and tests read after a run: the frame, the level, the character, the save record
// as stored (decrypted) and the scene tree.
nlohmann::json DescribeGameState(const engine::Scene& scene);

}  // namespace grindleby
