/*
 * Creates scene objects, attaches components and sends Awake, OnEnable and OnDisable as active
 * state changes down the hierarchy. The scene owns each object, and an object owns its components,
 * its Transform first among them. A component's flags are set before the matching hook runs, so a
 * hook that changes state again does not get the same call twice. Destroy only queues the target
 * with a scene.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform)
    : scene_(scene), name_(std::move(name)) {
  // The raw pointer is kept before ownership moves into components_. Marking the Transform awoken
  // keeps RefreshActiveState from calling its Awake.
  transform_ = transform.get();
  transform->gameObject_ = this;
  transform->awoken_ = true;
  transform->started_ = true;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  // A parent's scene wins over the current one, so a child lands in the scene its parent belongs
  // to.
  Scene* scene = parent ? parent->gameObject()->scene() : Scene::Current();
  assert(scene != nullptr && "no scene to create objects in");
  auto object = std::unique_ptr<GameObject>(new GameObject(scene, std::move(name), std::move(transform)));
  GameObject* raw = object.get();
  scene->Register(std::move(object));
  if (parent != nullptr) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
    // Taken straight from the parent: under an inactive parent the child starts inactive in the
    // hierarchy, though its own activeSelf_ stays true.
    raw->suspendLifecycle_ = parent->gameObject()->suspendLifecycle_;
    raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    scene->AddRoot(raw);
    raw->activeInHierarchy_ = true;
  }
  return raw;
}

GameObject* GameObject::ParentObject() const {
  return transform_->parent_ ? transform_->parent_->gameObject() : nullptr;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("[GameObject] Layer " + std::to_string(layer) + " is outside 0-31 on " + name_);
    return;
  }
  layer_ = layer;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->typeName_ = std::move(typeName);
  components_.push_back(std::move(component));
  scene_->RegisterBehaviour(raw);
  // When the object is suspended or inactive, Awake is left to RefreshActiveState, which sends it
  // once the object becomes active.
  if (!suspendLifecycle_ && activeInHierarchy_) {
    raw->awoken_ = true;
    raw->Awake();
    // Checked afresh because Awake may have disabled or destroyed the component, deactivated the
    // object, or already caused OnEnable through SetEnabled.
    if (raw->enabled_ && activeInHierarchy_ && !raw->destroyQueued_ && !raw->enableNotified_) {
      raw->enableNotified_ = true;
      raw->OnEnable();
    }
  }
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveState();
}

void GameObject::RefreshActiveState() {
  GameObject* parent = ParentObject();
  const bool shouldBeActive = activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  const bool wasActive = activeInHierarchy_;
  // Stored before any hook runs, so hooks see the new state and the loop can tell when one of them
  // has reversed it.
  activeInHierarchy_ = shouldBeActive;
  if (!suspendLifecycle_ && wasActive != shouldBeActive) {
    // Index loops: a hook may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (shouldBeActive) {
        if (c->destroyQueued_) continue;
        // A hook deactivated the object again, and that nested call has already sent the OnDisable
        // calls due.
        if (!activeInHierarchy_) break;
        if (!c->awoken_) {
          c->awoken_ = true;
          c->Awake();
        }
        if (c->enabled_ && !c->enableNotified_ && activeInHierarchy_) {
          c->enableNotified_ = true;
          scene_->startsMayBeDue_ = true;
          c->OnEnable();
        }
      } else {
        // A hook may have activated the object again; the rest stay as they are.
        if (activeInHierarchy_) break;
        if (c->enableNotified_) {
          c->enableNotified_ = false;
          c->OnDisable();
        }
        // Runs for disabled components too, since StartCoroutine asks only that the object be
        // active.
        scene_->coroutines().StopAllOwnedBy(c);
      }
    }
  }
  // A child's state depends on its own flag and its parent's state, so an unchanged parent ends
  // the walk, except during suspension, when the whole subtree is recomputed.
  if (wasActive != shouldBeActive || suspendLifecycle_) {
    if (suspendLifecycle_) {
      // No hook can run, so the children cannot change under the walk.
      for (Transform* child : transform_->children_) child->gameObject()->RefreshActiveState();
    } else {
      // A copy, because a hook may create a child here, and growing children_ would invalidate the
      // iteration.
      std::vector<Transform*> children = transform_->children_;
      for (Transform* child : children) child->gameObject()->RefreshActiveState();
    }
  }
}

void GameObject::CollectComponentsInChildren(std::vector<Component*>& out, bool includeInactive) const {
  // An inactive object cuts off its whole subtree, as nothing below it can be active in the
  // hierarchy.
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (!c->destroyQueued_) out.push_back(c.get());
  }
  for (Transform* child : transform_->children_) child->gameObject()->CollectComponentsInChildren(out, includeInactive);
}

namespace {

// The scene that owns `target`, which need not be the current one.
Scene* OwningScene(Object* target) {
  if (auto* object = dynamic_cast<GameObject*>(target)) return object->scene();
  if (auto* component = dynamic_cast<Component*>(target); component != nullptr && component->gameObject() != nullptr) {
    return component->gameObject()->scene();
  }
  // A component not attached to an object, or another kind of Object, falls back to the current
  // scene; with none, Destroy does nothing.
  return Scene::Current();
}

}  // namespace

void Destroy(Object* target) {
  if (target == nullptr) return;
  if (Scene* scene = OwningScene(target)) scene->QueueDestroy(target);
}

void Destroy(Object* target, float seconds) {
  if (target == nullptr) return;
  if (Scene* scene = OwningScene(target)) scene->QueueDestroy(target, seconds);
}

}  // namespace engine
