// levelgallery [--assets DIR] [--levels LIST] OUTDIR: renders every assets/Levels/Level_N.json
// to OUTDIR/Level_N.png with the traps highlighted, and all of them tiled into
// OUTDIR/contact-sheet.png. With --careless and/or --events FILE, a heatmap of where the
// careless players (or the runs that wrote the event files) died is drawn over each, into
// OUTDIR/Level_N-deaths.png and OUTDIR/deaths-contact-sheet.png.
// Headless: the software renderer, no window, no sound card.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/PixelGrid.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/Common/CheatSwitches.h"
#include "game/Level/Bootstrap.h"
#include "game/Managers/EventManager.h"
#include "tools/LevelFiles.h"
#include "tools/careless/CarelessRun.h"
#include "tools/levelgallery/DeathEvents.h"
#include "tools/levelgallery/Heatmap.h"
#include "tools/levelplay/HeadlessEnvironment.h"

namespace fs = std::filesystem;

namespace {

// Frames run before the picture: the level is built and its traps have answered the highlight.
constexpr int kFramesBeforeHighlight = 2;
constexpr int kFramesAfterHighlight = 3;
// The contact sheet: levels at one pixel per art pixel, this many to a row, with a gap.
constexpr int kSheetColumns = 7;
constexpr int kSheetScaleDivisor = engine::PixelGrid::kGamePixelsPerArtPixel;
constexpr int kSheetGap = 6;
// A death's blob on the heatmap: a third of a unit (the duck is about one unit tall).
constexpr float kHeatRadiusUnits = 0.33f;

constexpr const char* kUsage =
    "usage: levelgallery [--assets DIR] [--levels LIST] [--careless [--seconds S]] [--events FILE ...] OUTDIR\n"
    "  --levels LIST   the levels to picture, e.g. 4-41 or 1-3,9 (default: all)\n"
    "  --careless      play each level with the careless players and picture where they died\n"
    "  --seconds S     each careless player's play, retries included (default 25)\n"
    "  --events FILE   picture the deaths of an event stream written by grindleby --events (repeatable)\n";

// An empty `levels` means no filter, while an empty `outDir` means the folder hasn't been named
// yet. Heatmap() decides whether deaths are collected and also which file names are written.
struct Options {
  std::optional<fs::path> outDir;
  std::optional<std::vector<int>> levels;
  bool careless = false;
  grindleby::tools::CarelessLimits limits;
  std::vector<fs::path> eventFiles;
  bool Heatmap() const { return careless || !eventFiles.empty(); }
};

// Kept after its own file is saved, because the contact sheet is put together from these pixels at
// the end, heatmap included.
struct Picture {
  int level = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBBAA, row by row
};

// The surface borrows the vector's memory rather than copying it, so the pixels must outlive it;
// freeing the surface leaves them alone. The vector is taken by value because SDL wants a pointer
// it may write through. RGBA8888 is a packed format, so it matches 0xRRGGBBAA values on any byte
// order.
bool SavePicture(std::vector<uint32_t> pixels, int width, int height, const fs::path& file) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA8888);
  if (surface == nullptr) return false;
  const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// Builds the stand-alone level scene for `level`, highlights its traps and keeps the frame;
// with `deaths`, a heatmap of them goes over it.
bool RenderLevel(engine::Display& display, const grindleby::tools::LevelFile& level, const fs::path& file,
                 const std::vector<grindleby::tools::DeathPlace>* deaths, Picture& picture) {
  Scarrow::CheatSwitches::IsShowTraps = true;
  // Levels are rendered one after another in the same process, so the clock is set back for each.
  engine::Time::Reset();
  engine::Scene scene;
  scene.MakeCurrent();
  // The same scene template serves every level, so the number has to be requested before the
  // template is instantiated.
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
  // From here on the work is done on a copy of the frame; the heatmap never touches the display.
  // When this or a later step fails, the caller drops the picture.
  if (!display.ReadPixels(picture.pixels)) {
    std::cerr << "levelgallery: cannot read the picture of " << level.path.string() << "\n";
    return false;
  }
  if (deaths != nullptr) {
    // Null means that no heatmap was asked for. An empty list still comes through here, but
    // DrawHeatmap returns at once and the picture is saved as it was.
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
      std::cerr << "levelgallery: " << level.path.string() << ": no camera to place the deaths by\n";
      return false;
    }
    std::vector<grindleby::tools::PixelPoint> points;
    for (const grindleby::tools::DeathPlace& death : *deaths) {
      const engine::Vector2 pixel = camera->WorldToScreenPoint({death.x, death.y});
      points.push_back({pixel.x, pixel.y});
    }
    // The radius in pixels is measured by projecting two points that far apart; the subtraction
    // cancels the camera's offset. At 100 pixels to a unit it would be 33.
    const float radius = (camera->WorldToScreenPoint({kHeatRadiusUnits, 0.0f}) - camera->WorldToScreenPoint({0.0f, 0.0f})).x;
    grindleby::tools::DrawHeatmap(picture.pixels, display.width(), display.height(), points, radius);
  }
  if (!SavePicture(picture.pixels, display.width(), display.height(), file)) {
    std::cerr << "levelgallery: cannot save " << file.string() << ": " << SDL_GetError() << "\n";
    return false;
  }
  return true;
}

