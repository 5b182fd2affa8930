#pragma once

#include <string_view>

#include "engine/ui/Screen.h"

namespace grindleby {

// The insets --safe-area asks for: "notch" (a phone with a notch and a home bar), "rounded"
// (round corners under a status bar) or explicit "top=80,bottom=40,left=0,right=0" in
// game-area pixels; false on anything else.
bool ParseSafeAreaOption(std::string_view text, engine::SafeAreaInsets& out);

}  // namespace grindleby
