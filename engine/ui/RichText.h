#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// The look of a stretch of text. `size` is in canvas units; `hasColor` false means the
// label's own colour.
struct TextStyle {
  float size = 0.0f;
  float voffset = 0.0f;
  bool bold = false;
  bool underline = false;
  bool hasColor = false;
  Color color;
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

// Splits text with the tags <b>, <u>, <size=N>, <voffset=N> and <color=#RRGGBB[AA]> (or a
// colour name) into runs of one style each. Tags nest; a tag that is not one of these, has a
// bad value or closes nothing open is kept as literal text.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

}  // namespace engine
