/*
 * Turns argv into a LaunchOptions in one pass from left to right, then checks combinations that no
 * single option can judge. Options that take a value pull it through a shared lambda, which also
 * moves the loop index on. The first problem ends the parse with nullopt and one line in the error
 * string, so a caller never gets half-filled options.
 */
#include "apps/grindleby/LaunchOptions.h"

#include <charconv>
#include <string_view>

#include "apps/grindleby/SafeAreaOption.h"
#include "engine/log/Excerpt.h"

namespace grindleby {
namespace {

// Accepts the text only if from_chars consumes all of it: "60" passes, "60x" stops at the x and
// fails, and so do " 60", "+60" and numbers beyond 64 bits. Minus signs are allowed, so each
// caller checks its own range.
bool ParseInteger(std::string_view text, int64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// This list is written by hand apart from the parser's chain of comparisons, so a new option has
// to be added in both places.
std::string UsageText() {
  return "Usage: grindleby [options]\n"
         "  --headless             run without a window\n"
         "  --data-dir DIR         keep saves and logs in DIR\n"
         "  --frames N             stop after N frames\n"
         "  --events FILE          write one JSON line per notable event\n"
         "  --state FILE           write a JSON snapshot of the scene at exit\n"
         "  --screenshot FILE@N    save a PNG of frame N (repeatable)\n"
         "  --replay FILE          play back recorded input\n"
         "  --record FILE          record the input of this run\n"
         "  --test-level N         play level N on its own, restarting it on death\n"
         "  --main-level N         the main scene playing level N with its HUD (until the main menu exists)\n"
         "  --level-file FILE      play the level document FILE on its own (a level being made)\n"
         "  --composition home     the module kit's home-menu composition\n"
         "  --assets DIR           load assets from DIR\n"
         "  --safe-area AREA       emulate a phone's safe area: notch, rounded or top=80,bottom=40,left=0,right=0\n"
         "  --fullscreen           start in full screen (F11 switches; the choice is remembered)\n"
         "  --windowed             start in a window\n"
         "  --help                 show this text\n"
         "  --version              show the version and the commit it was built from\n";
}

std::optional<LaunchOptions> ParseLaunchOptions(int argc, const char* const* argv, std::string& error) {
  LaunchOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Captures i by reference so that taking a value also skips it: for "--frames 60" at index 1,
    // i becomes 2 here and the loop goes on at 3. The next argument is taken as it stands, so
    // "--frames --headless" reads "--headless" as the number and is refused.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      // An empty name would quietly mean "the default" or "here" to the calls below.
      if (out.empty()) {
        error = "option " + std::string(arg) + " needs a value, not an empty one";
        return false;
      }
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this flag, so a bad option later on the line still gives an error
      // instead of the help.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--fullscreen" || arg == "--windowed") {
      // Both switches write the same field, so the later one on the line wins; with neither, it
      // stays unset.
      options.fullscreen = arg == "--fullscreen";
    } else if (arg == "--data-dir") {
      if (!value(text)) return std::nullopt;
      options.dataDir = text;
    } else if (arg == "--assets") {
      if (!value(text)) return std::nullopt;
      options.assetsDir = text;
    } else if (arg == "--safe-area") {
      if (!value(text)) return std::nullopt;
      engine::SafeAreaInsets insets;
      if (!ParseSafeAreaOption(text, insets)) {
        error = "--safe-area needs notch, rounded or insets such as top=80,bottom=40, not " + engine::Excerpt(text);
        return std::nullopt;
      }
      options.safeArea = insets;
    } else if (arg == "--events") {
      if (!value(text)) return std::nullopt;
      options.eventsFile = text;
    } else if (arg == "--state") {
      if (!value(text)) return std::nullopt;
      options.stateFile = text;
    } else if (arg == "--replay") {
      if (!value(text)) return std::nullopt;
      options.replayFile = text;
    } else if (arg == "--record") {
      if (!value(text)) return std::nullopt;
      options.recordFile = text;
    } else if (arg == "--level-file") {
      if (!value(text)) return std::nullopt;
      options.levelFile = text;
    } else if (arg == "--composition") {
      if (!value(text)) return std::nullopt;
      if (text != "home") {
        error = "unknown composition " + engine::Excerpt(text) + " (the only one is \"home\")";
        return std::nullopt;
      }
      options.composition = text;
    } else if (arg == "--frames") {
      if (!value(text)) return std::nullopt;
      int64_t frames = 0;
      // Zero is allowed here, whereas a screenshot's frame has to be at least 1.
      if (!ParseInteger(text, frames) || frames < 0) {
        error = "--frames needs a whole number of frames, not " + engine::Excerpt(text);
        return std::nullopt;
      }
      options.frames = frames;
    } else if (arg == "--test-level") {
      if (!value(text)) return std::nullopt;
      int64_t level = 0;
      // The range is checked on the 64-bit value, before the cast to int, so a huge number is
      // refused and not cut down to some other level.
      if (!ParseInteger(text, level) || level < 1 || level > 9999) {
        error = "--test-level needs a level number, not " + engine::Excerpt(text);
        return std::nullopt;
      }
      options.testLevel = static_cast<int>(level);
    } else if (arg == "--main-level") {
      if (!value(text)) return std::nullopt;
      int64_t level = 0;
      if (!ParseInteger(text, level) || level < 1 || level > 9999) {
        error = "--main-level needs a level number, not " + engine::Excerpt(text);
        return std::nullopt;
      }
      options.mainLevel = static_cast<int>(level);
    } else if (arg == "--screenshot") {
      if (!value(text)) return std::nullopt;
      // FILE@FRAME; without @FRAME the picture is taken at the last frame.
      ScreenshotRequest request{text, -1};
      if (size_t at = text.rfind('@'); at != std::string::npos) {
        int64_t frame = 0;
        if (!ParseInteger(std::string_view(text).substr(at + 1), frame) || frame < 1) {
          error = "--screenshot needs FILE@FRAME with a frame from 1 on, not " + engine::Excerpt(text);
          return std::nullopt;
        }
        request = {text.substr(0, at), frame};
      }
      // Catches "@30", which is not an empty value but leaves no name once the frame is split off.
      if (request.file.empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      options.screenshots.push_back(request);
    } else {
      error = "unknown option " + engine::Excerpt(std::string(arg)) + " (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop, so the order of the options does not matter. --test-level and
  // --level-file may be given together.
  if (options.mainLevel && (options.testLevel || options.levelFile)) {
    error = "--main-level plays the main scene; it does not go with --test-level or --level-file";
    return std::nullopt;
  }
  return options;
}

}  // namespace grindleby
