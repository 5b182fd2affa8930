#pragma once

namespace engine {

class GameObject;
class Component;

// A service that runs with the scene's frame: physics, tweens, rendering bookkeeping.
// Systems are called in the order they were added.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After FixedUpdate, once per physics step.
  virtual void OnPhysicsStep() {}
  // After Update and the frame's timed sequences.
  virtual void OnUpdate() {}
  // After LateUpdate.
  virtual void OnLateUpdate() {}
  // A component is about to be destroyed (its OnDestroy has run).
  virtual void OnComponentDestroyed(Component*) {}
  // A whole object and its subtree's components have been destroyed.
  virtual void OnObjectDestroyed(GameObject*) {}
};

}  // namespace engine
