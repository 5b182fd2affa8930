/*
 * Opens a render target, gathers each frame in it and, when there is a window, shows the frame
 * scaled between black bars. Windowed drawing goes to the gameArea_ texture, which EndFrame copies
 * to the window and presents; headless drawing goes straight to a surface. Code that points the
 * renderer at the window sets it back to the game area afterwards, because later drawing expects
 * it there. The coordinate conversions place the area with the same PresentArea as the copy, so
 * pointer positions follow the picture.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/PixelArtPicture.h"
#include "engine/render/internal/Screenshot.h"
#include "engine/render/WorldRenderer.h"

namespace engine {
namespace {

// Room left for the window's title bar and frame.
constexpr int kWindowFrameAllowance = 64;

// The asked window size, or a smaller whole scale of the view when the desktop is too small.
Vector2 FitWindowToDesktop(const DisplaySettings& settings) {
  const Vector2 asked{static_cast<float>(settings.windowWidth), static_cast<float>(settings.windowHeight)};
  SDL_Rect usable{};
  // When SDL cannot report the desktop's bounds, the asked size stands.
  if (!settings.shrinkToDesktop || SDL_GetDisplayUsableBounds(0, &usable) != 0) return asked;
  const Vector2 room{static_cast<float>(usable.w), static_cast<float>(usable.h - kWindowFrameAllowance)};
  if (asked.x <= room.x && asked.y <= room.y) return asked;
  // At least 1, so a tiny desktop still yields a window of nonzero size, even if it does not fit.
  const int scale = std::max(1, PixelGrid::WholeScale(room));
  return {static_cast<float>(PixelGrid::kViewArtWidth * scale), static_cast<float>(PixelGrid::kViewArtHeight * scale)};
}

}  // namespace

// Every early return destroys the half-built display, and the destructor releases just the parts
// that were already set.
std::unique_ptr<Display> Display::OpenWindow(const DisplaySettings& settings) {
  std::unique_ptr<Display> display(new Display());
  display->width_ = settings.width;
  display->height_ = settings.height;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("[Display] no video: ") + SDL_GetError());
    return nullptr;
  }
  // Set only after the start succeeded, so the destructor's quit is paired with this init.
  display->videoStarted_ = true;
  // Sharp pixels when SDL itself scales anything.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const Vector2 windowSize = FitWindowToDesktop(settings);
  display->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(windowSize.x), static_cast<int>(windowSize.y),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (display->window_ == nullptr) {
    Log::Error(std::string("[Display] cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  display->renderer_ = SDL_CreateRenderer(display->window_, -1, flags);
  if (display->renderer_ == nullptr) {
    // Without an accelerated renderer, fall back to software, still asking for texture targets
    // because the game area is one. This attempt does not ask for vsync.
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (display->renderer_ == nullptr) {
    Log::Error(std::string("[Display] cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  // After the renderer: a GL renderer may have made the window anew, without its hints.
  SDL_SetWindowMinimumSize(display->window_, settings.minimumWindowWidth, settings.minimumWindowHeight);
  display->gameArea_ = SDL_CreateTexture(display->renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                         settings.width, settings.height);
  if (display->gameArea_ == nullptr) {
    Log::Error(std::string("[Display] cannot create the game area: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(display->gameArea_, SDL_ScaleModeNearest);
  display->graphics_ = std::make_unique<Graphics>(display->renderer_);
  // Drawing done before the first BeginFrame already lands in the game area.
  display->graphics_->SetTarget(display->gameArea_);
  // Last, and not fatal: if the switch fails, SetFullscreen logs a warning and the display stays
  // windowed.
  if (settings.fullscreen) display->SetFullscreen(true);
  return display;
}

// The surface is itself the game area here, so gameArea_ and window_ stay null; the other methods
// test those to tell the two modes apart. The renderer draws into the surface's memory, so the
// surface has to outlive it.
std::unique_ptr<Display> Display::OpenHeadless(int width, int height) {
  std::unique_ptr<Display> display(new Display());
  display->width_ = width;
  display->height_ = height;
  display->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (display->surface_ == nullptr) {
    Log::Error(std::string("[Display] cannot create the off-screen target: ") + SDL_GetError());
    return nullptr;
  }
  display->renderer_ = SDL_CreateSoftwareRenderer(display->surface_);
  if (display->renderer_ == nullptr) {
    Log::Error(std::string("[Display] cannot create the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  display->graphics_ = std::make_unique<Graphics>(display->renderer_);
  return display;
}

Display::~Display() {
  // Graphics goes first because its destructor flushes the pending batch through the renderer.
  // Textures go before the renderer that owns them, and the renderer before the window or surface
  // it draws on.
  graphics_.reset();
  if (renderer_ != nullptr) {
    Texture::ForgetRenderer(renderer_);
    if (gameArea_ != nullptr) SDL_DestroyTexture(gameArea_);
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::BeginFrame() {
  graphics_->ResetStats();
  // Skipped when the target is already right, as SetTarget flushes and sets the clip again.
  // Headless has no texture to switch to.
  if (gameArea_ != nullptr && graphics_->target() != gameArea_) graphics_->SetTarget(gameArea_);
}

void Display::EndFrame() {
  // Headless frames need this flush too: it puts the last batch into the surface.
  graphics_->Flush();
  if (window_ == nullptr) return;
  DrawGameAreaToWindow();
  SDL_RenderPresent(renderer_);
  // Back to the game area, so drawing between frames does not go to the window.
  graphics_->SetTarget(gameArea_);
}

void Display::DrawGameAreaToWindow() {
  // Must come before the size query below, which reports the texture's size while a texture is the
  // target. It also flushes the batch, so the direct SDL calls that follow come after all game
  // drawing. The window is still the target on return; callers switch back.
  graphics_->SetTarget(nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const Rect area = PresentArea({static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
  const SDL_Rect destination{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                             static_cast<int>(area.height)};
  SDL_RenderCopy(renderer_, gameArea_, nullptr, &destination);
}

bool Display::ReadWindowPixels(std::vector<uint32_t>& out, int& width, int& height) {
  if (window_ == nullptr) return false;
  graphics_->Flush();
  // The back buffer's contents are not guaranteed after a present, so the picture is composed
  // again, without presenting it.
  DrawGameAreaToWindow();
  // Size and pixels are read while the window is the target; after the switch back they would be
  // the game area's.
  width = graphics_->width();
  height = graphics_->height();
  const bool read = graphics_->ReadPixels(out);
  graphics_->SetTarget(gameArea_);
  return read;
}

void Display::RenderFrame() {
  BeginFrame();
  RenderWorld(*graphics_);
  EndFrame();
}

bool Display::ReadPixels(std::vector<uint32_t>& out) {
  // Graphics reads whatever the current target is, so choose the game area first. It stays the
  // target afterwards.
  if (gameArea_ != nullptr && graphics_->target() != gameArea_) graphics_->SetTarget(gameArea_);
  return graphics_->ReadPixels(out);
}

bool Display::SaveScreenshot(const std::filesystem::path& file) {
  if (gameArea_ != nullptr && graphics_->target() != gameArea_) graphics_->SetTarget(gameArea_);
  // The qualifier picks the free function; the bare name would find this member.
  return engine::SaveScreenshot(*graphics_, file);
}

Rect Display::Letterbox(Vector2 output, Vector2 logical) {
  // An empty output, or an empty logical size, gives an empty area and avoids dividing by zero.
  if (output.x <= 0.0f || output.y <= 0.0f || logical.x <= 0.0f || logical.y <= 0.0f) return {};
  // The limiting side fills the output exactly; the other follows the aspect.
  const bool heightLimits = output.x * logical.y >= output.y * logical.x;
  // For example, a 1080 by 1920 area in a 1920 by 1080 output is limited by height: width 1080 *
  // 1080 / 1920 = 607.5, and x = (1920 - 607.5) / 2 = 656.25.
  const Vector2 size = heightLimits ? Vector2{logical.x * output.y / logical.y, output.y}
                                    : Vector2{output.x, logical.y * output.x / logical.x};
  return {(output.x - size.x) * 0.5f, (output.y - size.y) * 0.5f, size.x, size.y};
}

Rect Display::PresentArea(Vector2 output) const {
  // Both sides must match the grid; any other game area may be scaled by a fraction.
  if (width_ == PixelGrid::kGameWidth && height_ == PixelGrid::kGameHeight) return PixelGrid::PresentArea(output);
  return Letterbox(output, {static_cast<float>(width_), static_cast<float>(height_)});
}

Rect Display::gameAreaInWindow() const {
  const Vector2 logical{static_cast<float>(width_), static_cast<float>(height_)};
  if (window_ == nullptr) return {0.0f, 0.0f, logical.x, logical.y};
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // Not the renderer's output size: that is the game area's while drawing goes there.
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
  // With no pixel size to go by, treat window points as pixels.
  if (outputWidth <= 0 || outputHeight <= 0) return PresentArea({static_cast<float>(w), static_cast<float>(h)});
  // The area is placed in output pixels (more than window points on a high-density screen).
  const Rect area = PresentArea({static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
  // Points per pixel: a window 400 points and 800 pixels wide gives 0.5, so an area starting at
  // pixel 100 starts at point 50.
  const float sx = static_cast<float>(w) / static_cast<float>(outputWidth);
  const float sy = static_cast<float>(h) / static_cast<float>(outputHeight);
  return {area.x * sx, area.y * sy, area.width * sx, area.height * sy};
}

Vector2 Display::WindowToGame(Vector2 windowPoint) const {
  const Rect area = gameAreaInWindow();
  // An empty area has no scale to divide by, so the result is a default point.
  if (area.width <= 0.0f || area.height <= 0.0f) return {};
  // With an area 400 wide starting at 50 and a game 800 wide, window x 250 becomes (250 - 50) *
  // 800 / 400 = 400. The result is not clamped.
  return {(windowPoint.x - area.x) * static_cast<float>(width_) / area.width,
          (windowPoint.y - area.y) * static_cast<float>(height_) / area.height};
}

// The inverse of WindowToGame: game x 400 in that example goes back to 50 + 400 * 400 / 800 = 250.
Vector2 Display::GameToWindow(Vector2 gamePoint) const {
  const Rect area = gameAreaInWindow();
  return {area.x + gamePoint.x * area.width / static_cast<float>(width_),
          area.y + gamePoint.y * area.height / static_cast<float>(height_)};
}

void Display::SetIcon(const PixelArtPicture& picture) {
  if (window_ == nullptr || picture.pixels.empty()) return;
  // The surface borrows the picture's pixels, four bytes each with no row padding. The const_cast
  // is there because SDL takes a mutable pointer.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width,
                                                         picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA8888);
  if (icon == nullptr) {
    Log::Warning(std::string("[Display] cannot make the window icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  // SDL keeps its own copy of the icon, so the surface can go now; freeing it leaves the borrowed
  // pixels alone.
  SDL_FreeSurface(icon);
}

std::string Display::DriverDescription() const {
  SDL_RendererInfo info{};
  // The query runs before info.name is read, so a missing renderer or a failed query gives "none".
  const char* renderer = renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "none";
  if (window_ == nullptr) return std::string("video off-screen, renderer ") + renderer;
  const char* video = SDL_GetCurrentVideoDriver();
  return std::string("video ") + (video != nullptr ? video : "unknown") + (fullscreen_ ? " full screen" : " windowed") +
         ", renderer " + renderer;
}

void Display::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr || fullscreen == fullscreen_) return;
  // Desktop fullscreen covers the screen at its current resolution instead of changing the video
  // mode.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("[Display] cannot change fullscreen: ") + SDL_GetError());
    return;
  }
  // Updated only on success, so after a failure the next toggle tries the same change again.
  fullscreen_ = fullscreen;
}

}  // namespace engine
