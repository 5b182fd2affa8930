/*
 * Advances a scene's tweens each frame and applies their values through the stored setters.
 * OnUpdate hands each top-level tween's new elapsed time to Goto, which starts the tween, finds
 * its loop, renders it and fires callbacks; a sequence renders by calling Goto on its children, so
 * nesting is recursion. User callbacks may kill or create tweens midway, so a kill only marks the
 * slot and bumps its generation, and Goto, Render and MoveSequence compare generations after
 * running user code. ReleaseDead recycles slots before and after the walk, not during it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

using detail::kNoTween;
using detail::TweenData;
using detail::TweenKind;
using detail::TweenShape;

namespace {

// Far below a frame, far above the rounding of summed frame times: a tween within this of a
// boundary is on it, so D × 60 frames land exactly on the end.
constexpr double kEpsilon = 1e-5;

// Links the serial stored in handles to the manager's address for as long as the manager lives.
struct LiveManager {
  uint32_t serial;
  TweenManager* manager;
};

std::vector<LiveManager>& LiveManagers() {
  static std::vector<LiveManager> managers;
  return managers;
}

uint32_t& LastSerial() {
  static uint32_t serial = 0;
  return serial;
}

// Up and down once per jump: the parabola 4u(1 − u) over each jump's share of the progress.
float JumpArc(double eased, int jumps) {
  // With 2 jumps, eased 0.25 gives u = 0.5 and the full height 1; eased 1 gives u = 2 and f = 0,
  // so the path lands with no height left.
  const double u = eased * jumps;
  const double f = u - std::floor(u);
  return static_cast<float>(4.0 * f * (1.0 - f));
}

}  // namespace

TweenManager::TweenManager() {
  serial_ = ++LastSerial();
  // Serial 0 marks a handle without a manager, so a counter that wraps skips it.
  if (serial_ == 0) serial_ = ++LastSerial();
  LiveManagers().push_back({serial_, this});
}

// With the entry gone, FromSerial returns null and handles that outlive the manager turn inert
// instead of dangling.
TweenManager::~TweenManager() {
  std::erase_if(LiveManagers(), [this](const LiveManager& m) { return m.manager == this; });
}

TweenManager* TweenManager::Current() {
  Scene* scene = Scene::Current();
  if (scene == nullptr) {
    Log::Error("[Tween] no scene to play tweens in; the tween is ignored");
    return nullptr;
  }
  return &scene->GetOrAddSystem<TweenManager>();
}

TweenManager* TweenManager::FromSerial(uint32_t serial) {
  if (serial == 0) return nullptr;
  for (const LiveManager& m : LiveManagers()) {
    if (m.serial == serial) return m.manager;
  }
  return nullptr;
}

// A kill bumps the generation at once, so an old handle fails here even after its slot has gone to
// another tween.
TweenData* TweenManager::Resolve(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  TweenData& d = slots_[slot];
  return (d.live && !d.dead && d.generation == generation) ? &d : nullptr;
}

// Reuses a freed slot before growing the pool. Goto and others hold references to slots while
// callbacks may allocate, so slots_ must not move its elements when it grows.
uint32_t TweenManager::Allocate() {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenData& d = slots_[slot];
  d.live = true;
  d.createdFrame = Time::frameCount();
  d.ease = defaultEase;
  order_.push_back(slot);
  return slot;
}

TweenHandle TweenManager::CreateTweener(std::function<void(float*)> get, std::function<void(const float*)> set,
                                        const detail::TweenerSpec& spec) {
  const uint32_t slot = Allocate();
  TweenData& d = slots_[slot];
  d.kind = TweenKind::Tweener;
  d.get = std::move(get);
  d.set = std::move(set);
  // The value arrays hold four floats; a larger count would run past them.
  d.components = std::clamp(spec.components, 1, 4);
  d.endSetting = spec.end;
  d.duration = std::max(0.0f, spec.duration);
  d.shape = spec.shape;
  d.shapeVector = spec.shapeVector;
  d.jumps = std::max(1, spec.jumps);
  d.vibrato = spec.vibrato;
  d.angleMask = spec.angleMask;
  return HandleFor<TweenHandle>(slot);
}

Sequence TweenManager::CreateSequence() {
  const uint32_t slot = Allocate();
  TweenData& d = slots_[slot];
  d.kind = TweenKind::Sequence;
  // Replaces the default ease set by Allocate: the sequence's time must run evenly for its
  // children to keep their own pace.
  d.ease = Ease::Linear;
  return HandleFor<Sequence>(slot);
}

void TweenManager::OnUpdate() {
  ReleaseDead();
  const int64_t frame = Time::frameCount();
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // Tweens created while this runs are appended and wait for the next frame.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = order_[i];
    TweenData& d = slots_[slot];
    // Children are moved by their sequence, and a tween created or restarted during this frame
    // waits for the next one.
    if (d.dead || d.parent != kNoTween || d.paused || d.createdFrame == frame) continue;
    if (TargetLost(d)) {
      KillNow(slot, false);
      continue;
    }
    const float dt = d.ignoreTimeScale ? unscaled : scaled;
    // While time stands still nothing is rendered and no OnUpdate callback fires.
    if (dt <= 0.0f) continue;
    Goto(slot, d.elapsed + dt);
  }
  ReleaseDead();
}

// Runs the callback unless a quiet rewind is under way, and returns false if the tween was killed
// meanwhile. Callers must then stop; reading `d` is still valid because a killed slot is not
// cleared until ReleaseDead.
bool TweenManager::Fire(const std::function<void()>& callback, const TweenData& d, uint32_t generation) {
  if (callback && quiet_ == 0) callback();
  return d.generation == generation;
}

bool TweenManager::TargetLost(const TweenData& d) const { return d.target.IsDangling(); }

double TweenManager::LoopDuration(const TweenData& d) const {
  return d.kind == TweenKind::Sequence ? d.sequenceDuration : d.duration;
}

// An endless tween inside a sequence counts as one loop, since an infinite child would give the
// sequence no end.
int64_t TweenManager::EffectiveLoops(const TweenData& d) const {
  if (d.loops == 0) return 1;
  if (d.loops < 0) return d.parent != kNoTween ? 1 : -1;
  return d.loops;
}

// A delay of 0.5 and 3 loops of 2 seconds give 6.5; an endless tween gives infinity.
double TweenManager::TotalLength(const TweenData& d) const {
  const int64_t loops = EffectiveLoops(d);
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return d.delay + static_cast<double>(loops) * LoopDuration(d);
}

// Splits played time into a loop index and the time within it. With 3 loops of 2 seconds, 5 gives
// loop 2 at 1.0, and 6 gives loop 2 at 2.0, complete: the end belongs to the last loop, not to a
// fourth.
TweenManager::Position TweenManager::Locate(const TweenData& d, double played) const {
  const double duration = LoopDuration(d);
  const int64_t loops = EffectiveLoops(d);
  // A zero length completes at once, even when endless, and must not reach the division below.
  if (duration <= 0.0) return {loops < 0 ? 0 : loops - 1, 0.0, true};
  const double n = std::floor((played + kEpsilon) / duration);
  if (loops >= 0 && n >= static_cast<double>(loops)) return {loops - 1, duration, true};
  // Just short of a boundary the epsilon has already moved n to the next loop, which would make
  // this slightly negative.
  const double local = std::clamp(played - n * duration, 0.0, duration);
  return {static_cast<int64_t>(n), local, false};
}

float TweenManager::EaseAt(const TweenData& d, float t) const {
  // A curve is also asked at 0 and 1, so it may begin or finish away from those values.
  if (d.useCurve) return d.curve.Evaluate(t);
  // Every named ease starts at 0 and ends at 1, whatever its formula's rounding.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Easing::Evaluate(d.ease, t, d.elasticPeriod);
}

// Reads the start value when the tween first plays, not when it is created, so it continues from
// whatever the property holds by then.
void TweenManager::Capture(TweenData& d) {
  d.get(d.start.data());
  for (int i = 0; i < d.components; ++i) {
    d.end[i] = d.relative ? d.start[i] + d.endSetting[i] : d.endSetting[i];
    d.change[i] = d.end[i] - d.start[i];
    // From 10 to 350 the change becomes −20 instead of 340. Relative turns keep their full size.
    if ((d.angleMask & (1u << i)) != 0 && !d.relative) d.change[i] = Mathf::DeltaAngle(d.start[i], d.end[i]);
    if (d.shape == TweenShape::Punch) {
      // A punch ends where it began, so its target value and change are discarded.
      d.end[i] = d.start[i];
      d.change[i] = 0.0f;
    }
  }
}

// Moves a tween to an absolute elapsed time, delay included, forward or backward. Returns false
// when the caller must leave the tween alone: it was killed, it finished as a top-level tween, or
// its target is gone.
bool TweenManager::Goto(uint32_t slot, double elapsed) {
  TweenData& d = slots_[slot];
  const uint32_t generation = d.generation;
  const bool forward = elapsed >= d.elapsed;
  d.elapsed = elapsed;
  double played = elapsed - d.delay;
  // Only a tween that has not started waits silently here. One that was restarted keeps its
  // captured start and shows its first position during the delay.
  if (played < -kEpsilon && !d.started) return true;
  played = std::max(0.0, played);
  if (TargetLost(d)) {
    // A nested tween stays in place, as its sequence still refers to the slot and goes on without
    // it.
    if (d.parent == kNoTween) KillNow(slot, false);
    return false;
  }
  if (!d.started) {
    d.started = true;
    if (d.kind == TweenKind::Tweener) Capture(d);
    if (!Fire(d.onStart, d, generation)) return false;
  }
  const Position at = Locate(d, played);
  if (forward) {
    // A long frame may pass several loops. Going from 0.9 to 2.3 with 1-second loops renders the
    // ends of loops 0 and 1, each with its OnStepComplete, before loop 2 is shown at 0.3.
    while (d.loop < at.loop) {
      if (!Render(slot, d.loop, LoopDuration(d))) return false;
      if (!Fire(d.onStepComplete, d, generation)) return false;
      ++d.loop;
    }
  } else {
    d.loop = at.loop;
  }
  if (!Render(slot, at.loop, at.local)) return false;
  if (!Fire(d.onUpdate, d, generation)) return false;
  if (!at.complete) {
    d.complete = false;
    return true;
  }
  // Completion is announced once per forward arrival; staying at the end, rewinding or a quiet
  // move only records the state.
  if (d.complete || !forward || quiet_ > 0) {
    d.complete = true;
    return true;
  }
  d.complete = true;
  if (!Fire(d.onStepComplete, d, generation)) return false;
  if (!Fire(d.onComplete, d, generation)) return false;
  // A nested tween survives its completion because the sequence may rewind or repeat it.
  if (d.parent == kNoTween) {
    KillNow(slot, true);
    return false;
  }
  return true;
}

// Turns a loop and its local time into eased progress, then draws the tweener or moves the
// sequence's timeline. A zero duration counts as finished, t = 1.
bool TweenManager::Render(uint32_t slot, int64_t loop, double local) {
  TweenData& d = slots_[slot];
  const uint32_t generation = d.generation;
  const double duration = LoopDuration(d);
  const double t = duration > 0.0 ? std::clamp(local / duration, 0.0, 1.0) : 1.0;
  // Odd loops of a yoyo run in reverse, so a local 0.25 of a 1-second loop 1 becomes progress
  // 0.75, and easing is mirrored too.
  const bool backward = d.loopType == LoopType::Yoyo && (loop % 2) != 0;
  const double progress = backward ? 1.0 - t : t;
  // Linear stays in double so sequence times keep their precision.
  const double eased = (d.ease == Ease::Linear && !d.useCurve) ? progress : EaseAt(d, static_cast<float>(progress));
  if (d.kind == TweenKind::Sequence) return RenderSequence(slot, loop, eased * duration);
  if (!TargetLost(d)) RenderTweener(d, loop, eased);
  return d.generation == generation;
}

void TweenManager::RenderTweener(TweenData& d, int64_t loop, double eased) {
  // Whole changes already added: with start 0 and change 10, loop 2 of an incremental tween at
  // eased 0.5 gives 25.
  const double increments = d.incrementBase + (d.loopType == LoopType::Incremental ? static_cast<double>(loop) : 0.0);
  float values[4];
  for (int i = 0; i < d.components; ++i) {
    float v;
    if (d.shape == TweenShape::Punch) {
      // A sine that fades to zero: vibrato 10 crosses zero at each tenth of the progress, making
      // ten half-swings, and the factor 1 − eased brings it to rest.
      const double wave = (1.0 - eased) * std::sin(static_cast<double>(d.vibrato) * Mathf::PI * eased);
      v = d.start[i] + d.shapeVector[i] * static_cast<float>(wave);
    } else if (increments == 0.0 && eased == 1.0) {
      // Takes the stored end instead of start + change, which could miss it by rounding. It also
      // ends a 10 to 350 turn on 350, not on the equivalent −10.
      v = d.end[i];
    } else if (increments == 0.0 && eased == 0.0) {
      v = d.start[i];
    } else {
      v = d.start[i] + d.change[i] * static_cast<float>(increments + eased);
    }
    if (d.shape == TweenShape::Jump) v += d.shapeVector[i] * JumpArc(eased, d.jumps);
    values[i] = v;
  }
  d.set(values);
}

// Prepares the children when the loop changes, then moves the playhead. A yoyo needs no
// preparation: its playhead is already at the turning point, so a callback there does not fire a
// second time.
bool TweenManager::RenderSequence(uint32_t slot, int64_t loop, double time) {
  TweenData& d = slots_[slot];
  bool callbacks = true;
  if (loop != d.renderLoop) {
    if (loop > d.renderLoop) {
      if (d.loopType == LoopType::Restart) {
        // Takes the children back to time 0 without the sequence's callbacks, so the next run
        // plays from their start values.
        if (!MoveSequence(slot, d.playhead, 0.0, false)) return false;
        // Below zero, so a callback placed at time 0 is crossed again in the new loop.
        d.playhead = -1.0;
      } else if (d.loopType == LoopType::Incremental) {
        ShiftForNextRun(slot);
        d.playhead = -1.0;
      }
    } else {
      // Going back to an earlier loop repositions the children only.
      callbacks = false;
    }
    d.renderLoop = loop;
  }
  if (!MoveSequence(slot, d.playhead, time, callbacks)) return false;
  d.playhead = time;
  return true;
}

// Brings each item from one sequence time to another. Backward moves visit the items in reverse,
// so where two tweens write the same property the earlier item writes last. Returns false if the
// sequence itself was killed.
bool TweenManager::MoveSequence(uint32_t slot, double from, double to, bool callbacks) {
  TweenData& d = slots_[slot];
  const uint32_t generation = d.generation;
  const bool forward = to >= from;
  const size_t count = d.items.size();
  for (size_t k = 0; k < count; ++k) {
    const detail::SequenceItem& item = d.items[forward ? k : count - 1 - k];
    if (item.child == kNoTween) {
      if (!callbacks || !item.callback || quiet_ > 0) continue;
      // The starting time is excluded and the arrival included: moving from 0.5 to 1.0 fires a
      // callback at 1.0, and the next move from 1.0 does not repeat it.
      const bool crossed = forward ? (item.at > from + kEpsilon && item.at <= to + kEpsilon)
                                   : (item.at < from - kEpsilon && item.at >= to - kEpsilon);
      if (!crossed) continue;
      item.callback();
      if (d.generation != generation) return false;
      continue;
    }
    TweenData& child = slots_[item.child];
    if (child.dead) continue;
    // Keeps a child from capturing its start value before its turn, when earlier items may still
    // be changing the property.
    if (!child.started && to - item.at - child.delay < -kEpsilon) continue;
    const double position = std::clamp(to - item.at, 0.0, item.length);
    // A child already in position, such as a finished one, is not written again, so it does not
    // overwrite later tweens.
    if (child.started && position == child.elapsed) continue;
    Goto(item.child, position);
    // Only the sequence's own death stops the walk; a child that lost its target is passed over.
    if (d.generation != generation) return false;
  }
  return true;
}

// Leaves `started`, the captured start value and `incrementBase` alone, so the tween replays from
// the same start and OnStart does not fire again.
void TweenManager::ResetProgress(uint32_t slot) {
  TweenData& d = slots_[slot];
  d.elapsed = 0.0;
  d.loop = 0;
  d.complete = false;
  d.playhead = -1.0;
  d.renderLoop = 0;
}

// Makes the next run of an incremental sequence continue from the last one. A child that went from
// 0 to 10 gets a base of 1 and next goes from 10 to 20. Nested sequences pass the shift down to
// their tweeners.
void TweenManager::ShiftForNextRun(uint32_t slot) {
  for (const detail::SequenceItem& item : slots_[slot].items) {
    if (item.child == kNoTween) continue;
    TweenData& child = slots_[item.child];
    if (child.kind == TweenKind::Sequence) {
      ShiftForNextRun(item.child);
    } else {
      const int64_t loops = EffectiveLoops(child);
      switch (child.loopType) {
        case LoopType::Restart: child.incrementBase += 1.0; break;
        case LoopType::Incremental: child.incrementBase += static_cast<double>(loops); break;
        // An even number of yoyo loops ends back at the start and adds nothing; an odd number adds
        // one change.
        case LoopType::Yoyo: child.incrementBase += static_cast<double>(loops % 2); break;
      }
    }
    ResetProgress(item.child);
  }
}

// Follows the parent links upward from `slot`, which counts as its own ancestor. The walk ends at
// a tween without a parent.
bool TweenManager::IsAncestor(uint32_t maybeAncestor, uint32_t slot) const {
  for (uint32_t s = slot; s != kNoTween; s = slots_[s].parent) {
    if (s == maybeAncestor) return true;
  }
  return false;
}

// Returns false for tweens that cannot be finished from here: dead, nested or endless ones.
bool TweenManager::CompleteTween(uint32_t slot) {
  TweenData& d = slots_[slot];
  if (d.dead || d.parent != kNoTween || EffectiveLoops(d) < 0) return false;
  // The maximum keeps the move forward, as Goto fires no completion callbacks on a backward one.
  Goto(slot, std::max(d.elapsed, TotalLength(d)));
  return true;
}

void TweenManager::KillTween(uint32_t slot, bool complete) {
  TweenData& d = slots_[slot];
  if (d.dead || d.parent != kNoTween) return;
  // Completion already ends in a kill. An endless tween refuses it and falls through to the plain
  // kill.
  if (complete && CompleteTween(slot)) return;
  KillNow(slot, true);
}

// Ends a tween and its children, the children without their OnKill. The slot keeps its contents
// until ReleaseDead.
void TweenManager::KillNow(uint32_t slot, bool callbacks) {
  TweenData& d = slots_[slot];
  if (!d.live || d.dead) return;
  // Marked before any callback runs, so killing the same tween again from inside OnKill returns at
  // once.
  d.dead = true;
  hasDead_ = true;
  // Generation 0 belongs to default handles and is skipped on wrap.
  if (++d.generation == 0) d.generation = 1;
  for (const detail::SequenceItem& item : d.items) {
    if (item.child != kNoTween) KillNow(item.child, false);
  }
  // The callback stays alive until the slot is released, so it may run to its end.
  if (callbacks && quiet_ == 0 && d.onKill) d.onKill();
}

void TweenManager::RestartTween(uint32_t slot) {
  TweenData& d = slots_[slot];
  if (d.dead || d.parent != kNoTween) return;
  if (d.started) {
    // Rendering time 0 puts the first position back without firing callbacks on the way.
    ++quiet_;
    Goto(slot, 0.0);
    --quiet_;
  }
  ResetProgress(slot);
  d.paused = false;
  // Makes OnUpdate leave it until the next frame, as for a new tween.
  d.createdFrame = Time::frameCount();
}

// Clears dead slots and closes the gaps in order_ in place, keeping the play order of the rest.
void TweenManager::ReleaseDead() {
  if (!hasDead_) return;
  hasDead_ = false;
  size_t kept = 0;
  for (uint32_t slot : order_) {
    TweenData& d = slots_[slot];
    if (d.dead) {
      const uint32_t generation = d.generation;
      d = TweenData{};
      // The generation must survive the reset, or old handles could match the slot's next tween.
      d.generation = generation;
      freeSlots_.push_back(slot);
    } else {
      order_[kept++] = slot;
    }
  }
  order_.resize(kept);
}

// Goes by index up to a count taken beforehand, because callbacks may append to order_; tweens
// they create are not killed. Nested tweens are skipped and end with their sequence.
template <class Match>
int TweenManager::KillMatching(Match&& match, bool complete) {
  int count = 0;
  const size_t total = order_.size();
  for (size_t i = 0; i < total; ++i) {
    const uint32_t slot = order_[i];
    const TweenData& d = slots_[slot];
    if (d.dead || d.parent != kNoTween || !match(d)) continue;
    KillTween(slot, complete);
    ++count;
  }
  return count;
}

template <class Match>
int TweenManager::CompleteMatching(Match&& match) {
  int count = 0;
  const size_t total = order_.size();
  for (size_t i = 0; i < total; ++i) {
    const uint32_t slot = order_[i];
    const TweenData& d = slots_[slot];
    if (d.dead || d.parent != kNoTween || !match(d)) continue;
    // Endless tweens refuse completion and are left out of the count.
    if (CompleteTween(slot)) ++count;
  }
  return count;
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  const ObjectId id = target->GetObjectId();
  return KillMatching([id](const TweenData& d) { return d.target.Id() == id; }, complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
  // Tweens never given an id hold an empty one, so an empty search would match them all.
  if (id.empty()) return 0;
  return KillMatching([id](const TweenData& d) { return d.id == id; }, complete);
}

int TweenManager::Complete(const Object* target) {
  if (target == nullptr) return 0;
  const ObjectId id = target->GetObjectId();
  return CompleteMatching([id](const TweenData& d) { return d.target.Id() == id; });
}

int TweenManager::Complete(std::string_view id) {
  if (id.empty()) return 0;
  return CompleteMatching([id](const TweenData& d) { return d.id == id; });
}

// With `complete`, finite tweens jump to their end first, while endless ones are just killed.
int TweenManager::KillAll(bool complete) {
  return KillMatching([](const TweenData&) { return true; }, complete);
}

int TweenManager::CompleteAll() {
  return CompleteMatching([](const TweenData&) { return true; });
}

// A sequence counts as one tween however many children it has, and one still in its delay counts
// as playing.
int TweenManager::TotalPlayingTweens() const {
  int count = 0;
  for (uint32_t slot : order_) {
    const TweenData& d = slots_[slot];
    if (!d.dead && d.parent == kNoTween && !d.paused) ++count;
  }
  return count;
}

int TweenManager::TotalActiveTweens() const {
  int count = 0;
  for (uint32_t slot : order_) {
    const TweenData& d = slots_[slot];
    if (!d.dead && d.parent == kNoTween) ++count;
  }
  return count;
}

}  // namespace engine
