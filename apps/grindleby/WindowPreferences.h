#pragma once

#include "apps/grindleby/LaunchOptions.h"
#include "engine/render/PixelArtPicture.h"

namespace grindleby {

// What the window remembers between runs, and how it looks.
class WindowPreferences {
 public:
  // The preference key of the full-screen switch (1 full screen, 0 windowed).
  static constexpr const char* kFullscreenKey = "Grindleby_Fullscreen";

  // Full screen for this run: --fullscreen or --windowed when given, else as last left.
  static bool StartsFullscreen(const LaunchOptions& options);
  // Keeps the choice for the next run.
  static void RememberFullscreen(bool fullscreen);
  // The duck icon for the window, 64 × 64; empty (logged) when its sprite does not load.
  static engine::PixelArtPicture Icon();
};

}  // namespace grindleby
