#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Graphics.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

// How the display opens. The game area is a fixed logical size (9:16 portrait); a window of
// any size shows it scaled to fit, centred, with black bars.
struct DisplaySettings {
  int width = 540;  // game area, logical pixels
  int height = 960;
  int windowWidth = 405;
  int windowHeight = 720;
  std::string title = "Grindleby";
  bool vsync = true;
  bool fullscreen = false;
};

// Where frames go: a resizable window, or an off-screen software target for headless runs
// (tests, tools, screenshots). Either way the frame is drawn into the game area at its
// logical size, so both give the same pixels.
class Display {
 public:
  // A window, or nullptr and one log line when no video is available.
  static std::unique_ptr<Display> OpenWindow(const DisplaySettings& settings = {});
  // An off-screen software target of the game area's size; needs no video driver.
  static std::unique_ptr<Display> OpenHeadless(int width = 540, int height = 960);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool headless() const { return window_ == nullptr; }
  Graphics& graphics() { return *graphics_; }
  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Window* window() const { return window_; }

  // Starts a frame: drawing goes to the game area and the draw-call count restarts.
  void BeginFrame();
  // Ends a frame; a window shows the game area letterboxed and presents it.
  void EndFrame();
  // BeginFrame, RenderWorld, EndFrame.
  void RenderFrame();

  // The game area's pixels as 0xRRGGBBAA, row by row from the top.
  bool ReadPixels(std::vector<uint32_t>& out);
  bool SaveScreenshot(const std::filesystem::path& file);

  // The game area of `logical` size fitted inside `output`, centred, keeping its aspect.
  static Rect Letterbox(Vector2 output, Vector2 logical);
  // The game area inside the window, in window coordinates (the whole area when headless).
  Rect gameAreaInWindow() const;
  // A window point (mouse, touch) in game-area pixels; points in the bars fall outside 0…size.
  Vector2 WindowToGame(Vector2 windowPoint) const;
  Vector2 GameToWindow(Vector2 gamePoint) const;

  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

 private:
  Display() = default;

  int width_ = 0;
  int height_ = 0;
  bool fullscreen_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* gameArea_ = nullptr;  // windowed only: the frame before letterboxing
  bool videoStarted_ = false;
  std::unique_ptr<Graphics> graphics_;
};

}  // namespace engine
