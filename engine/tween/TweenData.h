#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/EasingCurve.h"

namespace engine {

// How a tween repeats: from the start again, back and forth, or on from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

inline constexpr uint32_t kNoTween = UINT32_MAX;

enum class TweenKind : uint8_t { Tweener, Sequence };
// How a tweener's value follows its eased progress.
enum class TweenShape : uint8_t { Lerp, Jump, Punch };

// A nested tween or a callback placed on a sequence's timeline.
struct SequenceItem {
  uint32_t child = kNoTween;
  double at = 0.0;
  double length = 0.0;
  std::function<void()> callback;
};

// What a new tweener animates: its end value and the shape of its path.
struct TweenerSpec {
  int components = 1;
  std::array<float, 4> end{};
  float duration = 0.0f;
  TweenShape shape = TweenShape::Lerp;
  std::array<float, 4> shapeVector{};
  int jumps = 1;
  float vibrato = 10.0f;
  uint8_t angleMask = 0;
};

// One tween's settings and progress, kept in the manager's pool; user code reaches it through
// a handle only. Values are up to four floats, so every value type shares one implementation.
struct TweenData {
  using Values = std::array<float, 4>;

  // Bumped whenever the tween dies, so handles to it go inert.
  uint32_t generation = 1;
  bool live = false;
  bool dead = false;
  TweenKind kind = TweenKind::Tweener;
  int64_t createdFrame = 0;
  uint32_t parent = kNoTween;

  Ease ease = Ease::OutQuad;
  float elasticPeriod = 0.0f;
  bool useCurve = false;
  EasingCurve curve;
  double delay = 0.0;
  double duration = 0.0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool ignoreTimeScale = false;
  bool paused = false;
  Ref<Object> target;
  std::string id;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  // Seconds since the tween began, delay included.
  double elapsed = 0.0;
  int64_t loop = 0;
  bool started = false;
  bool complete = false;
  // Whole changes added before this run (incremental loops of an enclosing sequence).
  double incrementBase = 0.0;

  int components = 1;
  TweenShape shape = TweenShape::Lerp;
  // Components that are angles in degrees and take the shortest way round.
  uint8_t angleMask = 0;
  Values start{};
  Values end{};
  Values endSetting{};
  Values change{};
  // Jump height or punch strength per component.
  Values shapeVector{};
  int jumps = 1;
  float vibrato = 10.0f;
  std::function<void(float*)> get;
  std::function<void(const float*)> set;

  std::vector<SequenceItem> items;
  double sequenceDuration = 0.0;
  double lastInsertAt = 0.0;
  // The sequence time last rendered; below zero before the loop's first render.
  double playhead = -1.0;
  int64_t renderLoop = 0;
};

}  // namespace detail
}  // namespace engine
