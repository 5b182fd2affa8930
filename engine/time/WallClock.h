#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// The one door to the wall clock (dates, Unix time) and the machine's monotonic clock.
// Tests inject their own functions to move time without waiting.
class WallClock {
 public:
  using Now = std::function<std::chrono::system_clock::time_point()>;
  using Monotonic = std::function<double()>;

  static std::chrono::system_clock::time_point UtcNow();
  static int64_t UnixSeconds();
  static double MonotonicSeconds();

  static void SetNow(Now now);
  static void SetMonotonic(Monotonic monotonic);
  // Back to the system clocks.
  static void Restore();
};

// A wall clock frozen at a moment and moved by hand; installs itself while alive.
class ManualWallClock {
 public:
  explicit ManualWallClock(std::chrono::system_clock::time_point start);
  explicit ManualWallClock(int64_t unixSeconds);
  ~ManualWallClock();
  ManualWallClock(const ManualWallClock&) = delete;
  ManualWallClock& operator=(const ManualWallClock&) = delete;

  void Advance(std::chrono::system_clock::duration by) { now_ += by; }
  void Set(std::chrono::system_clock::time_point at) { now_ = at; }
  std::chrono::system_clock::time_point Get() const { return now_; }

 private:
  std::chrono::system_clock::time_point now_;
};

}  // namespace engine
