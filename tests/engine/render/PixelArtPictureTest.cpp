/*
 * Checks that enlarging a sprite frame by a whole factor repeats each art pixel as a square block,
 * and that the game's own icon art has a size that enlarges evenly. Both tests go from a sheet to
 * a frame to an enlarged picture. The first parses its sheet from text, while the second loads it
 * from the asset folder.
 */
#include "engine/render/PixelArtPicture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteSheet.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

TEST(PixelArtPicture, EveryArtPixelBecomesAWholeBlock) {
  auto sheet = SpriteSheet::Parse("palette\n  r #ff0000\n  g #00ff00\n  . transparent\nframe f\n  rg\n  .r\n", "T", "T.sprite");
  ASSERT_TRUE(sheet);
  const PixelArtPicture picture = PixelArtPicture::Enlarge(*sheet->Find("f"), 3);
  ASSERT_EQ(picture.width, 6);
  ASSERT_EQ(picture.height, 6);
  const uint32_t red = 0xff0000ffu, green = 0x00ff00ffu;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // At factor 3 the 2 × 2 frame becomes 6 × 6, so x 4, y 1 lies in the block of art pixel (1,
      // 0), which is green.
      const uint32_t expected = y < 3 ? (x < 3 ? red : green) : (x < 3 ? 0u : red);
      const uint32_t actual = picture.pixels[static_cast<size_t>(y * 6 + x)];
      // Transparent keeps alpha 0, whatever its colour bits.
      if (expected == 0u) {
        EXPECT_EQ(actual & 0xffu, 0u) << x << "," << y;
      } else {
        EXPECT_EQ(actual, expected) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(PixelArtPicture::Enlarge(*sheet->Find("f"), 0).pixels.empty());
}

TEST(PixelArtPicture, TheGamesIconIsSixteenSquareSoEveryIconSizeIsWhole) {
  // The root is shared by the tests in this process, so the previous one is put back at the end.
  const auto previous = Resources::Root();
  Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  auto sheet = SpriteSheet::LoadResource("Sprites/UI/Icon");
  ASSERT_TRUE(sheet);
  auto icon = sheet->Find("icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->rect().w, 16);
  EXPECT_EQ(icon->rect().h, 16);
  const PixelArtPicture largest = PixelArtPicture::Enlarge(*icon, 16);
  EXPECT_EQ(largest.width, 256);
  Resources::SetRoot(previous);
}

}  // namespace
}  // namespace engine