// Shrinks the pictures into one grid, row by row in the order given. It needs at least one
// picture: with none, `columns` would be 0 and the row count would divide by it. All pictures must
// have the given width and height.
bool SaveContactSheet(const std::vector<Picture>& pictures, int width, int height, const fs::path& file) {
  const int tileWidth = width / kSheetScaleDivisor, tileHeight = height / kSheetScaleDivisor;
  const int columns = std::min<int>(kSheetColumns, static_cast<int>(pictures.size()));
  // Rounds up, so a part-filled last row gets its place: 41 pictures in 7 columns give 47 / 7 = 6
  // rows. With 5 pictures there are 5 columns and one row, and the sheet is no wider than needed.
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  // The extra gap in front, plus one after each tile, gives a border on all four sides.
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kSheetGap + columns * (tileWidth + kSheetGap),
                                                      kSheetGap + rows * (tileHeight + kSheetGap), 32,
                                                      SDL_PIXELFORMAT_RGBA8888);
  if (sheet == nullptr) return false;
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 40, 48, 255));
  for (size_t i = 0; i < pictures.size(); ++i) {
    // The copy gives SDL writable memory and lives until the end of this round, longer than the
    // tile surface that borrows it.
    std::vector<uint32_t> pixels = pictures[i].pixels;
    SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_RGBA8888);
    // The cell stays in the background colour, and the later tiles keep their places because these
    // follow from the index.
    if (tile == nullptr) continue;
    // Picture 9 of a sheet with 7 columns goes to column 2, row 1, both counted from 0.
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

// The deaths to picture, by level: the careless players' (played here) and the event files'.
bool CollectDeaths(const Options& options, const std::vector<grindleby::tools::LevelFile>& levels,
                   std::map<int, std::vector<grindleby::tools::DeathPlace>>& deaths) {
  // False says that something is missing, not that `deaths` is unusable: whatever could be
  // gathered is in it.
  bool allRead = true;
  // The read stands before the &&, so a file that fails doesn't keep the ones after it from being
  // read.
  for (const fs::path& file : options.eventFiles) allRead = grindleby::tools::ReadDeathEvents(file, deaths) && allRead;
  if (!options.careless) return allRead;
  // Only the levels chosen for picturing are played. Event files may bring deaths for others;
  // those stay in the map and are not looked up.
  for (const grindleby::tools::LevelFile& level : levels) {
    const std::optional<grindleby::tools::LevelSource> source = grindleby::tools::LevelSource::Numbered(level.number);
    if (!source) {
      allRead = false;
      continue;
    }
    const grindleby::tools::CarelessLevel played = grindleby::tools::PlayCarelessLevel(*source, options.limits);
    if (!played.started) allRead = false;
    for (const grindleby::tools::CarelessRun& run : played.runs) {
      // Goes into the same list that the event files filled, so with both sources one heatmap
      // shows their sum.
      for (const grindleby::tools::DeathRecord& death : run.deaths) deaths[level.number].push_back({static_cast<float>(death.x), static_cast<float>(death.y)});
    }
  }
  return allRead;
}

