#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace Ossel {

// Canvas units per sprite pixel at a scale of 1: at 2 a skin's picture is drawn at the levels'
// own scale (one art pixel is 7.5 canvas units on the 1080-unit-wide screens).
inline constexpr float CANVAS_UNITS_PER_SPRITE_PIXEL = 3.75f;

// The size of `sprite`'s own pixel rectangle (its frame of the sheet, not the whole sheet)
// times `scale`, in canvas units; zero for no sprite.
inline engine::Vector2 SkinPictureSize(const std::shared_ptr<engine::Sprite>& sprite, float scale) {
  if (sprite == nullptr) return {0.0f, 0.0f};
  const float unit = scale * CANVAS_UNITS_PER_SPRITE_PIXEL;
  return {static_cast<float>(sprite->rect().w) * unit, static_cast<float>(sprite->rect().h) * unit};
}

}  // namespace Ossel
