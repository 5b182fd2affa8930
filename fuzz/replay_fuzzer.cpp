// Feeds a replay text through the parser and plays its steps into the input state.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<engine::InputReplay> replay = engine::InputReplay::Parse(text, "fuzz.replay");
  if (!replay) return 0;
  engine::Input::Reset();
  // The frames that have steps, as a run would reach them.
  for (const auto& step : std::vector<engine::InputReplay::Step>(replay->steps())) {
    engine::Input::BeginFrame();
    replay->Apply(step.frame);
  }
  engine::Input::Reset();
  return 0;
}
