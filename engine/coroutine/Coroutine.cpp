/*
 * Carries a timed sequence's waits from co_await to the scheduler. Each await_transform for a wait
 * writes it into the promise, where the scheduler reads it to decide when to resume. Awaiting
 * another sequence links parent and child and runs the child at once; the final awaiter undoes the
 * link and continues the parent within the same resume.
 */
#include "engine/coroutine/Coroutine.h"

#include <exception>
#include <string>

#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

// With child cleared, the scheduler's walk to the leaf stops at the parent and cannot follow a
// handle to the finished frame, which the parent's awaiter soon destroys.
std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  promise.finished = true;
  if (Handle parent = promise.parent) {
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
    return parent;
  }
  return std::noop_coroutine();
}

// The error stops here: the sequence goes on to final suspend, so an awaiting parent continues as
// if it had ended normally.
void Coroutine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("[Coroutine] A timed sequence ended with an error: ") + e.what());
  } catch (...) {
    Log::Error("[Coroutine] A timed sequence ended with an unknown error");
  }
}

void Coroutine::promise_type::Mark(WaitKind kind) {
  wait = kind;
  setFrame = Time::frameCount();
  setTick = CoroutineScheduler::CurrentTick();
  setPhysicsStep = CoroutineScheduler::CurrentPhysicsStep();
  // The predicate waits set their pointer after Mark, since this clears it.
  predicate = nullptr;
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(const WaitForSeconds& w) {
  Mark(WaitKind::Seconds);
  deadline = Time::time() + static_cast<double>(w.seconds);
  return {};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
  Mark(WaitKind::SecondsRealtime);
  deadline = Time::unscaledTime() + static_cast<double>(w.seconds);
  return {};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(NextFrame) {
  Mark(WaitKind::NextFrame);
  return {};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitForFixedUpdate) {
  Mark(WaitKind::FixedUpdate);
  return {};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
  Mark(WaitKind::EndOfFrame);
  return {};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(const WaitUntil& w) {
  Mark(WaitKind::Until);
  // Points into the awaited object; a temporary stays alive in the coroutine frame until the
  // co_await completes.
  predicate = &w.predicate;
  return {};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(const WaitWhile& w) {
  Mark(WaitKind::While);
  predicate = &w.predicate;
  return {};
}

Coroutine::NestedAwaiter Coroutine::promise_type::await_transform(Coroutine&& nested) {
  return NestedAwaiter{nested.Release()};
}

std::coroutine_handle<> Coroutine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  parent.promise().wait = WaitKind::Nested;
  parent.promise().child = nested;
  nested.promise().parent = parent;
  // Run the nested sequence at once, up to its first wait.
  return nested;
}

}  // namespace engine
