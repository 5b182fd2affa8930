/*
 * Builds a live object tree from a template document in three phases: create objects and
 * components and read their fields, resolve references between objects, then run the hooks. Each
 * document being read, the outer one or a nested instance, has a frame with its own ids and its
 * current place for messages; `open_` is the stack of frames in progress. Failures are recorded in
 * `failed_` and `error_`, not thrown, so callers test `failed_` even when they get an object back.
 * Objects are created with their lifecycle suspended, which keeps hooks from running on a
 * half-built tree. A failed build destroys what it made.
 */
#include "engine/resources/TemplateBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

constexpr std::string_view kObjectKeys[] = {"name",  "id",        "active",     "layer",   "tag",     "position",
                                            "rotation", "scale", "transform", "components", "children"};
// An instance may override these keys but has no "transform", "components" or "children": those
// come from the other template.
constexpr std::string_view kInstanceKeys[] = {"template", "name",     "id",       "active",
                                              "layer",    "tag",      "position", "rotation", "scale"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};
constexpr std::string_view kTransformKeys[] = {"type", "fields"};

template <size_t N>
bool IsOneOf(const std::string& key, const std::string_view (&keys)[N]) {
  return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// Fails on the first key outside `keys`.
template <size_t N>
bool CheckKeys(const nlohmann::json& node, const std::string_view (&keys)[N], std::string_view what, ReadContext& c) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!IsOneOf(it.key(), keys)) {
      PlaceScope place(c, it.key());
      c.Fail("unknown key " + Excerpt(it.key()) + " in " + std::string(what));
      return false;
    }
  }
  return true;
}

