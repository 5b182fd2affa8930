// Feeds a level or template document through the loader as the game does with --level-file:
// parse with the depth limit, check the template, then build it in a scene and take it down.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Template.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json document;
  std::string error;
  if (!engine::ParseJsonText(text, "fuzz.json", document, error)) return 0;
  std::shared_ptr<engine::Template> level = engine::Template::FromJson(std::move(document), "Fuzz/Level");
  if (level == nullptr) return 0;
  engine::Scene scene;
  scene.MakeCurrent();
  engine::Instantiate(*level);
  scene.Step();
  return 0;
}
