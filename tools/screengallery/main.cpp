// screengallery: pictures every screen of the game headless and composes the contact sheet.
//
//   screengallery OUTDIR [--assets DIR] [--notes FILE]
//
// Every template under assets/Ossel whose root is a screen controller is shown in the main
// scene's UI over level 1, as it is, on a notched phone and on a round-cornered phone (the
// emulated safe areas of --safe-area). Writes OUTDIR/images/screens-contact-sheet.png and
// OUTDIR/screens.md, which lists each screen with its notes from FILE (by default
// ScreenNotes.json beside this tool's source).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/grindleby/SafeAreaOption.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "tools/levelplay/HeadlessEnvironment.h"
#include "tools/screengallery/ContactSheet.h"
#include "tools/screengallery/ScreenGallery.h"
#include "tools/screengallery/ScreenList.h"
#include "tools/screengallery/ScreenNotes.h"

namespace {

using grindleby::tools::ScreenNote;

// One column of the contact sheet. The insets start empty and main fills them in from the option.
struct Device {
  const char* name;
  const char* option;  // as --safe-area takes it
  engine::SafeAreaInsets insets;
};

// A 576 × 1024 picture becomes 288 × 512, so with three columns the sheet is 16 + 3 × (288 + 16) =
// 928 pixels wide.
constexpr int kShrink = 2;
constexpr int kGap = 16;
// The low byte is alpha, so ff makes the gaps opaque.
constexpr uint32_t kBackground = 0x1a1c2cffu;

// The cast drops fractions: an inset of 44.7 reads as 44.
std::string InsetsText(const engine::SafeAreaInsets& insets) {
  auto px = [](float v) { return std::to_string(static_cast<int>(v)); };
  return "top " + px(insets.top) + ", bottom " + px(insets.bottom) + ", left " + px(insets.left) + ", right " +
         px(insets.right);
}

// The row numbers match the sheet only if `screens` lists the pictured screens in the order their
// pictures were added.
bool WriteMarkdown(const std::filesystem::path& file, const std::vector<std::string>& screens,
                   const std::map<std::string, ScreenNote>& notes, const std::vector<Device>& devices) {
  std::ofstream out(file, std::ios::trunc);
  out << "# The screens\n\n"
         "Every screen template under `assets/Ossel` whose root is a screen controller, pictured headless in\n"
         "the main scene's UI over level 1. Each row is one screen: the plain 9:16 view (576 × 1024 game\n"
         "pixels, shrunk by half here)";
  // Starts at 1 because the fixed text above already describes the plain view. The last device is
  // joined with "and", those before it with a comma.
  for (size_t i = 1; i < devices.size(); ++i) {
    out << (i + 1 == devices.size() ? "\nand " : ",\n") << "a " << devices[i].name << " (`--safe-area "
        << devices[i].option << "`: " << InsetsText(devices[i].insets) << " pixels)";
  }
  out << ".\nThe black bars outside the safe area show only when it leaves a bottom inset (the portrait\n"
         "canvas scaler's rule), so on the round-cornered phone the level shows above the screen.\n"
         "Screens that show game data carry sample texts.\n\n"
         "Made by one command (the tool builds with the tests or `-DGRINDLEBY_TOOLS=ON`):\n\n"
         "    cmake --build build/asan --target screengallery\n"
         "    build/asan/tools/screengallery docs\n\n"
         "![Every screen, plain, notched and round-cornered](images/screens-contact-sheet.png)\n\n"
         "| Row | Screen | What it is | How it opens |\n|---|---|---|---|\n";
  for (size_t i = 0; i < screens.size(); ++i) {
    auto note = notes.find(screens[i]);
    // Stands in for a screen without notes, so that its row still appears with empty cells.
    const ScreenNote empty;
    const ScreenNote& n = note == notes.end() ? empty : note->second;
    out << "| " << i + 1 << " | `" << screens[i] << "` | " << n.what << " | " << n.opens << " |\n";
  }
  // Flushing first brings a late write error, such as a full disk, into the stream's state before
  // it is tested.
  out.flush();
  if (!out) std::cerr << "screengallery: cannot write " << file << "\n";
  return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 for bad arguments, and with 1 when a step fails or a screen had to be left out; in
// the latter case the sheet and the list are still written from the rest.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path outDir;
  std::filesystem::path notesFile = GRINDLEBY_SCREEN_NOTES;
  bool usage = false;
  // An option takes the next argument as its value. An option without one, an unknown option or a
  // second folder falls through to the usage message.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--assets" && i + 1 < args.size()) {
      engine::Resources::SetRoot(args[++i]);
    } else if (args[i] == "--notes" && i + 1 < args.size()) {
      notesFile = args[++i];
    } else if (outDir.empty() && !args[i].starts_with("--")) {
      outDir = args[i];
    } else {
      usage = true;
    }
  }
  if (usage || outDir.empty()) {
    std::cerr << "usage: screengallery OUTDIR [--assets DIR] [--notes FILE]\n";
    return 2;
  }
  engine::Log::SetConsoleEnabled(true);
  // Notes and screen list are read before SDL starts, so a bad path ends the run early.
  std::optional<std::map<std::string, ScreenNote>> notes = grindleby::tools::ReadScreenNotes(notesFile);
  if (!notes) return 1;
  std::vector<Device> devices = {{"plain view", "", {}}, {"notched phone", "notch", {}}, {"round-cornered phone", "rounded", {}}};
  for (Device& device : devices) {
    // The plain view has an empty option and keeps its empty insets.
    if (*device.option != '\0') grindleby::ParseSafeAreaOption(device.option, device.insets);
  }
  // Uses the root that --assets may have set, so the arguments must be parsed by now.
  const std::vector<std::string> screens = grindleby::tools::ListScreenTemplates(engine::Resources::Root(), "Ossel");
  if (screens.empty()) {
    std::cerr << "screengallery: no screen templates under " << (engine::Resources::Root() / "Ossel") << "\n";
    return 1;
  }

  // Declared before the gallery so that it outlives it: on an early return too, the scene and
  // display are destroyed before SDL shuts down.
  grindleby::tools::HeadlessEnvironment environment("screengallery");
  if (!environment.Ready()) return 1;
  int status = 0;
  std::vector<std::string> shown;
  std::vector<engine::PixelArtPicture> pictures;
  {
    // The inner block ends the gallery as soon as the last picture is taken.
    grindleby::tools::ScreenGallery gallery;
    if (!gallery.Boot()) return 1;
    for (const std::string& path : screens) {
      auto note = notes->find(path);
      if (note == notes->end()) {
        std::cerr << "screengallery: " << path << " has no notes in " << notesFile << "; its row says nothing\n";
        // The added entry has the default layer and no texts, which is enough for Shoot to show
        // the screen directly.
        note = notes->emplace(path, ScreenNote{}).first;
      }
      // Collects one screen's pictures first, so that they are added together or not at all. The
      // sheet places pictures by index, with screen k (from 0) at 3k to 3k + 2, and a partial row
      // would shift the later screens into wrong columns.
      std::vector<engine::PixelArtPicture> row;
      for (const Device& device : devices) {
        std::optional<engine::PixelArtPicture> picture = gallery.Shoot(path, note->second, device.insets);
        // One failed device drops the screen, so the others are not tried.
        if (!picture) break;
        row.push_back(std::move(*picture));
      }
      if (row.size() != devices.size()) {
        std::cerr << "screengallery: " << path << " could not be shown; it is left out\n";
        status = 1;
        continue;
      }
      // Grows in step with `pictures`, one path for three pictures, which keeps the table's row
      // numbers true to the sheet.
      shown.push_back(path);
      for (auto& picture : row) pictures.push_back(std::move(picture));
    }
  }
  // One column per device, so each sheet row is one screen.
  const engine::PixelArtPicture sheet = grindleby::tools::ComposeContactSheet(
      pictures, static_cast<int>(devices.size()), kShrink, kGap, kBackground);
  std::error_code error;
  std::filesystem::create_directories(outDir / "images", error);
  // The sheet is empty when no screen could be shown; the list is not written then.
  if (sheet.pixels.empty() || !sheet.SavePng(outDir / "images" / "screens-contact-sheet.png")) return 1;
  if (!WriteMarkdown(outDir / "screens.md", shown, *notes, devices)) return 1;
  std::cout << "screengallery: " << shown.size() << " screens on " << (outDir / "images" / "screens-contact-sheet.png")
            << " (" << sheet.width << " x " << sheet.height << "), listed in " << (outDir / "screens.md") << "\n";
  // Still 1 here if a screen was left out, although both files were written.
  return status;
}
