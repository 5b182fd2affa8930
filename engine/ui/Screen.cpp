/*
 * Answers size and safe-area queries from one state shared by the whole process. Width and height
 * come from the set size, then the graphics output, then the defaults. Insets are read from the
 * environment at the first query that needs them, unless code has already set them. The origin is
 * at the bottom left, so the bottom inset shifts the safe rectangle while the top one only
 * shortens it.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;

struct ScreenState {
  int width = 0;  // 0: follow the graphics output
  int height = 0;
  SafeAreaInsets insets;
  // Also becomes true when the variable is absent or malformed, so the environment is not
  // consulted again at each query.
  bool insetsLoaded = false;
};

// A function-local static is built at its first use, so static initialisers in other source files
// can call Screen too.
ScreenState& State() {
  static ScreenState state;
  return state;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

void EnsureInsetsLoaded() {
  if (!State().insetsLoaded) Screen::LoadInsetsFromEnvironment();
}
}  // namespace

// Each dimension falls back separately: after SetSize(800, 0) the width is 800 and the height
// still follows the graphics output.
int Screen::width() {
  if (State().width > 0) return State().width;
  if (Graphics* g = Graphics::Current(); g != nullptr && g->width() > 0) return g->width();
  return kDefaultWidth;
}

int Screen::height() {
  if (State().height > 0) return State().height;
  if (Graphics* g = Graphics::Current(); g != nullptr && g->height() > 0) return g->height();
  return kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
  // Negative values become 0, which means no size is set.
  State().width = std::max(width, 0);
  State().height = std::max(height, 0);
}

void Screen::ClearSize() { SetSize(0, 0); }

Rect Screen::safeArea() {
  EnsureInsetsLoaded();
  const SafeAreaInsets& in = State().insets;
  const float w = static_cast<float>(width());
  const float h = static_cast<float>(height());
  const float left = std::clamp(in.left, 0.0f, w);
  const float bottom = std::clamp(in.bottom, 0.0f, h);
  // Oversized insets give an empty rectangle, not a negative size. For 1080 × 1920 with top 80 and
  // bottom 40 the result is x 0, y 40, width 1080, height 1800.
  const float safeWidth = std::max(0.0f, w - left - std::max(in.right, 0.0f));
  const float safeHeight = std::max(0.0f, h - bottom - std::max(in.top, 0.0f));
  return {left, bottom, safeWidth, safeHeight};
}

void Screen::SetEmulatedInsets(SafeAreaInsets insets) {
  State().insets = insets;
  State().insetsLoaded = true;
}

SafeAreaInsets Screen::emulatedInsets() {
  EnsureInsetsLoaded();
  return State().insets;
}

// Fills a local result and copies it to `out` only on success, so a failure leaves the caller's
// value alone. Sides not named become 0, a repeated side takes its last value, and blank text
// succeeds with all zeros.
bool Screen::ParseInsets(std::string_view text, SafeAreaInsets& out) {
  SafeAreaInsets result;
  std::string_view rest = text;
  while (!Trim(rest).empty()) {
    size_t comma = rest.find(',');
    std::string_view item = Trim(rest.substr(0, comma));
    // A trailing comma leaves nothing to read and is accepted; an empty item between two commas is
    // an error.
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    size_t eq = item.find('=');
    float value = 0.0f;
    if (eq != std::string_view::npos) {
      std::string_view number = Trim(item.substr(eq + 1));
      auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      // A bad number, such as "80px" or a negative one, is handled as if '=' were missing, so it
      // ends in the same warning as an unknown key.
      if (error != std::errc{} || end != number.data() + number.size() || value < 0.0f) eq = std::string_view::npos;
    }
    std::string_view key = eq == std::string_view::npos ? std::string_view{} : Trim(item.substr(0, eq));
    float* slot = key == "top" ? &result.top : key == "bottom" ? &result.bottom : key == "left" ? &result.left
                : key == "right" ? &result.right : nullptr;
    if (slot == nullptr) {
      Log::Warning("[Screen] Ignoring safe area \"" + std::string(text) + "\": bad item \"" + std::string(item) +
                   "\" (expected top=, bottom=, left= or right= with a number of pixels)");
      return false;
    }
    *slot = value;
  }
  out = result;
  return true;
}

void Screen::LoadInsetsFromEnvironment() {
  SafeAreaInsets insets;
  // Malformed text leaves the insets at zero. Either way the result replaces insets set earlier
  // from code.
  if (const char* value = std::getenv("GRINDLEBY_SAFE_AREA"); value != nullptr) ParseInsets(value, insets);
  State().insets = insets;
  State().insetsLoaded = true;
}

}  // namespace engine
