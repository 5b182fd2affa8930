// levelgallery [--assets DIR] OUTDIR: renders every assets/Levels/Level_N.json to
// OUTDIR/Level_N.png with the traps highlighted, and all of them tiled into
// OUTDIR/contact-sheet.png. Headless: the software renderer, no window, no sound card.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/render/PixelGrid.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/Common/CheatSwitches.h"
#include "game/Level/Bootstrap.h"
#include "game/Managers/EventManager.h"
#include "tools/LevelFiles.h"

namespace fs = std::filesystem;

namespace {

// Frames run before the picture: the level is built and its traps have answered the highlight.
constexpr int kFramesBeforeHighlight = 2;
constexpr int kFramesAfterHighlight = 3;
// The contact sheet: levels at one pixel per art pixel, this many to a row, with a gap.
constexpr int kSheetColumns = 7;
constexpr int kSheetScaleDivisor = engine::PixelGrid::kGamePixelsPerArtPixel;
constexpr int kSheetGap = 6;

struct Picture {
  int level = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBBAA, row by row
};

// Builds the stand-alone level scene for `level`, highlights its traps and keeps the frame.
bool RenderLevel(engine::Display& display, const grindleby::tools::LevelFile& level, const fs::path& file,
                 Picture& picture) {
  engine::Time::Reset();
  engine::Scene scene;
  Scarrow::Bootstrap::RequestLevel(level.number);
  auto sceneTemplate = engine::Template::LoadResource("Scenes/TestLevel");
  if (!sceneTemplate || engine::Instantiate(*sceneTemplate) == nullptr) {
    std::cerr << "levelgallery: " << level.path.string() << ": the level scene did not build\n";
    return false;
  }
  scene.Step(kFramesBeforeHighlight);
  // The scene's event hub carries the highlight to traps, movers and modifiers.
  if (Scarrow::EventManager* hub = Scarrow::EventManager::Instance()) hub->ShowTraps.Invoke();
  scene.Step(kFramesAfterHighlight);
  display.RenderFrame();
  picture.level = level.number;
  if (!display.ReadPixels(picture.pixels) || !display.SaveScreenshot(file)) {
    std::cerr << "levelgallery: cannot save " << file.string() << "\n";
    return false;
  }
  return true;
}

bool SaveContactSheet(const std::vector<Picture>& pictures, int width, int height, const fs::path& file) {
  const int tileWidth = width / kSheetScaleDivisor, tileHeight = height / kSheetScaleDivisor;
  const int columns = std::min<int>(kSheetColumns, static_cast<int>(pictures.size()));
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kSheetGap + columns * (tileWidth + kSheetGap),
                                                      kSheetGap + rows * (tileHeight + kSheetGap), 32,
                                                      SDL_PIXELFORMAT_RGBA8888);
  if (sheet == nullptr) return false;
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 40, 48, 255));
  for (size_t i = 0; i < pictures.size(); ++i) {
    std::vector<uint32_t> pixels = pictures[i].pixels;
    SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_RGBA8888);
    if (tile == nullptr) continue;
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    SDL_Rect target{kSheetGap + column * (tileWidth + kSheetGap), kSheetGap + row * (tileHeight + kSheetGap),
                    tileWidth, tileHeight};
    SDL_BlitScaled(tile, nullptr, sheet, &target);
    SDL_FreeSurface(tile);
  }
  const bool saved = IMG_SavePNG(sheet, file.string().c_str()) == 0;
  SDL_FreeSurface(sheet);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets" && i + 1 < argc) {
      engine::Resources::SetRoot(argv[++i]);
    } else if (arg == "--help" || arg == "-h" || outDir) {
      std::cout << "usage: levelgallery [--assets DIR] OUTDIR\n";
      return arg == "--help" || arg == "-h" ? 0 : 2;
    } else {
      outDir = arg;
    }
  }
  if (!outDir) {
    std::cerr << "usage: levelgallery [--assets DIR] OUTDIR\n";
    return 2;
  }
  const std::vector<grindleby::tools::LevelFile> levels =
      grindleby::tools::FindLevelFiles(engine::Resources::Root() / "Levels");
  if (levels.empty()) {
    std::cerr << "levelgallery: no Level_N.json in " << (engine::Resources::Root() / "Levels").string() << "\n";
    return 2;
  }
  std::error_code error;
  fs::create_directories(*outDir, error);

  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Saves made while the levels run go to a throw-away folder, never the player's.
  const fs::path dataDir = fs::temp_directory_path() / ("levelgallery-" + std::to_string(getpid()));
  engine::DataFolder::SetOverride(dataDir);
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << "levelgallery: SDL could not start: " << SDL_GetError() << "\n";
    return 1;
  }
  engine::AudioDevice::Open();
  Scarrow::CheatSwitches::IsShowTraps = true;

  int failures = 0;
  std::vector<Picture> pictures;
  int width = 0, height = 0;
  {
    std::unique_ptr<engine::Display> display = engine::Display::OpenHeadless();
    if (!display) {
      std::cerr << "levelgallery: no headless display\n";
      failures = 1;
    } else {
      width = display->width();
      height = display->height();
      for (const grindleby::tools::LevelFile& level : levels) {
        const fs::path file = *outDir / ("Level_" + std::to_string(level.number) + ".png");
        Picture picture;
        if (RenderLevel(*display, level, file, picture)) {
          std::cout << file.string() << "\n";
          pictures.push_back(std::move(picture));
        } else {
          ++failures;
        }
      }
    }
  }
  const fs::path sheet = *outDir / "contact-sheet.png";
  if (!pictures.empty()) {
    if (SaveContactSheet(pictures, width, height, sheet)) {
      std::cout << sheet.string() << "\n";
    } else {
      std::cerr << "levelgallery: cannot save " << sheet.string() << ": " << SDL_GetError() << "\n";
      ++failures;
    }
  }
  engine::PlayerPrefs::Close();
  engine::AudioDevice::Close();
  SDL_Quit();
  fs::remove_all(dataDir, error);
  return failures == 0 ? 0 : 1;
}
