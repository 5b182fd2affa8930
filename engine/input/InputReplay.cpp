/*
 * Converts between replay text and input, in both directions. Parse checks the text line by line
 * and builds a list of steps in frame order, and Apply walks that list with a cursor that only
 * moves forward, so one InputReplay plays through once. In the other direction, Capture reads
 * Input and UiClicks after a frame and turns what happened into lines. Lines from the first
 * undecided touch on are held in memory, and WriteSettled writes those before it. Reading and
 * recording share one table of key names, so a recorded key reads back as the same key.
 */
#include "engine/input/InputReplay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/input/UiClicks.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/ContentFile.h"

namespace engine {
namespace {

// Indexed by the value of Key, so the order must match the enum exactly; a swapped pair compiles
// and silently changes what existing files mean. The digit keys are written "0" to "9", not
// "Num0".
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Space", "A", "D", "W", "S", "Left", "Right", "Up", "Down", "Escape",
    "Return", "Backspace", "Tab", "F1", "F2", "F3", "F11", "F12", "P", "R",
    "B", "C", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "Q", "T", "U", "V", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl"};
// With too few names the array's tail is filled with empty views, so a key added to the enum
// without a name stops the build here.
static_assert(!kKeyNames.back().empty(), "every key has a name");

// The words are views into `line`, not copies; Parse relies on this to work out where a click's
// target starts. Treating '\r' as a blank lets files with Windows line endings through.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave `start` at the end of the line, which must not count as an empty word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Accepts a word only if all of it is a number in range: "12x" parses as 12 but stops before the
// end, so it fails. `out` may have been changed even then, so use it only on true.
template <class T>
bool Number(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// `key` must be a real key: Key::Count would index past the table.
std::string_view InputReplay::KeyName(Key key) { return kKeyNames[static_cast<size_t>(key)]; }

// Matching is exact, case included: "space" finds nothing.
std::optional<Key> InputReplay::KeyFromName(std::string_view name) {
  for (size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::optional<InputReplay> InputReplay::Load(const std::filesystem::path& file) {
  std::string text;
  std::string reason;
  if (!ReadContentFile(file, text, reason)) {
    Log::Error("[Replay] Cannot read " + Shorten(file.string()) + ": it " + reason);
    return std::nullopt;
  }
  return Parse(text, file.string());
}

// All or nothing: the first bad line is logged and the steps read so far are dropped. Text with no
// steps is still a valid, empty replay.
std::optional<InputReplay> InputReplay::Parse(std::string_view text, const std::string& name) {
  InputReplay replay;
  int lineNumber = 0;
  int64_t previousFrame = 0;
  // Captures `lineNumber` by reference, so the message names the line being read when it is
  // called.
  auto fail = [&](const std::string& reason) {
    Log::Error("[Replay] " + Shorten(name) + ":" + std::to_string(lineNumber) + ": " + reason);
    return std::nullopt;
  };
  size_t start = 0;
  // `<=` lets the text after a final newline count as one last, empty line; the start is set to
  // size + 1 after the last line to end the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    Step step;
    step.line = lineNumber;
    if (!Number(words[0], step.frame) || step.frame < 0) return fail(Excerpt(words[0]) + " is not a frame number");
    if (step.frame > kLastFrame) {
      return fail("frame " + Excerpt(words[0]) + " is past the last frame a replay may name (" +
                  std::to_string(kLastFrame) + ")");
    }
    // Apply stops at the first step that lies in the future, so the list must be sorted. Equal
    // frames are fine and play in file order.
    if (step.frame < previousFrame) return fail("frames must not go back in time");
    previousFrame = step.frame;
    if (words.size() < 2) return fail("missing action");
    const std::string_view action = words[1];
    if (action == "press" || action == "release" || action == "tap") {
      if (words.size() != 3) return fail("expected \"<frame> " + std::string(action) + " <key>\"");
      std::optional<Key> key = KeyFromName(words[2]);
      if (!key) return fail("unknown key " + Excerpt(words[2]));
      step.key = *key;
      step.action = action == "release" ? Action::Release : Action::Press;
      replay.steps_.push_back(step);
      // A tap becomes two steps, and the next line is measured from the release: after "95 tap
      // Space" a line for frame 95 is refused and one for 96 is accepted. Without this the list
      // would no longer be sorted.
      if (action == "tap") {
        Step release = step;
        release.frame = step.frame + 1;
        release.action = Action::Release;
        replay.steps_.push_back(release);
        previousFrame = release.frame;
      }
    } else if (action == "touch") {
      if (words.size() != 5 || (words[4] != "down" && words[4] != "up")) {
        return fail("expected \"<frame> touch <x> <y> down|up\"");
      }
      float x = 0, y = 0;
      if (!Number(words[2], x) || !Number(words[3], y)) return fail("touch needs two numbers");
      // Written as a negated "within reach" because from_chars accepts "nan", and a NaN fails each
      // comparison; testing for "greater than" would let it in.
      if (!(std::fabs(x) <= kTouchReach && std::fabs(y) <= kTouchReach)) {
        return fail("touch " + Excerpt(words[2]) + " " + Excerpt(words[3]) + " is far outside the game area");
      }
      step.position = {x, y};
      step.action = words[4] == "down" ? Action::PointerDown : Action::PointerUp;
      replay.steps_.push_back(step);
    } else if (action == "click") {
      if (words.size() < 3) return fail("expected \"<frame> click <name or path>\"");
      // The rest of the line, so a path through objects with spaces in their names works.
      std::string_view target = line.substr(static_cast<size_t>(words[2].data() - line.data()));
      // Only the end is trimmed, so blanks inside the target survive: "150 click Main Menu/Play"
      // keeps "Main Menu/Play" whole.
      while (!target.empty() && (target.back() == ' ' || target.back() == '\t' || target.back() == '\r')) {
        target.remove_suffix(1);
      }
      if (target.size() > kMaxClickTarget) {
        return fail("click " + Excerpt(target) + " names more than " + std::to_string(kMaxClickTarget) + " bytes");
      }
      step.action = Action::Click;
      step.target = std::string(target);
      replay.steps_.push_back(step);
    } else {
      return fail("unknown action " + Excerpt(action) + " (press, release, tap, touch, click)");
    }
  }
  return replay;
}

// Injects each step that is due and not yet injected. If frame 11 is skipped, its steps are caught
// up on frame 12; a call with an earlier frame than before repeats nothing.
void InputReplay::Apply(int64_t frame) {
  while (next_ < steps_.size() && steps_[next_].frame <= frame) {
    const Step& step = steps_[next_++];
    switch (step.action) {
      case Action::Press: Input::InjectKey(step.key, true); break;
      case Action::Release: Input::InjectKey(step.key, false); break;
      // Replay lines carry no pointer id, so touches play back as pointer 0, one finger at a time.
      case Action::PointerDown: Input::InjectPointer(0, step.position, true); break;
      case Action::PointerUp: Input::InjectPointer(0, step.position, false); break;
      // A click is only queued here; its frame and line go along for the log message if it has to
      // be skipped.
      case Action::Click: UiClicks::Queue({step.target, step.frame, step.line}); break;
    }
  }
}

// Ends a recording still in progress first, so one recorder can write several files in turn. An
// existing file is overwritten.
bool InputRecorder::Open(const std::filesystem::path& file) {
  Close();
  file_ = std::fopen(file.c_str(), "w");
  if (file_ == nullptr) {
    Log::Error("[Replay] Cannot write the recording to " + file.string());
    return false;
  }
  std::fputs("# Grindleby input recording: <frame> press|release <key>, touch <x> <y> down|up, click <name>\n", file_);
  return true;
}

namespace {

std::string FrameWord(int64_t frame) { return std::to_string(frame) + " "; }

std::string TouchLine(int64_t frame, const Pointer& pointer, const char* phase) {
  // A number takes at most 15 characters, such as -1.17549435e-38, so two with a space and the
  // terminator need 32 bytes.
  char numbers[64];
  // Nine significant digits bring a float back exactly.
  std::snprintf(numbers, sizeof numbers, "%.9g %.9g", static_cast<double>(pointer.position.x),
                static_cast<double>(pointer.position.y));
  return FrameWord(frame) + "touch " + numbers + " " + phase;
}

}  // namespace

void InputRecorder::Capture(int64_t frame) {
  if (file_ == nullptr) return;
  for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) {
    const Key key = static_cast<Key>(i);
    if (Input::GetKeyDown(key)) lines_.push_back({FrameWord(frame) + "press " + std::string(kKeyNames[i]), {}});
    if (Input::GetKeyUp(key)) lines_.push_back({FrameWord(frame) + "release " + std::string(kKeyNames[i]), {}});
  }
  const std::vector<UiClicks::Done>& clicks = UiClicks::DoneThisFrame();
  // Marks the clicks already written in place of a touch, so the loop at the end does not write
  // them again.
  std::vector<bool> written(clicks.size(), false);
  for (const Pointer& pointer : Input::Pointers()) {
    if (pointer.phase == PointerPhase::Began) {
      // The id marks the line as undecided, which holds back this line and those after it until
      // the pointer ends.
      lines_.push_back({TouchLine(frame, pointer, "down"), pointer.id});
      continue;
    }
    if (pointer.phase != PointerPhase::Ended) continue;
    // Finds the pointer's undecided down line, newest first. Settled lines have no id and never
    // match; there is no match when the press came before the recording.
    auto down = std::find_if(lines_.rbegin(), lines_.rend(), [&](const Line& l) { return l.pointerId == pointer.id; });
    size_t click = 0;
    // A click no name finds again is left to the touch, which plays back the same.
    while (click < clicks.size() && (written[click] || clicks[click].name.empty() || clicks[click].pointerId != pointer.id)) {
      ++click;
    }
    if (down != lines_.rend() && click < clicks.size()) {
      // base() of a reverse iterator points one past its element, hence the std::next. The down
      // line goes and the click is added at the end under the release's frame: down on 120 and up
      // on 121 over RetryButton leave only "121 click RetryButton", and the frame order holds.
      lines_.erase(std::next(down).base());
      lines_.push_back({FrameWord(frame) + "click " + clicks[click].name, {}});
      written[click] = true;
    } else {
      // Not a click, so the down line is settled as it stands and the up line follows it.
      if (down != lines_.rend()) down->pointerId.reset();
      lines_.push_back({TouchLine(frame, pointer, "up"), {}});
    }
  }
  // Clicks by name, by a test's taps, or by a touch whose press came before the recording.
  for (size_t i = 0; i < clicks.size(); ++i) {
    if (!written[i] && !clicks[i].name.empty()) lines_.push_back({FrameWord(frame) + "click " + clicks[i].name, {}});
  }
  WriteSettled();
}

// Writes up to the first undecided touch and no further, even if later lines are settled, because
// Parse refuses frames that go back. `file_` must be open; both callers check it.
void InputRecorder::WriteSettled() {
  size_t settled = 0;
  while (settled < lines_.size() && !lines_[settled].pointerId) {
    std::fputs((lines_[settled].text + "\n").c_str(), file_);
    ++settled;
  }
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(settled));
  if (settled > 0) std::fflush(file_);
}

void InputRecorder::Close() {
  if (file_ == nullptr) return;
  // A touch still down at the end stays a touch.
  for (Line& line : lines_) line.pointerId.reset();
  // With no ids left this writes and removes each remaining line, so it must run before fclose,
  // and a later Open starts with an empty list.
  WriteSettled();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace engine
