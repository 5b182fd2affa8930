#pragma once

#include <cstdint>

namespace engine {
class Display;
}

namespace grindleby {

// The window's side of a frame: a new picture only when the frame changed what is drawn (or the
// window asked for one), and a sleep until the next frame is due instead of a busy loop.
class WindowPresenter {
 public:
  // Draws and presents the frame when its picture differs from the one on show; `always` for a
  // frame that must be drawn (a screenshot). Returns whether it presented.
  template <class DrawExtras>
  bool Present(engine::Display& display, bool always, DrawExtras&& drawExtras);
  // The window was exposed, resized or changed mode: the next frame is presented whatever it shows.
  void Invalidate() { stale_ = true; }
  // Sleeps until input arrives or `seconds` have passed.
  static void WaitForInputOrTimeout(double seconds);

  int64_t presented() const { return presented_; }

 private:
  bool PictureChanged(engine::Display& display);

  uint64_t shown_ = 0;
  bool stale_ = true;
  int64_t presented_ = 0;
};

}  // namespace grindleby

#include "engine/render/Display.h"
#include "engine/render/WorldRenderer.h"

namespace grindleby {

template <class DrawExtras>
bool WindowPresenter::Present(engine::Display& display, bool always, DrawExtras&& drawExtras) {
  display.BeginFrame();
  if (!PictureChanged(display) && !always) return false;
  engine::RenderWorld(display.graphics());
  drawExtras();
  display.EndFrame();
  ++presented_;
  return true;
}

}  // namespace grindleby
