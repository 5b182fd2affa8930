/*
 * Specialises the engine's EnumNames template for engine::Ease with a constexpr table that pairs
 * curves with their text names. It is plain static data, with no calls to order. The
 * specialisation has to be visible before the template is first used for engine::Ease, which is
 * why a component header with an Ease field includes it.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/resources/FieldCodec.h"
#include "engine/tween/Easing.h"

// Lets level documents name a modifier's easing curve ("OutBack") instead of giving its number.
template <>
struct engine::EnumNames<engine::Ease> {
  // Linear plus ten families of In, Out and InOut makes 1 + 10 × 3 = 31 rows. Change the count
  // together with the rows: too many fail to compile, while too few leave value-initialised pairs
  // with empty names at the end.
  static constexpr std::array<std::pair<engine::Ease, std::string_view>, 31> values{{
      {engine::Ease::Linear, "Linear"},
      {engine::Ease::InSine, "InSine"},
      {engine::Ease::OutSine, "OutSine"},
      {engine::Ease::InOutSine, "InOutSine"},
      {engine::Ease::InQuad, "InQuad"},
      {engine::Ease::OutQuad, "OutQuad"},
      {engine::Ease::InOutQuad, "InOutQuad"},
      {engine::Ease::InCubic, "InCubic"},
      {engine::Ease::OutCubic, "OutCubic"},
      {engine::Ease::InOutCubic, "InOutCubic"},
      {engine::Ease::InQuart, "InQuart"},
      {engine::Ease::OutQuart, "OutQuart"},
      {engine::Ease::InOutQuart, "InOutQuart"},
      {engine::Ease::InQuint, "InQuint"},
      {engine::Ease::OutQuint, "OutQuint"},
      {engine::Ease::InOutQuint, "InOutQuint"},
      {engine::Ease::InExpo, "InExpo"},
      {engine::Ease::OutExpo, "OutExpo"},
      {engine::Ease::InOutExpo, "InOutExpo"},
      {engine::Ease::InCirc, "InCirc"},
      {engine::Ease::OutCirc, "OutCirc"},
      {engine::Ease::InOutCirc, "InOutCirc"},
      {engine::Ease::InElastic, "InElastic"},
      {engine::Ease::OutElastic, "OutElastic"},
      {engine::Ease::InOutElastic, "InOutElastic"},
      {engine::Ease::InBack, "InBack"},
      {engine::Ease::OutBack, "OutBack"},
      {engine::Ease::InOutBack, "InOutBack"},
      {engine::Ease::InBounce, "InBounce"},
      {engine::Ease::OutBounce, "OutBounce"},
      {engine::Ease::InOutBounce, "InOutBounce"},
  }};
};
