#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Timed input a person can read and write, one step per line, by frame number:
//   # comment
//   30 press D        (held from frame 30)
//   90 release D
//   95 tap Space      (pressed on frame 95, released on frame 96)
//   120 touch 270 900 down / 121 touch 270 900 up   (a pointer in game-area pixels)
// Playing it back on the same build reproduces the run exactly.
class InputReplay {
 public:
  enum class Action : uint8_t { Press, Release, PointerDown, PointerUp };
  // The latest frame a step may name: over 190 days of play, and far enough below the top of
  // int64_t that a tap's release and a run's last frame stay in range.
  static constexpr int64_t kLastFrame = 1'000'000'000;
  // A touch lies within this many pixels of the game area's origin (the area is 540 × 960).
  static constexpr float kTouchReach = 100000.0f;
  struct Step {
    int64_t frame = 0;
    Action action = Action::Press;
    Key key = Key::Space;
    Vector2 position;
    int line = 0;
  };

  // nullopt and one log line "<file>:<line>: <reason>" on a malformed file; a file that is
  // missing, not a regular file or larger than kMaxContentFileBytes is refused the same way.
  static std::optional<InputReplay> Load(const std::filesystem::path& file);
  static std::optional<InputReplay> Parse(std::string_view text, const std::string& name);

  // Injects the steps of `frame` (call before the frame runs, after Input::BeginFrame).
  void Apply(int64_t frame);
  // The last frame with a step; a replay run usually goes on a little past it.
  int64_t LastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }
  const std::vector<Step>& steps() const { return steps_; }

  static std::string_view KeyName(Key key);
  static std::optional<Key> KeyFromName(std::string_view name);

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
};

// Writes the key presses and releases of a run in the replay format.
class InputRecorder {
 public:
  // False and one log line when the file cannot be written.
  bool Open(const std::filesystem::path& file);
  // Records this frame's transitions (call after the frame's input is complete).
  void Capture(int64_t frame);
  void Close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace engine