// Counts one level of object nesting for the lifetime of the scope.
class DepthScope {
 public:
  explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
  ~DepthScope() { --depth_; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

// Starting from the nested documents found at load lets a checked template be built again without
// reading its inner templates from disk.
TemplateBuilder::TemplateBuilder(const Template& original) : original_(original), documents_(original.nested_) {}

void TemplateBuilder::FailWith(std::string where, bool nested, std::string_view reason) {
  // The first failure is kept, since it lies nearest the cause; later ones while unwinding are
  // ignored.
  if (failed_) return;
  failed_ = true;
  error_ = std::move(where) + ": " + std::string(reason);
  if (nested) error_ += " (in template " + original_.ResourcePath() + ")";
}

// Frame 0 is the outermost document. For any other frame the message also ends with the outer
// template's path, because the file it names is not the one that was asked for.
void TemplateBuilder::FailAt(size_t frame, std::string_view place, std::string_view reason) {
  FailWith(frames_[frame]->document->file + " at " + (place.empty() ? std::string("/") : std::string(place)), frame != 0,
           reason);
}

void TemplateBuilder::Fail(std::string_view reason) { FailAt(open_.back(), frames_[open_.back()]->place, reason); }

void TemplateBuilder::ForgiveField(size_t deferredMark, std::string_view consequence) {
  // Without a recorded failure there is nothing to forgive, and the deferred references stay too.
  if (!failed_) return;
  // The check at load has said it once; building the checked tree again stays quiet.
  if (!original_.valid()) Log::Error("[Resources] " + error_ + "; " + std::string(consequence));
  failed_ = false;
  error_.clear();
  // References deferred by the abandoned value go with it, as their callbacks would write into it.
  // With a mark of 3 and 5 deferred, the last two are dropped; a mark equal to the current count
  // drops none.
  if (deferredMark < deferred_.size()) deferred_.resize(deferredMark);
}

const std::string& TemplateBuilder::DocumentPath() const { return frames_[open_.back()]->document->path; }

void TemplateBuilder::PushPlace(std::string_view segment) {
  Frame& frame = *frames_[open_.back()];
  // Saves the length before appending, because escaping can make the segment longer than its text.
  // From "/children", pushing "2" saves 9 and gives "/children/2"; the pop cuts back to 9.
  frame.marks.push_back(frame.place.size());
  AppendPlaceSegment(frame.place, segment);
}

void TemplateBuilder::PopPlace() {
  // Works on the top frame, so a scope must close while the frame it was opened in is on top
  // again.
  Frame& frame = *frames_[open_.back()];
  frame.place.resize(frame.marks.back());
  frame.marks.pop_back();
}

void TemplateBuilder::DeferObjectReference(const nlohmann::json& value, std::function<bool(GameObject*)> assign) {
  // The frame and place are stored because both will have moved on when the reference is resolved.
  // The id stays empty for null, which is unambiguous since an empty id in the document is refused
  // below.
  DeferredReference reference{open_.back(), {}, std::move(assign), frames_[open_.back()]->place};
  if (!value.is_null()) {
    // The object must hold "ref" and nothing else; an extra key makes it fail.
    auto ref = value.is_object() && value.size() == 1 ? value.find("ref") : value.end();
    if (ref == value.end() || !ref->is_string() || ref->get_ref<const std::string&>().empty()) {
      Fail("expected {\"ref\": \"<object id>\"} or null");
      return;
    }
    reference.id = ref->get<std::string>();
  }
  deferred_.push_back(std::move(reference));
}

GameObject* TemplateBuilder::Instantiate(Transform* parent) {
  GameObject* root = Build(parent);
  if (root != nullptr) Activate(root);
  return root;
}

// Leaves every object suspended. Hooks run when the ids gathered by CollectWakeOrder are passed to
// Wake.
GameObject* TemplateBuilder::InstantiateDormant(Transform* parent) { return Build(parent); }

// Builds at the root of the current scene and takes the tree down again without waking it, so the
// caller must have made a suitable scene current.
bool TemplateBuilder::Check() {
  GameObject* root = Build(nullptr);
  if (root == nullptr) return false;
  root->scene()->DestroyImmediate(root);
  return true;
}

// A builder serves one build: the frames, the open stack and the root are not reset, so a second
// build needs a new builder.
GameObject* TemplateBuilder::Build(Transform* parent) {
  // The first frame has to be open before anything can fail, because Fail takes the file and the
  // place from it.
  frames_.push_back(std::make_unique<Frame>(Frame{original_.document_, {}, {}, {}}));
  open_.push_back(0);
  if (parent == nullptr && Scene::Current() == nullptr) {
    Fail("no scene to build in");
    return nullptr;
  }
  BuildNode(original_.document_->json, parent);
  // The result of BuildNode is not used, since it may be a partly built object; `failed_` decides.
  if (!failed_) ResolveReferences();
  if (failed_) {
    // Every other object was created below the root, so destroying it removes the whole partial
    // tree.
    if (root_ != nullptr) root_->scene()->DestroyImmediate(root_);
    root_ = nullptr;
  }
  return root_;
}

// Looks among the documents this builder knows, then in the resource cache, then on disk. A
// document read from disk is kept here but not cached as a template, since it has not been checked
// on its own; building it as part of this tree finds its faults. Returns nullptr after recording a
// failure.
std::shared_ptr<const JsonFile> TemplateBuilder::FindDocument(const std::string& path) {
  for (const auto& document : documents_) {
    if (document->path == path) return document;
  }
  if (auto loaded = Resources::FindCached<Template>(path); loaded && loaded->valid()) {
    documents_.push_back(loaded->document_);
    // The inner documents of a cached template come along, so its own instances are found by the
    // first loop. Paths already known are skipped.
    for (const auto& inner : loaded->nested_) {
      if (std::none_of(documents_.begin(), documents_.end(), [&](const auto& d) { return d->path == inner->path; })) {
        documents_.push_back(inner);
      }
    }
    return loaded->document_;
  }
  auto document = std::make_shared<JsonFile>();
  std::string error;
  switch (ReadJsonFile(path, {".json"}, *document, error)) {
    case JsonFileStatus::Loaded:
      documents_.push_back(document);
      return document;
    case JsonFileStatus::Missing:
      Fail("template " + Excerpt(path) + " cannot be loaded (" + error + ")");
      return nullptr;
    case JsonFileStatus::Malformed:
      // The fault is in the other file: name that file and its line.
      FailWith(error.substr(0, error.find(": ")), true, error.substr(error.find(": ") + 2));
      return nullptr;
  }
  return nullptr;
}

// Returns nullptr when it fails before an object exists, but the partly filled object when it
// fails later, so a non-null result does not mean success.
GameObject* TemplateBuilder::BuildNode(const nlohmann::json& node, Transform* parent) {
  if (!node.is_object()) {
    Fail("expected an object, found " + std::string(node.type_name()));
    return nullptr;
  }
  if (node.contains("template")) return BuildInstance(node, parent);
  // The depth counter belongs to the builder, not to a document, so levels inside nested instances
  // count towards the same limit. An instance node adds no level itself; the root of its template
  // does.
  if (depth_ >= kMaxObjectDepth) {
    Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return nullptr;
  }
  DepthScope depth(depth_);
  if (!CheckKeys(node, kObjectKeys, "an object", *this)) return nullptr;

  std::string name = "GameObject";
  if (auto it = node.find("name"); it != node.end()) {
    PlaceScope place(*this, "name");
    if (!FieldCodec<std::string>::Read(*it, name, *this)) return nullptr;
  }
  const ComponentType* transformType = nullptr;
  // The transform is made first because the object takes it over at creation. Its fields are read
  // later, when it belongs to an object.
  std::unique_ptr<Transform> transform = CreateTransform(node, transformType);
  if (failed_) return nullptr;

  GameObject* object = GameObject::CreateWithTransform(std::move(name), parent, std::move(transform));
  // Must be set before components are added or the active flag changes, or hooks could run while
  // fields and references are still unset.
  object->suspendLifecycle_ = true;
  // The first object created is the root of the tree, even when the document's top node is an
  // instance of another template.
  if (root_ == nullptr) root_ = object;
  // Read before the object's own keys, so a "position", "rotation" or "scale" given on the object
  // is applied over what these fields set.
  if (transformType != nullptr) {
    if (auto fields = node["transform"].find("fields"); fields != node["transform"].end()) {
      PlaceScope place(*this, "transform");
      PlaceScope fieldsPlace(*this, "fields");
      if (!ReadComponentFields(*fields, *transformType, *object->transform())) return object;
    }
  }
  if (!ReadObjectKeys(node, *object)) return object;
  if (auto it = node.find("components"); it != node.end()) {
    PlaceScope place(*this, "components");
    if (!AddComponents(*it, *object)) return object;
  }
  if (auto it = node.find("children"); it != node.end()) {
    PlaceScope place(*this, "children");
    if (!it->is_array()) {
      Fail("expected an array of objects, found " + std::string(it->type_name()));
      return object;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      PlaceScope child(*this, std::to_string(i));
      BuildNode((*it)[i], object->transform());
      // Stops at the first failed child; going on would build more of a tree that is about to be
      // destroyed.
      if (failed_) return object;
    }
  }
  return object;
}

// Builds the other template's root in a new frame, then applies this node's keys to it as
// overrides. Each instance gets its own frame, so two instances of one template do not clash over
// ids.
GameObject* TemplateBuilder::BuildInstance(const nlohmann::json& node, Transform* parent) {
  if (!CheckKeys(node, kInstanceKeys, "a template instance", *this)) return nullptr;
  std::string path;
  {
    PlaceScope place(*this, "template");
    if (!FieldCodec<std::string>::Read(node["template"], path, *this)) return nullptr;
    std::string chain;
    bool cycle = false;
    // Compares with the documents open right now, not with all that were used, so siblings may
    // instance the same template. If A holds B and B holds A again, the message reads "template
    // cycle A -> B -> A". Without this test the build would recurse until the depth limit, or
    // without end if the root nodes are instances themselves.
    for (size_t index : open_) {
      const std::string& open = frames_[index]->document->path;
      chain += open + " -> ";
      cycle = cycle || open == path;
    }
    if (cycle) {
      Fail("template cycle " + chain + Shorten(path));
      return nullptr;
    }
  }
  std::shared_ptr<const JsonFile> document;
  {
    // Both "template" scopes close before the open stack changes, as they must be popped from the
    // frame they were pushed on.
    PlaceScope place(*this, "template");
    document = FindDocument(path);
  }
  if (document == nullptr) return nullptr;

  // The frame stays in `frames_` after it is closed, because deferred references find their ids
  // through its index.
  frames_.push_back(std::make_unique<Frame>(Frame{document, {}, {}, {}}));
  open_.push_back(frames_.size() - 1);
  GameObject* object = BuildNode(document->json, parent);
  // Closed before the overrides are read, so their places and the "id" belong to the outer
  // document. Another object there can then refer to the instance by that id.
  open_.pop_back();
  if (failed_ || object == nullptr) return object;
  if (auto it = node.find("name"); it != node.end()) {
    PlaceScope place(*this, "name");
    std::string name;
    if (!FieldCodec<std::string>::Read(*it, name, *this)) return object;
    object->SetName(std::move(name));
  }
  // The result can be ignored: the object is returned either way and callers test `failed_`.
  ReadObjectKeys(node, *object);
  return object;
}

// Without a "transform" key this gives a plain Transform and leaves `type` null, which tells
// BuildNode that there are no fields to read. A null result means a failure was recorded.
std::unique_ptr<Transform> TemplateBuilder::CreateTransform(const nlohmann::json& node, const ComponentType*& type) {
  type = nullptr;
  auto it = node.find("transform");
  if (it == node.end()) return std::make_unique<Transform>();
  PlaceScope place(*this, "transform");
  if (!it->is_object()) {
    Fail("expected {\"type\": \"<transform type>\", \"fields\": {...}}, found " + std::string(it->type_name()));
    return nullptr;
  }
  if (!CheckKeys(*it, kTransformKeys, "a transform", *this)) return nullptr;
  PlaceScope typePlace(*this, "type");
  auto name = it->find("type");
  if (name == it->end() || !name->is_string()) {
    Fail("expected the transform's type name");
    return nullptr;
  }
  type = ComponentRegistry::Instance().Find(name->get<std::string>());
  if (type == nullptr) {
    Fail("unknown component type " + Excerpt(name->get<std::string>()));
    return nullptr;
  }
  std::unique_ptr<Component> created = type->create();
  // Tested while the unique_ptr still owns the component, so one of the wrong kind is deleted on
  // return. The static_cast below relies on this test.
  if (dynamic_cast<Transform*>(created.get()) == nullptr) {
    Fail("\"" + type->name + "\" is not a transform type");
    type = nullptr;
    return nullptr;
  }
  return std::unique_ptr<Transform>(static_cast<Transform*>(created.release()));
}

// Shared by plain objects and instances; "name" is left to the callers, since one needs it before
// the object exists and the other afterwards.
bool TemplateBuilder::ReadObjectKeys(const nlohmann::json& node, GameObject& object) {
  Frame& frame = *frames_[open_.back()];
  if (auto it = node.find("id"); it != node.end()) {
    PlaceScope place(*this, "id");
    if (!it->is_string() || it->get<std::string>().empty()) {
      Fail("expected a non-empty string id");
      return false;
    }
    const std::string id = it->get<std::string>();
    // emplace leaves the first object in place when the id is taken. Uniqueness is per frame, so
    // an instanced template may use the same id as the outer document.
    if (!frame.ids.emplace(id, &object).second) {
      Fail("duplicate id " + Excerpt(id));
      return false;
    }
  }
  if (auto it = node.find("tag"); it != node.end()) {
    PlaceScope place(*this, "tag");
    std::string tag;
    if (!FieldCodec<std::string>::Read(*it, tag, *this)) return false;
    object.SetTag(std::move(tag));
  }
  if (auto it = node.find("layer"); it != node.end()) {
    PlaceScope place(*this, "layer");
    int layer = 0;
    if (!FieldCodec<int>::Read(*it, layer, *this)) return false;
    if (layer < 0 || layer > 31) {
      Fail("layer " + std::to_string(layer) + " is outside 0-31");
      return false;
    }
    object.SetLayer(layer);
  }
  Transform& transform = *object.transform();
  if (auto it = node.find("position"); it != node.end()) {
    PlaceScope place(*this, "position");
    Vector3 position;
    if (!FieldCodec<Vector3>::Read(*it, position, *this)) return false;
    transform.SetLocalPosition(position);
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    PlaceScope place(*this, "rotation");
    // A single number is the angle about z, the one that matters in 2D.
    Vector3 rotation;
    if (it->is_number()) {
      rotation.z = it->get<float>();
    } else if (!FieldCodec<Vector3>::Read(*it, rotation, *this)) {
      return false;
    }
    transform.SetLocalEulerAngles(rotation);
  }
  if (auto it = node.find("scale"); it != node.end()) {
    PlaceScope place(*this, "scale");
    Vector3 scale;
    if (!FieldCodec<Vector3>::Read(*it, scale, *this)) return false;
    // A scale of [2, 3] becomes (2, 3, 1), since a z of zero would flatten the object.
    if (it->size() == 2) scale.z = 1.0f;
    transform.SetLocalScale(scale);
  }
  if (auto it = node.find("active"); it != node.end()) {
    PlaceScope place(*this, "active");
    bool active = true;
    if (!FieldCodec<bool>::Read(*it, active, *this)) return false;
    // Hooks are held back, so this only settles the active flags of the subtree.
    object.SetActive(active);
  }
  return true;
}

// A wrong key or type stops the list and fails the document, while a problem with a single field
// may be forgiven further down.
bool TemplateBuilder::AddComponents(const nlohmann::json& list, GameObject& object) {
  if (!list.is_array()) {
    Fail("expected an array of components, found " + std::string(list.type_name()));
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    PlaceScope place(*this, std::to_string(i));
    const nlohmann::json& entry = list[i];
    if (!entry.is_object()) {
      Fail("expected a component {\"type\": ..., \"fields\": {...}}, found " + std::string(entry.type_name()));
      return false;
    }
    if (!CheckKeys(entry, kComponentKeys, "a component", *this)) return false;
    const ComponentType* type = nullptr;
    {
      PlaceScope typePlace(*this, "type");
      auto name = entry.find("type");
      if (name == entry.end() || !name->is_string()) {
        Fail("expected the component's type name");
        return false;
      }
      type = ComponentRegistry::Instance().Find(name->get<std::string>());
      if (type == nullptr) {
        Fail("unknown component type " + Excerpt(name->get<std::string>()));
        return false;
      }
    }
    std::unique_ptr<Component> component = type->create();
    // The created object is tested, so derived transform types are caught too. An object already
    // has the transform it was created with.
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
      PlaceScope typePlace(*this, "type");
      Fail("\"" + type->name + "\" is a transform; give it as the object's \"transform\"");
      return false;
    }
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
      PlaceScope enabledPlace(*this, "enabled");
      // Written straight to the flag before the component joins the object, so no enable or
      // disable step runs; Wake reads the flag later.
      if (!FieldCodec<bool>::Read(*enabled, component->enabled_, *this)) return false;
    }
    // Ownership passes to the object; the fields are then read into the component where it will
    // stay, so deferred callbacks may keep pointers to it.
    Component* added = object.AddComponent(std::move(component), type->name);
    if (auto fields = entry.find("fields"); fields != entry.end()) {
      PlaceScope fieldsPlace(*this, "fields");
      if (!ReadComponentFields(*fields, *type, *added)) return false;
    }
  }
  return true;
}

