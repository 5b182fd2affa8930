#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/FieldList.h"

namespace engine {

// "Scarrow::Spike" → "Spike".
inline std::string UnqualifiedName(std::string_view qualified) {
  size_t colon = qualified.rfind("::");
  return std::string(colon == std::string_view::npos ? qualified : qualified.substr(colon + 2));
}

// How to make a component type by its registered name and read its fields.
struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  const std::vector<FieldDescriptor>* fields = nullptr;
  const std::vector<MethodDescriptor>* methods = nullptr;
  // Casts a component of this type to the T* its descriptors expect.
  std::function<void*(Component*)> self;
  std::type_index type = std::type_index(typeid(void));
  const FieldDescriptor* FindField(std::string_view field) const;
  const MethodDescriptor* FindMethod(std::string_view method) const;
};

// The names documents use for component types ("Spike", "BoxCollider2D").
class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  bool Register(std::string name) {
    const FieldList<T>& list = FieldsOf<T>();
    return Add(ComponentType{std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                             &list.fields(), &list.methods(),
                             [](Component* c) -> void* { return static_cast<T*>(c); }, std::type_index(typeid(T))});
  }
  const ComponentType* Find(std::string_view name) const;
  // The registered type of a live component, by its dynamic type name; nullptr when unregistered.
  const ComponentType* TypeOf(const Component& component) const;
  std::vector<std::string> Names() const;

 private:
  bool Add(ComponentType type);
  std::vector<std::unique_ptr<ComponentType>> types_;
};

}  // namespace engine

// Registers a component class under its own name; put it in the class's .cpp file.
// The libraries are linked whole, so registration runs before main.
// Use it at file scope, outside any namespace, with the class's qualified name.
#define GRINDLEBY_COMPONENT(Class) GRINDLEBY_COMPONENT_NAMED(Class, ::engine::UnqualifiedName(#Class))
#define GRINDLEBY_COMPONENT_NAMED(Class, Name) GRINDLEBY_REGISTER_AT_(Class, Name, __LINE__)
#define GRINDLEBY_REGISTER_AT_(Class, Name, Line) GRINDLEBY_REGISTER_AT2_(Class, Name, Line)
#define GRINDLEBY_REGISTER_AT2_(Class, Name, Line)                                                 \
  namespace {                                                                                      \
  [[maybe_unused]] const bool kComponentRegistered_##Line =                                        \
      ::engine::ComponentRegistry::Instance().Register<Class>(Name);                               \
  }
