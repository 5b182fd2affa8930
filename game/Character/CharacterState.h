#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/resources/FieldCodec.h"

namespace Scarrow {

// Who steers the character: nobody yet (Init), the player (CanControl), or a level
// transition, a death or the goal (CannotControl). Also spelt Character::State.
enum class CharacterState : int32_t { Init = 0, CanControl = 1, CannotControl = 2 };

}  // namespace Scarrow

template <>
struct engine::EnumNames<Scarrow::CharacterState> {
  static constexpr std::array<std::pair<Scarrow::CharacterState, std::string_view>, 3> values{{
      {Scarrow::CharacterState::Init, "Init"},
      {Scarrow::CharacterState::CanControl, "CanControl"},
      {Scarrow::CharacterState::CannotControl, "CannotControl"},
  }};
};
