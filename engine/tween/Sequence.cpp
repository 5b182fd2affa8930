/*
 * Edits the timeline stored in a sequence's TweenData: items with a start and length, the total
 * duration, and the insert point that Join uses. Changes pass through Editable first, and tweens
 * enter through Place. A refused edit leaves the timeline as it was, and returning the handle lets
 * calls be chained.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// A missing tween or one that is not a sequence gives null silently; one that has begun playing
// also logs a warning.
detail::TweenData* Editable(detail::TweenData* d) {
  if (d == nullptr || d->kind != detail::TweenKind::Sequence) return nullptr;
  if (d->started || d->elapsed > 0.0) {
    Log::Warning("[Tween] a sequence cannot change once it has started playing");
    return nullptr;
  }
  return d;
}

}  // namespace

Sequence Sequence::Place(double at, const TweenHandleBase& tween, bool moveInsertPoint) {
  detail::TweenData* sequence = Editable(Data());
  if (sequence == nullptr) return *this;
  detail::TweenData* child = tween.Data();
  TweenManager* manager = Manager();
  if (child == nullptr || tween.manager_ != manager_) {
    Log::Warning("[Tween] only a live tween of the same scene can join a sequence");
    return *this;
  }
  // The ancestor test keeps a sequence from being placed, directly or through others, inside
  // itself.
  if (child->parent != detail::kNoTween || child->started || child->elapsed > 0.0 ||
      manager->IsAncestor(tween.slot_, slot_)) {
    Log::Warning("[Tween] a tween joins a sequence before it plays, and only one sequence");
    return *this;
  }
  // Must come before TotalLength, since the timeline needs a finite length.
  if (child->loops < 0) {
    Log::Warning("[Tween] a tween in a sequence cannot loop forever; it plays once");
    child->loops = 1;
  }
  child->parent = slot_;
  const double length = manager->TotalLength(*child);
  at = std::max(0.0, at);
  sequence->items.push_back({tween.slot_, at, length, {}});
  if (moveInsertPoint) sequence->lastInsertAt = at;
  // A tween that ends inside the timeline does not change its duration: with 2 seconds so far, one
  // of 1 second at 0.5 leaves 2, while at 1.5 it gives 2.5.
  sequence->sequenceDuration = std::max(sequence->sequenceDuration, at + length);
  return *this;
}

Sequence Sequence::Append(const TweenHandleBase& tween) {
  const detail::TweenData* d = Data();
  return d != nullptr ? Place(d->sequenceDuration, tween, true) : *this;
}

Sequence Sequence::Join(const TweenHandleBase& tween) {
  const detail::TweenData* d = Data();
  return d != nullptr ? Place(d->lastInsertAt, tween, false) : *this;
}

Sequence Sequence::Insert(float atSeconds, const TweenHandleBase& tween) { return Place(atSeconds, tween, true); }

Sequence Sequence::AppendInterval(float seconds) {
  // The insert point stays put, so a Join after this still lines up with the previous tween.
  if (detail::TweenData* d = Editable(Data())) d->sequenceDuration += std::max(0.0f, seconds);
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
  detail::TweenData* d = Editable(Data());
  if (d == nullptr) return *this;
  const double shift = std::max(0.0f, seconds);
  // Items, insert point and duration shift by the same amount, which keeps their spacing.
  for (detail::SequenceItem& item : d->items) item.at += shift;
  d->lastInsertAt += shift;
  d->sequenceDuration += shift;
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
  if (detail::TweenData* d = Editable(Data())) d->items.push_back({detail::kNoTween, d->sequenceDuration, 0.0, std::move(callback)});
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  detail::TweenData* d = Editable(Data());
  if (d == nullptr) return *this;
  const double at = std::max(0.0f, atSeconds);
  d->items.push_back({detail::kNoTween, at, 0.0, std::move(callback)});
  // A callback past the end extends the timeline so that it is reached.
  d->sequenceDuration = std::max(d->sequenceDuration, at);
  return *this;
}

float Sequence::TimelineDuration() const {
  const detail::TweenData* d = Data();
  return d != nullptr ? static_cast<float>(d->sequenceDuration) : 0.0f;
}

}  // namespace engine
