#pragma once

namespace Ossel {

// How long the popup pop-in plays, in seconds (the UI timing's popup time).
inline constexpr float kPopupSeconds = 0.3f;

}  // namespace Ossel
