#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Graphics.h"
#include "engine/render/PixelGrid.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

struct PixelArtPicture;

// How the display opens. The game area is a fixed logical size (9:16 portrait); a window of
// any size shows it centred with black bars, at a whole number of screen pixels per art pixel
// (PixelGrid) when the game area is the grid's.
struct DisplaySettings {
  int width = PixelGrid::kGameWidth;  // game area, logical pixels
  int height = PixelGrid::kGameHeight;
  int windowWidth = PixelGrid::kViewArtWidth * 3;
  int windowHeight = PixelGrid::kViewArtHeight * 3;
  // The smallest window: two screen pixels per art pixel, still readable.
  int minimumWindowWidth = PixelGrid::kViewArtWidth * 2;
  int minimumWindowHeight = PixelGrid::kViewArtHeight * 2;
  // A window taller or wider than the desktop opens at the largest whole scale that fits.
  bool shrinkToDesktop = false;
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
  static std::unique_ptr<Display> OpenHeadless(int width = PixelGrid::kGameWidth, int height = PixelGrid::kGameHeight);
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
  // The window's whole picture as the last frame presents it (bars included), for checks.
  bool ReadWindowPixels(std::vector<uint32_t>& out, int& width, int& height);

  // The game area of `logical` size fitted inside `output`, centred, keeping its aspect.
  static Rect Letterbox(Vector2 output, Vector2 logical);
  // Where the game area goes in `output` pixels: PixelGrid's whole-scale area for a game area
  // of the grid's size, else Letterbox.
  Rect PresentArea(Vector2 output) const;
  // The game area inside the window, in window coordinates (the whole area when headless).
  Rect gameAreaInWindow() const;
  // A window point (mouse, touch) in game-area pixels; points in the bars fall outside 0…size.
  Vector2 WindowToGame(Vector2 windowPoint) const;
  Vector2 GameToWindow(Vector2 gamePoint) const;

  // Shows `picture` as the window's icon (nothing when headless or empty).
  void SetIcon(const PixelArtPicture& picture);
  // The drivers in use, for the log: "video x11 windowed, renderer opengl" or "video off-screen,
  // renderer software".
  std::string DriverDescription() const;

  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

 private:
  Display() = default;
  // Clears the window and copies the game area into its place there.
  void DrawGameAreaToWindow();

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
