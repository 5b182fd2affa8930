/*
 * Finds the screens in a folder by looking inside its templates, not at their file names. Each
 * JSON file is parsed, and the component types on its root object are looked up in the registry.
 * One type that turns out to be a UIController is enough to list the file.
 */
#include "tools/screengallery/ScreenList.h"

#include <algorithm>
#include <memory>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/JsonFile.h"
#include "framework/Common/UI/UIController.h"

namespace grindleby::tools {
namespace {

bool IsScreenController(const std::string& typeName) {
  const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(typeName);
  if (type == nullptr) return false;
  // Creates a throw-away component so that dynamic_cast can test its real class; derived
  // controllers count too.
  std::unique_ptr<engine::Component> probe = type->create();
  return dynamic_cast<Plenth::Common::UI::UIController*>(probe.get()) != nullptr;
}

// Looks at the root's own components, not its children's. A file that cannot be read or parsed
// counts as no screen, and the reason is dropped.
bool RootIsScreen(const std::filesystem::path& file) {
  std::string text, reason;
  nlohmann::json document;
  if (!engine::ReadContentFile(file, text, reason) || !engine::ParseJsonText(text, file.string(), document, reason)) {
    return false;
  }
  if (!document.is_object()) return false;
  auto components = document.find("components");
  if (components == document.end() || !components->is_array()) return false;
  return std::any_of(components->begin(), components->end(), [](const nlohmann::json& component) {
    auto type = component.is_object() ? component.find("type") : component.end();
    // A component that is not an object and one without a type both end up at end(), so one test
    // covers them.
    return type != component.end() && type->is_string() && IsScreenController(type->get<std::string>());
  });
}

}  // namespace

std::vector<std::string> ListScreenTemplates(const std::filesystem::path& assetRoot, const std::string& folder) {
  std::vector<std::string> screens;
  std::error_code error;
  // Does not enter subfolders. With the error_code, a missing folder gives an empty list instead
  // of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(assetRoot / folder, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    if (RootIsScreen(entry.path())) screens.push_back(folder + "/" + entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the rows in the same order from run to run.
  std::sort(screens.begin(), screens.end());
  return screens;
}

}  // namespace grindleby::tools
