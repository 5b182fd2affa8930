/*
 * Loads template documents, proves each one by building it once in a scratch scene, and creates
 * object trees from those that passed. LoadResource tries the cache, then the templates still
 * being checked, then the disk. Check registers the template as loading, lets a TemplateBuilder do
 * the trial build and marks the template valid only at the end. Later instantiation uses a new
 * builder on the same document.
 */
#include "engine/resources/Template.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"

namespace engine {
namespace {

// Templates being checked; a field may refer to one of them (a prefab of itself, or two
// levels naming each other), so it gets the unfinished template instead of a second load.
std::map<std::string, std::shared_ptr<Template>, std::less<>>& Loading() {
  static std::map<std::string, std::shared_ptr<Template>, std::less<>> loading;
  return loading;
}

}  // namespace

std::shared_ptr<Template> Template::LoadResource(std::string_view path) {
  if (auto cached = Resources::FindCached<Template>(path)) return cached;
  // The template returned here is not valid yet; it becomes so if the check further up the call
  // stack succeeds.
  if (auto it = Loading().find(path); it != Loading().end()) return it->second;
  auto document = std::make_shared<JsonFile>();
  std::string error;
  switch (ReadJsonFile(path, {".json"}, *document, error)) {
    case JsonFileStatus::Loaded: break;
    case JsonFileStatus::Missing: Resources::LogLoadError(path, error); return nullptr;
    // This error already names the file and the position, so it is logged without the path that
    // LogLoadError would add.
    case JsonFileStatus::Malformed: Log::Error("[Resources] " + error); return nullptr;
  }
  std::shared_ptr<Template> loaded = Check(std::move(document));
  // A failed template is not cached, so asking for it again reads the file and logs again.
  if (loaded) Resources::Cache(path, loaded);
  return loaded;
}

std::shared_ptr<Template> Template::FromJson(nlohmann::json document, std::string path) {
  auto file = std::make_shared<JsonFile>();
  // Copied before the next line moves `path` away.
  file->file = path;
  file->path = std::move(path);
  file->json = std::move(document);
  return Check(std::move(file));
}

std::shared_ptr<Template> Template::Check(std::shared_ptr<JsonFile> document) {
  auto checked = std::make_shared<Template>();
  // A copy, because the document is moved on the next line and the name is needed again to erase
  // the loading entry.
  const std::string path = document->path;
  checked->document_ = std::move(document);
  // Must be registered before the build, whose fields may ask for this same path and would
  // otherwise start loading it again without end.
  Loading()[path] = checked;
  bool ok = false;
  std::string error;
  {
    // A scene of its own, so checking needs no live scene and leaves nothing in one.
    Scene scratch;
    Scene::CurrentScope inScratch(scratch);
    TemplateBuilder builder(*checked);
    ok = builder.Check();
    // Copied out because the builder ends with this block.
    error = builder.error();
    // Keeps the documents of nested templates, so later builds find them without reading files.
    if (ok) checked->nested_ = builder.documents();
  }
  Loading().erase(path);
  if (!ok) {
    Log::Error("[Resources] " + error);
    return nullptr;
  }
  // Set after the trial build, since the builder logs forgiven field problems only while the
  // template is not valid.
  checked->valid_ = true;
  return checked;
}

GameObject* Instantiate(const Template& original, Transform* parent) {
  if (!original.valid()) {
    Log::Error("[Resources] Cannot instantiate " + original.ResourcePath() + ": the template did not load");
    return nullptr;
  }
  TemplateBuilder builder(original);
  GameObject* root = builder.Instantiate(parent);
  if (root == nullptr) Log::Error("[Resources] " + builder.error());
  return root;
}

GameObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent) {
  return original ? Instantiate(*original, parent) : nullptr;
}

}  // namespace engine
