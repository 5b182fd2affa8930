#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// TrueType fonts opened through SDL_ttf (an optional alternative to the pixel font), shared by path and pixel size for the whole run. A path is
// absolute or below the asset folder. A font that cannot be opened logs one line (path and
// reason) the first time and yields nullptr.
class FontCache {
 public:
  static TTF_Font* Get(const std::string& path, int pixelSize);
};

}  // namespace engine
