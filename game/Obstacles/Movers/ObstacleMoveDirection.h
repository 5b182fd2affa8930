#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/resources/FieldCodec.h"

namespace Scarrow {

// Which way a straight mover goes; None is the diagonal up and to the right.
enum class ObstacleMoveDirection : int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

// The unit step of each direction (None is (1, 1), not normalised).
constexpr engine::Vector2 DirectionVector(ObstacleMoveDirection direction) {
  switch (direction) {
    case ObstacleMoveDirection::Left: return {-1.0f, 0.0f};
    case ObstacleMoveDirection::Right: return {1.0f, 0.0f};
    case ObstacleMoveDirection::Up: return {0.0f, 1.0f};
    case ObstacleMoveDirection::Down: return {0.0f, -1.0f};
    case ObstacleMoveDirection::None: break;
  }
  return {1.0f, 1.0f};
}

}  // namespace Scarrow

namespace engine {

template <>
struct EnumNames<Scarrow::ObstacleMoveDirection> {
  static constexpr std::array<std::pair<Scarrow::ObstacleMoveDirection, std::string_view>, 5> values{
      {{Scarrow::ObstacleMoveDirection::None, "None"},
       {Scarrow::ObstacleMoveDirection::Left, "Left"},
       {Scarrow::ObstacleMoveDirection::Right, "Right"},
       {Scarrow::ObstacleMoveDirection::Up, "Up"},
       {Scarrow::ObstacleMoveDirection::Down, "Down"}}};
};

}  // namespace engine
