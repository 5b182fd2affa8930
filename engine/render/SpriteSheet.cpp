/*
 * Turns a .sprite text or a .png image into a sheet of named sprites that share one texture.
 * LoadResource looks the request up in one cache, and on a miss LoadUncached resolves the file and
 * tries a second cache by file path before reading anything. Text goes through the parser to
 * become frame drafts, which are laid out in a row, copied into one pixel buffer and wrapped as
 * sprites. A load that returns nullptr is not cached, so the next request tries again.
 */
#include "engine/render/SpriteSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Transparent pixels between frames and after the last row and column, so no frame samples its
// neighbour and the software renderer's rotated quads have a texel to reach for.
constexpr int kFrameGap = 1;

// The texture for frames laid out side by side, top-aligned, with a gap after each.
struct SheetLayout {
  int width = 0;
  int height = 0;
  // One rectangle per frame in the order given, without the gap.
  std::vector<RectInt> rects;
};

// Sizes 16 × 16 and 8 × 24 get rectangles at x 0 and 17, in a texture of 26 × 25 (16 + 1 + 8 + 1
// across, 24 + 1 down).
SheetLayout LayOut(const std::vector<std::pair<int, int>>& sizes) {
  SheetLayout layout;
  for (const auto& [w, h] : sizes) {
    layout.rects.push_back(RectInt{layout.width, 0, w, h});
    layout.width += w + kFrameGap;
    layout.height = std::max(layout.height, h + kFrameGap);
  }
  return layout;
}

// Keyed by the resolved file, so two requests that lead to one file share a sheet. The map owns
// its sheets until ClearCache.
std::map<std::string, std::shared_ptr<SpriteSheet>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<SpriteSheet>, std::less<>> cache;
  return cache;
}

