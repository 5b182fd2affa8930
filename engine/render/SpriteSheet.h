#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// The named frames of one sprite file, each a Sprite of one shared texture.
// The file is pixel art as text (".sprite"), or a PNG (one frame named after the file):
//
//   ppu 16            pixels per world unit for the frames that follow (default 16)
//   pivot 0.5 0       pivot in 0…1 from the bottom left for the frames that follow (default 0.5 0.5)
//   slice 3 3 3 3     nine-slice borders in pixels, left bottom right top (default none)
//   palette           indented entries: one character, then "transparent", #RRGGBB or #RRGGBBAA
//     . transparent
//     k #1a1c2c
//   frame idle_0      indented rows of palette characters, all of one width
//     ..kk..
//   # a comment (a '#' in the first column)
class SpriteSheet {
 public:
  // Loads "Sprites/Duck" (.sprite, then .png) once and caches it; nullptr and one log line when
  // missing or malformed.
  static std::shared_ptr<SpriteSheet> LoadResource(std::string_view path);
  // Parses sprite text. `path` prefixes the frames' resource paths ("<path>#<frame>") and
  // `source` names the text in messages ("Sprites/Duck.sprite").
  static std::shared_ptr<SpriteSheet> Parse(std::string_view text, std::string_view path, std::string_view source);
  // Forgets every cached sheet; sprites already handed out stay valid.
  static void ClearCache();

  const std::string& ResourcePath() const { return path_; }
  const std::vector<std::shared_ptr<Sprite>>& frames() const { return frames_; }
  const std::vector<std::string>& frameNames() const { return names_; }
  // The frame called `name`, or nullptr.
  std::shared_ptr<Sprite> Find(std::string_view name) const;

 private:
  static std::shared_ptr<SpriteSheet> LoadUncached(std::string_view path);

  std::string path_;
  std::vector<std::shared_ptr<Sprite>> frames_;
  std::vector<std::string> names_;
};

}  // namespace engine
