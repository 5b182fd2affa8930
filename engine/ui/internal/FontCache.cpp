/*
 * Opens each font once per path and pixel size and keeps it until exit. Get looks in open first,
 * then in failed, and starts SDL_ttf only when a font has to be opened. Callers borrow the
 * pointer; Fonts owns and closes it.
 */
#include "engine/ui/internal/FontCache.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
struct Fonts {
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  std::set<std::string> failed;
  bool startedTtf = false;
  // Fonts are closed before TTF_Quit, which must come last, and SDL_ttf is shut down here only if
  // it was started here.
  ~Fonts() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
    if (startedTtf) TTF_Quit();
  }
};
Fonts& State() {
  static Fonts fonts;
  return fonts;
}

std::string Resolve(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  return (Resources::Root() / p).string();
}
}  // namespace

TTF_Font* FontCache::Get(const std::string& path, int pixelSize) {
  Fonts& fonts = State();
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_pair(path, pixelSize);
  if (auto it = fonts.open.find(key); it != fonts.open.end()) return it->second;
  // Failures are kept by path alone, so one failed size bars sizes not yet open; those already
  // open were returned above.
  if (fonts.failed.count(path) != 0) return nullptr;
  if (TTF_WasInit() == 0) {
    if (TTF_Init() == 0) fonts.startedTtf = true;
  }
  if (TTF_WasInit() == 0) {
    fonts.failed.insert(path);
    Log::Error("[Text] Cannot load font " + path + ": SDL_ttf did not start (" + TTF_GetError() + ")");
    return nullptr;
  }
  const std::string file = Resolve(path);
  TTF_Font* font = std::filesystem::is_regular_file(file) ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
  if (font == nullptr) {
    fonts.failed.insert(path);
    const std::string reason = std::filesystem::is_regular_file(file) ? TTF_GetError() : "no such file";
    Log::Error("[Text] Cannot load font " + file + ": " + reason);
    return nullptr;
  }
  fonts.open.emplace(key, font);
  return font;
}

}  // namespace engine
