/*
 * Runs the screen gallery tool into a temporary folder and checks its two products against each
 * other. The markdown table gives the list of screens, and the contact sheet must have one row per
 * listed screen, in the same order, with three views side by side. Single pixels at known offsets
 * then tell whether the black bars are where each kind of phone puts them. The sheet's size is
 * asserted first, because the pixel helpers index without a bounds check.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/apps/ToolProcess.h"

namespace {

using namespace grindleby::testing;
namespace fs = std::filesystem;

// Pixels are packed row after row, four bytes each, so pixel (x, y) starts at byte (y * width + x)
// * 4. Both comparisons ignore alpha.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool IsBlackAt(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return rgba[at] == 0 && rgba[at + 1] == 0 && rgba[at + 2] == 0;
  }
  bool Differs(int x1, int y1, int x2, int y2) const {
    const size_t a = (static_cast<size_t>(y1) * static_cast<size_t>(width) + static_cast<size_t>(x1)) * 4;
    const size_t b = (static_cast<size_t>(y2) * static_cast<size_t>(width) + static_cast<size_t>(x2)) * 4;
    return rgba[a] != rgba[b] || rgba[a + 1] != rgba[b + 1] || rgba[a + 2] != rgba[b + 2];
  }
};

// Gives a picture of size 0 × 0 when the file cannot be read or converted, which the size
// assertions then catch.
Picture Load(const fs::path& file) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) return picture;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    // A surface row may be padded beyond width * 4 bytes, so rows are found by pitch and copied
    // one at a time.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    picture.rgba.insert(picture.rgba.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return picture;
}

// Every screen template, and only those, in one row each: as it is, on the notched phone
// (black bars of 56 and 40 game pixels, 28 and 20 on the half-size sheet) and on the
// round-cornered phone (an inset of 32 at the top only).
TEST(ScreenGallery, PicturesEveryScreenPlainNotchedAndRoundCornered) {
  TemporaryFolder out;
  ProcessResult run = RunTool(GRINDLEBY_SCREENGALLERY_EXE, {out.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string markdown = ReadFile(out / "screens.md");
  std::vector<std::string> listed;
  // Matches a table row such as "| 3 | `Ossel/SelectLevelUI` |" and captures the path.
  const std::regex row(R"(\| \d+ \| `(Ossel/[A-Za-z0-9]+)` \|)");
  for (std::sregex_iterator it(markdown.begin(), markdown.end(), row), end; it != end; ++it) listed.push_back((*it)[1]);
  for (const char* screen : {"Ossel/MenuPopupNoticeUI", "Ossel/MenuPopupNotice2OptionsUI", "Ossel/SelectLevelUI"}) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), screen), listed.end()) << screen << " is missing";
  }
  for (const char* notScreen : {"Ossel/SelectLevelItem", "Ossel/UIKitPreview", "Ossel/AudioManager"}) {
    EXPECT_EQ(std::find(listed.begin(), listed.end(), notScreen), listed.end()) << notScreen << " is no screen";
  }

  const Picture sheet = Load(out / "images" / "screens-contact-sheet.png");
  const int gap = 16, cellWidth = 288, cellHeight = 512;
  // 16 + 3 * 304 = 928 pixels wide; two screens would give a height of 16 + 2 * 528 = 1072.
  ASSERT_EQ(sheet.width, gap + 3 * (cellWidth + gap));
  ASSERT_EQ(sheet.height, gap + static_cast<int>(listed.size()) * (cellHeight + gap));
  int roundedDiffers = 0;
  for (size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(listed[i]);
    const int top = gap + static_cast<int>(i) * (cellHeight + gap), bottom = top + cellHeight - 1;
    // The middle of a column: 160, 464 and 768 for the plain, notched and round-cornered views.
    auto x = [&](int column) { return gap + column * (cellWidth + gap) + cellWidth / 2; };
    // A plain screen may be black at one edge by design, so only black at both edges counts as
    // bars.
    EXPECT_FALSE(sheet.IsBlackAt(x(0), top + 2) && sheet.IsBlackAt(x(0), bottom - 2)) << "the plain view has no bars";
    // The top bar covers rows 0 to 27 of the cell and the bottom one its last 20, so each is
    // probed about two pixels inside and a few outside its edge.
    EXPECT_TRUE(sheet.IsBlackAt(x(1), top + 26));
    EXPECT_FALSE(sheet.IsBlackAt(x(1), top + 30));
    EXPECT_TRUE(sheet.IsBlackAt(x(1), bottom - 18));
    EXPECT_FALSE(sheet.IsBlackAt(x(1), bottom - 22));
    // Without a bottom inset the bars stay off; the screen starts 32 game pixels lower.
    EXPECT_FALSE(sheet.IsBlackAt(x(2), top + 14));
    // Row 8 lies inside the 16-pixel inset. A screen with an even background looks the same there
    // in both views, so the count only has to be above zero over the whole sheet.
    if (sheet.Differs(x(0), top + 8, x(2), top + 8)) ++roundedDiffers;
  }
  EXPECT_GT(roundedDiffers, 0) << "the round-cornered phone's inset shows on some screen";
}

}  // namespace
