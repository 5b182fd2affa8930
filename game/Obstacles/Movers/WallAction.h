#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/resources/FieldCodec.h"

namespace Scarrow {

// What one step of a wall script does.
enum class WallAction : int32_t { Move = 0, Rotate = 1 };

}  // namespace Scarrow

namespace engine {

template <>
struct EnumNames<Scarrow::WallAction> {
  static constexpr std::array<std::pair<Scarrow::WallAction, std::string_view>, 2> values{
      {{Scarrow::WallAction::Move, "Move"}, {Scarrow::WallAction::Rotate, "Rotate"}}};
};

}  // namespace engine
