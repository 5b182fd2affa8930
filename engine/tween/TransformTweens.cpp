/*
 * Implements the move, jump, scale, rotate and punch tweens for a Transform. The public functions
 * choose world or local space and an end value, and the helpers build a reader, a writer and a
 * TweenerSpec from them. All of them end in On, which checks the transform and passes the rest to
 * TweenOn. Jumps and punches reuse the same kind of readers and writers and differ through the
 * shape fields of the spec.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

bool Present(const Transform* transform) {
  if (transform != nullptr) return true;
  Log::Error("[Tween] a transform tween was given no transform; ignored");
  return false;
}

// The single place where a null transform is caught: it is logged and an empty handle comes back.
// V is the tweened type and is named explicitly by callers.
template <class V, class Read, class Write>
TweenHandle On(Transform* transform, Read read, Write write, const detail::TweenerSpec& spec) {
  if (!Present(transform)) return {};
  return detail::TweenOn<V>(transform, read, write, spec);
}

// Axis 0 is x and any other value is y. The lambdas copy axis and local, so they do not depend on
// this call's parameters.
TweenHandle MoveAxis(Transform* transform, int axis, bool local, float endValue, float duration) {
  auto read = [axis, local](Transform& t) {
    const Vector3 p = local ? t.localPosition() : t.position();
    return axis == 0 ? p.x : p.y;
  };
  auto write = [axis, local](Transform& t, float v) {
    // Reads the whole position again at each write, so z and the other axis keep whatever else has
    // set them meanwhile.
    Vector3 p = local ? t.localPosition() : t.position();
    (axis == 0 ? p.x : p.y) = v;
    local ? t.SetLocalPosition(p) : t.SetPosition(p);
  };
  return On<float>(transform, read, write, detail::SpecFor(endValue, duration));
}

TweenHandle Move(Transform* transform, bool local, const detail::TweenerSpec& spec) {
  auto read = [local](Transform& t) { return local ? t.localPosition() : t.position(); };
  auto write = [local](Transform& t, Vector3 v) { local ? t.SetLocalPosition(v) : t.SetPosition(v); };
  return On<Vector3>(transform, read, write, spec);
}

// The jump height travels in the y component of shapeVector, apart from the end value. A count
// below 1 becomes 1, so numJumps = 0 still makes one jump.
detail::TweenerSpec JumpSpec(Vector3 endValue, float jumpPower, int numJumps, float duration) {
  detail::TweenerSpec spec = detail::SpecFor(endValue, duration);
  spec.shape = detail::TweenShape::Jump;
  spec.shapeVector = {0.0f, jumpPower, 0.0f, 0.0f};
  spec.jumps = numJumps < 1 ? 1 : numJumps;
  return spec;
}

// Passes the component bits on for RotateMode::Fast and gives 0 for other modes.
uint8_t AngleMask(RotateMode mode, uint8_t components) { return mode == RotateMode::Fast ? components : 0; }

TweenHandle RotateZ(Transform* transform, bool local, float endZ, float duration, RotateMode mode) {
  auto read = [local](Transform& t) { return (local ? t.localEulerAngles() : t.eulerAngles()).z; };
  auto write = [local](Transform& t, float z) {
    // Keeps the current x and y angles and replaces z alone.
    Vector3 e = local ? t.localEulerAngles() : t.eulerAngles();
    e.z = z;
    local ? t.SetLocalEulerAngles(e) : t.SetEulerAngles(e);
  };
  detail::TweenerSpec spec = detail::SpecFor(endZ, duration);
  // The tweened value is a single float, so its bit is the lowest one, even though it holds the z
  // angle.
  spec.angleMask = AngleMask(mode, 0b1);
  return On<float>(transform, read, write, spec);
}

TweenHandle RotateAll(Transform* transform, bool local, Vector3 endValue, float duration, RotateMode mode) {
  auto read = [local](Transform& t) { return local ? t.localEulerAngles() : t.eulerAngles(); };
  auto write = [local](Transform& t, Vector3 e) { local ? t.SetLocalEulerAngles(e) : t.SetEulerAngles(e); };
  detail::TweenerSpec spec = detail::SpecFor(endValue, duration);
  // One bit for each of the three components, since here the whole vector is made of angles.
  spec.angleMask = AngleMask(mode, 0b111);
  return On<Vector3>(transform, read, write, spec);
}

}  // namespace

TweenHandle DOMove(Transform* transform, Vector3 endValue, float duration) {
  return Move(transform, false, detail::SpecFor(endValue, duration));
}
TweenHandle DOMoveX(Transform* transform, float endValue, float duration) {
  return MoveAxis(transform, 0, false, endValue, duration);
}
TweenHandle DOMoveY(Transform* transform, float endValue, float duration) {
  return MoveAxis(transform, 1, false, endValue, duration);
}
TweenHandle DOLocalMove(Transform* transform, Vector3 endValue, float duration) {
  return Move(transform, true, detail::SpecFor(endValue, duration));
}
TweenHandle DOLocalMoveX(Transform* transform, float endValue, float duration) {
  return MoveAxis(transform, 0, true, endValue, duration);
}
TweenHandle DOLocalMoveY(Transform* transform, float endValue, float duration) {
  return MoveAxis(transform, 1, true, endValue, duration);
}

// Shares Move with DOMove, so reading and writing positions is the same; the jump lies entirely in
// the spec.
TweenHandle DOJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration) {
  return Move(transform, false, JumpSpec(endValue, jumpPower, numJumps, duration));
}
TweenHandle DOLocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration) {
  return Move(transform, true, JumpSpec(endValue, jumpPower, numJumps, duration));
}

// Applies one factor to all three axes, z included, through the vector version.
TweenHandle DOScale(Transform* transform, float endValue, float duration) {
  return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}
TweenHandle DOScale(Transform* transform, Vector3 endValue, float duration) {
  auto read = [](Transform& t) { return t.localScale(); };
  auto write = [](Transform& t, Vector3 v) { t.SetLocalScale(v); };
  return On<Vector3>(transform, read, write, detail::SpecFor(endValue, duration));
}

TweenHandle DORotate(Transform* transform, float endZ, float duration, RotateMode mode) {
  return RotateZ(transform, false, endZ, duration, mode);
}
TweenHandle DORotate(Transform* transform, Vector3 endValue, float duration, RotateMode mode) {
  return RotateAll(transform, false, endValue, duration, mode);
}
TweenHandle DOLocalRotate(Transform* transform, float endZ, float duration, RotateMode mode) {
  return RotateZ(transform, true, endZ, duration, mode);
}
TweenHandle DOLocalRotate(Transform* transform, Vector3 endValue, float duration, RotateMode mode) {
  return RotateAll(transform, true, endValue, duration, mode);
}

// The spec's end value is zero because the size of the punch goes into shapeVector instead, with
// the unused fourth component at 0. The writer sets the whole scale, so another scale tween on the
// same transform would compete with it.
TweenHandle DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato) {
  auto read = [](Transform& t) { return t.localScale(); };
  auto write = [](Transform& t, Vector3 v) { t.SetLocalScale(v); };
  detail::TweenerSpec spec = detail::SpecFor(Vector3::Zero(), duration);
  spec.shape = detail::TweenShape::Punch;
  spec.shapeVector = {punch.x, punch.y, punch.z, 0.0f};
  // Raises a vibrato below 1 to 1, so 0 and negative counts act like 1.
  spec.vibrato = static_cast<float>(vibrato < 1 ? 1 : vibrato);
  // Linear is set on the returned handle, which is the empty one when the transform was null. A
  // caller can chain its own SetEase after this one.
  return On<Vector3>(transform, read, write, spec).SetEase(Ease::Linear);
}

}  // namespace engine