int Usage(const std::string& problem) {
  std::cerr << "levelgallery: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

// Parses the options, chooses the levels, gathers the deaths if a heatmap is wanted, renders each
// level and then tiles the results. A level that fails is counted and the rest go on. The exit
// code is 2 when the command line is wrong or no level is left, 1 when something failed on the
// way, and 0 otherwise.
int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--assets" && hasValue) {
      engine::Resources::SetRoot(argv[++i]);
    } else if (arg == "--levels" && hasValue) {
      options.levels = grindleby::tools::ParseLevelList(argv[++i]);
      if (!options.levels) return Usage("--levels takes numbers and ranges such as 4-41 or 1-3,9, not \"" + std::string(argv[i]).substr(0, 40) + "\"");
    } else if (arg == "--careless") {
      options.careless = true;
    } else if (arg == "--seconds" && hasValue) {
      const std::optional<int64_t> frames = grindleby::tools::ParseBudgetSeconds(argv[++i]);
      if (!frames) return Usage("--seconds takes a whole number from 1 to 600, not \"" + std::string(argv[i]).substr(0, 40) + "\"");
      options.limits.frames = *frames;
    } else if (arg == "--events" && hasValue) {
      options.eventFiles.emplace_back(argv[++i]);
    } else if (arg.rfind("--", 0) == 0 || options.outDir) {
      // Reached by an unknown option, by an option whose value is missing at the end of the line,
      // and by a second output folder.
      return Usage("unexpected argument: " + arg.substr(0, 40));
    } else {
      options.outDir = arg;
    }
  }
  if (!options.outDir) return Usage("no output folder");

  // Looked up after the loop, so that --assets counts wherever it stood on the line.
  std::vector<grindleby::tools::LevelFile> levels = grindleby::tools::FindLevelFiles(engine::Resources::Root() / "Levels");
  if (options.levels) {
    // The filter works on the files found, so a number listed twice is still pictured once, and
    // one without a file drops out without a message unless nothing else is left.
    std::erase_if(levels, [&options](const grindleby::tools::LevelFile& level) {
      return std::find(options.levels->begin(), options.levels->end(), level.number) == options.levels->end();
    });
  }
  if (levels.empty()) {
    std::cerr << "levelgallery: no level to picture in " << (engine::Resources::Root() / "Levels").string() << "\n";
    return 2;
  }
  std::error_code error;
  // The error code keeps this call from throwing and isn't read: if the folder can't be made,
  // saving each picture fails and is counted there.
  fs::create_directories(*options.outDir, error);

  // Declared ahead of the display so that it is destroyed after it.
  grindleby::tools::HeadlessEnvironment environment("levelgallery");
  if (!environment.Ready()) return 1;
  int failures = 0;
  std::map<int, std::vector<grindleby::tools::DeathPlace>> deaths;
  // Counts as one failure however many sources went wrong, and the pictures are still drawn with
  // the deaths that were found. Without a heatmap, the short circuit skips the collecting
  // altogether.
  if (options.Heatmap() && !CollectDeaths(options, levels, deaths)) ++failures;

  const std::string suffix = options.Heatmap() ? "-deaths" : "";
  std::vector<Picture> pictures;
  int width = 0, height = 0;
  {
    // The display lives only in this block and is closed before the contact sheet is made, which
    // is why its size is copied out.
    std::unique_ptr<engine::Display> display = engine::Display::OpenHeadless();
    if (!display) {
      std::cerr << "levelgallery: no headless display\n";
      return 1;
    }
    width = display->width();
    height = display->height();
    for (const grindleby::tools::LevelFile& level : levels) {
      const fs::path file = *options.outDir / ("Level_" + std::to_string(level.number) + suffix + ".png");
      // Lets a level without deaths still count as a heatmap picture, reported with 0 deaths,
      // instead of passing for the plain mode.
      const std::vector<grindleby::tools::DeathPlace> none;
      const auto levelDeaths = deaths.find(level.number);
      // Null in plain mode, the level's own list when it has one, otherwise the empty list. Using
      // find instead of [] avoids adding empty entries to the map.
      const std::vector<grindleby::tools::DeathPlace>* heat =
          !options.Heatmap() ? nullptr : levelDeaths != deaths.end() ? &levelDeaths->second : &none;
      Picture picture;
      if (RenderLevel(*display, level, file, heat, picture)) {
        std::cout << file.string();
        if (heat != nullptr) std::cout << " (" << heat->size() << " death(s))";
        std::cout << "\n";
        // Only finished pictures are kept, so a failed level leaves no hole in the sheet.
        pictures.push_back(std::move(picture));
      } else {
        ++failures;
      }
    }
  }
  const fs::path sheet = *options.outDir / (options.Heatmap() ? "deaths-contact-sheet.png" : "contact-sheet.png");
  // With every level failed there is nothing to tile, and the failures counted so far already make
  // the exit code 1.
  if (!pictures.empty()) {
    if (SaveContactSheet(pictures, width, height, sheet)) {
      std::cout << sheet.string() << "\n";
    } else {
      std::cerr << "levelgallery: cannot save " << sheet.string() << ": " << SDL_GetError() << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
