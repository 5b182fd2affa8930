#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/resources/FieldCodec.h"

namespace Scarrow {

// Which way a rotator turns: Left is counter-clockwise (adds to z), Right clockwise.
enum class ObstacleRotateDirection : int32_t { None = 0, Left = 1, Right = 2 };

}  // namespace Scarrow

namespace engine {

template <>
struct EnumNames<Scarrow::ObstacleRotateDirection> {
  static constexpr std::array<std::pair<Scarrow::ObstacleRotateDirection, std::string_view>, 3> values{
      {{Scarrow::ObstacleRotateDirection::None, "None"},
       {Scarrow::ObstacleRotateDirection::Left, "Left"},
       {Scarrow::ObstacleRotateDirection::Right, "Right"}}};
};

}  // namespace engine
