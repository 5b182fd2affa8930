#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace grindleby::tools {

// The physics layers a level's objects are put on.
constexpr int kGroundLayer = 3;
constexpr int kTrapLayer = 7;
constexpr int kGoalLayer = 8;
// The camera's 9 × 16 view, centred on (0, 0): every object's position lies inside it.
constexpr float kScreenHalfWidth = 4.5f;
constexpr float kScreenHalfHeight = 8.0f;

// Checks one level document and returns one message per fault, each naming the file and,
// where there is one, the object ("<file>: object \"Floor\" (/children/3): ..."). The rules:
//  - the file parses as JSON and builds as a template (every field and reference resolves);
//  - the root has a Level whose _characterStartPoint and _goal are set;
//  - every TriggerPoint names the obstacle it fires (_obstacle);
//  - the object holding the Goal is on layer 8; a TriggerPoint, Spike, Saw, FallingText or
//    Boundary with a collider is on layer 7; any other object with a solid (non-trigger)
//    collider is a floor or wall and is on layer 3, unless it carries a trap or a modifier;
//  - every object's world position (its own and its parents' positions, scaled by its
//    parents' scale; rotation ignored) lies within x ±4.5 and y ±8; the Boundary that catches
//    a fall is below the screen by design.
std::vector<std::string> CheckLevelFile(const std::filesystem::path& file);

}  // namespace grindleby::tools
