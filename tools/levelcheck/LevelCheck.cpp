/*
 * Judges one level document in stages, where each stage runs only if the one before it passed:
 * read the text, parse it, build it as a template, then apply the level rules. A failure in the
 * first stages returns at once, so the rules only see a document that built without a logged
 * error. The rules live in a Checker, which first looks at the root's Level and then walks the
 * object tree from parent to child, carrying world position and scale down. All its findings
 * gather in one list, in the order they are met.
 */
#include "tools/levelcheck/LevelCheck.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Template.h"

namespace grindleby::tools {
namespace {

using nlohmann::json;

// Components that make an object a trap: they must sit on the trap layer when they collide.
const std::set<std::string> kTrapComponents = {"TriggerPoint", "Spike", "Saw", "FallingText", "Boundary"};
// Traps and modifiers whose colliders may sit on any layer the mechanism needs.
const std::set<std::string> kExemptFromGround = {
    "TriggerPoint",      "Spike",         "Saw",          "SawScale",        "FallingText",
    "Boundary",          "LethalTrap",    "Goal",         "CharacterScaler", "DarkLayer",
    "DirectionInverter", "GravityInverter", "InvisibleWall", "InvisibleWallTriggerPoint",
    "InvisibleWallWithDirection", "JumpPad", "SlipperyPlatform", "SpeedRegulator", "Teleport"};
// Having one of these types makes an object count as having a collider; whether it is solid is
// read from the component's isTrigger field.
const std::set<std::string> kColliders = {"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D"};

// Holds the findings for a single file. The list is never cleared, so each file needs its own
// Checker.
struct Checker {
  std::string file;
  std::vector<std::string> faults;

  // The root's place is the empty string and is shown as "/"; deeper objects show a path such as
  // /children/3/children/0.
  void Fault(const json& object, const std::string& place, const std::string& what) {
    std::ostringstream message;
    message << file << ": object \"" << object.value("name", std::string("(unnamed)")) << "\" ("
            << (place.empty() ? "/" : place) << "): " << what;
    faults.push_back(message.str());
  }

  // A reference counts as set only when the field is an object with a non-empty string under
  // "ref"; a missing field, null or {"ref": ""} is unset. The contains test must come before the
  // [] lookup, because indexing a const json by an absent key is undefined.
  static bool IsRef(const json& fields, const char* name) {
    const auto field = fields.find(name);
    return field != fields.end() && field->is_object() && field->contains("ref") && (*field)["ref"].is_string() &&
           !(*field)["ref"].get<std::string>().empty();
  }

  // The pointer leads into the given object, so it is valid only while the document lives. Null
  // stands for both an absent list and one that is not an array.
  static const json* Components(const json& object) {
    const auto components = object.find("components");
    return components != object.end() && components->is_array() ? &*components : nullptr;
  }

  static bool HasComponent(const json& object, const std::string& type) {
    const json* components = Components(object);
    if (components == nullptr) return false;
    for (const json& component : *components) {
      if (component.value("type", "") == type) return true;
    }
    return false;
  }

  // Only the first Level component is judged: the return leaves the loop and also skips the
  // closing fault. A Level lacking both references yields two messages.
  void CheckLevelRoot(const json& root) {
    const json* components = Components(root);
    if (components != nullptr) {
      for (const json& component : *components) {
        if (component.value("type", "") != "Level") continue;
        // A component without "fields" is given an empty object, so its references count as unset.
        const json fields = component.value("fields", json::object());
        if (!IsRef(fields, "_characterStartPoint")) Fault(root, "", "the Level has no start point (_characterStartPoint)");
        if (!IsRef(fields, "_goal")) Fault(root, "", "the Level has no goal (_goal)");
        return;
      }
    }
    Fault(root, "", "the root has no Level component");
  }

