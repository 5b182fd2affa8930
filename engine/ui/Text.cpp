/*
 * Turns a label's text and style into a cached pixel image and draws it as one textured quad. Draw
 * and preferredSize both go through Rebuild, which compares a key of the inputs with the last one.
 * When it differs, BuildLayout splits the text into measured lines and pieces, and Render paints
 * them into image_. The texture is dropped at that point and made again by the next Draw that
 * needs it. Layout and image are in output pixels; dividing by renderedScale_ leads back to canvas
 * units.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/internal/BitmapFont.h"
#include "engine/ui/internal/FontCache.h"
#include "engine/ui/RectTransform.h"

GRINDLEBY_COMPONENT(engine::Text)

namespace engine {

namespace {
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Source-over of a straight-alpha pixel onto another.
uint32_t Over(uint32_t dst, uint32_t src) {
  const float sa = static_cast<float>(src & 0xFF) / 255.0f;
  // Besides saving work, this keeps oa above zero for the division in mix.
  if (sa <= 0.0f) return dst;
  const float da = static_cast<float>(dst & 0xFF) / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  auto mix = [&](int shift) {
    const float s = static_cast<float>((src >> shift) & 0xFF);
    const float d = static_cast<float>((dst >> shift) & 0xFF);
    // Straight alpha needs the weighted sum divided by the resulting alpha. White with alpha 51
    // (0.2) over opaque black gives 255 * 0.2 / 1 = 51 in each colour channel; over an empty pixel
    // da is 0 and the source colour comes out unchanged.
    return static_cast<uint32_t>(std::lround((s * sa + d * da * (1.0f - sa)) / oa)) << shift;
  };
  return mix(24) | mix(16) | mix(8) | static_cast<uint32_t>(std::lround(oa * 255.0f));
}

bool IsTrueType(const std::string& path) {
  auto endsWith = [&](std::string_view suffix) {
    if (path.size() < suffix.size()) return false;
    // Only the path is lowered, so a suffix passed in must already be lower case. "A.TTF" matches
    // ".ttf".
    for (size_t i = 0; i < suffix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(path[path.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
  };
  return endsWith(".ttf") || endsWith(".otf");
}

// The pixel font at `path`, else the default one (nullptr only when that is unusable too).
const BitmapFont* PixelFont(const std::string& path) {
  // A TrueType path gets here when its face did not open, so it goes straight to the default pixel
  // font.
  if (!IsTrueType(path)) {
    if (auto font = BitmapFont::LoadResource(path)) return font.get();
  }
  auto fallback = BitmapFont::LoadResource(Text::kDefaultFont);
  return fallback.get();
}
}  // namespace

int TextImage::CountOpaquePixels() const {
  return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFF) != 0; }));
}

// The measured text, before any painting. Positions are output pixels from the left end of their
// own line; alignment is added later in Render, once the widest line is known.
struct Text::Layout {
  struct Piece {
    std::string text;
    TextStyle style;
    TTF_Font* font = nullptr;
    // Kept with the piece because pieces can share one TTF_Font, whose style is a setting on the
    // font itself. It has to be set again before each measuring or drawing.
    int ttfStyle = 0;
    // Set instead of `font` for a pixel font: output pixels per font pixel.
    const BitmapFont* pixelFont = nullptr;
    int scale = 0;
    int x = 0;
    int width = 0;
    // A run of spaces: it never starts a new line by itself and is trimmed from the end of a line.
    bool space = false;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    // Distance from the top of the line down to the baseline that its pieces share.
    int ascent = 0;
    int height = 0;
  };
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
};

void Text::DescribeFields(FieldList<Text>& f) {
  f.Inherit<Graphic>()
      .Field("text", &Text::text_)
      .Field("font", &Text::font_)
      .Field("boldFont", &Text::boldFont)
      .Field("fontSize", &Text::fontSize_)
      .Field("alignment", &Text::alignment_)
      .Field("supportRichText", &Text::supportRichText_)
      .Field("bold", &Text::bold)
      .Field("horizontalWrap", &Text::horizontalWrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize);
}

// Only stores the text; the next Rebuild sees the changed key and does the work.
void Text::SetText(std::string text) { text_ = std::move(text); }

float Text::PixelScale() const {
  // A mirrored parent has a negative scale, hence the absolute value. A zero scale becomes 1
  // because sizes are later divided by it.
  const float s = std::fabs(transform()->lossyScale().x);
  return s > 0.0f ? s : 1.0f;
}

// Everything that affects the layout or the pixels has to be in this key, otherwise a change to it
// leaves the old image in place. The separator keeps neighbouring fields from running together, so
// "1" next to "23" differs from "12" next to "3".
std::string Text::CacheKey(float pixelScale, float wrapWidth) const {
  std::string key = text_;
  key += '\x1f' + font_ + '\x1f' + boldFont + '\x1f' + std::to_string(fontSize_) + '\x1f' + std::to_string(pixelScale) +
         '\x1f' + std::to_string(wrapWidth) + '\x1f' + std::to_string(static_cast<int>(alignment_)) + '\x1f' +
         std::to_string(lineSpacing) + '\x1f' + std::to_string(minFontSize) +
         std::string{bold ? 'b' : '-', horizontalWrap ? 'w' : '-', bestFit ? 'f' : '-', supportRichText_ ? 'r' : '-'};
  // Colours enter as bytes, so a change too small to alter a pixel causes no new render. Alpha is
  // left out because Render paints the label's own colour at full alpha.
  for (float c : {color_.r, color_.g, color_.b}) key += '\x1f' + std::to_string(Channel(c));
  return key;
}

// Breaks the text greedily into lines and measures it. It returns false as soon as a run has no
// usable font, and the layout is then incomplete. It starts from an empty layout each time, so
// Rebuild can call it again with smaller sizes.
bool Text::BuildLayout(Layout& layout, float baseSize, float pixelScale, float wrapPixels) const {
  layout = Layout{};
  TextStyle base;
  base.size = baseSize;
  base.bold = bold;
  std::vector<TextRun> runs = supportRichText_ ? ParseRichText(text_, base) : std::vector<TextRun>{{text_, base}};

  // A bold run uses the bold face, or SDL_ttf's synthetic bold when that face is missing; a
  // pixel font draws bold itself. A TrueType face that does not open gives way to the pixel font.
  struct Face {
    TTF_Font* font = nullptr;
    int ttfStyle = 0;
    const BitmapFont* pixelFont = nullptr;
    int scale = 0;
    bool ok() const { return font != nullptr || pixelFont != nullptr; }
    int ascent() const { return font ? TTF_FontAscent(font) : pixelFont->baseline() * scale; }
    int lineSkip() const { return font ? TTF_FontLineSkip(font) : pixelFont->lineHeight() * scale; }
  };
  auto faceFor = [&](const TextStyle& style) {
    const float pixels = style.size * pixelScale;
    Face face;
    if (IsTrueType(font_)) {
      // Rounds to a whole pixel size of at least 1, so a tiny scale still asks for a real size.
      const int px = std::max(1, static_cast<int>(std::lround(pixels)));
      if (style.bold && !boldFont.empty()) face.font = FontCache::Get(boldFont, px);
      // Must be decided before the regular face is fetched below, while a null font still means
      // that the bold face is missing.
      const bool synthetic = style.bold && face.font == nullptr;
      if (face.font == nullptr) face.font = FontCache::Get(font_, px);
      face.ttfStyle = (synthetic ? TTF_STYLE_BOLD : 0) | (style.underline ? TTF_STYLE_UNDERLINE : 0);
    }
    if (face.font == nullptr) {
      face.pixelFont = PixelFont(font_);
      if (face.pixelFont != nullptr) face.scale = face.pixelFont->ScaleFor(pixels);
    }
    return face;
  };
  // Resolved even when there are no runs: it gives empty lines their height.
  const Face baseFace = faceFor(base);
  if (!baseFace.ok()) return false;

  auto newLine = [&] { layout.lines.emplace_back(); };
  newLine();
  // Trailing spaces are dropped before the width is taken, so that centred and right-aligned lines
  // are placed by their visible text.
  auto finishLine = [&](Layout::Line& line) {
    while (!line.pieces.empty() && line.pieces.back().space) line.pieces.pop_back();
    line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
    // A pixel font's spacing after the last glyph is not part of the line.
    if (!line.pieces.empty() && line.pieces.back().pixelFont != nullptr)
      line.width -= line.pieces.back().pixelFont->spacing() * line.pieces.back().scale;
  };

  for (const TextRun& run : runs) {
    const Face face = faceFor(run.style);
    if (!face.ok()) return false;
    const std::string& s = run.text;
    size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        finishLine(layout.lines.back());
        newLine();
        ++i;
        continue;
      }
      const bool space = s[i] == ' ';
      // Cuts the run into alternating stretches of spaces and other characters: "ab  cd" gives
      // "ab", two spaces, "cd". Only ' ' counts as a space, so a tab belongs to a word.
      size_t j = i;
      while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
      Layout::Piece piece{s.substr(i, j - i), run.style, face.font, face.ttfStyle, face.pixelFont, face.scale, 0, 0, space};
      i = j;
      int w = 0, h = 0;
      if (face.font != nullptr) {
        // Bold changes the widths, so the style has to be set before measuring.
        TTF_SetFontStyle(face.font, face.ttfStyle);
        TTF_SizeUTF8(face.font, piece.text.c_str(), &w, &h);
      } else {
        w = face.pixelFont->Advance(piece.text, run.style.bold) * face.scale;
      }
      piece.width = w;
      Layout::Line* line = &layout.lines.back();
      const int end = line->pieces.empty() ? 0 : line->pieces.back().x + line->pieces.back().width;
      // With wrapPixels 100, a word 30 wide after a line end of 80 would reach 110 and moves down.
      // A word wider than the limit stays whole on its own line and sticks out, since an empty
      // line never wraps. A word whose style changes midway is two pieces and can break between
      // them.
      if (horizontalWrap && wrapPixels > 0.0f && !space && !line->pieces.empty() &&
          static_cast<float>(end + w) > wrapPixels) {
        finishLine(*line);
        newLine();
        // Adding a line may have moved the vector's elements, so the pointer is fetched again.
        line = &layout.lines.back();
      }
      if (space && line->pieces.empty() && layout.lines.size() > 1 && horizontalWrap) {
        // A wrapped line does not start with the space that broke it.
        const Layout::Line& previous = layout.lines[layout.lines.size() - 2];
        if (!previous.pieces.empty()) continue;
      }
      // Worked out again because the wrap may have switched to an empty line.
      piece.x = line->pieces.empty() ? 0 : line->pieces.back().x + line->pieces.back().width;
      line->pieces.push_back(std::move(piece));
    }
  }
  finishLine(layout.lines.back());

  for (Layout::Line& line : layout.lines) {
    // Starting from the base face gives a line without pieces its normal height, and keeps a line
    // of small text from shrinking.
    int ascent = baseFace.ascent();
    int skip = baseFace.lineSkip();
    for (const Layout::Piece& p : line.pieces) {
      // A positive offset lifts the piece, so the line needs more room above the baseline; a
      // negative one adds no height.
      const int raise = static_cast<int>(std::lround(p.style.voffset * pixelScale));
      const Face face{p.font, p.ttfStyle, p.pixelFont, p.scale};
      ascent = std::max(ascent, face.ascent() + raise);
      skip = std::max(skip, face.lineSkip() + std::max(raise, 0));
    }
    line.ascent = ascent;
    // A skip of 20 with lineSpacing 1.5 gives 30. The minimum of 1 keeps the total height
    // positive.
    line.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(skip) * lineSpacing)));
    layout.width = std::max(layout.width, line.width);
    layout.height += line.height;
  }
  return true;
}

// Paints the layout into a fresh, transparent image_. It reads renderedScale_, so Rebuild has to
// set that first. An empty layout leaves an empty image.
void Text::Render(const Layout& layout) {
  image_ = TextImage{};
  if (layout.width <= 0 || layout.height <= 0) return;
  image_.width = layout.width;
  image_.height = layout.height;
  image_.pixels.assign(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height), 0u);
  const int h = HorizontalIndex(alignment_);
  auto drawPixelPiece = [&](const Layout::Piece& piece, Color color, int originX, int originY) {
    const BitmapFont& font = *piece.pixelFont;
    const int k = piece.scale;
    const uint32_t ink = (static_cast<uint32_t>(Channel(color.r)) << 24) | (static_cast<uint32_t>(Channel(color.g)) << 16) |
                         (static_cast<uint32_t>(Channel(color.b)) << 8) | Channel(color.a);
    // Paints one font pixel as a k by k square, cut off at the image's edges.
    auto block = [&](int x, int y) {
      for (int ty = std::max(0, y); ty < std::min(image_.height, y + k); ++ty)
        for (int tx = std::max(0, x); tx < std::min(image_.width, x + k); ++tx) {
          uint32_t& dst = image_.pixels[static_cast<size_t>(ty) * static_cast<size_t>(image_.width) + static_cast<size_t>(tx)];
          dst = Over(dst, ink);
        }
    };
    // A pixel covered by both copies of a bold glyph is drawn once, so translucent ink stays even.
    const int copies = piece.style.bold ? 2 : 1;
    int pen = originX;
    for (char32_t c : BitmapFont::Decode(piece.text)) {
      const BitmapFont::Glyph& glyph = font.Find(c);
      for (int gy = 0; gy < font.size(); ++gy)
        for (int gx = 0; gx < glyph.width + copies - 1; ++gx) {
          const bool here = gx < glyph.width && glyph.InkAt(gx, gy);
          const bool left = copies == 2 && gx > 0 && glyph.InkAt(gx - 1, gy);
          if (here || left) block(pen + gx * k, originY + gy * k);
        }
      // A bold glyph 5 wide with spacing 1 at scale 3 moves the pen by (5 + 1 + 1) * 3 = 21
      // pixels, a plain one by 18.
      pen += (glyph.width + font.spacing() + copies - 1) * k;
    }
    if (piece.style.underline) {
      const int y = originY + (font.baseline() + 1) * k;
      // Steps of k make the blocks meet without overlapping, so translucent ink is not laid down
      // twice.
      for (int x = originX; x < originX + piece.width; x += k) block(x, y);
    }
  };
  int top = 0;
  for (const Layout::Line& line : layout.lines) {
    // In a layout 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right.
    const int lineX = h == 0 ? 0 : h == 1 ? (layout.width - line.width) / 2 : layout.width - line.width;
    for (const Layout::Piece& p : line.pieces) {
      const Color c = p.style.hasColor ? p.style.color : Color{color_.r, color_.g, color_.b, 1.0f};
      if (p.pixelFont != nullptr) {
        const int raise = static_cast<int>(std::lround(p.style.voffset * renderedScale_));
        // Subtracting the piece's own ascent from the line's puts mixed sizes on one baseline:
        // with 20 for the line and 14 for the piece, it starts 6 pixels down.
        drawPixelPiece(p, c, lineX + p.x, top + line.ascent - p.pixelFont->baseline() * p.scale - raise);
        continue;
      }
      TTF_SetFontStyle(p.font, p.ttfStyle);
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)});
      if (glyphs == nullptr) continue;
      // This format packs red in the top byte and alpha in the lowest of each 32-bit value, the
      // layout that Over and TextImage use.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA8888, 0);
      SDL_FreeSurface(glyphs);
      if (rgba == nullptr) continue;
      const int raise = static_cast<int>(std::lround(p.style.voffset * renderedScale_));
      const int originX = lineX + p.x;
      const int originY = top + line.ascent - TTF_FontAscent(p.font) - raise;
      SDL_LockSurface(rgba);
      for (int y = 0; y < rgba->h; ++y) {
        const int ty = originY + y;
        if (ty < 0 || ty >= image_.height) continue;
        // The pitch is in bytes and may include padding, so the row is found through a byte
        // pointer.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
          const int tx = originX + x;
          if (tx < 0 || tx >= image_.width) continue;
          uint32_t& dst = image_.pixels[static_cast<size_t>(ty) * static_cast<size_t>(image_.width) + static_cast<size_t>(tx)];
          dst = Over(dst, row[x]);
        }
      }
      SDL_UnlockSurface(rgba);
      SDL_FreeSurface(rgba);
    }
    top += line.height;
  }
}

const TextImage& Text::Rebuild() {
  const float scale = PixelScale();
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const float wrapPixels = horizontalWrap ? r.width * scale : 0.0f;
  const std::string key = CacheKey(scale, bestFit ? r.width * 10000.0f + r.height : wrapPixels);
  if (rendered_ && key == renderedKey_) return image_;
  // The key is stored before the layout is tried, so a failed or refused label is remembered as an
  // empty image and not tried again until an input changes.
  rendered_ = true;
  renderedKey_ = key;
  renderedScale_ = scale;
  texture_.reset();
  ++renderCount_;

  Layout layout;
  int size = fontSize_;
  bool ok = BuildLayout(layout, static_cast<float>(size), scale, wrapPixels);
  if (ok && bestFit) {
    // The floor is never above fontSize_: with fontSize_ 8 and minFontSize 10 it is 8, and the
    // text keeps its size.
    const int floor = std::max(1, std::min(minFontSize, fontSize_));
    // Goes down one size at a time and lays out afresh, since the line breaks move with the size.
    // From 32 to a floor of 10 that is up to 22 more layouts. At the floor the text may still be
    // too large.
    while (size > floor && (static_cast<float>(layout.height) > r.height * scale ||
                            static_cast<float>(layout.width) > r.width * scale)) {
      --size;
      ok = BuildLayout(layout, static_cast<float>(size), scale, wrapPixels);
      if (!ok) break;
    }
  }
  renderedFontSize_ = ok ? size : 0;
  if (!ok) {
    image_ = TextImage{};
    return image_;
  }
  // A label larger than any texture the renderer takes (a slip in a size) is refused, not allocated.
  constexpr int kMaxSide = 8192;
  if (layout.width > kMaxSide || layout.height > kMaxSide) {
    Log::Error("[Text] " + Excerpt(gameObject()->name()) + ": the label would be " + std::to_string(layout.width) + " x " +
               std::to_string(layout.height) + " pixels, more than " + std::to_string(kMaxSide) + " a side; not drawn");
    image_ = TextImage{};
    return image_;
  }
  Render(layout);
  return image_;
}

// May render, because the size comes from the finished image. An image 200 pixels wide at scale 2
// measures 100 units; a label that could not be rendered measures 0.
Vector2 Text::preferredSize() {
  const TextImage& image = Rebuild();
  return {static_cast<float>(image.width) / renderedScale_, static_cast<float>(image.height) / renderedScale_};
}

void Text::Draw(Graphics& graphics, float groupAlpha) {
  const TextImage& image = Rebuild();
  if (image.width <= 0 || image.height <= 0) return;
  const Color final = FinalColor(groupAlpha);
  if (final.a <= 0.0f) return;
  // Made only once the label is visible, then reused until Rebuild drops it.
  if (!texture_) texture_ = Texture::FromPixels(image.width, image.height, image.pixels);
  if (!texture_) return;
  const Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  const float w = static_cast<float>(image.width) / renderedScale_;
  const float h = static_cast<float>(image.height) / renderedScale_;
  const int hi = HorizontalIndex(alignment_);
  const int vi = VerticalIndex(alignment_);
  const float x = hi == 0 ? r.x : hi == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
  // Y grows upwards here. For a rectangle from 0 to 100 and text 40 high, the top is at 100, 70 or
  // 40 for upper, middle or lower.
  const float top = vi == 0 ? r.yMax() : vi == 1 ? r.yMax() - (r.height - h) * 0.5f : r.y + h;
  // The label's colour is baked into the pixels; the tint carries state colour and alpha.
  const Color tint{crossFadeColor().r, crossFadeColor().g, crossFadeColor().b, final.a};
  graphics.DrawQuad(*texture_, RectInt{0, 0, image.width, image.height}, ScreenQuad({x, top - h, w, h}), tint);
}

}  // namespace engine
