#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What the operating system does for the app beyond its window.
class Platform {
 public:
  // Receives an accepted URL; returns whether it was handed on.
  using URLOpener = std::function<bool(const std::string& url)>;

  // Hands an http or https URL to the system's browser; anything else is refused with a log
  // line. True means handed on: SDL cannot tell whether a browser really opened.
  static bool OpenURL(std::string_view url);
  // True for an http:// or https:// URL with no spaces or control characters.
  static bool IsWebURL(std::string_view url);
  // Replaces SDL_OpenURL (tests record the URLs instead of starting a browser); empty restores it.
  static void SetURLOpener(URLOpener opener);
};

}  // namespace engine
