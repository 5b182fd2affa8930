#pragma once

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween, with its own delay, loops and ease
// (linear unless set). Build it before it starts playing; a tween placed in it belongs to it
// and is no longer controlled on its own. Create with Tween::CreateSequence().
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;

  // Places `tween` at the end of the timeline.
  Sequence Append(const TweenHandleBase& tween);
  // Places `tween` where the last appended, joined or inserted one begins.
  Sequence Join(const TweenHandleBase& tween);
  // Places `tween` at `atSeconds` from the start.
  Sequence Insert(float atSeconds, const TweenHandleBase& tween);
  // Adds empty time at the end.
  Sequence AppendInterval(float seconds);
  // Adds empty time at the start, moving everything later.
  Sequence PrependInterval(float seconds);
  // Calls `callback` when the timeline reaches its current end.
  Sequence AppendCallback(std::function<void()> callback);
  // Calls `callback` when the timeline reaches `atSeconds`.
  Sequence InsertCallback(float atSeconds, std::function<void()> callback);
  // Seconds of one loop of the timeline.
  float TimelineDuration() const;
  // The sequence as a plain handle.
  TweenHandle AsTween() const { return TweenHandle(manager_, slot_, generation_); }

 private:
  friend class TweenManager;
  Sequence(uint32_t manager, uint32_t slot, uint32_t generation) : TweenControls(manager, slot, generation) {}
  Sequence Place(double at, const TweenHandleBase& tween, bool moveInsertPoint);
};

}  // namespace engine
