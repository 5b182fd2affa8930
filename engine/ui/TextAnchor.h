/*
 * Names the nine places text can take in its rectangle and splits each into a column and a row by
 * arithmetic. The enumerators run three to a row, so MiddleRight, value 5, gives column 5 % 3 = 2
 * and row 5 / 3 = 1. Reordering them would break both.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/resources/FieldCodec.h"

namespace engine {

// Where text sits in its rectangle: vertical then horizontal.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 left, 1 centre, 2 right.
constexpr int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
// 0 upper, 1 middle, 2 lower.
constexpr int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

template <>
struct EnumNames<TextAnchor> {
  // A new enumerator needs an entry here and a larger array size.
  static constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> values{
      {{TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
       {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
       {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
       {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
       {TextAnchor::LowerRight, "LowerRight"}}};
};

}  // namespace engine
