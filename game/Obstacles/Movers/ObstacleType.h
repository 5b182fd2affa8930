#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/resources/FieldCodec.h"

namespace Scarrow {

// What a mover carries, for the level author's eyes only; nothing depends on it.
enum class ObstacleType : int32_t { None = 0, Wall = 1, Spike = 2, Saw = 3, Teleport = 4 };

}  // namespace Scarrow

namespace engine {

template <>
struct EnumNames<Scarrow::ObstacleType> {
  static constexpr std::array<std::pair<Scarrow::ObstacleType, std::string_view>, 5> values{
      {{Scarrow::ObstacleType::None, "None"},
       {Scarrow::ObstacleType::Wall, "Wall"},
       {Scarrow::ObstacleType::Spike, "Spike"},
       {Scarrow::ObstacleType::Saw, "Saw"},
       {Scarrow::ObstacleType::Teleport, "Teleport"}}};
};

}  // namespace engine
