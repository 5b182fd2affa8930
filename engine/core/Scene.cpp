#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Transform.h"
#include "engine/platform/HttpClient.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

Scene* currentScene = nullptr;

}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
  coroutines_.StopAll();
  // Tear down roots last-created first; every object gets OnDisable and OnDestroy.
  while (!roots_.empty()) DestroyNow(roots_.back());
  objects_.clear();
  systems_.clear();
  if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() { return currentScene; }

void Scene::MakeCurrent() { currentScene = this; }

Scene::CurrentScope::~CurrentScope() { currentScene = previous_; }

void Scene::Register(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

void Scene::RegisterBehaviour(Component* component) {
  // Node-based, so the records keep their addresses; one per component class.
  static std::unordered_map<std::type_index, Component::HookInfo> hookInfoByClass;
  component->hookInfo_ = &hookInfoByClass[std::type_index(typeid(*component))];
  const uint8_t empty = component->hookInfo_->empty;
  behaviours_.push_back(component);
  if ((empty & kFixedUpdateHook) == 0) fixedUpdaters_.push_back(component);
  if ((empty & kUpdateHook) == 0) updaters_.push_back(component);
  if ((empty & kLateUpdateHook) == 0) lateUpdaters_.push_back(component);
  pendingStart_.push_back(component);
  startsMayBeDue_ = true;
}

void Scene::AddRoot(GameObject* object) { roots_.push_back(object); }

void Scene::RemoveRoot(GameObject* object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
      if (root->name() != rootName) continue;
      if (slash == std::string_view::npos) return root->activeInHierarchy() ? root : nullptr;
      Transform* found = root->transform()->Find(path.substr(slash + 1));
      if (found != nullptr && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
    return nullptr;
  }
  for (const auto& object : objects_) {
    if (object->name() == nameOrPath && object->activeInHierarchy() && !object->IsDestroyQueued()) return object.get();
  }
  return nullptr;
}

void Scene::RunPendingStarts() {
  // Components made by a Start (a level built by its driver) start in the same pass, so
  // the frame's physics step never meets a component that has not started.
  // Components waiting on their object's activation need no look until something is enabled.
  if (!startsMayBeDue_) return;
  startsMayBeDue_ = false;
  bool startedAny = true;
  while (startedAny && !pendingStart_.empty()) {
    startedAny = false;
    // Swap with a kept buffer so a steady frame allocates nothing.
    std::vector<Component*>& pending = startScratch_;
    pending.clear();
    pending.swap(pendingStart_);
    for (size_t i = 0; i < pending.size(); ++i) {
      Component* c = pending[i];
      if (c == nullptr || c->started_ || c->destroyQueued_) continue;
      if (!c->awoken_ || !c->isActiveAndEnabled() || c->gameObject()->suspendLifecycle_) {
        pendingStart_.push_back(c);  // starts once it is enabled
        continue;
      }
      c->started_ = true;
      c->Start();
      startedAny = true;
    }
    pending.clear();
  }
}

template <class F>
void Scene::ForEachBehaviour(F&& f) {
  // Components added during the loop wait for the next frame. Components queued for
  // destruction finish the frame, like their objects do.
  ++walking_;
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = behaviours_[i];
    if (c == nullptr || !c->started_ || !c->enabled_) continue;
    if (!c->gameObject()->activeInHierarchy()) continue;
    f(c);
  }
  --walking_;
}

template <class F>
void Scene::WalkHook(std::vector<Component*>& list, uint8_t hook, F&& call) {
  // As ForEachBehaviour; a component whose class leaves the hook empty leaves the list.
  ++walking_;
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c == nullptr) continue;
    if ((c->hookInfo_->empty & hook) != 0) {
      // Another component of its class showed the hook to be empty.
      list[i] = nullptr;
      behavioursDirty_ = true;
      continue;
    }
    if (!c->started_ || !c->enabled_ || !c->gameObject()->activeInHierarchy()) continue;
    call(c);
    // A component destroyed by its own hook is already out of the list.
    if (list[i] == c && (c->hookInfo_->empty & hook) != 0) {
      list[i] = nullptr;
      behavioursDirty_ = true;
    }
  }
  --walking_;
}

void Scene::CompactBehaviours() {
  // Never while a walk holds indices into the list; the end of the frame compacts then.
  if (!behavioursDirty_ || walking_ > 0) return;
  std::erase(behaviours_, nullptr);
  std::erase(fixedUpdaters_, nullptr);
  std::erase(updaters_, nullptr);
  std::erase(lateUpdaters_, nullptr);
  std::erase(pendingStart_, nullptr);
  behavioursDirty_ = false;
}

