#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Owns and plays the scene's tweens, once per frame after Update and the frame's timed
// sequences. A tween made during frame k first moves in frame k + 1, so a tween of D seconds
// lands exactly on its end value D × 60 frames later. Tweens move in creation order.
class TweenManager : public SceneSystem {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current scene's manager, added on first use; null (and one log line) without a scene.
  static TweenManager* Current();

  // Ends the tweens whose target is `target` (completing them first with `complete`); returns how many.
  int Kill(const Object* target, bool complete = false);
  // Ends the tweens with this id.
  int Kill(std::string_view id, bool complete = false);
  // Jumps the target's tweens to their end, firing OnComplete.
  int Complete(const Object* target);
  int Complete(std::string_view id);
  int KillAll(bool complete = false);
  int CompleteAll();
  // Tweens and sequences (counted once) that exist and are not paused.
  int TotalPlayingTweens() const;
  // Tweens and sequences that exist, paused or not.
  int TotalActiveTweens() const;

  // The ease of new tweens; sequences start linear.
  Ease defaultEase = Ease::OutQuad;

  // A tweener over `spec.components` floats read by `get` and written by `set`.
  TweenHandle CreateTweener(std::function<void(float*)> get, std::function<void(const float*)> set,
                            const detail::TweenerSpec& spec);
  Sequence CreateSequence();

  // Advances every playing tween by this frame's scaled or unscaled time.
  void OnUpdate() override;

 private:
  friend class TweenHandleBase;
  friend class Sequence;

  struct Position {
    int64_t loop;
    double local;
    bool complete;
  };

  static TweenManager* FromSerial(uint32_t serial);
  detail::TweenData* Resolve(uint32_t slot, uint32_t generation);
  uint32_t Allocate();
  template <class Handle>
  Handle HandleFor(uint32_t slot) const {
    return Handle(serial_, slot, slots_[slot].generation);
  }

  bool Goto(uint32_t slot, double elapsed);
  bool Render(uint32_t slot, int64_t loop, double local);
  void RenderTweener(detail::TweenData& d, int64_t loop, double eased);
  bool RenderSequence(uint32_t slot, int64_t loop, double time);
  bool MoveSequence(uint32_t slot, double from, double to, bool callbacks);
  void ShiftForNextRun(uint32_t slot);
  void ResetProgress(uint32_t slot);
  void Capture(detail::TweenData& d);
  bool Fire(const std::function<void()>& callback, const detail::TweenData& d, uint32_t generation);
  Position Locate(const detail::TweenData& d, double played) const;
  float EaseAt(const detail::TweenData& d, float t) const;
  double LoopDuration(const detail::TweenData& d) const;
  int64_t EffectiveLoops(const detail::TweenData& d) const;
  double TotalLength(const detail::TweenData& d) const;
  bool TargetLost(const detail::TweenData& d) const;
  bool IsAncestor(uint32_t maybeAncestor, uint32_t slot) const;

  bool CompleteTween(uint32_t slot);
  void KillTween(uint32_t slot, bool complete);
  void KillNow(uint32_t slot, bool callbacks);
  void RestartTween(uint32_t slot);
  void ReleaseDead();
  template <class Match>
  int KillMatching(Match&& match, bool complete);
  template <class Match>
  int CompleteMatching(Match&& match);

  uint32_t serial_ = 0;
  // A deque keeps each tween in place while callbacks create more.
  std::deque<detail::TweenData> slots_;
  std::vector<uint32_t> freeSlots_;
  // Live slots in creation order.
  std::vector<uint32_t> order_;
  int quiet_ = 0;
  bool hasDead_ = false;
};

}  // namespace engine
