/*
 * Loads a typed asset from a JSON document and keeps the table of types such documents can name.
 * LoadResource asks the cache first, then parses the file and hands it to Read, which looks up the
 * type, creates an instance and fills its fields through their descriptors. Structural errors lose
 * the whole asset, while a bad or unknown field costs one log line, because DataAssetReader can
 * forgive a recorded failure. A type must be registered before a document naming it is loaded.
 */
#include "engine/resources/DataAsset.h"

#include <algorithm>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonFile.h"

namespace engine {
namespace {

// Reads a data asset's fields; object references have no meaning outside a template.
class DataAssetReader final : public ReadContext {
 public:
  explicit DataAssetReader(const JsonFile& document) : document_(document) {}

  void Fail(std::string_view reason) override {
    // The first reason wins until ForgiveField clears it. The place is joined now because the
    // scopes pop as the readers return: a string in a float field named speed gives "FILE at
    // /fields/speed: expected a number, found string".
    if (failed_) return;
    failed_ = true;
    error_ = document_.file + " at " + JoinPlace(places_) + ": " + std::string(reason);
  }
  bool Failed() const override { return failed_; }
  void ForgiveField(size_t, std::string_view consequence) override {
    if (!failed_) return;
    Log::Error("[Resources] " + error_ + "; " + std::string(consequence));
    // Without this reset, ReadFieldOrKeepDefault would see Failed() for every later field, and
    // Fail would drop their reasons.
    failed_ = false;
    error_.clear();
  }
  size_t DeferredCount() const override { return 0; }
  void DeferObjectReference(const nlohmann::json&, std::function<bool(GameObject*)>) override {
    // The Ref codec still returns true after this call, so the failure reaches
    // ReadFieldOrKeepDefault only through Failed().
    Fail("a data asset cannot refer to objects");
  }
  const std::string& DocumentPath() const override { return document_.path; }
  void PushPlace(std::string_view segment) override { places_.emplace_back(segment); }
  void PopPlace() override { places_.pop_back(); }
  const std::string& error() const { return error_; }

 private:
  const JsonFile& document_;
  std::vector<std::string> places_;
  std::string error_;
  bool failed_ = false;
};

std::shared_ptr<DataAsset> Read(const JsonFile& document, DataAssetReader& reader) {
  const nlohmann::json& json = document.json;
  if (!json.is_object()) {
    reader.Fail("expected {\"type\": ..., \"fields\": {...}}, found " + std::string(json.type_name()));
    return nullptr;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "type" && it.key() != "fields") {
      PlaceScope place(reader, it.key());
      reader.Fail("unknown key " + Excerpt(it.key()) + " in a data asset");
      return nullptr;
    }
  }
  const DataAssetType* type = nullptr;
  {
    PlaceScope place(reader, "type");
    auto name = json.find("type");
    if (name == json.end() || !name->is_string()) {
      reader.Fail("expected the data asset's type name");
      return nullptr;
    }
    type = DataAssetRegistry::Instance().Find(name->get<std::string>());
    if (type == nullptr) {
      reader.Fail("unknown data asset type " + Excerpt(name->get<std::string>()));
      return nullptr;
    }
  }
  std::shared_ptr<DataAsset> asset = type->create();
  auto fields = json.find("fields");
  if (fields == json.end()) return asset;
  PlaceScope place(reader, "fields");
  if (!fields->is_object()) {
    reader.Fail("expected an object of fields, found " + std::string(fields->type_name()));
    return nullptr;
  }
  // The descriptors cast their void* straight to T*, so they need the address that self computes;
  // a DataAsset* can differ from it when T has several bases.
  void* self = type->self(asset.get());
  for (auto it = fields->begin(); it != fields->end(); ++it) {
    PlaceScope fieldPlace(reader, it.key());
    const FieldDescriptor* field = type->FindField(it.key());
    if (field == nullptr) {
      reader.Fail("unknown field " + Excerpt(it.key()) + " of " + type->name);
      reader.ForgiveField(0, "the field is ignored");
      continue;
    }
    ReadFieldOrKeepDefault(*field, self, it.value(), reader);
  }
  return asset;
}

}  // namespace

std::shared_ptr<DataAsset> DataAsset::LoadResource(std::string_view path) {
  if (auto cached = Resources::FindCached<DataAsset>(path)) return cached;
  JsonFile document;
  std::string error;
  switch (ReadJsonFile(path, {".json"}, document, error)) {
    case JsonFileStatus::Loaded: break;
    case JsonFileStatus::Missing: Resources::LogLoadError(path, error); return nullptr;
    case JsonFileStatus::Malformed: Log::Error("[Resources] " + error); return nullptr;
  }
  DataAssetReader reader(document);
  std::shared_ptr<DataAsset> asset = Read(document, reader);
  if (asset == nullptr) {
    Log::Error("[Resources] " + reader.error());
    return nullptr;
  }
  // Read has succeeded, so "type" is known to be a string here. Both members are set before
  // OnLoaded so the hook can use them, and caching comes last so that no other load finds an
  // unfinished asset.
  asset->path_ = std::string(path);
  asset->typeName_ = document.json["type"].get<std::string>();
  asset->OnLoaded();
  Resources::Cache(path, asset);
  return asset;
}

const FieldDescriptor* DataAssetType::FindField(std::string_view field) const {
  if (fields == nullptr) return nullptr;
  for (const auto& f : *fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

DataAssetRegistry& DataAssetRegistry::Instance() {
  // Built on first use, so registrations run by static initialisers in other files work in
  // whatever order they start.
  static DataAssetRegistry registry;
  return registry;
}

bool DataAssetRegistry::Add(DataAssetType type) {
  if (Find(type.name) != nullptr) {
    Log::Error("[DataAssetRegistry] Data asset type \"" + type.name + "\" is registered twice; keeping the first");
    return false;
  }
  // Each type has its own allocation, so pointers handed out by Find stay valid when the vector
  // grows.
  types_.push_back(std::make_unique<DataAssetType>(std::move(type)));
  return true;
}

const DataAssetType* DataAssetRegistry::Find(std::string_view name) const {
  for (const auto& type : types_) {
    if (type->name == name) return type.get();
  }
  return nullptr;
}

const DataAssetType* DataAssetRegistry::Find(std::type_index type) const {
  for (const auto& t : types_) {
    if (t->type == type) return t.get();
  }
  return nullptr;
}

std::vector<std::string> DataAssetRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& type : types_) names.push_back(type->name);
  // Registration order can vary between source files, so sorting gives a stable list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
