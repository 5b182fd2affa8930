/*
 * Holds a colour as four floats and offers named constants, conversion from bytes and hex text,
 * tinting and blending. Hex text is first gathered into 8-bit channels, which FromBytes then
 * scales so that 255 becomes 1. The arithmetic does not clamp its results, so components can leave
 * 0…1.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A linear RGBA colour with components in 0…1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // From 8-bit channels.
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the # may be left out); false on anything else.
  static constexpr bool TryParseHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return false;
    const bool shortForm = text.size() <= 4;
    // Alpha starts at 255, so the forms without an alpha digit come out opaque.
    uint8_t channels[4] = {255, 255, 255, 255};
    // One digit per channel in the short forms, two in the long ones: "RGB" and "RRGGBB" both give
    // 3.
    const size_t count = shortForm ? text.size() : text.size() / 2;
    for (size_t i = 0; i < count; ++i) {
      int value = 0;
      for (size_t k = 0; k < (shortForm ? 1u : 2u); ++k) {
        const char ch = text[shortForm ? i : i * 2 + k];
        int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
        // `out` is not written before all digits have been read, so a failed parse leaves the
        // caller's colour as it was.
        if (digit < 0) return false;
        value = value * 16 + digit;
      }
      // Multiplying by 17 doubles the digit, as F becomes FF (15 * 17 = 255). "#1A8" therefore
      // gives 17, 170, 136 and alpha 255.
      channels[i] = static_cast<uint8_t>(shortForm ? value * 17 : value);
    }
    out = FromBytes(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Multiplies channel by channel, alpha included, so White leaves a colour unchanged and Clear
  // turns it fully transparent.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  // t is clamped to 0…1, as in Mathf::Lerp.
  static constexpr Color Lerp(Color x, Color y, float t) {
    return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  // A t outside 0…1 extrapolates past x or y, which can push components below 0 or above 1.
  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

}  // namespace engine
