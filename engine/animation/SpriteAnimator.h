#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"

namespace engine {

class Image;
class SpriteRenderer;

// Plays the clips of an AnimatorController on the SpriteRenderer of its object (or on the
// screen Image set as its `image`), choosing the
// state by bool and trigger parameters. Advanced by Time::deltaTime in Update, so it is as
// deterministic as the frame. Without a controller it does nothing.
class SpriteAnimator : public Component {
 public:
  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  // Starts over in the controller's default state with default parameters.
  void SetController(std::shared_ptr<AnimatorController> controller);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Sets a trigger until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Jumps to `state` from its first frame; false (and one log line) when there is no such state.
  bool Play(std::string_view state);
  // The current state's name; empty without a controller.
  const std::string& currentState() const;
  bool IsInState(std::string_view state) const { return currentState() == state; }
  const AnimationClip* currentClip() const;
  // Index into the current clip's frames.
  int currentFrame() const { return frame_; }
  // Seconds into the current state, scaled by the state's and the animator's speed.
  float stateTime() const { return static_cast<float>(time_); }

  // The screen Image the frames go to instead of a SpriteRenderer; none by default.
  Image* image() const { return image_.Get(); }
  void SetImage(Image* image);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  void Start() override;
  void Update() override;

  static void DescribeFields(FieldList<SpriteAnimator>& fields);

 private:
  // Makes the state follow a controller that was set as a field.
  void EnsureReady();
  void Enter(int state);
  bool TryTransition();
  bool ConditionsHold(const AnimatorTransition& transition) const;
  bool ClipFinished() const;
  void ApplyFrame();
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;

  std::shared_ptr<AnimatorController> controller_;
  const AnimatorController* readyFor_ = nullptr;
  float speed_ = 1.0f;
  std::vector<bool> values_;
  int state_ = -1;
  double time_ = 0.0;
  int frame_ = 0;
  bool holdFirstFrame_ = false;  // entered outside Update: show frame 0 for a whole frame
  Ref<SpriteRenderer> renderer_;
  Ref<Image> image_;
  mutable std::vector<std::string> warned_;
};

}  // namespace engine
