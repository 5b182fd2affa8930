#include "apps/grindleby/SafeAreaOption.h"

namespace grindleby {

bool ParseSafeAreaOption(std::string_view text, engine::SafeAreaInsets& out) {
  // Proportions of common phones, on the 576 × 1024 game area.
  if (text == "notch") {
    out = {.left = 0, .right = 0, .top = 56, .bottom = 40};
    return true;
  }
  if (text == "rounded") {
    out = {.left = 0, .right = 0, .top = 32, .bottom = 0};
    return true;
  }
  return engine::Screen::ParseInsets(text, out);
}

}  // namespace grindleby
