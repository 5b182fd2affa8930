#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// The pixels of a rendered label, 0xRRGGBBAA row by row from the top.
struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // Pixels with any coverage.
  int CountOpaquePixels() const;
};

// A UTF-8 label: size, colour, nine-way alignment, wrapping inside its rectangle, line spacing,
// optional best fit and the rich-text subset of ParseRichText. `font` is the resource path of a
// pixel font (".font", our own "Fonts/Pixel" by default), drawn at a whole number of output
// pixels per font pixel so it stays crisp, bold as a second copy one font pixel to the right;
// a path ending in ".ttf" or ".otf" (absolute or below the assets) is drawn with SDL_ttf. A font
// that cannot be loaded is named in the log once and the default font stands in.
// Rendered at the canvas's pixel scale into a cached texture, redone only when the text,
// size, style, colour or width changes; fading changes only the draw tint.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  const std::string& font() const { return font_; }
  void SetFont(std::string path) { font_ = std::move(path); }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool value) { supportRichText_ = value; }

  static constexpr const char* kDefaultFont = "Fonts/Pixel";

  // A TrueType face for bold runs; empty: the regular face drawn bold.
  std::string boldFont;
  bool bold = false;
  bool horizontalWrap = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  int minFontSize = 10;

  // Renders now if anything changed; returns the pixels (empty when the font is missing).
  const TextImage& Rebuild();
  // The size the rendered text covers, in canvas units.
  Vector2 preferredSize();
  // The font size used by the last render (smaller than fontSize under best fit).
  int renderedFontSize() const { return renderedFontSize_; }
  int renderCount() const { return renderCount_; }

  void Draw(Graphics& graphics, float groupAlpha) override;

  static void DescribeFields(FieldList<Text>& f);

 private:
  struct Layout;
  std::string CacheKey(float pixelScale, float wrapWidth) const;
  bool BuildLayout(Layout& layout, float baseSize, float pixelScale, float wrapPixels) const;
  void Render(const Layout& layout);
  float PixelScale() const;

  std::string text_;
  std::string font_ = kDefaultFont;
  int fontSize_ = 32;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool supportRichText_ = true;

  std::string renderedKey_;
  bool rendered_ = false;
  float renderedScale_ = 1.0f;
  int renderedFontSize_ = 0;
  int renderCount_ = 0;
  TextImage image_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