void Scene::Step() {
  Time::AdvanceFrame();
  // Callbacks handed over from other threads since the last frame touch the game only here.
  MainThreadQueue::Drain();
  // Network transfers advance here without waiting; their completions run on this thread.
  HttpClient::PollAll();
  RunPendingStarts();

  // One physics step per frame at time scale 1; none while paused.
  if (Time::timeScale() > 0.0f) {
    WalkHook(fixedUpdaters_, kFixedUpdateHook, [](Component* c) { c->FixedUpdate(); });
    for (auto& [type, system] : systems_) system->OnPhysicsStep();
    CoroutineScheduler::NotePhysicsStep();
    coroutines_.Tick(CoroutineScheduler::Phase::PhysicsStep);
  }

  WalkHook(updaters_, kUpdateHook, [](Component* c) { c->Update(); });
  coroutines_.Tick(CoroutineScheduler::Phase::Frame);
  for (auto& [type, system] : systems_) system->OnUpdate();
  WalkHook(lateUpdaters_, kLateUpdateHook, [](Component* c) { c->LateUpdate(); });
  for (auto& [type, system] : systems_) system->OnLateUpdate();

  if (render_) render_();
  coroutines_.Tick(CoroutineScheduler::Phase::EndOfFrame);

  if (!delayedDestroy_.empty()) {
    const double now = Time::time();
    for (auto& entry : delayedDestroy_) {
      if (entry.at <= now + 1e-6) {
        if (Object* target = Object::Find(entry.target)) QueueDestroy(target);
        entry.target = ObjectId{};
      }
    }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return d.target.IsNull(); });
  }
  ProcessDestroyQueue();
}

void Scene::QueueDestroy(Object* target, float delaySeconds) {
  if (target == nullptr) return;
  if (delaySeconds > 0.0f) {
    delayedDestroy_.push_back({target->GetObjectId(), Time::time() + delaySeconds});
    return;
  }
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    if (object->scene_ != this) {
      object->scene_->QueueDestroy(object);
      return;
    }
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    if (component->gameObject()->scene_ != this) {
      component->gameObject()->scene_->QueueDestroy(component);
      return;
    }
    if (component->destroyQueued_) return;
    if (component == component->gameObject()->transform()) {
      // A transform goes with its object only.
      return;
    }
    component->destroyQueued_ = true;
  }
  destroyQueue_.push_back(target->GetObjectId());
}

void Scene::ProcessDestroyQueue() {
  // OnDestroy may queue more; keep going until the queue is empty.
  // The batch reuses kept storage, so a frame that destroys need not allocate; a nested call
  // finds the storage taken and starts with its own.
  std::vector<ObjectId> queue;
  queue.swap(destroyBatch_);
  while (!destroyQueue_.empty()) {
    queue.clear();
    queue.swap(destroyQueue_);
    for (ObjectId id : queue) {
      Object* target = Object::Find(id);
      if (target == nullptr) continue;
      if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyNow(object);
      } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(component);
      }
    }
  }
  queue.clear();
  destroyBatch_.swap(queue);
  CompactBehaviours();
}

void Scene::ForgetComponent(Component* component) {
  for (std::vector<Component*>* list : {&behaviours_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) {
    auto it = std::find(list->begin(), list->end(), component);
    if (it != list->end()) *it = nullptr;
  }
  std::replace(pendingStart_.begin(), pendingStart_.end(), component, static_cast<Component*>(nullptr));
  // The list of starts being run right now, if any.
  std::replace(startScratch_.begin(), startScratch_.end(), component, static_cast<Component*>(nullptr));
  behavioursDirty_ = true;
}

void Scene::DestroyComponentNow(Component* component) {
  GameObject* owner = component->gameObject();
  coroutines_.StopAllOwnedBy(component);
  if (component->enableNotified_) {
    component->enableNotified_ = false;
    component->OnDisable();
  }
  if (component->awoken_) component->OnDestroy();
  // A sequence its own OnDisable or OnDestroy started must not outlive it either.
  coroutines_.StopAllOwnedBy(component);
  for (auto& [type, system] : systems_) system->OnComponentDestroyed(component);
  ForgetComponent(component);
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject* object) {
  object->destroyQueued_ = true;
  // Children first, last child first.
  while (!object->transform_->children_.empty()) DestroyNow(object->transform_->children_.back()->gameObject());
  for (size_t i = object->components_.size(); i-- > 0;) {
    Component* c = object->components_[i].get();
    c->destroyQueued_ = true;
    coroutines_.StopAllOwnedBy(c);
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->OnDisable();
    }
  }
  for (size_t i = object->components_.size(); i-- > 0;) {
    Component* c = object->components_[i].get();
    if (c->awoken_ && c != object->transform_) c->OnDestroy();
    for (auto& [type, system] : systems_) system->OnComponentDestroyed(c);
    ForgetComponent(c);
  }
  // Sequences started by the hooks above must not outlive their owners.
  for (const auto& c : object->components_) coroutines_.StopAllOwnedBy(c.get());
  for (auto& [type, system] : systems_) system->OnObjectDestroyed(object);
  object->transform_->DetachFromParent();
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
  assert(it != objects_.end());
  // Components may reach their object while being destroyed: destroy them first, then the object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  while (!owned->components_.empty()) owned->components_.pop_back();
}

void Scene::DestroyImmediate(GameObject* object) {
  if (object == nullptr) return;
  DestroyNow(object);
  CompactBehaviours();
}

void Scene::BroadcastApplicationPause(bool paused) {
  ForEachBehaviour([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Scene::BroadcastApplicationFocus(bool focused) {
  ForEachBehaviour([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Scene::BroadcastApplicationQuit() {
  ForEachBehaviour([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
