/*
 * Turns a JSON document into an animator controller whose parts refer to each other by index.
 * LoadResource finds the file, answers from the cache when it can, and otherwise hands the text to
 * Parse, which lets the reader fill a new controller section by section. The reader throws at the
 * first problem; Parse catches that, logs one line and drops the half-filled controller, so
 * callers get a complete controller or nullptr. Successful loads are cached until ClearCache.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <initializer_list>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Built on first use. The map shares ownership, so a cached controller stays alive even when no
// animator holds it.
std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> cache;
  return cache;
}

// A problem in the document: where, and why. Thrown only inside the reader.
struct ReadError {
  // Slash-separated path into the document, such as "clips/0/frames/2"; empty for the root object.
  std::string place;
  std::string reason;
};

}  // namespace

// Reads the document into a controller; throws ReadError at the first problem.
class AnimatorControllerReader {
 public:
  explicit AnimatorControllerReader(AnimatorController& out) : out_(out) {}

  // The order matters: states look up clips by name, and the default state and the transitions
  // look up states and parameters, so each section must be in out_ before the ones that refer to
  // it. Parameters and transitions may be left out.
  void Read(const json& root) {
    RequireObject(root, "", {"parameters", "clips", "states", "defaultState", "transitions"});
    if (root.contains("parameters")) ReadParameters(root["parameters"]);
    ReadClips(Required(root, "", "clips"));
    ReadStates(Required(root, "", "states"));
    const std::string defaultState = String(Required(root, "", "defaultState"), "defaultState");
    out_.defaultState_ = out_.FindState(defaultState);
    if (out_.defaultState_ < 0) throw ReadError{"defaultState", "no state named " + Excerpt(defaultState)};
    if (root.contains("transitions")) ReadTransitions(root["transitions"]);
  }

 private:
  // The check must come first, because operator[] on a const json object has undefined behaviour
  // for a missing key. The result refers into the document, not to a copy.
  static const json& Required(const json& object, const std::string& place, const char* key) {
    if (!object.contains(key)) throw ReadError{place, std::string("missing \"") + key + "\""};
    return object[key];
  }

  // Refuses keys outside the list, so a misspelt optional key such as "looping" is reported
  // instead of silently leaving the default. Missing keys are left to Required.
  static void RequireObject(const json& value, const std::string& place, std::initializer_list<const char*> keys) {
    if (!value.is_object()) throw ReadError{place, std::string("expected an object, found ") + value.type_name()};
    for (auto it = value.begin(); it != value.end(); ++it) {
      bool known = false;
      for (const char* key : keys) known = known || it.key() == key;
      if (!known) throw ReadError{place, "unknown key " + Excerpt(it.key())};
    }
  }

  static const json& Array(const json& value, const std::string& place) {
    if (!value.is_array()) throw ReadError{place, std::string("expected an array, found ") + value.type_name()};
    return value;
  }

  static std::string String(const json& value, const std::string& place) {
    if (!value.is_string() || value.get<std::string>().empty()) throw ReadError{place, "expected a non-empty string"};
    return value.get<std::string>();
  }

  static bool Bool(const json& value, const std::string& place) {
    if (!value.is_boolean()) throw ReadError{place, "expected true or false"};
    return value.get<bool>();
  }

  // Written as !(x > 0) so that NaN is refused along with 0 and negatives. The value is used for
  // fps, which AnimationClip::duration divides by.
  static float PositiveNumber(const json& value, const std::string& place) {
    if (!value.is_number() || !(value.get<double>() > 0.0) || !std::isfinite(value.get<double>())) {
      throw ReadError{place, "expected a positive number"};
    }
    return value.get<float>();
  }

  // A parameter's position in the file becomes its index, which conditions store and
  // SpriteAnimator uses for its values. Array sits in the loop condition, so the type is checked
  // before the first access, even for an empty list.
  void ReadParameters(const json& list) {
    for (size_t i = 0; i < Array(list, "parameters").size(); ++i) {
      const std::string place = "parameters/" + std::to_string(i);
      const json& entry = list[i];
      RequireObject(entry, place, {"name", "type", "default"});
      AnimatorParameter parameter;
      parameter.name = String(Required(entry, place, "name"), place + "/name");
      const std::string type = String(Required(entry, place, "type"), place + "/type");
      if (type == "bool") {
        parameter.type = AnimatorParameterType::Bool;
      } else if (type == "trigger") {
        parameter.type = AnimatorParameterType::Trigger;
      } else {
        throw ReadError{place + "/type", "unknown parameter type " + Excerpt(type) + " (bool or trigger)"};
      }
      if (entry.contains("default")) {
        if (parameter.type == AnimatorParameterType::Trigger) throw ReadError{place, "a trigger has no default"};
        parameter.defaultValue = Bool(entry["default"], place + "/default");
      }
      // Checked before the push, while the list holds just the earlier entries. FindParameter
      // returns the first match, so a second one of the same name could not be reached.
      if (out_.FindParameter(parameter.name) >= 0) throw ReadError{place, "a second parameter " + Excerpt(parameter.name)};
      out_.parameters_.push_back(std::move(parameter));
    }
  }

  void ReadClips(const json& list) {
    if (Array(list, "clips").empty()) throw ReadError{"clips", "no clips"};
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string place = "clips/" + std::to_string(i);
      const json& entry = list[i];
      RequireObject(entry, place, {"name", "frames", "fps", "loop"});
      AnimationClip clip;
      clip.name = String(Required(entry, place, "name"), place + "/name");
      for (const AnimationClip& other : out_.clips_) {
        if (other.name == clip.name) throw ReadError{place, "a second clip " + Excerpt(clip.name)};
      }
      const json& frames = Array(Required(entry, place, "frames"), place + "/frames");
      // Playback takes the frame index modulo the frame count, so an empty clip would divide by
      // zero.
      if (frames.empty()) throw ReadError{place + "/frames", "no frames"};
      for (size_t f = 0; f < frames.size(); ++f) {
        const std::string framePlace = place + "/frames/" + std::to_string(f);
        const std::string spritePath = String(frames[f], framePlace);
        // Sprites are loaded along with the controller and kept by the clip, so one missing
        // picture fails the whole document here rather than during play.
        std::shared_ptr<Sprite> sprite = Sprite::LoadResource(spritePath);
        if (!sprite) throw ReadError{framePlace, "sprite " + Excerpt(spritePath) + " did not load"};
        clip.frames.push_back(std::move(sprite));
      }
      // Without these keys the clip keeps its defaults of 12 frames per second, looping.
      if (entry.contains("fps")) clip.fps = PositiveNumber(entry["fps"], place + "/fps");
      if (entry.contains("loop")) clip.loop = Bool(entry["loop"], place + "/loop");
      out_.clips_.push_back(std::move(clip));
    }
  }

  void ReadStates(const json& list) {
    if (Array(list, "states").empty()) throw ReadError{"states", "no states"};
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string place = "states/" + std::to_string(i);
      const json& entry = list[i];
      RequireObject(entry, place, {"name", "clip", "speed"});
      AnimatorState state;
      state.name = String(Required(entry, place, "name"), place + "/name");
      // A state of this name could not be told from the wildcard in a transition's "from".
      if (state.name == "any") throw ReadError{place + "/name", "\"any\" names every state in transitions"};
      if (out_.FindState(state.name) >= 0) throw ReadError{place, "a second state " + Excerpt(state.name)};
      const std::string clip = String(Required(entry, place, "clip"), place + "/clip");
      // The field defaults to 0, which is a valid clip, so -1 is needed to notice that no name
      // matched.
      state.clip = -1;
      for (size_t c = 0; c < out_.clips_.size(); ++c) {
        if (out_.clips_[c].name == clip) state.clip = static_cast<int>(c);
      }
      if (state.clip < 0) throw ReadError{place + "/clip", "no clip named " + Excerpt(clip)};
      if (entry.contains("speed")) {
        const json& speed = entry["speed"];
        // Zero is allowed: time then stands still in the state, so it stays on its first frame and
        // an afterClip transition out of it is not taken.
        if (!speed.is_number() || speed.get<double>() < 0.0) throw ReadError{place + "/speed", "expected a number ≥ 0"};
        state.speed = speed.get<float>();
      }
      out_.states_.push_back(std::move(state));
    }
  }

  // Works for both ends of a transition. As no state can be called "any", a "to" of "any" fails
  // here.
  int StateIndex(const json& value, const std::string& place) const {
    const std::string name = String(value, place);
    const int index = out_.FindState(name);
    if (index < 0) throw ReadError{place, "no state named " + Excerpt(name)};
    return index;
  }

  void ReadTransitions(const json& list) {
    for (size_t i = 0; i < Array(list, "transitions").size(); ++i) {
      const std::string place = "transitions/" + std::to_string(i);
      const json& entry = list[i];
      RequireObject(entry, place, {"from", "to", "when", "afterClip", "toSelf"});
      AnimatorTransition transition;
      const json& from = Required(entry, place, "from");
      // is_string is tested first because get<std::string> on another type throws a json
      // exception, which Parse does not catch. A non-string goes on to StateIndex, which reports
      // it as a ReadError.
      transition.from = from.is_string() && from.get<std::string>() == "any" ? AnimatorTransition::kAnyState
                                                                             : StateIndex(from, place + "/from");
      transition.to = StateIndex(Required(entry, place, "to"), place + "/to");
      if (entry.contains("afterClip")) transition.afterClip = Bool(entry["afterClip"], place + "/afterClip");
      if (entry.contains("toSelf")) transition.toSelf = Bool(entry["toSelf"], place + "/toSelf");
      if (entry.contains("when")) {
        const json& when = entry["when"];
        if (!when.is_object()) throw ReadError{place + "/when", "expected an object of parameter values"};
        // The conditions are joined by "and", so the order in which the keys come out does not
        // matter. An empty object adds none.
        for (auto it = when.begin(); it != when.end(); ++it) {
          const std::string conditionPlace = place + "/when/" + it.key();
          const int parameter = out_.FindParameter(it.key());
          if (parameter < 0) throw ReadError{conditionPlace, "unknown parameter " + Excerpt(it.key())};
          const bool value = Bool(it.value(), conditionPlace);
          // Conditions are compared with the stored value, so false would mean "trigger not set",
          // which the format does not offer.
          if (out_.parameters_[static_cast<size_t>(parameter)].type == AnimatorParameterType::Trigger && !value) {
            throw ReadError{conditionPlace, "a trigger condition can only be true"};
          }
          transition.conditions.push_back({parameter, value});
        }
      }
      // Such a transition would be taken at every update spent outside its target state, so no
      // other state could last. Waiting for the clip's end counts as a condition. From a named
      // state an unconditional transition is accepted.
      if (transition.from == AnimatorTransition::kAnyState && transition.conditions.empty() && !transition.afterClip) {
        throw ReadError{place, "a transition from any state needs a condition"};
      }
      out_.transitions_.push_back(std::move(transition));
    }
  }

  // Not owned; the reader is a temporary inside Parse and writes straight into the controller's
  // private fields as its friend.
  AnimatorController& out_;
};

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view path,
                                                              std::string_view source) {
  auto controller = std::make_shared<AnimatorController>();
  controller->path_ = std::string(path);
  json root;
  std::string parseError;
  // Unnamed, the parser's message reads " at line L, column C: <reason>".
  if (!ParseJsonText(text, "", root, parseError)) {
    Log::Error("[Animator] " + std::string(source) + ": not valid JSON" + parseError);
    return nullptr;
  }
  try {
    AnimatorControllerReader(*controller).Read(root);
  } catch (const ReadError& error) {
    // Gives, for example, "[Animator] Animations/Duck.anim.json: clips/0/fps: expected a positive
    // number"; the place is left out when the problem is in the root object.
    Log::Error("[Animator] " + std::string(source) + ": " + (error.place.empty() ? "" : error.place + ": ") +
               error.reason);
    return nullptr;
  }
  return controller;
}

// Failures are not cached, so a later call for the same path tries the file again.
std::shared_ptr<AnimatorController> AnimatorController::LoadResource(std::string_view path) {
  const std::filesystem::path file = Resources::ResolvePath(path, {".anim.json", ".json"});
  std::error_code error;
  // With the error_code overload a file system error counts as "not a regular file" instead of
  // throwing.
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
    Log::Error("[Animator] " + std::string(path) + ": no such animator controller (.anim.json)");
    return nullptr;
  }
  auto& cache = Cache();
  // The key is the resolved file, so different spellings that resolve to the same path share one
  // controller, whose ResourcePath stays that of the first load.
  const std::string key = file.string();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string text;
  if (!Resources::ReadText(path, {".anim.json", ".json"}, text)) return nullptr;
  std::string source = std::string(path);
  // Completes the name for messages: "Animations/Duck" becomes "Animations/Duck.anim.json" if that
  // is the kind of file found, otherwise "Animations/Duck.json".
  if (!source.ends_with(".json")) source += file.filename().string().ends_with(".anim.json") ? ".anim.json" : ".json";
  std::shared_ptr<AnimatorController> controller = Parse(text, path, source);
  if (controller) cache.emplace(key, controller);
  return controller;
}

// Animators keep the controllers they hold; the next load of the same path parses the file again
// and gives a separate object.
void AnimatorController::ClearCache() { Cache().clear(); }

// The comparison is exact and case-sensitive. The reader also relies on the -1 to detect
// duplicates while the list is still growing.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
