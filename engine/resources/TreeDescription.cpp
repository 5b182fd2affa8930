/*
 * Turns live objects into JSON by walking the transform hierarchy depth first, parents before
 * children. Each node takes its basic values straight from the object, while component fields come
 * from the descriptors that the component registry holds for the component's type. A component the
 * registry does not know is still listed, with empty fields, so it does not vanish from the
 * output. Nothing in the tree is changed.
 */
#include "engine/resources/TreeDescription.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {

nlohmann::json DescribeFields(const ComponentType* type, const Component& component) {
  nlohmann::json fields = nlohmann::json::object();
  // Gives an empty object rather than null, so "fields" has the same shape whether or not the type
  // is registered.
  if (type == nullptr || type->fields == nullptr) return fields;
  // The descriptors only read through the pointer.
  const void* self = type->self(const_cast<Component*>(&component));
  for (const auto& field : *type->fields) fields[field.name] = field.write(self);
  return fields;
}

}  // namespace

nlohmann::json DescribeTree(const GameObject* root) {
  if (root == nullptr) return nullptr;
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  const Transform& transform = *root->transform();
  nlohmann::json node = {
      {"name", root->name()},
      {"active", root->activeSelf()},
      {"activeInHierarchy", root->activeInHierarchy()},
      {"layer", root->layer()},
      {"tag", root->tag()},
      {"position", FieldCodec<Vector3>::Write(transform.localPosition())},
      {"worldPosition", FieldCodec<Vector3>::Write(transform.position())},
      {"rotation", FieldCodec<Vector3>::Write(transform.localEulerAngles())},
      {"scale", FieldCodec<Vector3>::Write(transform.localScale())},
  };
  // typeid on a reference yields the dynamic type, so only a class derived from Transform gets
  // this key.
  if (typeid(transform) != typeid(Transform)) {
    const ComponentType* type = registry.TypeOf(transform);
    node["transform"] = {{"type", type ? type->name : "(unregistered)"}, {"fields", DescribeFields(type, transform)}};
  }
  nlohmann::json components = nlohmann::json::array();
  for (const auto& owned : root->components()) {
    const Component& component = *owned;
    // The transform is already described by the node's own keys, so listing it here would repeat
    // it.
    if (&component == &transform) continue;
    const ComponentType* type = registry.TypeOf(component);
    std::string name = type ? type->name : component.typeName();
    // An unregistered component falls back to its own type name, and to the placeholder only when
    // that is empty too.
    components.push_back({{"type", name.empty() ? "(unregistered)" : name},
                          {"enabled", component.enabled()},
                          {"fields", DescribeFields(type, component)}});
  }
  node["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (const Transform* child : transform.children()) children.push_back(DescribeTree(child->gameObject()));
  node["children"] = std::move(children);
  return node;
}

nlohmann::json DescribeScene(const Scene& scene) {
  nlohmann::json roots = nlohmann::json::array();
  for (const GameObject* root : scene.RootObjects()) roots.push_back(DescribeTree(root));
  return roots;
}

}  // namespace engine
