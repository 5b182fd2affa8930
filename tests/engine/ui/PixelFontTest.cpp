/*
 * Draws short labels with a tiny hand-written bitmap font and compares the pixels with pictures
 * made of text rows. The fixture writes the font into a temporary asset folder, points the
 * resource root there and empties the font cache on both sides of each test, because root and
 * cache are shared by the whole process. Broken font files and missing glyphs are checked by the
 * picture that still appears and by the exact number of log lines. The last two tests use the real
 * asset folder and make sure the shipped font covers the characters and labels it has to draw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/BitmapFont.h"
#include "tests/engine/platform/TestFolder.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Four rows, three above the baseline; 'j' reaches below it. No '?', so '?' takes the replacement.
constexpr const char* kTinyFont = R"(# a font small enough to draw by hand in a test
size 4
baseline 3
line 5
spacing 1
space 2
glyph A
  .#.
  #.#
  ###
  ...
glyph j
  .#
  ..
  .#
  #.
glyph U+FFFD
  ###
  #.#
  ###
  ...
)";

// The label's pixels as rows of '#' (any ink) and '.'.
std::vector<std::string> Picture(const TextImage& image) {
  // Row 0 is the top of the image, and only the low byte of a pixel decides whether it counts as
  // ink.
  std::vector<std::string> rows;
  for (int y = 0; y < image.height; ++y) {
    std::string row;
    for (int x = 0; x < image.width; ++x)
      row += (image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] & 0xFF) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

struct PixelFontFixture : ::testing::Test {
  test::TestFolder assets;
  // Read while the fixture is being built, before SetUp moves the root, so TearDown can put it
  // back.
  std::filesystem::path savedRoot = Resources::Root();
  Scene scene;
  Scene::CurrentScope current{scene};
  GameObject* object = GameObject::CreateWith<RectTransform>("Label");
  Text* label = object->AddComponent<Text>();

  void SetUp() override {
    std::filesystem::create_directories(assets / "Fonts");
    Write("Fonts/Tiny.font", kTinyFont);
    Write("Fonts/Pixel.font", kTinyFont);  // the default font of this asset folder
    Resources::SetRoot(assets.Path());
    // Otherwise a font cached under the same name by an earlier test could be used instead of the
    // file just written.
    BitmapFont::ClearCache();
    // Far larger than the labels drawn here; the expected pictures are as wide as the text, not as
    // this rectangle.
    static_cast<RectTransform*>(object->transform())->SetSizeDelta({400, 200});
    label->SetFont("Fonts/Tiny");
  }
  void TearDown() override {
    BitmapFont::ClearCache();
    Resources::SetRoot(savedRoot);
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be loaded at once.
  void Write(const std::string& name, const std::string& text) { std::ofstream(assets / name) << text; }
};

// A label and the picture it must give. The tiny font is 4 pixels high, so size 4 draws it one to
// one.
struct DrawCase {
  const char* name;
  const char* text;
  int fontSize;  // 4 per font pixel drawn as one output pixel
  std::vector<std::string> picture;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's font folder and label with a table parameter, as the fixture itself also
// serves plain tests.
class PixelFontDraws : public PixelFontFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(PixelFontDraws, KnownTextGivesKnownPixels) {
  label->SetText(GetParam().text);
  label->SetFontSize(GetParam().fontSize);
  const TextImage& image = label->Rebuild();
  EXPECT_EQ(Picture(image), GetParam().picture);
  for (uint32_t p : image.pixels) ASSERT_TRUE(p == 0u || p == 0xFFFFFFFFu) << std::hex << p;  // crisp: no blended edges
}

// Pictures are as high as the line, 5, not the glyph's 4, hence the empty last row. "A A" is 3 + 1
// + 2 + 1 + 3 = 10 wide. Size 9 gives 9 / 4 = 2.25, rounded to 2, so A becomes 6×10. Raising the
// second A by 1 adds a sixth row at the top.
INSTANTIATE_TEST_SUITE_P(
    Table, PixelFontDraws,
    ::testing::Values(
        // Proportional: A is 3 wide, j 2, one column between them, none after the last.
        DrawCase{"GlyphsOnTheBaseline", "Aj", 4, {".#...#", "#.#...", "###..#", "....#.", "......"}},
        DrawCase{"SpaceIsItsOwnWidth", "A A", 4, {".#......#.", "#.#....#.#", "###....###", "..........", ".........."}},
        DrawCase{"SizeRoundsToWholePixels", "A", 9,
                 {"..##..", "..##..", "##..##", "##..##", "######", "######", "......", "......", "......", "......"}},
        DrawCase{"BoldIsASecondCopyOnePixelRight", "<b>A</b>", 4, {".##.", "####", "####", "....", "...."}},
        DrawCase{"UnderlineBelowTheBaseline", "<u>A</u>", 4, {".#.", "#.#", "###", "...", "###"}},
        DrawCase{"RaisedByVoffset", "A<voffset=1>A</voffset>", 4,
                 {".....#.", ".#..#.#", "#.#.###", "###....", ".......", "......."}},
        DrawCase{"SecondLine", "A\nj", 4, {".#.", "#.#", "###", "...", "...", ".#.", "...", ".#.", "#..", "..."}}),
    [](const auto& info) { return std::string(info.param.name); });

// A character without a glyph is drawn as the U+FFFD box and reported once, however often it is
// drawn or rendered again.
TEST_F(PixelFontFixture, MissingCharacterDrawsTheReplacementAndIsLoggedOnce) {
  LogCapture log;
  label->SetFontSize(4);
  label->SetText("A?");
  EXPECT_EQ(Picture(label->Rebuild()), (std::vector<std::string>{".#..###", "#.#.#.#", "###.###", ".......", "......."}));
  label->SetText("?A?");  // another render, the same character
  label->Rebuild();
  // A second label shares the font and brings a new missing character, which gets a line of its
  // own.
  Text* other = GameObject::CreateWith<RectTransform>("Other")->AddComponent<Text>();
  other->SetFont("Fonts/Tiny");
  other->SetText("é");
  other->Rebuild();
  EXPECT_EQ(log.Count("has no glyph for U+003F '?'"), 1) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(log.Count("has no glyph for U+00E9"), 1);
  // Two missing characters, two lines, in spite of three renders and four missing glyphs drawn.
  EXPECT_EQ(log.Count("Fonts/Tiny"), 2);
}

// A broken font file and the part of the log line it must cause, which names the file, the line
// and the reason.
struct BadFontCase {
  const char* name;
  const char* text;  // nullptr: no file at all
  const char* logged;
};
void PrintTo(const BadFontCase& c, std::ostream* os) { *os << c.name; }

class PixelFontRejects : public PixelFontFixture, public ::testing::WithParamInterface<BadFontCase> {};

// A font that cannot be loaded costs one log line, and the label is drawn with the default font
// instead.
TEST_P(PixelFontRejects, OneLineAndTheDefaultFontStandsIn) {
  // For the null case the file is never written, so the load fails for want of a file.
  if (GetParam().text != nullptr) Write("Fonts/Bad.font", GetParam().text);
  LogCapture log;
  label->SetFont("Fonts/Bad");
  label->SetFontSize(4);
  label->SetText("Aj");
  const std::vector<std::string> drawn = Picture(label->Rebuild());
  // A new size forces another render, so the failed load has to be remembered or the message would
  // appear twice.
  label->SetFontSize(8);  // another render: nothing more in the log
  label->Rebuild();
  // The same picture as the GlyphsOnTheBaseline case, since the default font file holds the same
  // glyphs.
  EXPECT_EQ(drawn, (std::vector<std::string>{".#...#", "#.#...", "###..#", "....#.", "......"}));
  // Counts whatever was logged, so an extra message of another kind fails the test too.
  EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(log.Count(GetParam().logged), 1) << ::testing::PrintToString(log.Lines());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PixelFontRejects,
    ::testing::Values(
        BadFontCase{"NoFile", nullptr, "Cannot load font \"Fonts/Bad\": no file"},
        BadFontCase{"StrayCharacter", "size 2\nbaseline 1\nglyph A\n  #.\n  #x\n", "Fonts/Bad.font:5: a row holds \"x\""},
        BadFontCase{"TooFewRows", "size 3\nbaseline 2\nglyph A\n  #.\n  .#\nglyph B\n  #\n", "Fonts/Bad.font:6: U+0041 has 2 rows, not 3"},
        BadFontCase{"RaggedRows", "size 2\nbaseline 1\nglyph A\n  #.\n  #\n", "Fonts/Bad.font:5: a row of another width"},
        BadFontCase{"GlyphBeforeSize", "glyph A\n  #\n", "Fonts/Bad.font:1: size must come before the glyphs"},
        BadFontCase{"UnknownDirective", "size 2\nkerning 3\n", "Fonts/Bad.font:2: unknown directive \"kerning\""},
        BadFontCase{"HugeSize", "size 99999999999\n", "Fonts/Bad.font:1: size needs a whole number"},
        BadFontCase{"TwoCharactersNamed", "size 1\nbaseline 1\nglyph AB\n  #\n", "Fonts/Bad.font:3: glyph needs one character"},
        BadFontCase{"NoGlyphs", "size 2\nbaseline 1\n", "Fonts/Bad.font:3: no glyphs"},
        BadFontCase{"BinaryJunk", "\x01\xff\xfe\n\t\x80", "Fonts/Bad.font:1: unknown directive"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PixelFontFixture, AMissingTrueTypeFontFallsBackToThePixelFont) {
  LogCapture log;
  label->SetFont("/nonexistent/NoSuchFont.ttf");
  label->SetFontSize(4);
  label->SetText("A");
  EXPECT_EQ(Picture(label->Rebuild()), (std::vector<std::string>{".#.", "#.#", "###", "...", "..."}));
  // Rendering at another size must not report the missing file again.
  label->SetFontSize(5);
  label->Rebuild();
  EXPECT_EQ(log.Count("/nonexistent/NoSuchFont.ttf"), 1);
}

// "AjA" is 3 + 1 + 2 + 1 + 3 = 10 font pixels wide. Size 40000 makes each of them 10000 pixels, so
// the label would be 100000 wide. Size 2000000000 would give 5000000000, more than a 32-bit int
// holds, so the check must not overflow on the way.
TEST_F(PixelFontFixture, ASizeNoTextureCouldHoldIsRefusedWithOneLine) {
  LogCapture log;
  label->SetText("AjA");
  for (int size : {40000, 2000000000}) {
    label->SetFontSize(size);
    // A refused label gives an empty image.
    EXPECT_EQ(label->Rebuild().width, 0) << size;
  }
  EXPECT_EQ(log.Count("\"Label\": the label would be"), 2) << ::testing::PrintToString(log.Lines());
  // The refusal does not stick: at size 8 the scale is 2 and the width 10 × 2 = 20.
  label->SetFontSize(8);
  EXPECT_EQ(label->Rebuild().width, 20);
}

// Every character the game's screens write, in the font they are written with.
TEST(ShippedPixelFont, HasEveryCharacterTheScreensUse) {
  const std::filesystem::path savedRoot = Resources::Root();
  Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  BitmapFont::ClearCache();
  // Started before the font is loaded, so complaints from parsing it are caught as well.
  LogCapture log;
  std::shared_ptr<BitmapFont> font = BitmapFont::LoadResource(Text::kDefaultFont);
  ASSERT_NE(font, nullptr) << ::testing::PrintToString(log.Lines());
  std::u32string wanted;
  // The printable ASCII range, from space to '~'; 0x7F is a control character and is left out.
  for (char32_t c = 0x20; c < 0x7F; ++c) wanted += c;
  // U+FFFD is on the list because it is what missing characters are drawn with.
  wanted += U"…×’‘“”—–−·°é←→█\uFFFD";
  for (char32_t c : wanted) EXPECT_TRUE(font->Has(c)) << "U+" << std::hex << static_cast<unsigned>(c);
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
  // Digits share one width so counters do not jiggle as they change.
  for (char32_t c = U'0'; c <= U'9'; ++c) EXPECT_EQ(font->Find(c).width, font->Find(U'0').width);
  BitmapFont::ClearCache();
  Resources::SetRoot(savedRoot);
}

// Whatever a screen template writes in a label can be drawn: no character of it falls to the
// replacement glyph.
TEST(ShippedPixelFont, DrawsEveryLabelOfTheShippedTemplates) {
  const std::filesystem::path assets = GRINDLEBY_TEST_ASSET_DIR;
  const std::filesystem::path savedRoot = Resources::Root();
  Resources::SetRoot(assets);
  // The cache must be emptied after the root changes, or a font from another folder could answer
  // for this one.
  BitmapFont::ClearCache();
  std::shared_ptr<BitmapFont> font = BitmapFont::LoadResource(Text::kDefaultFont);
  ASSERT_NE(font, nullptr);
  int labels = 0;
  // A std::function and not a plain lambda, because the body has to call itself by name for nested
  // values.
  std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& j, const std::string& file) {
    if (j.is_object()) {
      // The order of these checks matters: indexing a const JSON object with a key it lacks is not
      // allowed, so contains comes before each lookup.
      if (j.value("type", "") == "Text" && j.contains("fields") && j["fields"].is_object() && j["fields"].contains("text") &&
          j["fields"]["text"].is_string()) {
        ++labels;
        // The text is split into runs first, so that markup tags are not tested as characters;
        // line breaks are let through because they need no glyph.
        for (const TextRun& run : ParseRichText(j["fields"]["text"].get<std::string>(), TextStyle{}))
          for (char32_t c : BitmapFont::Decode(run.text))
            EXPECT_TRUE(c == U'\n' || font->Has(c)) << file << ": U+" << std::hex << static_cast<unsigned>(c);
      }
      // Goes on into the values of a Text node as well, so labels nested below another one are
      // found.
      for (const auto& [key, value] : j.items()) visit(value, file);
    } else if (j.is_array()) {
      for (const auto& value : j) visit(value, file);
    }
  };
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions turned off, a malformed file comes back as discarded and is skipped by the
    // next check.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_discarded()) visit(document, entry.path().lexically_relative(assets).string());
  }
  // Without a minimum, a wrong folder or a changed template layout would find no labels and the
  // test would pass without checking one.
  EXPECT_GT(labels, 10);  // the kit's preview at least
  BitmapFont::ClearCache();
  Resources::SetRoot(savedRoot);
}

}  // namespace
}  // namespace engine
