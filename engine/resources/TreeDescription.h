#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Scene;

// The state of a tree as JSON, in the shape of a template document, for tools, tests and
// state snapshots: name, active flags, layer, tag, local and world position, rotation,
// scale, the transform's type when it is not a plain one, each component with its type,
// enabled flag and serialised fields, and the children.
nlohmann::json DescribeTree(const GameObject* root);
// Every root of the scene, in order.
nlohmann::json DescribeScene(const Scene& scene);

}  // namespace engine
