/*
 * Turns a JSON list of calls into bound component methods, runs them and writes them back out.
 * Binding has two stages: reading checks a call's keys, component type, method and argument at
 * once, while the target pointer is filled in by a deferred callback when the document's objects
 * exist. Until that callback succeeds the target is empty and Invoke passes over the call. The
 * authored names are kept beside the resolved pointers, so writing needs no live target.
 */
#include "engine/resources/PersistentEvent.h"

#include "engine/log/Excerpt.h"

namespace engine {
namespace {

// An empty kind stands for a method without an argument, so nothing but null fits it. "int"
// refuses 2.0, which JSON stores as a float, while "float" takes both 2 and 2.0. A kind not listed
// here fits no argument, so a call to such a method fails to load.
bool ArgumentFits(const std::string& kind, const nlohmann::json& argument) {
  if (kind.empty()) return argument.is_null();
  if (kind == "bool") return argument.is_boolean();
  if (kind == "int") return argument.is_number_integer() || argument.is_number_unsigned();
  if (kind == "float") return argument.is_number();
  if (kind == "string") return argument.is_string();
  return false;
}

// The place is pushed before the lookup, so a missing key is reported at its own place too. `out`
// is untouched on failure.
bool ReadString(const nlohmann::json& call, const char* key, std::string& out, ReadContext& c) {
  PlaceScope place(c, key);
  auto it = call.find(key);
  if (it == call.end()) {
    c.Fail(std::string("missing \"") + key + "\"");
    return false;
  }
  if (!it->is_string() || it->get<std::string>().empty()) {
    c.Fail("expected a non-empty string");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

void PersistentEvent::Invoke() {
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& binding = bindings_[i];
    // The target is looked up just before its own call, so one destroyed by an earlier call in the
    // same Invoke is skipped.
    if (Component* target = binding.target.Get()) binding.method->invoke(binding.type->self(target), binding.call.argument);
  }
  listeners_.Invoke();
}

std::vector<PersistentCall> PersistentEvent::PersistentCalls() const {
  std::vector<PersistentCall> calls;
  calls.reserve(bindings_.size());
  for (const auto& binding : bindings_) calls.push_back(binding.call);
  return calls;
}

bool FieldCodec<PersistentEvent>::Read(const nlohmann::json& j, PersistentEvent& out, ReadContext& c) {
  // An event cannot be copied back, so a list that fails half-way is emptied (its default).
  if (ReadCalls(j, out, c)) return true;
  out.bindings_.clear();
  return false;
}

bool FieldCodec<PersistentEvent>::ReadCalls(const nlohmann::json& j, PersistentEvent& out, ReadContext& c) {
  // Reading replaces the old calls; null therefore means an empty list and succeeds.
  out.bindings_.clear();
  if (j.is_null()) return true;
  if (!j.is_array()) return detail::WrongType(c, "an array of calls", j);
  for (size_t i = 0; i < j.size(); ++i) {
    PlaceScope place(c, std::to_string(i));
    const nlohmann::json& entry = j[i];
    if (!entry.is_object()) return detail::WrongType(c, "a call {\"target\", \"component\", \"method\"}", entry);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "argument") {
        PlaceScope key(c, it.key());
        c.Fail("unknown key " + Excerpt(it.key()) + " in a call");
        return false;
      }
    }
    PersistentEvent::Binding binding;
    if (!ReadString(entry, "target", binding.call.target, c)) return false;
    if (!ReadString(entry, "component", binding.call.component, c)) return false;
    if (!ReadString(entry, "method", binding.call.method, c)) return false;
    // The type and method found here stay in the binding, so Invoke does no lookup by name.
    binding.type = ComponentRegistry::Instance().Find(binding.call.component);
    if (binding.type == nullptr) {
      PlaceScope key(c, "component");
      c.Fail("unknown component type " + Excerpt(binding.call.component));
      return false;
    }
    binding.method = binding.type->FindMethod(binding.call.method);
    if (binding.method == nullptr) {
      PlaceScope key(c, "method");
      c.Fail(binding.call.component + " has no method " + Excerpt(binding.call.method));
      return false;
    }
    // Without the key the argument stays null, which passes the check below just for a method that
    // takes none.
    if (auto it = entry.find("argument"); it != entry.end()) binding.call.argument = *it;
    if (!ArgumentFits(binding.method->argumentKind, binding.call.argument)) {
      PlaceScope key(c, "argument");
      const std::string& kind = binding.method->argumentKind;
      c.Fail(binding.call.component + "." + binding.call.method +
             (kind.empty() ? " takes no argument" : " takes an argument of kind " + kind));
      return false;
    }
    // Each entry is either pushed or ends the read, so entry i of the document is bindings_[i], as
    // the callback below relies on.
    out.bindings_.push_back(std::move(binding));
    PlaceScope key(c, "target");
    const ComponentType* type = out.bindings_.back().type;
    // The callback holds an index because a later push_back may move the bindings. It also holds
    // the event by reference, so the event must stay at its address until references are resolved.
    // If a later entry fails and the list is emptied, the callbacks deferred for it must be
    // dropped, which is what the mark given to ForgiveField is for.
    c.DeferObjectReference({{"ref", out.bindings_.back().call.target}}, [&out, i, type](GameObject* object) {
      if (object == nullptr) return false;
      for (const auto& owned : object->components()) {
        Component& component = *owned;
        // The match is exact: a component derived from the named type does not count. The first
        // match in the object's component order is taken.
        if (std::type_index(typeid(component)) == type->type) {
          out.bindings_[i].target = &component;
          return true;
        }
      }
      return false;
    });
  }
  return true;
}

nlohmann::json FieldCodec<PersistentEvent>::Write(const PersistentEvent& v) {
  nlohmann::json calls = nlohmann::json::array();
  for (const auto& binding : v.bindings_) {
    nlohmann::json call = {{"target", binding.call.target},
                           {"component", binding.call.component},
                           {"method", binding.call.method}};
    // A null argument is left out, and reading the call back gives null again.
    if (!binding.call.argument.is_null()) call["argument"] = binding.call.argument;
    calls.push_back(std::move(call));
  }
  return calls;
}

}  // namespace engine
