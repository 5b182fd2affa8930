#include "apps/grindleby/WindowPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Graphics.h"

namespace grindleby {

bool WindowPresenter::PictureChanged(engine::Display& display) {
  engine::Graphics& graphics = display.graphics();
  graphics.BeginFingerprint();
  engine::RenderWorld(graphics);
  const uint64_t picture = graphics.EndFingerprint();
  const bool changed = stale_ || picture != shown_;
  shown_ = picture;
  stale_ = false;
  return changed;
}

void WindowPresenter::WaitForInputOrTimeout(double seconds) {
  // Whole milliseconds, rounded down so the frame is never late; at least one, so the loop never spins.
  const int milliseconds = std::max(1, static_cast<int>(std::floor(seconds * 1000.0)));
  SDL_WaitEventTimeout(nullptr, milliseconds);
}

}  // namespace grindleby
