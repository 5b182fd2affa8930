/*
 * Holds the list of component types that can be looked up by name or by the dynamic type of a live
 * object. Registration goes through Add, and lookups scan the list in order.
 */
#include "engine/resources/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

const FieldDescriptor* ComponentType::FindField(std::string_view field) const {
  if (fields == nullptr) return nullptr;
  for (const auto& f : *fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

const MethodDescriptor* ComponentType::FindMethod(std::string_view method) const {
  if (methods == nullptr) return nullptr;
  for (const auto& m : *methods) {
    if (m.name == method) return &m;
  }
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on first use, so registrations from other source files work during static
  // initialisation, whatever their order.
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Add(ComponentType type) {
  if (Find(type.name) != nullptr) {
    Log::Error("[ComponentRegistry] Component type \"" + type.name + "\" is registered twice; keeping the first");
    return false;
  }
  // Each type has its own allocation, so pointers returned by Find and TypeOf stay valid when the
  // vector grows.
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& type : types_) {
    if (type->name == name) return type.get();
  }
  return nullptr;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
  // typeid on the reference yields the most derived class. The match is exact: an unregistered
  // subclass of a registered type gives nullptr.
  const std::type_index dynamicType(typeid(component));
  for (const auto& type : types_) {
    if (type->type == dynamicType) return type.get();
  }
  return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(types_.size());
  for (const auto& type : types_) names.push_back(type->name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine

// Documents name the plain transform too ("transform": {"type": "Transform"}).
GRINDLEBY_COMPONENT(engine::Transform)
