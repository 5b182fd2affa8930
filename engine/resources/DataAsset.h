#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldList.h"
#include "engine/resources/Resources.h"

namespace engine {

// Base of authored data (skins, movement presets, tuning tables): a JSON document below
// assets/ {"type": "SkinSO", "fields": {...}} whose type is registered with
// GRINDLEBY_DATA_ASSET and whose fields are declared in `static void DescribeFields(FieldList<T>&)`.
// Loaded once per path and shared; never written at run time.
class DataAsset {
 public:
  virtual ~DataAsset() = default;

  // Cached by path; nullptr and one log line when missing, malformed or of an unknown type. A
  // field whose value does not decode keeps its default, with one log line; the asset loads.
  static std::shared_ptr<DataAsset> LoadResource(std::string_view path);

  const std::string& ResourcePath() const { return path_; }
  // The registered type name ("SkinSO").
  const std::string& typeName() const { return typeName_; }

 protected:
  // Runs once after the fields are read, before anyone sees the asset.
  virtual void OnLoaded() {}

 private:
  std::string path_;
  std::string typeName_;
};

// How to make a data asset type by its registered name and read its fields.
struct DataAssetType {
  std::string name;
  std::function<std::shared_ptr<DataAsset>()> create;
  const std::vector<FieldDescriptor>* fields = nullptr;
  // Casts an asset of this type to the T* its descriptors expect.
  std::function<void*(DataAsset*)> self;
  std::type_index type = std::type_index(typeid(void));
  const FieldDescriptor* FindField(std::string_view field) const;
};

// The names documents use for data asset types.
class DataAssetRegistry {
 public:
  static DataAssetRegistry& Instance();

  template <class T>
  bool Register(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    const FieldList<T>& list = FieldsOf<T>();
    return Add(DataAssetType{std::move(name), [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); },
                             &list.fields(), [](DataAsset* a) -> void* { return static_cast<T*>(a); },
                             std::type_index(typeid(T))});
  }
  const DataAssetType* Find(std::string_view name) const;
  // The registered type exactly matching `type`; nullptr when unregistered.
  const DataAssetType* Find(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  bool Add(DataAssetType type);
  std::vector<std::unique_ptr<DataAssetType>> types_;
};

template <class T>
std::shared_ptr<T> Resources::LoadAsset(std::string_view path) {
  std::shared_ptr<DataAsset> asset = DataAsset::LoadResource(path);
  if (asset == nullptr) return nullptr;
  std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
  if (typed == nullptr) {
    const DataAssetType* wanted = DataAssetRegistry::Instance().Find(std::type_index(typeid(T)));
    LogLoadError(path, "it is a " + asset->typeName() + ", not a " + (wanted ? wanted->name : std::string("the type asked for")));
  }
  return typed;
}

}  // namespace engine

// Registers a data asset class under its own name; put it in the class's .cpp file at file
// scope, outside any namespace, with the class's qualified name.
#define GRINDLEBY_DATA_ASSET(Class) GRINDLEBY_DATA_ASSET_NAMED(Class, ::engine::UnqualifiedName(#Class))
#define GRINDLEBY_DATA_ASSET_NAMED(Class, Name) GRINDLEBY_DATA_ASSET_AT_(Class, Name, __LINE__)
#define GRINDLEBY_DATA_ASSET_AT_(Class, Name, Line) GRINDLEBY_DATA_ASSET_AT2_(Class, Name, Line)
#define GRINDLEBY_DATA_ASSET_AT2_(Class, Name, Line)                                              \
  namespace {                                                                                     \
  [[maybe_unused]] const bool kDataAssetRegistered_##Line =                                       \
      ::engine::DataAssetRegistry::Instance().Register<Class>(Name);                              \
  }
