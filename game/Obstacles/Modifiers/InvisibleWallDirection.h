#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/resources/FieldCodec.h"

namespace Scarrow {

// The side from which a one-way invisible wall turns solid: Top catches a fall onto it,
// Bot stops a jump into it from below.
enum class InvisibleWallDirection : int32_t { Top = 0, Bot = 1 };

}  // namespace Scarrow

template <>
struct engine::EnumNames<Scarrow::InvisibleWallDirection> {
  static constexpr std::array<std::pair<Scarrow::InvisibleWallDirection, std::string_view>, 2> values{{
      {Scarrow::InvisibleWallDirection::Top, "Top"},
      {Scarrow::InvisibleWallDirection::Bot, "Bot"},
  }};
};
