/*
 * Hands web links to the system, or to a replacement opener when one is set. OpenURL filters the
 * URL first, so neither the opener nor SDL gets one that IsWebURL turns down. The opener is shared
 * state behind a mutex, and with SDL a true result means only that the request was handed on.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cctype>
#include <mutex>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "[Platform]";

struct PlatformState {
  std::mutex mutex;
  Platform::URLOpener opener;
};

PlatformState& State() {
  static PlatformState state;
  return state;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// A URL's query and fragment may carry tokens: the log shows only what comes before them.
std::string ForLog(std::string_view url) {
  std::size_t cut = url.find_first_of("?#");
  std::string shown(url.substr(0, cut));
  if (cut != std::string_view::npos) shown += "?...";
  return shown;
}

}  // namespace

bool Platform::IsWebURL(std::string_view url) {
  std::size_t schemeLength = 0;
  if (StartsWithIgnoringCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithIgnoringCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  if (url.size() == schemeLength) return false;
  for (char c : url) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // below as if they were control characters.
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool Platform::OpenURL(std::string_view url) {
  if (!IsWebURL(url)) {
    Log::Warning(std::string(kTag) + " Refused to open \"" + ForLog(url) + "\": only http and https URLs are opened");
    return false;
  }
  const std::string text(url);
  URLOpener opener;
  {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    // Copied so that the call below runs without the lock; an opener that calls SetURLOpener would
    // otherwise lock the same mutex twice.
    opener = state.opener;
  }
  bool handedOn = opener ? opener(text) : SDL_OpenURL(text.c_str()) == 0;
  if (handedOn) {
    Log::Info(std::string(kTag) + " Asked the system to open " + ForLog(url) + " (it cannot tell whether a browser opened)");
  } else {
    Log::Warning(std::string(kTag) + " Could not open " + ForLog(url) + (opener ? "" : std::string(": ") + SDL_GetError()));
  }
  return handedOn;
}

void Platform::SetURLOpener(URLOpener opener) {
  PlatformState& state = State();
  std::lock_guard lock(state.mutex);
  state.opener = std::move(opener);
}

}  // namespace engine
