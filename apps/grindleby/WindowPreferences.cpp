/*
 * Decides the window's starting mode, stores the player's choice and supplies its icon, all
 * without touching the window itself.
 */
#include "apps/grindleby/WindowPreferences.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteSheet.h"

namespace grindleby {
namespace {

constexpr const char* kIconSprite = "Sprites/UI/Icon";
constexpr int kIconScale = 4;

}  // namespace

bool WindowPreferences::StartsFullscreen(const LaunchOptions& options) {
  // An option on the command line wins for this run but is not stored here.
  if (options.fullscreen) return *options.fullscreen;
  // With nothing stored the default 0 gives a window.
  return engine::PlayerPrefs::GetInt(kFullscreenKey, 0) == 1;
}

void WindowPreferences::RememberFullscreen(bool fullscreen) {
  engine::PlayerPrefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
  engine::PlayerPrefs::Save();
}

engine::PixelArtPicture WindowPreferences::Icon() {
  auto sheet = engine::SpriteSheet::LoadResource(kIconSprite);
  auto frame = sheet ? sheet->Find("icon") : nullptr;
  if (!frame) return {};
  return engine::PixelArtPicture::Enlarge(*frame, kIconScale);
}

}  // namespace grindleby
