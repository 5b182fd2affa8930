#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/core/ObjectId.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class GameObject;
class Component;
class Object;
class Transform;

// The world of game objects and the frame that drives it. A frame is, in order: the actions
// handed over from other threads (MainThreadQueue), the HTTP transfers' poll, start pending
// components, the physics step (FixedUpdate, systems, physics-step waits), Update, the frame's
// timed sequences, systems' OnUpdate (tweens), LateUpdate, systems' OnLateUpdate, the render
// callback, end-of-frame waits, and finally the queued destructions.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene objects without a parent are created in, and the one Physics2D and the tweens
  // act on: set only by MakeCurrent (or a CurrentScope); null when none is, or it has ended.
  static Scene* Current();
  // Makes this scene current; whoever runs a scene calls this before building in it.
  void MakeCurrent();

  // Makes a scene current for the life of the scope, then restores the one before.
  class CurrentScope {
   public:
    explicit CurrentScope(Scene& scene) : previous_(Current()) { scene.MakeCurrent(); }
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    Scene* previous_;
  };

  // Runs one whole frame of 1/60 s.
  void Step();
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Called between LateUpdate and the end of the frame; the app draws here.
  void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }

  const std::vector<GameObject*>& RootObjects() const { return roots_; }
  // The first active object with this name, or, when `nameOrPath` holds '/', the object at
  // that path from a root ("Root/Child").
  GameObject* Find(std::string_view nameOrPath) const;
  int ObjectCount() const { return static_cast<int>(objects_.size()); }

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back({std::type_index(typeid(T)), std::move(system)});
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& [type, system] : systems_) {
      if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    }
    return nullptr;
  }
  template <class T>
  T& GetOrAddSystem() {
    if (T* existing = GetSystem<T>()) return *existing;
    return AddSystem<T>();
  }

  CoroutineScheduler& coroutines() { return coroutines_; }

  // The per-frame hooks, as bits of a component's set of empty hooks.
  static constexpr uint8_t kFixedUpdateHook = 1;
  static constexpr uint8_t kUpdateHook = 2;
  static constexpr uint8_t kLateUpdateHook = 4;

  // Application notifications, sent to every active, enabled component.
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();

  // Queues destruction at the end of the frame (or after `delaySeconds` of scaled time).
  void QueueDestroy(Object* target, float delaySeconds = 0.0f);
  // Destroys at once; for objects that never entered play (a template that failed to build).
  void DestroyImmediate(GameObject* object);
  // Runs the queued destructions now; the frame does this at its end.
  void ProcessDestroyQueue();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class TemplateBuilder;

  void Register(std::unique_ptr<GameObject> object);
  void RegisterBehaviour(Component* component);
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);
  void RunPendingStarts();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void ForgetComponent(Component* component);
  template <class F>
  void ForEachBehaviour(F&& f);
  template <class F>
  void WalkHook(std::vector<Component*>& list, uint8_t hook, F&& call);
  void CompactBehaviours();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  // Every component in creation order; destroyed ones become null until compaction.
  std::vector<Component*> behaviours_;
  // The same, per frame hook, less those whose hook turned out empty.
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  bool behavioursDirty_ = false;
  int walking_ = 0;  // depth of ForEachBehaviour walks in progress
  std::vector<Component*> pendingStart_;
  // Set when a component was added or enabled since the pending starts were last looked at.
  bool startsMayBeDue_ = false;
  std::vector<Component*> startScratch_;
  struct DelayedDestroy {
    ObjectId target;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<ObjectId> destroyBatch_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  CoroutineScheduler coroutines_;
  std::function<void()> render_;
};

}  // namespace engine
