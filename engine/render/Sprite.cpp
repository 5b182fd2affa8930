#include "engine/render/Sprite.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/SpriteSheet.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view path) {
  const size_t hash = path.find('#');
  const std::string_view file = path.substr(0, hash);
  std::shared_ptr<SpriteSheet> sheet = SpriteSheet::LoadResource(file);
  if (!sheet) return nullptr;
  if (hash == std::string_view::npos) return sheet->frames().front();
  const std::string_view frame = path.substr(hash + 1);
  if (std::shared_ptr<Sprite> sprite = sheet->Find(frame)) return sprite;
  Log::Error("[Sprite] " + std::string(file) + ": no frame named \"" + std::string(frame) + "\"");
  return nullptr;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, RectInt rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string path) {
  if (!texture || pixelsPerUnit <= 0.0f || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.w > texture->width() || rect.y + rect.h > texture->height()) {
    Log::Error("[Sprite] Create: the rectangle, texture or pixels per unit is invalid" +
               (path.empty() ? std::string() : " for " + path));
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->path_ = std::move(path);
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  return sprite;
}

}  // namespace engine
