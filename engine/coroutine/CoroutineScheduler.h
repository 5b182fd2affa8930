#pragma once

#include <cstdint>
#include <vector>

#include "engine/coroutine/Coroutine.h"

namespace engine {

class Component;

// Runs the timed sequences of one scene. Each frame phase resumes the sequences whose wait is over.
class CoroutineScheduler {
 public:
  enum class Phase { PhysicsStep, Frame, EndOfFrame };

  CoroutineScheduler() = default;
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // Runs `coroutine` at once up to its first wait; `owner` may be null for a scene-level sequence.
  CoroutineHandle Start(Component* owner, Coroutine coroutine);
  void Stop(CoroutineHandle handle);
  void StopAllOwnedBy(const Component* owner);
  void StopAll();
  bool IsRunning(CoroutineHandle handle) const;
  int RunningCount() const;

  void Tick(Phase phase);
  // Counts physics steps so WaitForFixedUpdate resumes after the next one.
  static void NotePhysicsStep();

  // The frame clock a suspended sequence records its wait against.
  static int64_t CurrentPhysicsStep();
  static uint64_t CurrentTick();

 private:
  struct Entry {
    Coroutine::Handle root;
    const Component* owner = nullptr;
    uint64_t id = 0;
    bool dead = false;
  };

  bool IsReady(const Coroutine::promise_type& leaf, Phase phase) const;
  void Kill(Entry& entry);
  void Compact();
  bool IsBeingRun(uint64_t id) const;

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  // Sequences being resumed right now, innermost last; they are destroyed only once suspended.
  std::vector<uint64_t> running_;
  int deadCount_ = 0;
};

}  // namespace engine
