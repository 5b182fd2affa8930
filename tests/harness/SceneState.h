#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace grindleby::testing {

// One object's state in a frame: where it sits in the tree and a hash of its transform, active
// flag, layer, components' enabled flags, bodies' velocities and the character's state.
struct ObjectState {
  std::string path;
  uint64_t hash = 0;
  bool operator==(const ObjectState&) const = default;
};

// Every object of the scene, in tree order.
std::vector<ObjectState> CaptureSceneState(const engine::Scene& scene);

// The scene's states frame by frame, as a run records them.
class StateTrace {
 public:
  void Record(int64_t frame, const engine::Scene& scene);
  size_t size() const { return frames_.size(); }
  // Where two runs part: the first frame whose state differs and the first object that differs
  // there; nullopt when they agree frame for frame.
  static std::optional<std::string> FirstDifference(const StateTrace& a, const StateTrace& b);

 private:
  struct Frame {
    int64_t number = 0;
    std::vector<ObjectState> objects;
  };
  std::vector<Frame> frames_;
};

}  // namespace grindleby::testing
