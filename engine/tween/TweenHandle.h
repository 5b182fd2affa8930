#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/TweenData.h"

namespace engine {

class TweenManager;

// Names one tween in its manager; goes inert once the tween completes or is killed, so it
// never dangles. Copy freely.
class TweenHandleBase {
 public:
  // True while the tween exists (not completed, not killed).
  bool IsActive() const { return Data() != nullptr; }
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds played, loops included, delay excluded.
  float Elapsed() const;
  // Seconds of one loop.
  float Duration() const;
  void Pause();
  void Play();
  // Back to the start (delay included) and playing.
  void Restart();
  // Ends the tween; with `complete` it first jumps to its end (firing OnComplete).
  void Kill(bool complete = false);
  // Jumps to the end and fires OnComplete; nothing for endless loops.
  void Complete();

  bool operator==(const TweenHandleBase& other) const = default;

 protected:
  friend class TweenManager;
  friend class Sequence;
  TweenHandleBase() = default;
  TweenHandleBase(uint32_t manager, uint32_t slot, uint32_t generation)
      : manager_(manager), slot_(slot), generation_(generation) {}

  detail::TweenData* Data() const;
  TweenManager* Manager() const;
  void ApplyEaseName(std::string_view name);
  void ApplyLoops(int loops, LoopType type);

  uint32_t manager_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// The settings that read as a sentence; each returns the handle for chaining.
template <class Self>
class TweenControls : public TweenHandleBase {
 public:
  Self SetEase(Ease ease) { return Apply([&](detail::TweenData& d) { d.ease = ease; d.useCurve = false; }); }
  // An elastic ease with its period in seconds of progress (0 = default).
  Self SetEase(Ease ease, float elasticPeriod) {
    return Apply([&](detail::TweenData& d) { d.ease = ease; d.elasticPeriod = elasticPeriod; d.useCurve = false; });
  }
  Self SetEase(const EasingCurve& curve) {
    return Apply([&](detail::TweenData& d) { d.curve = curve; d.useCurve = true; });
  }
  // By name ("in-quad", "OutCubic"); an unknown name is logged and the ease is kept.
  Self SetEase(std::string_view name) {
    ApplyEaseName(name);
    return self();
  }
  Self SetEase(const char* name) { return SetEase(std::string_view(name)); }
  Self SetDelay(float seconds) { return Apply([&](detail::TweenData& d) { d.delay = std::max(0.0f, seconds); }); }
  // `loops` −1 repeats forever; 0 counts as 1.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) {
    ApplyLoops(loops, type);
    return self();
  }
  // The end value is an offset from the value at the start.
  Self SetRelative(bool relative = true) { return Apply([&](detail::TweenData& d) { d.relative = relative; }); }
  // With `ignoreTimeScale` the tween runs on unscaled time (menus while the game is paused).
  Self SetUpdate(bool ignoreTimeScale) { return Apply([&](detail::TweenData& d) { d.ignoreTimeScale = ignoreTimeScale; }); }
  // The object the tween animates: killing by target finds it, and its destruction ends the tween quietly.
  Self SetTarget(Object* target) { return Apply([&](detail::TweenData& d) { d.target = Ref<Object>(target); }); }
  Self SetId(std::string id) { return Apply([&](detail::TweenData& d) { d.id = std::move(id); }); }
  // When the delay is over and the tween first plays.
  Self OnStart(std::function<void()> f) { return Apply([&](detail::TweenData& d) { d.onStart = std::move(f); }); }
  // After every frame's change.
  Self OnUpdate(std::function<void()> f) { return Apply([&](detail::TweenData& d) { d.onUpdate = std::move(f); }); }
  // At the end of every loop.
  Self OnStepComplete(std::function<void()> f) {
    return Apply([&](detail::TweenData& d) { d.onStepComplete = std::move(f); });
  }
  // Once, at the end of the last loop.
  Self OnComplete(std::function<void()> f) { return Apply([&](detail::TweenData& d) { d.onComplete = std::move(f); }); }
  // When the tween ends, completed or killed (not when its target was destroyed).
  Self OnKill(std::function<void()> f) { return Apply([&](detail::TweenData& d) { d.onKill = std::move(f); }); }

 protected:
  TweenControls() = default;
  TweenControls(uint32_t manager, uint32_t slot, uint32_t generation) : TweenHandleBase(manager, slot, generation) {}

 private:
  Self self() const { return static_cast<const Self&>(*this); }
  template <class F>
  Self Apply(F&& change) {
    if (detail::TweenData* d = Data()) change(*d);
    return self();
  }
};

// A handle to one tween or sequence. The default handle is inert.
class TweenHandle : public TweenControls<TweenHandle> {
 public:
  TweenHandle() = default;

 private:
  friend class TweenManager;
  friend class Sequence;
  TweenHandle(uint32_t manager, uint32_t slot, uint32_t generation) : TweenControls(manager, slot, generation) {}
};

}  // namespace engine
