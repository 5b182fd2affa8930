#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Fast: each angle takes the shortest way round (10° to 350° passes 0°). FastBeyond360: moves
// by the full difference, so 0° to 720° spins twice.
enum class RotateMode { Fast, FastBeyond360 };

// Tween shortcuts for a Transform; each targets the transform, so it stops with it.
TweenHandle DOMove(Transform* transform, Vector3 endValue, float duration);
TweenHandle DOMoveX(Transform* transform, float endValue, float duration);
TweenHandle DOMoveY(Transform* transform, float endValue, float duration);
TweenHandle DOLocalMove(Transform* transform, Vector3 endValue, float duration);
TweenHandle DOLocalMoveX(Transform* transform, float endValue, float duration);
TweenHandle DOLocalMoveY(Transform* transform, float endValue, float duration);
// Moves to `endValue` in `numJumps` up-and-down arcs `jumpPower` high (world up).
TweenHandle DOJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration);
TweenHandle DOLocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration);
TweenHandle DOScale(Transform* transform, float endValue, float duration);
TweenHandle DOScale(Transform* transform, Vector3 endValue, float duration);
// World rotation about z, in degrees.
TweenHandle DORotate(Transform* transform, float endZ, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DORotate(Transform* transform, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform* transform, float endZ, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform* transform, Vector3 endValue, float duration,
                          RotateMode mode = RotateMode::Fast);
// Kicks the scale by `punch` and springs back to where it was, `vibrato` half-swings long.
TweenHandle DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10);

}  // namespace engine
