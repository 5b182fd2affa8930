/*
 * Carries out handle operations by looking the tween up afresh on each call. Data finds the
 * manager by serial, then the slot by generation, and null from either step makes the call do
 * nothing or return a neutral value. Settings go straight into TweenData, while restart, kill and
 * completion go through the manager.
 */
#include "engine/tween/TweenHandle.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager* TweenHandleBase::Manager() const { return TweenManager::FromSerial(manager_); }

// Use the pointer at once and do not store it: a released slot is reused for another tween.
detail::TweenData* TweenHandleBase::Data() const {
  TweenManager* manager = Manager();
  return manager != nullptr ? manager->Resolve(slot_, generation_) : nullptr;
}

bool TweenHandleBase::IsPlaying() const {
  const detail::TweenData* d = Data();
  return d != nullptr && !d->paused;
}

// With a delay of 1, an elapsed 0.4 reads as 0 and 1.5 as 0.5.
float TweenHandleBase::Elapsed() const {
  const detail::TweenData* d = Data();
  return d != nullptr ? static_cast<float>(std::max(0.0, d->elapsed - d->delay)) : 0.0f;
}

float TweenHandleBase::Duration() const {
  const detail::TweenData* d = Data();
  if (d == nullptr) return 0.0f;
  return static_cast<float>(d->kind == detail::TweenKind::Sequence ? d->sequenceDuration : d->duration);
}

void TweenHandleBase::Pause() {
  if (detail::TweenData* d = Data()) d->paused = true;
}

void TweenHandleBase::Play() {
  if (detail::TweenData* d = Data()) d->paused = false;
}

void TweenHandleBase::Restart() {
  if (Data() != nullptr) Manager()->RestartTween(slot_);
}

void TweenHandleBase::Kill(bool complete) {
  if (Data() != nullptr) Manager()->KillTween(slot_, complete);
}

void TweenHandleBase::Complete() {
  if (Data() != nullptr) Manager()->CompleteTween(slot_);
}

void TweenHandleBase::ApplyEaseName(std::string_view name) {
  detail::TweenData* d = Data();
  if (d == nullptr) return;
  if (std::optional<Ease> ease = ParseEase(name)) {
    d->ease = *ease;
    d->useCurve = false;
    return;
  }
  Log::Warning("[Tween] unknown ease \"" + std::string(name) + "\"; keeping " + std::string(EaseName(d->ease)));
}

void TweenHandleBase::ApplyLoops(int loops, LoopType type) {
  detail::TweenData* d = Data();
  if (d == nullptr) return;
  if (d->parent != detail::kNoTween) {
    Log::Warning("[Tween] loops of a tween inside a sequence are fixed when it is placed");
    return;
  }
  // Any negative count is stored as −1, and 0 becomes 1.
  d->loops = loops < 0 ? -1 : std::max(1, loops);
  d->loopType = type;
}

}  // namespace engine
