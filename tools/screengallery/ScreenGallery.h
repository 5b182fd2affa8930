#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/render/PixelArtPicture.h"
#include "engine/ui/Screen.h"
#include "tools/screengallery/ScreenNotes.h"

namespace grindleby::tools {

// The game's main scene, headless, with level 1 built behind the screens: shows one screen
// at a time in its UI, on an emulated safe area, and pictures the game area.
class ScreenGallery {
 public:
  ScreenGallery();
  ~ScreenGallery();
  ScreenGallery(const ScreenGallery&) = delete;
  ScreenGallery& operator=(const ScreenGallery&) = delete;

  // Loads the main scene and builds the backdrop; false (with the reason on stderr) when it cannot.
  bool Boot();
  // The screen at `path` shown as `note` says, with the device's `insets`; nullopt when it
  // cannot be shown or read back (the screen manager's log line says why).
  std::optional<engine::PixelArtPicture> Shoot(const std::string& path, const ScreenNote& note,
                                               engine::SafeAreaInsets insets);

 private:
  void Settle(int frames);

  engine::Scene scene_;
  std::unique_ptr<engine::Display> display_;
};

}  // namespace grindleby::tools
