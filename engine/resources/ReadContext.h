#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

// What a field reader may ask of the document being loaded.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // Records a problem at the current place; the document then yields nothing, unless the
  // problem is inside one field's value and ForgiveField is called.
  virtual void Fail(std::string_view reason) = 0;
  virtual bool Failed() const = 0;
  // Turns the recorded failure into one log line ending in "; <consequence>" and goes on with
  // the document; the references deferred since `deferredMark` are dropped with the value. A
  // reader that does not override it keeps every failure.
  virtual void ForgiveField(size_t /*deferredMark*/, std::string_view /*consequence*/) {}
  // How many references have been deferred so far: the mark for ForgiveField.
  virtual size_t DeferredCount() const { return 0; }
  // Defers a reference to an object of the same document until the whole tree exists.
  // `assign` receives the object (or nullptr for a null reference) and returns false when
  // the object does not fit the field (for example, it lacks the component).
  virtual void DeferObjectReference(const nlohmann::json& value, std::function<bool(GameObject*)> assign) = 0;
  // The document's own path ("Levels/Level_7"), for messages.
  virtual const std::string& DocumentPath() const = 0;
  // Place stack for messages: "/children/2/components/0/fields/_speed".
  virtual void PushPlace(std::string_view segment) = 0;
  virtual void PopPlace() = 0;
};

// Pushes a place segment for the lifetime of the scope.
class PlaceScope {
 public:
  PlaceScope(ReadContext& context, std::string_view segment) : context_(context) { context_.PushPlace(segment); }
  ~PlaceScope() { context_.PopPlace(); }
  PlaceScope(const PlaceScope&) = delete;
  PlaceScope& operator=(const PlaceScope&) = delete;

 private:
  ReadContext& context_;
};

}  // namespace engine