// The sheets by the path they were asked for under the resource root: resolving a path asks the
// file system, which a level rebuilt on every respawn would do for each of its sprites again.
std::map<std::string, std::shared_ptr<SpriteSheet>, std::less<>>& CacheByRequest() {
  static std::map<std::string, std::shared_ptr<SpriteSheet>, std::less<>> cache;
  return cache;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Dropping '\r' as well lets files with Windows line ends parse like the others. The result is a
// view into the same text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    // Trailing blanks leave start at the end of the text, which must not count as an empty word.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

std::optional<float> ParseNumber(std::string_view s) {
  float value = 0.0f;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole word must be used up, so "16px" fails. from_chars also accepts "inf" and "nan",
  // which the last test turns away.
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "transparent", "#RRGGBB" or "#RRGGBBAA" as 0xRRGGBBAA.
std::optional<uint32_t> ParseColour(std::string_view s) {
  if (s == "transparent") return 0u;
  // Only 6 or 8 digits pass, so the value fits 32 bits.
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
  uint32_t value = 0;
  auto [end, error] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  // Six digits get an opaque alpha: "#FF8000" is read as 0x00FF8000 and becomes 0xFF8000FF.
  return s.size() == 7 ? (value << 8) | 0xFFu : value;
}

// A frame as read from the text, before it has a place in the texture.
struct FrameDraft {
  std::string name;
  // Where the frame directive stood, for errors that only show once its rows have ended.
  int line = 0;
  float pixelsPerUnit = 16.0f;
  Vector2 pivot{0.5f, 0.5f};
  Sprite::Slice slice;
  int width = 0;
  std::vector<uint32_t> pixels;
  // Rows are kept equal in width, so the division is exact; a frame without rows has width 0 and
  // must not divide.
  int height() const { return width == 0 ? 0 : static_cast<int>(pixels.size()) / width; }
};

// Reads the text line by line: an unindented line is a directive, and an indented one belongs to
// the palette or frame block that is open. ppu, pivot and slice stay in force for the frames after
// them until set again. The first error stops the run and discards all frames. Both views must
// outlive the parser, and Run is meant for one call, as it moves the frames out.
class SpriteTextParser {
 public:
  SpriteTextParser(std::string_view text, std::string_view source) : text_(text), source_(source) {}

  // The frames, or an empty list after logging the first problem.
  std::vector<FrameDraft> Run() {
    size_t start = 0;
    while (start <= text_.size() && !failed_) {
      size_t end = text_.find('\n', start);
      // A last line without a newline ends with the text; start then passes the size and the loop
      // stops.
      if (end == std::string_view::npos) end = text_.size();
      ++line_;
      ParseLine(text_.substr(start, end - start));
      start = end + 1;
    }
    // No directive follows the last frame, so it is closed here.
    if (!failed_) FinishFrame();
    if (!failed_ && frames_.empty()) Fail("no frames");
    if (failed_) frames_.clear();
    return std::move(frames_);
  }

 private:
  enum class Block { None, Palette, Frame };

  void ParseLine(std::string_view raw) {
    const std::string_view content = Trim(raw);
    if (content.empty()) return;
    // Only a '#' in the first column starts a comment, so an indented row or palette entry may use
    // '#' as a key.
    if (raw[0] == '#') return;
    if (IsBlank(raw[0])) {
      if (block_ == Block::Palette) return ParsePaletteEntry(content);
      if (block_ == Block::Frame) return ParseRow(content);
      return Fail("an indented line outside a palette or a frame");
    }
    // A directive ends the block before it.
    FinishFrame();
    // Closing the previous frame can fail, and then this directive must not be acted on.
    if (failed_) return;
    block_ = Block::None;
    std::vector<std::string_view> words = Words(content);
    const std::string_view directive = words[0];
    if (directive == "ppu") {
      std::optional<float> ppu = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
      if (!ppu || *ppu <= 0.0f) return Fail("ppu needs one positive number");
      pixelsPerUnit_ = *ppu;
    } else if (directive == "pivot") {
      std::optional<float> x = words.size() == 3 ? ParseNumber(words[1]) : std::nullopt;
      std::optional<float> y = words.size() == 3 ? ParseNumber(words[2]) : std::nullopt;
      if (!x || !y) return Fail("pivot needs two numbers");
      pivot_ = {*x, *y};
    } else if (directive == "slice") {
      int edges[4] = {};
      for (size_t i = 0; i < 4; ++i) {
        // The word count is tested before the index, so a short line is never read past its end.
        // The 4096 limit keeps the conversion to int, and later the sums of borders, in range.
        std::optional<float> v = words.size() == 5 ? ParseNumber(words[i + 1]) : std::nullopt;
        if (!v || *v < 0.0f || *v != std::floor(*v) || *v > 4096.0f) return Fail("slice needs four whole numbers of pixels: left bottom right top");
        edges[i] = static_cast<int>(*v);
      }
      slice_ = Sprite::Slice{edges[0], edges[1], edges[2], edges[3]};
    } else if (directive == "palette") {
      if (words.size() != 1) return Fail("palette takes no arguments; its entries go on indented lines");
      block_ = Block::Palette;
    } else if (directive == "frame") {
      if (words.size() != 2) return Fail("frame needs one name");
      const std::string_view name = words[1];
      if (name.find('#') != std::string_view::npos) return Fail("a frame name cannot contain '#'");
      // The frame before this one has already been moved into frames_, so the check covers every
      // earlier name and Find has one match at most.
      for (const FrameDraft& frame : frames_) {
        if (frame.name == name) return Fail("a second frame named " + Excerpt(name));
      }
      // The settings are copied now, so a later ppu, pivot or slice does not change this frame.
      current_ = FrameDraft{std::string(name), line_, pixelsPerUnit_, pivot_, slice_, 0, {}};
      block_ = Block::Frame;
    } else {
      Fail("unknown directive " + Excerpt(directive));
    }
  }

  void ParsePaletteEntry(std::string_view content) {
    std::vector<std::string_view> words = Words(content);
    if (words.size() != 2) return Fail("a palette entry is a character and a colour");
    // The limit keeps the key inside the 128 entries of palette_. The cast matters where char is
    // signed, as a byte above 0x7F would compare as negative.
    if (words[0].size() != 1 || static_cast<unsigned char>(words[0][0]) > 0x7E) {
      return Fail("a palette key is one plain character, found " + Excerpt(words[0]));
    }
    const char key = words[0][0];
    std::optional<uint32_t> colour = ParseColour(words[1]);
    if (!colour) {
      return Fail("bad colour " + Excerpt(words[1]) + " (use transparent, #RRGGBB or #RRGGBBAA)");
    }
    // The palette is shared by the whole text: a second palette block adds keys but cannot
    // redefine one.
    if (palette_[static_cast<unsigned char>(key)]) return Fail(std::string("palette key '") + key + "' is defined twice");
    palette_[static_cast<unsigned char>(key)] = *colour;
  }

  // The row arrives trimmed, so the depth of its indent and any trailing blanks are not pixels. A
  // blank within it fails as a key missing from the palette.
  void ParseRow(std::string_view row) {
    const int width = static_cast<int>(row.size());
    // Width 0 means no row has been read yet; the first row sets the width for the rest.
    if (current_.width != 0 && width != current_.width) {
      return Fail("row is " + std::to_string(width) + " pixels wide, but frame " + Excerpt(current_.name) +
                  " began with " + std::to_string(current_.width));
    }
    current_.width = width;
    for (char c : row) {
      const auto key = static_cast<unsigned char>(c);
      // The range test comes first, as it guards the index. A key must be defined above the rows
      // that use it.
      if (key >= 128 || !palette_[key]) {
        return Fail("'" + std::string(1, c) + "' is not in the palette");
      }
      const std::optional<uint32_t>& colour = palette_[key];
      current_.pixels.push_back(*colour);
    }
  }

  // Checks and stores the open frame; does nothing when no frame is open, so each directive can
  // call it.
  void FinishFrame() {
    if (block_ != Block::Frame) return;
    block_ = Block::None;
    if (current_.pixels.empty()) {
      // Reports the frame's own line instead of the one that ended it.
      line_ = current_.line;
      return Fail("frame " + Excerpt(current_.name) + " has no rows");
    }
    const Sprite::Slice& slice = current_.slice;
    // Borders may meet but not overlap: left 4 and right 4 fit a frame 8 wide, with no centre
    // left.
    if (slice.left + slice.right > current_.width || slice.bottom + slice.top > current_.height()) {
      line_ = current_.line;
      return Fail("frame " + Excerpt(current_.name) + " is smaller than its slice borders");
    }
    frames_.push_back(std::move(current_));
    current_ = {};
  }

  // Only the first problem is logged; the flag stops Run at its next check.
  void Fail(std::string_view reason) {
    if (failed_) return;
    failed_ = true;
    Log::Error("[Sprite] " + std::string(source_) + ":" + std::to_string(line_) + ": " + std::string(reason));
  }

  std::string_view text_;
  std::string_view source_;
  int line_ = 0;
  bool failed_ = false;
  Block block_ = Block::None;
  float pixelsPerUnit_ = 16.0f;
  Vector2 pivot_{0.5f, 0.5f};
  Sprite::Slice slice_;
  // An unset entry means the key is unknown, which differs from a transparent one, stored as 0.
  std::optional<uint32_t> palette_[128];
  FrameDraft current_;
  std::vector<FrameDraft> frames_;
};

// Names the file relative to the resource root for log lines, or in full when it lies outside the
// root.
std::string DisplayName(const std::filesystem::path& file) {
  std::filesystem::path relative = file.lexically_relative(Resources::Root());
  std::string name = relative.generic_string();
  return name.empty() || name.starts_with("..") ? file.string() : name;
}

}  // namespace

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(std::string_view text, std::string_view path, std::string_view source) {
  std::vector<FrameDraft> drafts = SpriteTextParser(text, source).Run();
  if (drafts.empty()) return nullptr;

  std::vector<std::pair<int, int>> sizes;
  for (const FrameDraft& draft : drafts) sizes.emplace_back(draft.width, draft.height());
  const SheetLayout layout = LayOut(sizes);
  // Zero is transparent, so the gaps and the space below shorter frames need no further filling.
  std::vector<uint32_t> pixels(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height), 0u);
  for (size_t i = 0; i < drafts.size(); ++i) {
    const FrameDraft& draft = drafts[i];
    for (int row = 0; row < draft.height(); ++row) {
      // Row 2 of a frame at x 17 in a texture 26 wide starts at pixel 2 × 26 + 17 = 69.
      std::copy_n(draft.pixels.begin() + static_cast<ptrdiff_t>(row) * draft.width, draft.width,
                  pixels.begin() + static_cast<ptrdiff_t>(row) * layout.width + layout.rects[i].x);
    }
  }
  std::shared_ptr<Texture> texture = Texture::FromPixels(layout.width, layout.height, std::move(pixels));
  if (!texture) return nullptr;
  const std::vector<RectInt>& rects = layout.rects;

  auto sheet = std::make_shared<SpriteSheet>();
  sheet->path_ = std::string(path);
  for (size_t i = 0; i < drafts.size(); ++i) {
    const FrameDraft& draft = drafts[i];
    // The name after '#' gives each sprite a path in the form Sprite::LoadResource takes.
    sheet->frames_.push_back(
        Sprite::Create(texture, rects[i], draft.pivot, draft.pixelsPerUnit, sheet->path_ + "#" + draft.name));
    // Create may return nullptr. The empty place is kept, so frames_ and names_ stay in step for
    // Find.
    if (sheet->frames_.back()) sheet->frames_.back()->SetSlice(draft.slice);
    sheet->names_.push_back(draft.name);
  }
  return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::LoadResource(std::string_view path) {
  // The root is part of the key, so the same path under another root is a separate entry; the
  // newline marks where the root ends.
  std::string request = Resources::Root().native();
  request.push_back('\n');
  request.append(path);
  auto& known = CacheByRequest();
  if (auto it = known.find(request); it != known.end()) return it->second;
  std::shared_ptr<SpriteSheet> sheet = LoadUncached(path);
  if (sheet) known.emplace(std::move(request), sheet);
  return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::LoadUncached(std::string_view path) {
  const std::filesystem::path file = Resources::ResolvePath(path, {".sprite", ".png"});
  // With an error code the check does not throw, and a file system error counts as no such file.
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
    Log::Error("[Sprite] " + std::string(path) + ": no such sprite (.sprite or .png)");
    return nullptr;
  }
  auto& cache = Cache();
  const std::string key = file.string();
  // Another request already loaded this file; its sheet keeps the path it was first asked for by.
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::shared_ptr<SpriteSheet> sheet;
  if (file.extension() == ".png") {
    SDL_Surface* surface = IMG_Load(key.c_str());
    if (surface == nullptr) {
      Log::Error("[Sprite] " + DisplayName(file) + ": cannot read the image: " + IMG_GetError());
      return nullptr;
    }
    std::shared_ptr<Texture> image = Texture::FromSurface(surface);
    SDL_FreeSurface(surface);
    if (!image) return nullptr;
    // The image is copied into a texture one pixel larger each way to get its gap: 16 × 16 becomes
    // 17 × 17, with the frame still 16 × 16 at the origin.
    const SheetLayout layout = LayOut({{image->width(), image->height()}});
    std::vector<uint32_t> pixels(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height), 0u);
    for (int row = 0; row < image->height(); ++row) {
      std::copy_n(image->pixels().begin() + static_cast<ptrdiff_t>(row) * image->width(), image->width(),
                  pixels.begin() + static_cast<ptrdiff_t>(row) * layout.width);
    }
    std::shared_ptr<Texture> texture = Texture::FromPixels(layout.width, layout.height, std::move(pixels));
    sheet = std::make_shared<SpriteSheet>();
    sheet->path_ = std::string(path);
    // The single frame is named after the file, so for hero.png both "hero" and "hero#hero" find
    // it.
    const std::string name = file.stem().string();
    sheet->frames_.push_back(
        Sprite::Create(texture, layout.rects[0], Vector2{0.5f, 0.5f}, 16.0f, sheet->path_ + "#" + name));
    sheet->names_.push_back(name);
  } else {
    std::string text;
    if (!Resources::ReadText(path, {".sprite", ".png"}, text)) return nullptr;
    sheet = Parse(text, path, DisplayName(file));
    if (!sheet) return nullptr;
  }
  cache.emplace(key, sheet);
  return sheet;
}

// Both maps must go together, or a repeated request would still get the old sheet. Sprites held
// elsewhere live on through their shared pointers.
void SpriteSheet::ClearCache() {
  Cache().clear();
  CacheByRequest().clear();
}

// Compares names exactly and logs nothing on a miss; Sprite::LoadResource does that.
std::shared_ptr<Sprite> SpriteSheet::Find(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return frames_[i];
  }
  return nullptr;
}

}  // namespace engine
