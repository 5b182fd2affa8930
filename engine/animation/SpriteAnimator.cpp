/*
 * Plays an animator controller by keeping a current state, the time spent in it and one value per
 * parameter. Each Update advances the time, takes at most one transition and then shows the frame
 * that belongs to the time. The setters and Play first call EnsureReady, which resets everything
 * when the controller has changed; the const getters cannot, so they compare readyFor_ themselves
 * and fall back to defaults or empty results.
 */
#include "engine/animation/SpriteAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Absorbs float error in accumulated frame time, so 5 frames at 60 Hz are exactly 1/12 s.
constexpr double kFrameEpsilon = 1e-4;

}  // namespace

// Clearing readyFor_ forces a restart even when the same controller is set again.
void SpriteAnimator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  readyFor_ = nullptr;
  EnsureReady();
}

// Compares addresses, so it also notices a controller_ that was filled in as a field without
// SetController.
void SpriteAnimator::EnsureReady() {
  if (controller_.get() == readyFor_) return;
  // Must be set before ApplyFrame below, since currentClip returns nullptr while it differs from
  // the controller.
  readyFor_ = controller_.get();
  values_.clear();
  state_ = -1;
  if (!controller_) return;
  // One value per parameter in the controller's order, so a parameter index is also an index into
  // values_.
  for (const AnimatorParameter& parameter : controller_->parameters()) values_.push_back(parameter.defaultValue);
  Enter(controller_->defaultState());
  holdFirstFrame_ = true;
  ApplyFrame();
}

// Returns -1 without a controller, for an unknown name or for a parameter of the other type;
// callers then do nothing or answer false.
int SpriteAnimator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  if (!controller_) return -1;
  const int index = controller_->FindParameter(name);
  if (index < 0 || controller_->parameters()[static_cast<size_t>(index)].type != type) {
    // Once per name, so a call made every frame does not flood the log.
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return -1;
    warned_.emplace_back(name);
    Log::Warning("[Animator] " + controller_->ResourcePath() + " has no " +
                 (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " parameter \"" + std::string(name) +
                 "\" (on " + this->name() + ")");
    return -1;
  }
  return index;
}

void SpriteAnimator::SetBool(std::string_view name, bool value) {
  EnsureReady();
  const int index = ParameterIndex(name, AnimatorParameterType::Bool);
  if (index >= 0) values_[static_cast<size_t>(index)] = value;
}

// Before the state has been set up for this controller, the answer is the default the parameter
// will start with.
bool SpriteAnimator::GetBool(std::string_view name) const {
  if (!controller_ || controller_.get() != readyFor_) {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    return index >= 0 && controller_->parameters()[static_cast<size_t>(index)].defaultValue;
  }
  const int index = ParameterIndex(name, AnimatorParameterType::Bool);
  return index >= 0 && values_[static_cast<size_t>(index)];
}

void SpriteAnimator::SetTrigger(std::string_view name) {
  EnsureReady();
  const int index = ParameterIndex(name, AnimatorParameterType::Trigger);
  if (index >= 0) values_[static_cast<size_t>(index)] = true;
}

void SpriteAnimator::ResetTrigger(std::string_view name) {
  EnsureReady();
  const int index = ParameterIndex(name, AnimatorParameterType::Trigger);
  if (index >= 0) values_[static_cast<size_t>(index)] = false;
}

bool SpriteAnimator::IsTriggerSet(std::string_view name) const {
  if (!controller_ || controller_.get() != readyFor_) return false;
  const int index = controller_->FindParameter(name);
  return index >= 0 && values_[static_cast<size_t>(index)];
}

// Skips the transition conditions and leaves the parameters, including pending triggers, as they
// are. Playing the current state restarts it.
bool SpriteAnimator::Play(std::string_view state) {
  EnsureReady();
  if (!controller_) return false;
  const int index = controller_->FindState(state);
  if (index < 0) {
    Log::Warning("[Animator] " + controller_->ResourcePath() + " has no state \"" + std::string(state) + "\"");
    return false;
  }
  Enter(index);
  holdFirstFrame_ = true;
  ApplyFrame();
  return true;
}

const std::string& SpriteAnimator::currentState() const {
  // Static, so the returned reference stays valid when there is no state.
  static const std::string kNone;
  if (!controller_ || controller_.get() != readyFor_ || state_ < 0) return kNone;
  return controller_->states()[static_cast<size_t>(state_)].name;
}

const AnimationClip* SpriteAnimator::currentClip() const {
  if (!controller_ || controller_.get() != readyFor_ || state_ < 0) return nullptr;
  return &controller_->clips()[static_cast<size_t>(controller_->states()[static_cast<size_t>(state_)].clip)];
}

