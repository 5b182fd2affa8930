/*
 * Checks the text format of sprite sheets, the messages for malformed sheets, and loading sprites
 * by path. Some tests parse text held in the code, so they can check exact pixels and line
 * numbers; others load fixture files through Sprite::LoadResource. Failures are observed in two
 * ways together: a null result and one captured log line. The last test makes its own PNG by
 * rendering a scene and saving a screenshot.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/render/SpriteSheet.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

class SpriteFormatTest : public RenderTest {};

TEST_F(SpriteFormatTest, FramesShareOneTextureWithTheirOwnPivotAndScale) {
  // The pivot line applies to the frames after it, so the second one changes "tall" but leaves
  // "idle_0" alone. The text also mixes line endings and has a blank line after a frame's rows,
  // neither of which may add a pixel or a row.
  const char* text =
      "# a comment\n"
      "ppu 8\n"
      "pivot 0.5 0\n"
      "palette\n"
      "  . transparent\n"
      "  k #1a1c2c\n"
      "  y #ffcd7580\n"
      "frame idle_0\n"
      "  .kk.\n"
      "  kyyk\n"
      "\n"
      "pivot 0 1\n"
      "frame tall\r\n"
      "  k\r\n"
      "  y\r\n"
      "  k\r\n";
  auto sheet = SpriteSheet::Parse(text, "Sprites/Duck", "Duck.sprite");
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->frames().size(), 2u);
  EXPECT_EQ(sheet->frameNames(), (std::vector<std::string>{"idle_0", "tall"}));
  auto idle = sheet->Find("idle_0");
  auto tall = sheet->Find("tall");
  // Compares the texture objects themselves, not just their contents.
  EXPECT_EQ(idle->texture(), tall->texture());
  EXPECT_EQ(idle->ResourcePath(), "Sprites/Duck#idle_0");
  EXPECT_EQ(idle->rect(), (RectInt{0, 0, 4, 2}));
  EXPECT_EQ(tall->rect(), (RectInt{5, 0, 1, 3}));  // after a one-pixel gap
  EXPECT_EQ(idle->pivot(), (Vector2{0.5f, 0.0f}));
  EXPECT_EQ(tall->pivot(), (Vector2{0.0f, 1.0f}));
  // Size is in units: at 8 pixels per unit, 4 × 2 pixels make 0.5 × 0.25.
  EXPECT_EQ(idle->size(), (Vector2{0.5f, 0.25f}));
  const auto& pixels = idle->texture()->pixels();
  const int width = idle->texture()->width();
  EXPECT_EQ(pixels[0], 0x00000000u);
  // A palette colour written with six digits is opaque, so its alpha becomes FF.
  EXPECT_EQ(pixels[1], 0x1a1c2cFFu);
  // Row 1, column 1 is a 'y', whose eight-digit colour keeps its own alpha of 80.
  EXPECT_EQ(pixels[static_cast<size_t>(width) + 1], 0xffcd7580u);
  // Row 2, column 5 is the bottom 'k' of "tall", which starts at column 5 and is one row taller
  // than "idle_0".
  EXPECT_EQ(pixels[static_cast<size_t>(width) * 2 + 5], 0x1a1c2cFFu);
}

// One malformed sheet and the message it must produce. `name` becomes part of the test's name, so
// it must be unique and hold only letters and digits.
struct BrokenSprite {
  const char* name;
  const char* text;
  const char* expected;  // "line: reason"
};

class BrokenSpriteTest : public ::testing::TestWithParam<BrokenSprite> {};

TEST_P(BrokenSpriteTest, LogsOneLineWithTheLineAndReason) {
  // The capture must exist before Parse runs, or the message would be missed.
  LogCapture log;
  EXPECT_EQ(SpriteSheet::Parse(GetParam().text, "Sprites/Bad", "Bad.sprite"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
  // The expected text starts with the line number, so the "Empty" case looks for "[Sprite]
  // Bad.sprite:1: no frames".
  EXPECT_EQ(log.Count(std::string("[Sprite] Bad.sprite:") + GetParam().expected), 1) << log.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSpriteTest,
    ::testing::Values(
        BrokenSprite{"Empty", "", "1: no frames"},
        BrokenSprite{"UnknownDirective", "ppu 4\nscale 2\n", "2: unknown directive \"scale\""},
        BrokenSprite{"BadPpu", "ppu -1\n", "1: ppu needs one positive number"},
        BrokenSprite{"BadPivot", "pivot 0.5\n", "1: pivot needs two numbers"},
        BrokenSprite{"BadColour", "palette\n  k #12345\n", "2: bad colour \"#12345\""},
        BrokenSprite{"LongKey", "palette\n  kk #123456\n", "2: a palette key is one plain character"},
        BrokenSprite{"DuplicateKey", "palette\n  k #123456\n  k #654321\n", "3: palette key 'k' is defined twice"},
        BrokenSprite{"UnknownKey", "palette\n  k #123456\nframe a\n  kk\n  kz\n", "5: 'z' is not in the palette"},
        BrokenSprite{"RaggedRow", "palette\n  k #123456\nframe a\n  kk\n  kkk\n",
                     "5: row is 3 pixels wide, but frame \"a\" began with 2"},
        BrokenSprite{"EmptyFrame", "palette\n  k #123456\nframe a\nframe b\n  k\n", "3: frame \"a\" has no rows"},
        BrokenSprite{"DuplicateFrame", "palette\n  k #123456\nframe a\n  k\nframe a\n  k\n",
                     "5: a second frame named \"a\""},
        BrokenSprite{"StrayIndent", "  k #123456\n", "1: an indented line outside a palette or a frame"},
        BrokenSprite{"NamelessFrame", "frame\n", "1: frame needs one name"}),
    [](const ::testing::TestParamInfo<BrokenSprite>& info) { return std::string(info.param.name); });

TEST_F(SpriteFormatTest, LoadsByPathFirstFrameOrNamedFrameAndCaches) {
  auto first = Sprite::LoadResource("sprites/Walker");
  auto named = Sprite::LoadResource("sprites/Walker#idle_0");
  ASSERT_NE(first, nullptr);
  // A path without '#' gives the sheet's first frame, and it must be the same object as the one
  // found by name.
  EXPECT_EQ(first, named);
  EXPECT_EQ(Sprite::LoadResource("sprites/Walker#run_2")->ResourcePath(), "sprites/Walker#run_2");
  // The ".sprite" extension is optional and must lead to the same cached sprite.
  EXPECT_EQ(Sprite::LoadResource("sprites/Walker#run_2"), Sprite::LoadResource("sprites/Walker.sprite#run_2"));
}

TEST_F(SpriteFormatTest, BadFilesLogOneLineAndGiveNothing) {
  LogCapture log;
  EXPECT_EQ(Sprite::LoadResource("sprites/Broken"), nullptr);
  EXPECT_EQ(Sprite::LoadResource("sprites/NoSuchSprite"), nullptr);
  EXPECT_EQ(Sprite::LoadResource("sprites/Walker#fly_0"), nullptr);
  // Three failed loads leave three lines in total, so the counts below also rule out extra
  // messages.
  EXPECT_EQ(log.Lines().size(), 3u) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(log.Count("[Sprite] sprites/Broken.sprite:7: 'z' is not in the palette"), 1);
  EXPECT_EQ(log.Count("[Sprite] sprites/NoSuchSprite: no such sprite"), 1);
  EXPECT_EQ(log.Count("[Sprite] sprites/Walker: no frame named \"fly_0\""), 1);
}

TEST_F(SpriteFormatTest, PngFilesLoadAsOneFrame) {
  // Write a PNG with the screenshot path, then load it back as a sprite.
  MakeCamera();
  MakeSprite("sprites/Shapes#split", {0.0f, 0.0f});
  display_->RenderFrame();
  const std::filesystem::path file = std::filesystem::path(GRINDLEBY_BINARY_DIR) / "sprite-from-png.png";
  ASSERT_TRUE(display_->SaveScreenshot(file));
  // The root moves only after MakeSprite has loaded its fixture, because paths are looked up under
  // the current root. TearDown puts the earlier root back.
  Resources::SetRoot(GRINDLEBY_BINARY_DIR);
  auto sprite = Sprite::LoadResource("sprite-from-png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect(), (RectInt{0, 0, 540, 960}));
  // A PNG has no frame names of its own, so its single frame takes the file's name without the
  // extension.
  EXPECT_EQ(sprite->ResourcePath(), "sprite-from-png#sprite-from-png");
  const auto width = static_cast<size_t>(sprite->texture()->width());
  // The sprite is centred on column 270 and is 60 pixels wide, so column 255 falls in its red left
  // half and column 285 in its blue right half.
  EXPECT_EQ(RgbOf(sprite->texture()->pixels()[480u * width + 255u]).r, 255);
  EXPECT_EQ(RgbOf(sprite->texture()->pixels()[480u * width + 285u]).b, 255);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::testing