// Returns false only when `fields` is not an object. An unknown field is reported and skipped,
// leaving the component and the rest of its fields in use.
bool TemplateBuilder::ReadComponentFields(const nlohmann::json& fields, const ComponentType& type,
                                          Component& component) {
  if (!fields.is_object()) {
    Fail("expected an object of fields, found " + std::string(fields.type_name()));
    return false;
  }
  // Field descriptors work on an untyped pointer to the concrete type, whose address can differ
  // from that of its Component base.
  void* self = type.self(&component);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    PlaceScope place(*this, it.key());
    const FieldDescriptor* field = type.FindField(it.key());
    if (field == nullptr) {
      Fail("unknown field " + Excerpt(it.key()) + " of " + type.name);
      // The current count as mark drops no references; the call just turns the failure into a log
      // line and clears it so that the loop can go on.
      ForgiveField(deferred_.size(), "the field is ignored");
      continue;
    }
    ReadFieldOrKeepDefault(*field, self, it.value(), *this);
  }
  return true;
}

// Runs once the whole tree exists, so a field may refer to an object that comes later in the
// document. An id is looked up in the frame that deferred it, so references do not cross between a
// template and its instances. Each problem is forgiven on its own: the tree still loads, with that
// reference empty.
void TemplateBuilder::ResolveReferences() {
  for (auto& reference : deferred_) {
    GameObject* target = nullptr;
    // A null reference skips the lookup and hands nullptr to the callback, which may accept or
    // refuse it.
    if (!reference.id.empty()) {
      const auto& ids = frames_[reference.frame]->ids;
      auto it = ids.find(reference.id);
      if (it == ids.end()) {
        // Uses the stored frame and place, because by now just the outermost document is open and
        // Fail would name the wrong spot.
        FailAt(reference.frame, reference.place, "no object with id " + Excerpt(reference.id) + " in this document");
        ForgiveField(deferred_.size(), "the reference stays empty");
        continue;
      }
      target = it->second;
    }
    if (!reference.assign(target)) {
      FailAt(reference.frame, reference.place,
             "object " + Excerpt(reference.id) + " lacks the component this field needs");
      ForgiveField(deferred_.size(), "the reference stays empty");
    }
  }
}