// Time past the old clip's end is dropped, not carried into the new state.
void SpriteAnimator::Enter(int state) {
  state_ = state;
  time_ = 0.0;
  frame_ = 0;
}

void SpriteAnimator::Start() {
  EnsureReady();
  ApplyFrame();
}

void SpriteAnimator::Update() {
  EnsureReady();
  if (!controller_ || state_ < 0) return;
  // The delta belongs to time before the state was entered; adding it could skip part of frame 0.
  if (holdFirstFrame_) {
    holdFirstFrame_ = false;
  } else {
    const float stateSpeed = controller_->states()[static_cast<size_t>(state_)].speed;
    time_ += static_cast<double>(Time::deltaTime()) * stateSpeed * speed_;
  }
  TryTransition();
  ApplyFrame();
}

// time_ is not wrapped when a clip loops, so a looping clip also counts as finished after one
// pass. Five frames at 12 fps finish at 5/12 s: a time of 0.416666 gives 4.999992, which the
// epsilon lifts over 5.
bool SpriteAnimator::ClipFinished() const {
  const AnimationClip* clip = currentClip();
  return clip != nullptr && time_ * clip->fps + kFrameEpsilon >= static_cast<double>(clip->frames.size());
}

bool SpriteAnimator::ConditionsHold(const AnimatorTransition& transition) const {
  if (transition.afterClip && !ClipFinished()) return false;
  for (const AnimatorCondition& condition : transition.conditions) {
    if (values_[static_cast<size_t>(condition.parameter)] != condition.value) return false;
  }
  return true;
}

// Takes the first transition that holds and stops there, so a chain of states needs one update per
// step.
bool SpriteAnimator::TryTransition() {
  const auto& transitions = controller_->transitions();
  const AnimatorTransition* chosen = nullptr;
  for (const AnimatorTransition& t : transitions) {
    // Without the toSelf test, a bool that stays true would restart the target state at every
    // update.
    if (t.from != AnimatorTransition::kAnyState || (t.to == state_ && !t.toSelf)) continue;
    if (ConditionsHold(t)) {
      chosen = &t;
      break;
    }
  }
  for (size_t i = 0; chosen == nullptr && i < transitions.size(); ++i) {
    // state_ is at least 0 here, so this cannot match kAnyState, which is -1.
    if (transitions[i].from == state_ && ConditionsHold(transitions[i])) chosen = &transitions[i];
  }
  if (chosen == nullptr) return false;
  // A transition uses up the triggers it waited for.
  for (const AnimatorCondition& condition : chosen->conditions) {
    if (controller_->parameters()[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger) {
      // Bools keep their value, and triggers this transition did not ask for stay set for a later
      // one.
      values_[static_cast<size_t>(condition.parameter)] = false;
    }
  }
  Enter(chosen->to);
  return true;
}

void SpriteAnimator::ApplyFrame() {
  // A stopped animator leaves the picture alone (its parameters still change).
  if (!enabled()) return;
  const AnimationClip* clip = currentClip();
  if (clip == nullptr) return;
  const int count = static_cast<int>(clip->frames.size());
  // At 12 fps a time of 0.083333 gives 0.999996; the epsilon makes that frame 1 instead of 0.
  const auto index = static_cast<long long>(std::floor(time_ * clip->fps + kFrameEpsilon));
  // With 5 frames, index 7 shows frame 2 when looping and stays on the last, 4, when not.
  frame_ = clip->loop ? static_cast<int>(index % count) : static_cast<int>(std::min<long long>(index, count - 1));
  const std::shared_ptr<Sprite>& sprite = clip->frames[static_cast<size_t>(frame_)];
  // An image takes precedence; the SpriteRenderer is then left untouched.
  if (Image* image = image_.Get()) {
    if (image->sprite() != sprite) image->SetSprite(sprite);
    return;
  }
  // Looked up when first needed and remembered; while none is found, each call looks again.
  if (!renderer_ && gameObject() != nullptr) renderer_ = GetComponent<SpriteRenderer>();
  if (renderer_ && renderer_->sprite() != sprite) renderer_->SetSprite(sprite);
}

void SpriteAnimator::SetImage(Image* image) { image_ = image; }

void SpriteAnimator::DescribeFields(FieldList<SpriteAnimator>& fields) {
  fields.Field("controller", &SpriteAnimator::controller_)
      .Field("speed", &SpriteAnimator::speed_)
      .Field("image", &SpriteAnimator::image_);
}

}  // namespace engine

GRINDLEBY_COMPONENT(engine::SpriteAnimator)
