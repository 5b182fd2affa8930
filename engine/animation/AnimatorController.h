#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// A sequence of sprites played at a fixed rate.
struct AnimationClip {
  std::string name;
  std::vector<std::shared_ptr<Sprite>> frames;
  float fps = 12.0f;
  bool loop = true;
  float duration() const { return static_cast<float>(frames.size()) / fps; }
};

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultValue = false;
};

struct AnimatorState {
  std::string name;
  int clip = 0;
  float speed = 1.0f;
};

// A bool parameter equal to `value`, or a trigger that is set.
struct AnimatorCondition {
  int parameter = 0;
  bool value = true;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  // Waits until the current clip has played to its end once.
  bool afterClip = false;
  // Lets a transition from any state restart the state it leads to.
  bool toSelf = false;
};

// Clips, states, parameters and transitions of a sprite animator, loaded by path from JSON
// ("Animations/Duck" → Animations/Duck.anim.json):
//   { "parameters": [ {"name": "running", "type": "bool", "default": false}, {"name": "jump", "type": "trigger"} ],
//     "clips": [ {"name": "run", "frames": ["Sprites/Duck#run_0", "Sprites/Duck#run_1"], "fps": 12, "loop": true} ],
//     "states": [ {"name": "Run", "clip": "run", "speed": 1} ],
//     "defaultState": "Run",
//     "transitions": [ {"from": "Idle", "to": "Run", "when": {"running": true}},
//                      {"from": "any", "to": "Jump", "when": {"jump": true}},
//                      {"from": "Jump", "to": "Idle", "afterClip": true} ] }
// Transitions from any state are tried first, then the current state's, in file order.
class AnimatorController {
 public:
  // Loads and caches; nullptr and one log line when missing or malformed.
  static std::shared_ptr<AnimatorController> LoadResource(std::string_view path);
  // Parses a controller document; `source` names it in messages.
  static std::shared_ptr<AnimatorController> Parse(std::string_view json, std::string_view path,
                                                   std::string_view source);
  static void ClearCache();

  const std::string& ResourcePath() const { return path_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  // Indices by name; -1 when absent.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

 private:
  friend class AnimatorControllerReader;
  std::string path_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

}  // namespace engine
