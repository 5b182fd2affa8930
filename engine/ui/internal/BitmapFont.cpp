/*
 * Turns font text into a table of glyph bitmaps, then answers lookups and width measurements from
 * it. LoadResource consults a process-wide cache, reads the text and hands it to Parse, which runs
 * a one-use BitmapFontParser line by line. The parser fills the font directly and keeps its first
 * failure in reason_, which stops the later steps. Once parsed, a font changes only in reported_,
 * the characters already logged as lacking. Advance sends text through Decode and then Find, so
 * malformed UTF-8 is measured as replacement glyphs.
 */
#include "engine/ui/internal/BitmapFont.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kMaxGlyphSide = 64;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole text must be the number: from_chars stops at the first other character, so the end
// check turns "12px" into nullopt. Empty text and values beyond int give nullopt as well.
std::optional<int> ParseInt(std::string_view s) {
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::string CodePointName(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

std::map<std::string, std::shared_ptr<BitmapFont>>& Cache() {
  static std::map<std::string, std::shared_ptr<BitmapFont>> cache;
  return cache;
}
}  // namespace

class BitmapFontParser {
 public:
  BitmapFontParser(std::string_view text, std::string_view source) : text_(text), source_(source) {}

  std::shared_ptr<BitmapFont> Run(std::string_view path) {
    font_ = std::make_shared<BitmapFont>();
    font_->path_ = std::string(path);
    size_t start = 0;
    while (start <= text_.size() && reason_.empty()) {
      size_t end = text_.find('\n', start);
      if (end == std::string_view::npos) end = text_.size();
      ++line_;
      ParseLine(text_.substr(start, end - start));
      start = end + 1;
    }
    // No directive follows the last glyph, so it is checked and stored here.
    if (reason_.empty()) FinishGlyph();
    if (reason_.empty() && font_->glyphs_.empty()) Fail("no glyphs");
    // MakeBox writes rows 0 to baseline - 1 into an ink of size rows, so this range keeps it
    // inside.
    if (reason_.empty() && (font_->baseline_ < 1 || font_->baseline_ > font_->size_)) Fail("baseline must be 1 to size");
    if (!reason_.empty()) {
      Log::Error("[Text] " + std::string(source_) + ":" + std::to_string(failLine_) + ": " + reason_);
      return nullptr;
    }
    if (font_->line_ < font_->size_) font_->line_ = font_->size_;
    MakeBox();
    return std::move(font_);
  }

 private:
  // Keeps the first reason and its line. A glyph with too few rows is noticed at the directive
  // after it or at the end of the text, so that is the line reported.
  void Fail(std::string reason) {
    if (!reason_.empty()) return;
    reason_ = std::move(reason);
    failLine_ = line_;
  }

  // The first column of the untrimmed line decides: '#' there starts a comment, while an indented
  // '#' is ink. Blank lines and comments leave a glyph open; an unindented directive ends it.
  void ParseLine(std::string_view raw) {
    const std::string_view content = Trim(raw);
    if (content.empty() || raw[0] == '#') return;
    if (raw[0] == ' ' || raw[0] == '\t') {
      if (!inGlyph_) return Fail("an indented row outside a glyph");
      return ParseRow(content);
    }
    FinishGlyph();
    if (!reason_.empty()) return;
    const size_t gap = content.find(' ');
    const std::string_view word = content.substr(0, gap);
    const std::string_view value = gap == std::string_view::npos ? std::string_view{} : Trim(content.substr(gap + 1));
    if (word == "glyph") return StartGlyph(value);
    int* target = word == "size"       ? &font_->size_
                  : word == "baseline" ? &font_->baseline_
                  : word == "line"     ? &font_->line_
                  : word == "spacing"  ? &font_->spacing_
                  : word == "space"    ? &spaceWidth_
                                       : nullptr;
    if (target == nullptr) return Fail("unknown directive " + Excerpt(word));
    // Stored glyphs have size rows of ink, so a later change would leave them too short or too
    // long. A space directive stores a glyph too and therefore also has to follow size.
    if (!font_->glyphs_.empty() && word == "size") return Fail("size must come before the glyphs");
    const std::optional<int> number = ParseInt(value);
    if (!number || *number < 0 || *number > kMaxGlyphSide) return Fail(std::string(word) + " needs a whole number from 0 to 64");
    if (word == "size" && *number < 1) return Fail("size needs a whole number from 1 to 64");
    *target = *number;
    if (word == "space") font_->glyphs_[U' '] = BitmapFont::Glyph{*number, std::vector<uint8_t>(static_cast<size_t>(*number) * static_cast<size_t>(font_->size_), 0)};
  }

  void StartGlyph(std::string_view name) {
    if (font_->size_ < 1) return Fail("size must come before the glyphs");
    std::vector<char32_t> points = BitmapFont::Decode(name);
    char32_t c = 0;
    // Tested before the single character, since "U+2026" decodes to six. It is read as hexadecimal
    // 0x2026, while a lone "U" is shorter than the test asks and names the letter.
    if (name.size() > 2 && name.substr(0, 2) == "U+") {
      unsigned value = 0;
      const auto [end, error] = std::from_chars(name.data() + 2, name.data() + name.size(), value, 16);
      if (error != std::errc{} || end != name.data() + name.size() || value > 0x10FFFF) return Fail("bad code point " + Excerpt(name));
      c = static_cast<char32_t>(value);
    } else if (points.size() == 1) {
      c = points[0];
    } else {
      return Fail("glyph needs one character or U+XXXX, not " + Excerpt(name));
    }
    if (font_->glyphs_.count(c) != 0) return Fail("a second glyph for " + CodePointName(c));
    inGlyph_ = true;
    current_ = c;
    glyph_ = BitmapFont::Glyph{};
    rows_ = 0;
  }

  // The first row sets the width that the others must match. For ".###." the width is 5 and the
  // ink gains 0 1 1 1 0; rows are appended, which keeps them in top to bottom order.
  void ParseRow(std::string_view row) {
    if (rows_ == 0) glyph_.width = static_cast<int>(row.size());
    if (static_cast<int>(row.size()) != glyph_.width) return Fail("a row of another width than the glyph's first");
    if (glyph_.width > kMaxGlyphSide) return Fail("a glyph wider than 64");
    if (rows_ >= font_->size_) return Fail("more rows than the font's size");
    for (char ch : row) {
      if (ch != '#' && ch != '.') return Fail("a row holds " + Excerpt(std::string_view(&ch, 1)) + ", not '#' or '.'");
      glyph_.ink.push_back(ch == '#' ? 1 : 0);
    }
    ++rows_;
  }

  // Runs before each directive and after the last line; inGlyph_ makes it do nothing when no glyph
  // is open. A glyph enters the table only with exactly size rows.
  void FinishGlyph() {
    if (!inGlyph_) return;
    inGlyph_ = false;
    if (rows_ != font_->size_) return Fail(CodePointName(current_) + " has " + std::to_string(rows_) + " rows, not " + std::to_string(font_->size_));
    font_->glyphs_[current_] = std::move(glyph_);
  }

  // The stand-in for a font without a replacement glyph: a hollow box on the baseline.
  void MakeBox() {
    BitmapFont::Glyph& box = font_->box_;
    // With baseline 7 and size 9 the width is max(3, 14 / 3) = 4: rows 0 to 6 carry the outline,
    // rows 7 and 8 stay blank. The minimum of 3 leaves a column between the sides.
    box.width = std::max(3, font_->baseline_ * 2 / 3);
    box.ink.assign(static_cast<size_t>(box.width) * static_cast<size_t>(font_->size_), 0);
    for (int y = 0; y < font_->baseline_; ++y)
      for (int x = 0; x < box.width; ++x)
        box.ink[static_cast<size_t>(y) * static_cast<size_t>(box.width) + static_cast<size_t>(x)] =
            (y == 0 || y == font_->baseline_ - 1 || x == 0 || x == box.width - 1) ? 1 : 0;
  }

  std::string_view text_;
  std::string_view source_;
  std::shared_ptr<BitmapFont> font_;
  int line_ = 0;
  int failLine_ = 0;
  std::string reason_;
  bool inGlyph_ = false;
  char32_t current_ = 0;
  BitmapFont::Glyph glyph_;
  int rows_ = 0;
  int spaceWidth_ = 0;
};

std::shared_ptr<BitmapFont> BitmapFont::Parse(std::string_view text, std::string_view path, std::string_view source) {
  return BitmapFontParser(text, source).Run(path);
}

std::shared_ptr<BitmapFont> BitmapFont::LoadResource(std::string_view path) {
  // The root is part of the key, so the same path under another root is loaded anew.
  const std::string key = Resources::Root().string() + '\n' + std::string(path);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string text, file, reason;
  std::shared_ptr<BitmapFont> font;
  if (Resources::TryReadText(path, {".font"}, text, file, reason)) {
    font = Parse(text, path, file);
  } else {
    Log::Error("[Text] Cannot load font " + Excerpt(path) + ": " + reason);
  }
  cache.emplace(key, font);  // a failure too, so it is reported once
  return font;
}

// Fonts still held through a shared_ptr stay alive; failed paths are tried and logged again.
void BitmapFont::ClearCache() { Cache().clear(); }

int BitmapFont::ScaleFor(float pixels) const {
  // Capped so that widths in output pixels stay far inside an int.
  const float k = std::round(pixels / static_cast<float>(size_));
  // Written as a negation so that NaN gives 1 too. At size 9, 13 pixels give round(1.44) = 1 and
  // 14 give round(1.56) = 2.
  if (!(k >= 1.0f)) return 1;
  return k > 4096.0f ? 4096 : static_cast<int>(k);
}

const BitmapFont::Glyph& BitmapFont::Find(char32_t c) const {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  if (reported_.insert(c).second) {
    std::string shown;
    if (c >= 0x20 && c < 0x7F) shown = std::string(" '") + static_cast<char>(c) + "'";
    Log::Warning("[Text] Font " + path_ + " has no glyph for " + CodePointName(c) + shown + "; drawing the replacement");
  }
  if (auto it = glyphs_.find(kReplacement); it != glyphs_.end()) return it->second;
  return box_;
}

// The gap after the last glyph counts too: widths 5 and 3 with spacing 1 give 6 + 4 = 10, or 12 in
// bold.
int BitmapFont::Advance(std::string_view text, bool bold) const {
  int width = 0;
  for (char32_t c : Decode(text)) width += Find(c).width + spacing_ + (bold ? 1 : 0);
  return width;
}

std::vector<char32_t> BitmapFont::Decode(std::string_view text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length, its low bits the start of the code point; 0 marks
    // a byte that cannot lead. For E2 80 A6, c goes from 0x02 to 0x80 to 0x2026.
    const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool ok = n != 0 && i + n <= text.size();
    char32_t c = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t k = 1; ok && k < n; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(kReplacement);
      // Skips one byte, not n, so a good character after a broken sequence survives: C3 41 gives
      // U+FFFD and 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += n;
  }
  return out;
}

}  // namespace engine
