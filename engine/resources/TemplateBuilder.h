#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ObjectId.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/ReadContext.h"

namespace engine {

class GameObject;
class Transform;
class Template;
class Component;
struct ComponentType;

// Objects may nest this deep, counting children and instanced templates; authored trees stay
// under 10, and the builder recurses once per level.
constexpr int kMaxObjectDepth = 64;

// Builds the object tree of a template document: objects and components first with their
// hooks held back, then fields, then the deferred references; on success the tree is
// activated, on failure it is destroyed at once. Reports the first failure only. A field whose
// value does not decode (or a reference that does not resolve) is logged and keeps its default
// instead: the tree is still built.
class TemplateBuilder final : public ReadContext {
 public:
  explicit TemplateBuilder(const Template& original);

  // A new live tree under `parent`, or nullptr with error() set.
  GameObject* Instantiate(Transform* parent);
  // The same tree with its hooks still held back (DormantCopy); Wake releases them.
  GameObject* InstantiateDormant(Transform* parent);
  // Depth first, parents before children: Awake and OnEnable of a built tree's active objects.
  static void Activate(GameObject* root);
  // The order Activate wakes a built tree in, appended to `order`.
  static void CollectWakeOrder(GameObject* root, std::vector<ObjectId>& order);
  // Releases the held-back hooks of the objects in `order` and runs them as Activate does.
  static void Wake(const std::vector<ObjectId>& order);
  // Builds the tree in the current scene and takes it apart again, without any hook; false with error() set.
  bool Check();

  // "<file> at <place>: <reason>", with the instancing template named when the fault is in a nested one.
  const std::string& error() const { return error_; }
  // The nested template documents the build used, for the template to keep.
  const std::vector<std::shared_ptr<const JsonFile>>& documents() const { return documents_; }

  void Fail(std::string_view reason) override;
  bool Failed() const override { return failed_; }
  void ForgiveField(size_t deferredMark, std::string_view consequence) override;
  size_t DeferredCount() const override { return deferred_.size(); }
  void DeferObjectReference(const nlohmann::json& value, std::function<bool(GameObject*)> assign) override;
  const std::string& DocumentPath() const override;
  void PushPlace(std::string_view segment) override;
  void PopPlace() override;

 private:
  // One instance of a document in the tree, with its own ids.
  struct Frame {
    std::shared_ptr<const JsonFile> document;
    // The JSON pointer of the current place, and where each pushed segment began.
    std::string place;
    std::vector<size_t> marks;
    std::map<std::string, GameObject*, std::less<>> ids;
  };
  struct DeferredReference {
    size_t frame = 0;
    std::string id;
    std::function<bool(GameObject*)> assign;
    std::string place;
  };

  GameObject* Build(Transform* parent);
  GameObject* BuildNode(const nlohmann::json& node, Transform* parent);
  GameObject* BuildInstance(const nlohmann::json& node, Transform* parent);
  std::unique_ptr<Transform> CreateTransform(const nlohmann::json& node, const ComponentType*& type);
  bool ReadObjectKeys(const nlohmann::json& node, GameObject& object);
  bool AddComponents(const nlohmann::json& list, GameObject& object);
  bool ReadComponentFields(const nlohmann::json& fields, const ComponentType& type, Component& component);
  std::shared_ptr<const JsonFile> FindDocument(const std::string& path);
  void ResolveReferences();
  void FailAt(size_t frame, std::string_view place, std::string_view reason);
  void FailWith(std::string where, bool nested, std::string_view reason);

  const Template& original_;
  std::vector<std::shared_ptr<const JsonFile>> documents_;
  std::vector<std::unique_ptr<Frame>> frames_;
  // Frames being built, innermost last; their paths guard against a template instancing itself.
  std::vector<size_t> open_;
  std::vector<DeferredReference> deferred_;
  GameObject* root_ = nullptr;
  // Objects being built, outermost first.
  int depth_ = 0;
  std::string error_;
  bool failed_ = false;
};

}  // namespace engine
