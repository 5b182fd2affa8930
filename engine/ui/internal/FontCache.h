#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Fonts opened through SDL_ttf, shared by path and pixel size for the whole run. A path is
// absolute or below the asset folder. A font that cannot be opened logs one line (path and
// reason) the first time and yields nullptr.
class FontCache {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  static TTF_Font* Get(const std::string& path, int pixelSize);
};

}  // namespace engine
