/*
 * Answers time queries from a replaceable function when one is set and from the system's clocks
 * otherwise. ManualWallClock uses this to install itself as the UTC source for its lifetime;
 * monotonic time is replaced separately.
 */
#include "engine/time/WallClock.h"

#include <utility>

namespace engine {
namespace {

const auto kStart = std::chrono::steady_clock::now();

// A function-local static is built on first use, so it is ready even when called during another
// file's static initialisation.
WallClock::Now& NowFunction() {
  static WallClock::Now now;
  return now;
}

WallClock::Monotonic& MonotonicFunction() {
  static WallClock::Monotonic monotonic;
  return monotonic;
}

}  // namespace

std::chrono::system_clock::time_point WallClock::UtcNow() {
  const Now& now = NowFunction();
  return now ? now() : std::chrono::system_clock::now();
}

int64_t WallClock::UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

double WallClock::MonotonicSeconds() {
  const Monotonic& monotonic = MonotonicFunction();
  if (monotonic) return monotonic();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void WallClock::SetNow(Now now) { NowFunction() = std::move(now); }
void WallClock::SetMonotonic(Monotonic monotonic) { MonotonicFunction() = std::move(monotonic); }
void WallClock::Restore() {
  NowFunction() = nullptr;
  MonotonicFunction() = nullptr;
}

ManualWallClock::ManualWallClock(std::chrono::system_clock::time_point start) : now_(start) {
  // The lambda holds this object's address, so the object must stay in place while installed.
  WallClock::SetNow([this] { return now_; });
}

ManualWallClock::ManualWallClock(int64_t unixSeconds)
    : ManualWallClock(std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds))) {}

// Clears the UTC function before now_ goes away; a replaced monotonic function stays.
ManualWallClock::~ManualWallClock() { WallClock::SetNow(nullptr); }

}  // namespace engine
