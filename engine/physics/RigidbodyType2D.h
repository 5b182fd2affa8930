#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/resources/FieldCodec.h"

namespace engine {

// How a body moves: by forces (Dynamic), by its velocity only (Kinematic), or not at all (Static).
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr std::array<std::pair<RigidbodyType2D, std::string_view>, 3> values{{
      {RigidbodyType2D::Dynamic, "Dynamic"},
      {RigidbodyType2D::Kinematic, "Kinematic"},
      {RigidbodyType2D::Static, "Static"},
  }};
};

}  // namespace engine
