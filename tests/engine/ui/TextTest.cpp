/*
 * Checks text from markup to pixels. A table feeds strings to ParseRichText and compares the
 * styled runs, including malformed tags that must survive as plain text. The fixture then puts a
 * Text on a 400 by 200 rectangle and looks at what Rebuild and preferredSize give: when a new
 * render happens, wrapping, rich sizes and colours, best fit and the fallback font. Glyph sizes
 * depend on the font, so those tests compare results with each other or with the rectangle instead
 * of fixed numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

TextStyle Style(float size, float voffset = 0, bool bold = false, bool underline = false) {
  TextStyle s;
  s.size = size;
  s.voffset = voffset;
  s.bold = bold;
  s.underline = underline;
  return s;
}
// A run's colour counts only with hasColor set, so the flag and the value are set together.
TextStyle Colored(TextStyle s, Color c) {
  s.hasColor = true;
  s.color = c;
  return s;
}

struct RichCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<RichCase> {};

// Style(20) is the base style: a run takes from it whatever its open tags do not change, and
// closing a tag brings back the value from outside it.
TEST_P(RichTextParse, SplitsIntoStyledRuns) {
  EXPECT_EQ(ParseRichText(GetParam().text, Style(20)), GetParam().runs);
}

const Color kRed{1, 0, 0, 1};
// In ClosingOuterClosesInner the closing b also ends the u opened inside it, so the second run is
// plain. Tags that are unknown, badly valued, unopened or unterminated stay in the text without
// splitting the run, and a closing tag whose opener was rejected is literal as well. The two-digit
// alpha 80 is hexadecimal, hence 128 / 255.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        RichCase{"Plain", "LEVEL 7", {{"LEVEL 7", Style(20)}}},
        RichCase{"Size", "x<size=40>3</size>!", {{"x", Style(20)}, {"3", Style(40)}, {"!", Style(20)}}},
        RichCase{"Voffset", "a<voffset=-5px>b</voffset>", {{"a", Style(20)}, {"b", Style(20, -5)}}},
        RichCase{"Underline", "<u>tap</u>", {{"tap", Style(20, 0, false, true)}}},
        RichCase{"Bold", "<b>NO.</b> 7", {{"NO.", Style(20, 0, true)}, {" 7", Style(20)}}},
        RichCase{"ColorRgb", "<color=#FF0000>hot</color>", {{"hot", Colored(Style(20), kRed)}}},
        RichCase{"ColorRgba", "<color=#FF000080>x</color>",
                 {{"x", Colored(Style(20), Color{1, 0, 0, 128.0f / 255.0f})}}},
        RichCase{"Nesting", "<b>a<size=30>b<u>c</u></size>d</b>",
                 {{"a", Style(20, 0, true)},
                  {"b", Style(30, 0, true)},
                  {"c", Style(30, 0, true, true)},
                  {"d", Style(20, 0, true)}}},
        RichCase{"ClosingOuterClosesInner", "<b><u>a</b>b", {{"a", Style(20, 0, true, true)}, {"b", Style(20)}}},
        RichCase{"UnknownTagLiteral", "<i>a</i>", {{"<i>a</i>", Style(20)}}},
        RichCase{"BadValueLiteral", "<size=big>a</size>", {{"<size=big>a</size>", Style(20)}}},
        RichCase{"BadColourLiteral", "<color=#12>a", {{"<color=#12>a", Style(20)}}},
        RichCase{"UnopenedCloseLiteral", "a</b>", {{"a</b>", Style(20)}}},
        RichCase{"UnterminatedLiteral", "1 < 2 <b", {{"1 < 2 <b", Style(20)}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextFixture : ::testing::Test {
  Scene scene;
  Scene::CurrentScope current{scene};
  GameObject* object = GameObject::CreateWith<RectTransform>("Label");
  Text* label = object->AddComponent<Text>();
  // The cast holds because the object was created with a RectTransform as its transform.
  RectTransform* rect = static_cast<RectTransform*>(object->transform());
  void SetUp() override { rect->SetSizeDelta({400, 200}); }
};

TEST_F(TextFixture, RendersGlyphPixelsOnceUntilSomethingChanges) {
  label->SetText("LEVEL 7");
  const TextImage& image = label->Rebuild();
  ASSERT_GT(image.width, 0);
  EXPECT_GT(image.CountOpaquePixels(), 50);
  // Fewer opaque pixels than the whole area rules out a solid block passing for glyphs.
  EXPECT_LT(image.CountOpaquePixels(), image.width * image.height);
  // Taken after the first render, so the later checks count only what follows, whatever the setup
  // cost.
  const int renders = label->renderCount();
  label->Rebuild();
  label->SetColor(label->color().WithAlpha(0.2f));  // a fade: no new render
  label->Rebuild();
  EXPECT_EQ(label->renderCount(), renders);
  label->SetText("LEVEL 8");
  label->Rebuild();
  EXPECT_EQ(label->renderCount(), renders + 1);
}

TEST_F(TextFixture, WrapsInsideTheRectangleAndLineSpacingAddsHeight) {
  label->SetText("one two three four five six seven");
  label->horizontalWrap = false;
  const Vector2 oneLine = label->preferredSize();
  EXPECT_GT(oneLine.x, 400.0f);
  label->horizontalWrap = true;
  const Vector2 wrapped = label->preferredSize();
  EXPECT_LE(wrapped.x, 400.0f);
  // Wrapping has to give at least two lines; the one unit of slack allows for rounding of the line
  // height.
  EXPECT_GE(wrapped.y, 2.0f * oneLine.y - 1.0f);
  label->lineSpacing = 2.0f;
  EXPECT_GT(label->preferredSize().y, 1.9f * wrapped.y);
}

TEST_F(TextFixture, RichSizeAndColourShowInThePixels) {
  label->SetText("a");
  // The height is copied out at once, because Rebuild returns a reference and the label is about
  // to be rendered again.
  const int small = label->Rebuild().height;
  label->SetText("<size=64>a</size>");
  EXPECT_GT(label->Rebuild().height, small);
  label->SetText("<color=#FF0000>█</color>");
  const TextImage& red = label->Rebuild();
  uint32_t strongest = 0;
  // Alpha is the lowest byte. The most opaque pixel is picked so that the colour is read from the
  // inside of the block, not from a blended edge or the empty background.
  for (uint32_t p : red.pixels) strongest = (p & 0xFF) > (strongest & 0xFF) ? p : strongest;
  EXPECT_EQ(strongest >> 8, 0xFF0000u);
}

TEST_F(TextFixture, BestFitShrinksUntilTheTextFits) {
  rect->SetSizeDelta({120, 40});
  label->SetText("a long sentence that cannot fit");
  label->bestFit = true;
  // Lets the search go well below the usual sizes, so that a long sentence can fit a box 40 high.
  label->minFontSize = 4;
  const TextImage& image = label->Rebuild();
  EXPECT_LT(label->renderedFontSize(), label->fontSize());
  EXPECT_LE(image.height, 40);
}

TEST_F(TextFixture, MissingFontLogsOnceAndTheDefaultFontStandsIn) {
  label->SetText("hello");
  const int defaultWidth = label->Rebuild().width;
  ASSERT_GT(defaultWidth, 0);
  // Capturing starts after the default font has rendered, so only lines from the missing font are
  // counted.
  LogCapture log;
  label->SetFont("/nonexistent/NoSuchLabelFont.ttf");
  EXPECT_EQ(label->Rebuild().width, defaultWidth);
  // A new size forces another render with the same missing font, which must not log its path a
  // second time.
  label->SetFontSize(40);
  EXPECT_GT(label->Rebuild().width, 0);
  EXPECT_EQ(log.Count("/nonexistent/NoSuchLabelFont.ttf"), 1);
}

}  // namespace
}  // namespace engine
