#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/coroutine/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

// Base of every behaviour attached to a GameObject. The hooks map the game's lifecycle words:
// "when created" → Awake, "when first enabled" → Start (once, before the first Update),
// "whenever enabled/disabled" → OnEnable/OnDisable, "every frame" → Update then LateUpdate,
// "every physics step" → FixedUpdate, "when destroyed" → OnDestroy.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Timed sequences owned by this component; they stop when it is destroyed or its object deactivated.
  CoroutineHandle StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  // Lifecycle hooks. The per-frame ones a component does not override cost nothing after
  // their first call: the scene stops calling them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics messages, delivered after the physics step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

  // Application messages.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // The registered type name this component was created under ("" when added from code).
  const std::string& typeName() const { return typeName_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class TemplateBuilder;

  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable sent without a matching OnDisable
  bool destroyQueued_ = false;
  // The per-frame hooks this component's class leaves empty (bits of Scene's hook constants),
  // shared by every component of the class and learnt from the base versions being called.
  struct HookInfo {
    uint8_t empty = 0;
  };
  HookInfo* hookInfo_ = nullptr;
};

}  // namespace engine

// Component's templates are defined at the end of GameObject.h.
#include "engine/core/GameObject.h"
