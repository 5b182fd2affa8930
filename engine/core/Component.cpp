#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() = default;

void Component::FixedUpdate() {
  if (hookInfo_ != nullptr) hookInfo_->empty |= Scene::kFixedUpdateHook;
}
void Component::Update() {
  if (hookInfo_ != nullptr) hookInfo_->empty |= Scene::kUpdateHook;
}
void Component::LateUpdate() {
  if (hookInfo_ != nullptr) hookInfo_->empty |= Scene::kLateUpdateHook;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string kNone;
  return gameObject_ ? gameObject_->name() : kNone;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_ == nullptr || gameObject_->suspendLifecycle_ || !gameObject_->activeInHierarchy()) return;
  // A component on its way out is never enabled again: a neighbour's OnDestroy may try, and
  // whatever its OnEnable registered (a physics fixture, a subscription) would outlive it.
  if (enabled && (destroyQueued_ || gameObject_->IsDestroyQueued())) return;
  if (enabled && awoken_ && !enableNotified_) {
    enableNotified_ = true;
    gameObject_->scene()->startsMayBeDue_ = true;
    OnEnable();
  } else if (!enabled && enableNotified_) {
    enableNotified_ = false;
    OnDisable();
  }
}

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
    Log::Error("[Coroutine] Cannot start a timed sequence on inactive object " + name());
    return {};
  }
  return gameObject_->scene()->coroutines().Start(this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
  if (gameObject_ != nullptr) gameObject_->scene()->coroutines().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (gameObject_ != nullptr) gameObject_->scene()->coroutines().StopAllOwnedBy(this);
}

}  // namespace engine