void TemplateBuilder::Activate(GameObject* root) {
  // Ids are gathered instead of pointers, because a hook may destroy objects that are still
  // waiting their turn.
  std::vector<ObjectId> order;
  CollectWakeOrder(root, order);
  Wake(order);
}

void TemplateBuilder::CollectWakeOrder(GameObject* root, std::vector<ObjectId>& order) {
  // Depth first, parents before children, in document order.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    order.push_back(object->GetObjectId());
    const auto& children = object->transform()->children();
    // Pushed last to first, so the first child is popped next. For a root with children A and B
    // the order is root, A, everything below A, then B. The loop form also copes with no children,
    // where an unsigned index could not count below zero.
    for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i]->gameObject());
  }
}

// Takes two passes: every object is released before the first hook runs, so a hook that activates
// or extends another object of the tree does not find it still suspended. Ids that no longer name
// an object are skipped in both.
void TemplateBuilder::Wake(const std::vector<ObjectId>& order) {
  for (ObjectId id : order) {
    if (auto* object = dynamic_cast<GameObject*>(Object::Find(id))) object->suspendLifecycle_ = false;
  }
  // Hooks may destroy, deactivate or add: look every object up again and use index loops.
  for (ObjectId id : order) {
    auto* object = dynamic_cast<GameObject*>(Object::Find(id));
    if (object == nullptr || object->destroyQueued_) continue;
    // The size and the active flag are read again each turn, so components added by a hook are
    // visited and a deactivated object stops at once. An inactive object keeps `awoken_` false, so
    // its Awake is still due.
    for (size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
      Component* c = object->components_[i].get();
      if (c->destroyQueued_) continue;
      if (!c->awoken_) {
        // Set before the call, so a hook that leads back to this component does not run Awake
        // twice; `enableNotified_` below works the same way.
        c->awoken_ = true;
        c->Awake();
      }
      // Everything is tested again because Awake may have disabled or destroyed the component or
      // deactivated its object.
      if (c->enabled_ && !c->enableNotified_ && !c->destroyQueued_ && object->activeInHierarchy_) {
        c->enableNotified_ = true;
        // A dormant copy's components were added long before: tell the scene a start is due.
        object->scene_->startsMayBeDue_ = true;
        c->OnEnable();
      }
    }
  }
}

}  // namespace engine
