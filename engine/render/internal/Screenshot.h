#pragma once

#include <filesystem>

namespace engine {

class Graphics;

// Writes the target `graphics` draws into as a PNG; false and one log line on failure.
// Call it before presenting the frame.
bool SaveScreenshot(Graphics& graphics, const std::filesystem::path& file);
// The same for the current graphics.
bool SaveScreenshot(const std::filesystem::path& file);

}  // namespace engine
