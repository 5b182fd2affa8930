#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class Scene;

// A named node of the scene: an active flag, a physics layer (0–31), a Transform and components.
// Objects are created in the current scene and owned by it; Destroy removes them at the end of the frame.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  // Creates an empty active object (with a plain Transform) under `parent`, or at the root.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The same, with a Transform subclass (a RectTransform for UI).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>());
  }
  static GameObject* CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Immediate: OnEnable/OnDisable run before this returns.
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool IsDestroyQueued() const { return destroyQueued_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponent(std::move(component));
    return raw;
  }
  // Attaches a component built elsewhere (the template loader); runs Awake/OnEnable when active.
  Component* AddComponent(std::unique_ptr<Component> component, std::string typeName = {});

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyQueued_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyQueued_) result.push_back(t);
    }
    return result;
  }
  // Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    std::vector<Component*> all;
    CollectComponentsInChildren(all, includeInactive);
    for (Component* c : all) {
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Component*> all;
    CollectComponentsInChildren(all, includeInactive);
    std::vector<T*> result;
    for (Component* c : all) {
      if (auto* t = dynamic_cast<T*>(c)) result.push_back(t);
    }
    return result;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->ParentObject()) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* ParentObject() const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend class TemplateBuilder;

  GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform);
  void CollectComponentsInChildren(std::vector<Component*>& out, bool includeInactive) const;
  // Recomputes activeInHierarchy for this subtree and sends the matching enable/disable hooks.
  void RefreshActiveState();

  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  // While a template is being built, hooks wait until the whole tree is ready.
  bool suspendLifecycle_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Queues `target` (a GameObject or a Component) for destruction at the end of the frame.
void Destroy(Object* target);
// Queues `target` for destruction after `seconds` of scaled time.
void Destroy(Object* target, float seconds);

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
