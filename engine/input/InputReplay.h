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
//   150 click RetryButton   (clicks the visible, interactable button of that name or path)
// Playing it back on the same build reproduces the run exactly.
class InputReplay {
 public:
  enum class Action : uint8_t { Press, Release, PointerDown, PointerUp, Click };
  // The longest name or path a click line may give.
  static constexpr size_t kMaxClickTarget = 512;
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
    // What a click clicks: an object's name or its path from a root.
    std::string target;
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

// Writes a run's input in the replay format: key presses and releases, touches, and clicks on
// buttons by name. A touch that pressed and released one button, clicking it, is written as
// that click; any other touch as its down and up.
class InputRecorder {
 public:
  InputRecorder() = default;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder() { Close(); }

  // False and one log line when the file cannot be written.
  bool Open(const std::filesystem::path& file);
  // Records this frame's transitions and clicks (call after the frame has run).
  void Capture(int64_t frame);
  // Writes what is held back and closes the file.
  void Close();

 private:
  struct Line {
    std::string text;
    // Set while the line is a touch's down whose release may yet turn it into a click.
    std::optional<int64_t> pointerId;
  };
  void WriteSettled();

  std::FILE* file_ = nullptr;
  // Lines not yet written: from the first unsettled touch on, in frame order.
  std::vector<Line> lines_;
};

}  // namespace engine
