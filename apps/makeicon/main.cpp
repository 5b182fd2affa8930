// makeicon SPRITE OUTDIR APPID SIZE...: draws frame "icon" of the sprite text file SPRITE at
// each SIZE (a whole multiple of the frame's size) into
// OUTDIR/hicolor/SIZExSIZE/apps/APPID.png, the layout of the icon theme.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <cstdlib>
#include <string>

#include "engine/render/PixelArtPicture.h"
#include "engine/render/SpriteSheet.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: makeicon SPRITE OUTDIR APPID SIZE...\n";
    return 2;
  }
  const fs::path spriteFile = argv[1];
  std::ifstream in(spriteFile);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "makeicon: cannot read " << spriteFile.string() << "\n";
    return 1;
  }
  auto sheet = engine::SpriteSheet::Parse(text.str(), "Icon", spriteFile.string());
  auto frame = sheet ? sheet->Find("icon") : nullptr;
  if (!frame) {
    std::cerr << "makeicon: " << spriteFile.string() << " has no frame \"icon\"\n";
    return 1;
  }
  const int side = frame->rect().w;
  if (frame->rect().h != side) {
    std::cerr << "makeicon: the icon frame is not square\n";
    return 1;
  }
  for (int i = 4; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < side || size % side != 0) {
      std::cerr << "makeicon: " << argv[i] << " is not a whole multiple of " << side << "\n";
      return 1;
    }
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const fs::path folder = fs::path(argv[2]) / "hicolor" / sizeName / "apps";
    fs::create_directories(folder);
    if (!engine::PixelArtPicture::Enlarge(*frame, size / side).SavePng(folder / (std::string(argv[3]) + ".png"))) {
      return 1;
    }
  }
  return 0;
}
