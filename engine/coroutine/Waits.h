#pragma once

#include <functional>
#include <utility>

namespace engine {

// What a timed sequence can wait for. Construct with parentheses: `co_await WaitForSeconds(0.5f)`.

// Scaled seconds; resumes on the first frame at or after the deadline (never the same frame).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
// Unscaled seconds: runs on while the time scale is 0.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
// The next frame, after Update.
struct NextFrame {};
// Just after the next physics step.
struct WaitForFixedUpdate {};
// The end of this frame, after rendering.
struct WaitForEndOfFrame {};
// Checked once per frame from the next frame on.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

}  // namespace engine
