#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A pixel font drawn as text (".font"), one picture per character, every glyph `size` rows
// tall with its own width:
//
//   size 9        rows of every glyph (also the font pixels per step of font size)
//   baseline 7    rows above the baseline
//   line 11       rows from one line's top to the next
//   spacing 1     blank columns after every glyph
//   space 3       width of the space character
//   glyph A       indented rows of '#' (ink) and '.' (blank), all of one width
//     .###.
//   # a comment (a '#' in the first column)
//
// "glyph U+2026" names a character by code point. The glyph of U+FFFD stands in for every
// character the font lacks (a hollow box when the font has none).
class BitmapFont {
 public:
  struct Glyph {
    int width = 0;
    std::vector<uint8_t> ink;  // size × width, row by row from the top; 1 = ink
    bool InkAt(int x, int y) const { return ink[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0; }
  };

  // Loads "Fonts/Pixel" (.font) once; nullptr and one log line (the first time) when missing
  // or malformed.
  static std::shared_ptr<BitmapFont> LoadResource(std::string_view path);
  // Parses font text; nullptr and one log line naming `source`, the line and the reason.
  static std::shared_ptr<BitmapFont> Parse(std::string_view text, std::string_view path, std::string_view source);
  static void ClearCache();

  const std::string& ResourcePath() const { return path_; }
  int size() const { return size_; }
  int baseline() const { return baseline_; }
  int lineHeight() const { return line_; }
  int spacing() const { return spacing_; }
  bool Has(char32_t c) const { return glyphs_.count(c) != 0; }

  // Output pixels per font pixel for a font size of `pixels` output pixels: a whole number, 1 to 4096.
  int ScaleFor(float pixels) const;
  // The glyph of `c`, or the replacement after logging the character once for this font.
  const Glyph& Find(char32_t c) const;
  // The advance of `text` in font pixels: each glyph, its spacing and one more column when bold.
  int Advance(std::string_view text, bool bold) const;

  // The code points of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
  static std::vector<char32_t> Decode(std::string_view text);

 private:
  std::string path_;
  int size_ = 0;
  int baseline_ = 0;
  int line_ = 0;
  int spacing_ = 1;
  std::map<char32_t, Glyph> glyphs_;
  Glyph box_;
  mutable std::set<char32_t> reported_;

  friend class BitmapFontParser;
};

}  // namespace engine
