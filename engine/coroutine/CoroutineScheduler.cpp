/*
 * Runs timed sequences by polling: each Tick visits the entries, walks from the root to the
 * innermost nested sequence and resumes it when its wait is over for that phase. A sequence
 * stopped while it runs is only marked dead; its frame is destroyed after it suspends, and entries
 * are erased only when nothing is running. The step and tick counters are shared by all
 * schedulers, and NotePhysicsStep must come before the PhysicsStep tick for waits on that step to
 * end.
 */
#include "engine/coroutine/CoroutineScheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {
namespace {

int64_t gPhysicsSteps = 0;
uint64_t gTicks = 1;
// Waits compare times with a little slack so that 60 frames of 1/60 s make exactly one second.
constexpr double kTimeSlack = 1e-6;

// Only the innermost sequence has a wait to test; its parents are suspended until it ends.
Coroutine::Handle Leaf(Coroutine::Handle root) {
  Coroutine::Handle leaf = root;
  while (leaf.promise().child) leaf = leaf.promise().child;
  return leaf;
}

}  // namespace

int64_t CoroutineScheduler::CurrentPhysicsStep() { return gPhysicsSteps; }
uint64_t CoroutineScheduler::CurrentTick() { return gTicks; }
void CoroutineScheduler::NotePhysicsStep() { ++gPhysicsSteps; }

CoroutineScheduler::~CoroutineScheduler() { StopAll(); }

CoroutineHandle CoroutineScheduler::Start(Component* owner, Coroutine coroutine) {
  Coroutine::Handle root = coroutine.Release();
  if (!root) return {};
  uint64_t id = nextId_++;
  entries_.push_back(Entry{root, owner, id, false});
  // Must be listed before the resume, or a sequence that stops itself would have its frame
  // destroyed while it runs.
  running_.push_back(id);
  root.resume();
  running_.pop_back();
  // Find it again: the sequence may have started others and moved the vector.
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it != entries_.end() && (it->dead || root.done())) {
    Kill(*it);
    if (running_.empty()) Compact();
    // Nothing is left to stop when the sequence ended or was stopped in its first run, so the
    // handle is null.
    return {};
  }
  return CoroutineHandle{id};
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  if (handle.IsNull()) return;
  for (auto& entry : entries_) {
    if (entry.id == handle.id) {
      // The entry stays in the vector, since a Tick may be going through it by index.
      Kill(entry);
      return;
    }
  }
}

void CoroutineScheduler::StopAllOwnedBy(const Component* owner) {
  // Scene-level sequences have a null owner; without this check a null argument would stop them
  // all.
  if (owner == nullptr) return;
  for (auto& entry : entries_) {
    if (entry.owner == owner) Kill(entry);
  }
}

void CoroutineScheduler::StopAll() {
  for (auto& entry : entries_) Kill(entry);
  Compact();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == handle.id && !e.dead; });
}

int CoroutineScheduler::RunningCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

bool CoroutineScheduler::IsReady(const Coroutine::promise_type& leaf, Phase phase) const {
  const bool laterFrame = Time::frameCount() > leaf.setFrame;
  switch (leaf.wait) {
    case WaitKind::None:
      return phase == Phase::Frame;
    case WaitKind::NextFrame:
      return phase == Phase::Frame && laterFrame;
    case WaitKind::Seconds:
      // With a deadline of 1.0, a clock at 0.9999995 passes: the slack lifts it to 1.0000005.
      return phase == Phase::Frame && laterFrame && Time::time() + kTimeSlack >= leaf.deadline;
    case WaitKind::SecondsRealtime:
      return phase == Phase::Frame && laterFrame && Time::unscaledTime() + kTimeSlack >= leaf.deadline;
    case WaitKind::FixedUpdate:
      // A wait set at step 10 ends in the tick after NotePhysicsStep has made the count 11.
      return phase == Phase::PhysicsStep && gPhysicsSteps > leaf.setPhysicsStep;
    case WaitKind::EndOfFrame:
      // A wait set in Frame tick 7 is ready when the EndOfFrame tick makes the count 8, even in
      // the same frame.
      return phase == Phase::EndOfFrame && leaf.setTick < gTicks;
    case WaitKind::Until:
      return phase == Phase::Frame && laterFrame && leaf.predicate != nullptr && (*leaf.predicate)();
    case WaitKind::While:
      return phase == Phase::Frame && laterFrame && (leaf.predicate == nullptr || !(*leaf.predicate)());
    case WaitKind::Nested:
      return false;
  }
  return false;
}

void CoroutineScheduler::Tick(Phase phase) {
  ++gTicks;
  // Sequences started during this tick wait for the next one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].dead) continue;
    Coroutine::Handle root = entries_[i].root;
    Coroutine::Handle leaf = Leaf(root);
    if (!IsReady(leaf.promise(), phase)) continue;
    const uint64_t id = entries_[i].id;
    leaf.promise().wait = WaitKind::None;
    running_.push_back(id);
    leaf.resume();
    running_.pop_back();
    // The vector may have grown during the resume; entries before `count` keep their index.
    if (root.done()) Kill(entries_[i]);
    else if (entries_[i].dead) Kill(entries_[i]);
  }
  if (deadCount_ > 0 && running_.empty()) Compact();
}

void CoroutineScheduler::Kill(Entry& entry) {
  if (!entry.dead) {
    entry.dead = true;
    ++deadCount_;
  }
  // A running sequence is destroyed once it is suspended again.
  if (IsBeingRun(entry.id)) return;
  if (entry.root) {
    // Destroying the root also destroys the nested frames, through the awaiters held in them.
    entry.root.destroy();
    entry.root = {};
  }
}

bool CoroutineScheduler::IsBeingRun(uint64_t id) const {
  return std::find(running_.begin(), running_.end(), id) != running_.end();
}

void CoroutineScheduler::Compact() {
  // Erasing shifts the entries, and a Tick further up the stack relies on its index.
  if (!running_.empty()) return;
  for (auto& entry : entries_) {
    if (entry.dead && entry.root) {
      entry.root.destroy();
      entry.root = {};
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
  deadCount_ = 0;
}

}  // namespace engine
