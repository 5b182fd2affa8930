/*
 * Helpers for building rect objects and for filling an object's fields straight from JSON, with a
 * read context that records failures as text.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/FieldList.h"
#include "engine/resources/ReadContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// Collects failures instead of loading a document.
class FieldReadContext : public ReadContext {
 public:
  // The separator is added even to an empty reason, so any call makes Failed true.
  void Fail(std::string_view reason) override { failures += std::string(reason) + ";"; }
  bool Failed() const override { return !failures.empty(); }
  // References to other objects are dropped: the callback does not run and no failure is recorded.
  void DeferObjectReference(const nlohmann::json&, std::function<bool(GameObject*)>) override {}
  const std::string& DocumentPath() const override { return path; }
  void PushPlace(std::string_view) override {}
  void PopPlace() override {}
  std::string failures;
  std::string path = "test";
};

template <class T>
bool ReadFieldsFromJson(T& object, const nlohmann::json& j) {
  // A fresh context for each call keeps earlier failures out. Both the return value and the
  // recorded failures must be clear for success.
  FieldReadContext context;
  return ReadFields(j, object, context) && !context.Failed();
}

// Without a parent the rect is created with a null one.
inline RectTransform* MakeRect(const char* name, Transform* parent = nullptr) {
  return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

}  // namespace engine::testing
