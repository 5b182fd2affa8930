/*
 * Defines the coroutine type for timed sequences, with its promise and awaiters. A Coroutine owns
 * its frame until Release hands it to the scheduler or to a NestedAwaiter, which must then destroy
 * it. The promise is the shared record: awaiting fills in the wait fields, the scheduler tests
 * them, and parent and child chain nested sequences.
 */
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/coroutine/Waits.h"

namespace engine {

class Component;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, SecondsRealtime, FixedUpdate, EndOfFrame, Until, While, Nested };

// Names a running timed sequence, for StopCoroutine.
struct CoroutineHandle {
  // Scheduler ids start at 1, so 0 can stand for no sequence.
  uint64_t id = 0;
  bool IsNull() const { return id == 0; }
  bool operator==(const CoroutineHandle&) const = default;
};

// A timed sequence written as a C++20 coroutine returning Coroutine. It starts suspended and
// is run by a component's StartCoroutine, or awaited by another sequence (which then runs it
// at once and resumes when it ends).
class [[nodiscard]] Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    // Suspending at the end keeps the frame alive, so done() can be asked and the owner decides
    // when to destroy it.
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() noexcept {}
  };

  struct WaitAwaiter {
    // Suspends even for a wait of zero seconds; resuming is left to the scheduler.
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle) noexcept {}
    void await_resume() noexcept {}
  };

  struct NestedAwaiter;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double deadline = 0.0;
    // Clocks at the moment of the wait; readiness is judged by comparing them with the current
    // values.
    int64_t setFrame = 0;
    uint64_t setTick = 0;
    int64_t setPhysicsStep = 0;
    const std::function<bool()>* predicate = nullptr;
    Handle parent;
    Handle child;
    bool finished = false;

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(const WaitForSeconds& w);
    WaitAwaiter await_transform(const WaitForSecondsRealtime& w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForFixedUpdate);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(const WaitUntil& w);
    WaitAwaiter await_transform(const WaitWhile& w);
    NestedAwaiter await_transform(Coroutine&& nested);

   private:
    void Mark(WaitKind kind);
  };

  struct NestedAwaiter {
    Handle nested;
    // Destroying a parent's suspended frame runs this too, so the nested chain goes with its root.
    // Copying the awaiter would destroy the frame twice.
    ~NestedAwaiter() {
      if (nested) nested.destroy();
    }
    // An empty or already finished sequence is passed over without suspending the parent.
    bool await_ready() noexcept { return !nested || nested.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
  };

  Coroutine() = default;
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

  bool IsValid() const { return static_cast<bool>(handle_); }
  // The caller takes over destroying the frame.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Coroutine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

}  // namespace engine
