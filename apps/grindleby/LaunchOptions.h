#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Screen.h"

namespace grindleby {

// A screenshot to take: the file and the frame number after which it is taken.
struct ScreenshotRequest {
  std::string file;
  int64_t frame = 0;
};

// What the command line asks for.
struct LaunchOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::optional<std::string> dataDir;
  std::optional<int64_t> frames;
  std::optional<std::string> eventsFile;
  std::optional<std::string> stateFile;
  std::optional<std::string> replayFile;
  std::optional<std::string> recordFile;
  std::optional<int> testLevel;
  // --main-level: the main scene, playing this level with the HUD from the first frame.
  std::optional<int> mainLevel;
  std::optional<std::string> levelFile;
  std::optional<std::string> composition;
  std::optional<std::string> assetsDir;
  // --fullscreen (true) or --windowed (false); unset: as the last run left it.
  std::optional<bool> fullscreen;
  // --safe-area: the device safe area to emulate.
  std::optional<engine::SafeAreaInsets> safeArea;
  std::vector<ScreenshotRequest> screenshots;
};

// Parses argv; on a bad option returns nullopt and sets `error` to one line saying why.
std::optional<LaunchOptions> ParseLaunchOptions(int argc, const char* const* argv, std::string& error);

// The --help text.
std::string UsageText();

}  // namespace grindleby