  // The parent position is already in world units, and the scale is the product of all ancestors'
  // scales without this object's own. With a parent at x = 2 and a scale of 2, a child at x = 1.5
  // lands at 2 + 2 × 1.5 = 5, beyond 4.5, and is reported; a child landing on exactly 4.5 passes.
  // Everything is passed by value, so siblings can't disturb each other.
  void CheckObject(const json& object, const std::string& place, float parentX, float parentY, float scaleX,
                   float scaleY, bool outsideReported) {
    float x = parentX, y = parentY;
    if (const auto position = object.find("position"); position != object.end() && position->is_array() &&
                                                       position->size() >= 2) {
      x += scaleX * (*position)[0].get<float>();
      y += scaleY * (*position)[1].get<float>();
    }
    // The boundary that catches a fall lies below the screen by design.
    if (!outsideReported && !HasComponent(object, "Boundary") && (std::fabs(x) > kScreenHalfWidth || std::fabs(y) > kScreenHalfHeight)) {
      std::ostringstream what;
      what << "lies outside the screen at (" << x << ", " << y << "); the view spans x ±" << kScreenHalfWidth
           << " and y ±" << kScreenHalfHeight;
      Fault(object, place, what.str());
      outsideReported = true;  // its children go with it
    }
    // Layers are checked even for an object outside the screen, as the two rules are independent.
    CheckComponents(object, place);

    // The object's own scale joins in only now: it moves its children but not the object itself.
    if (const auto scale = object.find("scale"); scale != object.end() && scale->is_array() && scale->size() >= 2) {
      scaleX *= (*scale)[0].get<float>();
      scaleY *= (*scale)[1].get<float>();
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
      for (size_t i = 0; i < children->size(); ++i) {
        CheckObject((*children)[i], place + "/children/" + std::to_string(i), x, y, scaleX, scaleY, outsideReported);
      }
    }
  }

  void CheckComponents(const json& object, const std::string& place) {
    const json* components = Components(object);
    if (components == nullptr) return;
    // An object without a layer counts as layer 0, which is none of the three known layers, so a
    // plain solid floor lacking one is reported.
    const int layer = object.value("layer", 0);
    bool solidCollider = false, anyCollider = false, exempt = false, trap = false, goal = false;
    for (const json& component : *components) {
      const std::string type = component.value("type", "");
      const json fields = component.value("fields", json::object());
      if (kColliders.count(type) != 0) {
        anyCollider = true;
        // A collider that doesn't say isTrigger is taken as solid.
        if (!fields.value("isTrigger", false)) solidCollider = true;
      }
      if (kExemptFromGround.count(type) != 0) exempt = true;
      if (kTrapComponents.count(type) != 0) trap = true;
      if (type == "Goal") goal = true;
      if (type == "TriggerPoint" && !IsRef(fields, "_obstacle")) Fault(object, place, "the TriggerPoint fires no obstacle (_obstacle)");
    }
    // One object gets at most one layer fault, and the goal rule wins over the trap rule. A Spike
    // with a collider on layer 3 stops at the second branch; on layer 7 it reaches the third,
    // where the exemption lets it pass. That works because every trap component is also in
    // kExemptFromGround, so a new one belongs in both sets.
    if (goal && layer != kGoalLayer) {
      Fault(object, place, "the goal is on layer " + std::to_string(layer) + ", not " + std::to_string(kGoalLayer));
    } else if (trap && anyCollider && layer != kTrapLayer) {
      Fault(object, place, "the trap is on layer " + std::to_string(layer) + ", not " + std::to_string(kTrapLayer));
    } else if (solidCollider && !exempt && layer != kGroundLayer) {
      Fault(object, place,
            "a solid collider is on layer " + std::to_string(layer) + ", not the ground layer " + std::to_string(kGroundLayer));
    }
  }
};

}  // namespace

std::vector<std::string> CheckLevelFile(const std::filesystem::path& path) {
  Checker checker{path.string(), {}};
  std::string text;
  std::string reason;
  if (!engine::ReadContentFile(path, text, reason)) return {checker.file + ": cannot be read: it " + reason};
  json document;
  if (!engine::ParseJsonText(text, "the file", document, reason)) return {checker.file + ": is not JSON: " + reason};
  if (!document.is_object()) return {checker.file + ": is not a level (the document is not an object)"};

  // The template loader checks every field and reference; its one error line says where.
  std::vector<std::string> loadErrors;
  // The sink writes into the local list above, so it has to be removed before this function
  // returns.
  const int sink = engine::Log::AddSink([&loadErrors](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) loadErrors.emplace_back(line);
  });
  engine::Log::SetConsoleEnabled(false);
  // Only whether the build gave a template matters here; the template itself is dropped at once.
  const bool built = engine::Template::FromJson(document, checker.file) != nullptr;
  engine::Log::SetConsoleEnabled(true);
  engine::Log::RemoveSink(sink);
  if (!built) {
    return {checker.file + ": does not build: " + (loadErrors.empty() ? std::string("(no reason given)") : loadErrors.front())};
  }
  // The game plays on past a bad field with its default; a level is not finished with one.
  if (!loadErrors.empty()) {
    std::vector<std::string> faults;
    for (const std::string& line : loadErrors) faults.push_back(checker.file + ": does not build as authored: " + line);
    return faults;
  }

  // The root starts at the origin with a scale of 1, and its empty place makes the children's
  // paths begin with "/children/".
  checker.CheckLevelRoot(document);
  checker.CheckObject(document, "", 0, 0, 1, 1, false);
  return checker.faults;
}

}  // namespace grindleby::tools
