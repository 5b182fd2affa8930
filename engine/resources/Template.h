#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonFile.h"

namespace engine {

class GameObject;
class Transform;

// An object tree authored as a JSON document below assets/ ("Levels/Level_7" →
// assets/Levels/Level_7.json). A document is checked in full when it loads (it is built
// once, with hooks held back, and taken apart), so a broken one is rejected at load with one
// log line naming the file, the place and the reason. An object is
//   {"name": "Door", "id": "door", "active": true, "layer": 0, "tag": "Untagged",
//    "position": [x, y] or [x, y, z], "rotation": z or [x, y, z], "scale": [x, y] or [x, y, z],
//    "transform": {"type": "RectTransform", "fields": {...}},
//    "components": [{"type": "Spike", "enabled": true, "fields": {"_speed": 2}}],
//    "children": [<object>, ...]}
// where every key is optional and unknown keys, types or fields fail the document. Field
// values: numbers, strings, booleans, [x, y(, z)], colours "#RRGGBB(AA)" or [r, g, b(, a)],
// enumeration names, arrays, records as objects, {"ref": "<id>"} for an object or a component
// of this document, "Path/To/Resource" for a resource (templates too), and for an event
// [{"target": "<id>", "component": "Door", "method": "Open", "argument": 1}]. A child
// {"template": "Path/To/Other", "name", "id", "active", "layer", "tag", "position",
// "rotation", "scale"} instances another template in place; its ids stay its own.
class Template {
 public:
  // Cached by path; nullptr and one log line when missing or malformed.
  static std::shared_ptr<Template> LoadResource(std::string_view path);
  // A document made in code (tools, benchmarks), checked the same way; `path` names it in messages.
  static std::shared_ptr<Template> FromJson(nlohmann::json document, std::string path);

  const std::string& ResourcePath() const { return document_->path; }
  const nlohmann::json& document() const { return document_->json; }
  // False only while the template is still loading (a field may refer to a template that
  // is loading) or after its load failed.
  bool valid() const { return valid_; }

 private:
  friend class TemplateBuilder;

  static std::shared_ptr<Template> Check(std::shared_ptr<JsonFile> document);

  std::shared_ptr<const JsonFile> document_;
  // Every template document instanced inside this one, at any depth.
  std::vector<std::shared_ptr<const JsonFile>> nested_;
  bool valid_ = false;
};

// Builds a new tree from `original` under `parent` (or at the scene root): every object and
// component is created and every field and reference resolved first; then, in depth-first
// order, each component of each active object gets Awake and (when enabled) OnEnable, all
// before this returns. Objects authored inactive awake when first activated. Returns the
// root, or nullptr after one log line (nothing is left behind).
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
// The same; nullptr quietly for a template that did not load (its load logged why).
GameObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent = nullptr);

}  // namespace engine
