#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// One logical button fed by any number of sources (a key, a gamepad, a replay): held while
// any source holds it, down/up on the frame the first press / last release arrived.
class PressState {
 public:
  bool held() const { return held_; }
  bool down() const { return down_; }
  bool up() const { return up_; }

  void Press(int64_t source) {
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) return;  // key repeat
    sources_.push_back(source);
    releasePending_ = false;
    if (!held_) {
      held_ = true;
      down_ = true;
    }
  }

  void Release(int64_t source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) return;
    sources_.erase(it);
    if (!sources_.empty() || !held_) return;
    // Released in the frame it went down: stay held this frame so the press is seen.
    if (down_) {
      releasePending_ = true;
    } else {
      held_ = false;
      up_ = true;
    }
  }

  void BeginFrame() {
    down_ = false;
    up_ = false;
    if (releasePending_) {
      releasePending_ = false;
      held_ = false;
      up_ = true;
    }
  }

 private:
  std::vector<int64_t> sources_;
  bool held_ = false;
  bool down_ = false;
  bool up_ = false;
  bool releasePending_ = false;
};

}  // namespace engine
