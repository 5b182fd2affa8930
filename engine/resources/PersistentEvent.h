#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

// One call a document binds to an event: a method by name on a component of an object of
// the same document, with an optional constant argument.
struct PersistentCall {
  // The id of the target object in the document.
  std::string target;
  // The registered component type name ("Door").
  std::string component;
  std::string method;
  // Null when the method takes no argument.
  nlohmann::json argument;
};

// An event whose calls are authored in a document (a button's onClick) and bound by name at
// load; code may add run-time listeners as well. Invoke runs the bound calls in document
// order, then the listeners; a call whose target has been destroyed is skipped.
class PersistentEvent {
 public:
  using Token = Event<>::Token;

  PersistentEvent() = default;
  PersistentEvent(const PersistentEvent&) = delete;
  PersistentEvent& operator=(const PersistentEvent&) = delete;

  void Invoke();
  void operator()() { Invoke(); }

  Token AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
  template <class C>
  Token AddListener(C* object, void (C::*method)()) {
    return listeners_.Add(object, method);
  }
  bool RemoveListener(Token token) { return listeners_.Remove(token); }
  template <class C>
  bool RemoveListener(C* object, void (C::*method)()) {
    return listeners_.Remove(object, method);
  }
  // Removes the run-time listeners; the authored calls stay.
  void RemoveAllListeners() { listeners_.Clear(); }
  int ListenerCount() const { return listeners_.Count(); }

  int PersistentCallCount() const { return static_cast<int>(bindings_.size()); }
  std::vector<PersistentCall> PersistentCalls() const;

 private:
  friend struct FieldCodec<PersistentEvent>;

  struct Binding {
    PersistentCall call;
    const ComponentType* type = nullptr;
    const MethodDescriptor* method = nullptr;
    Ref<Component> target;
  };

  std::vector<Binding> bindings_;
  Event<> listeners_;
};

// [{"target": "<object id>", "component": "Door", "method": "Open", "argument": 2}, ...] or null.
// The component type, the method and the argument's kind are checked when read; the target
// object and its component when the document's tree exists.
template <>
struct FieldCodec<PersistentEvent> {
  static bool Read(const nlohmann::json& j, PersistentEvent& out, ReadContext& c);
  static nlohmann::json Write(const PersistentEvent& v);

 private:
  static bool ReadCalls(const nlohmann::json& j, PersistentEvent& out, ReadContext& c);
};

}  // namespace engine
