#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/resources/FieldCodec.h"

namespace Scarrow {

// Which way a jump pad pushes.
enum class PushDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

// The unit vector of a push; (0, 0) for a value outside the enumeration.
inline engine::Vector2 PushVector(PushDirection direction) {
  switch (direction) {
    case PushDirection::Left: return {-1.0f, 0.0f};
    case PushDirection::Right: return {1.0f, 0.0f};
    case PushDirection::Up: return {0.0f, 1.0f};
    case PushDirection::Down: return {0.0f, -1.0f};
  }
  return {0.0f, 0.0f};
}

}  // namespace Scarrow

template <>
struct engine::EnumNames<Scarrow::PushDirection> {
  static constexpr std::array<std::pair<Scarrow::PushDirection, std::string_view>, 4> values{{
      {Scarrow::PushDirection::Left, "Left"},
      {Scarrow::PushDirection::Right, "Right"},
      {Scarrow::PushDirection::Up, "Up"},
      {Scarrow::PushDirection::Down, "Down"},
  }};
};
