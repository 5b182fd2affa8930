#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() = default;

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
  // A component being destroyed has had its OnDisable: a hook of its teardown that enables it
  // must not put it back into play (a collider would stay in the physics world after it is gone).
  if (enabled && awoken_ && !enableNotified_ && !destroyQueued_) {
    enableNotified_ = true;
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
