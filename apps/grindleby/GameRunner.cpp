#include "apps/grindleby/GameRunner.h"

#include "apps/grindleby/GameStateSnapshot.h"
#include "apps/grindleby/MainLevelStart.h"
#include "apps/grindleby/RunBanner.h"
#include "apps/grindleby/WindowPreferences.h"
#include "apps/grindleby/WindowPresenter.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/render/WorldRenderer.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/resources/TreeDescription.h"
#include "engine/time/FramePacer.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "game/Level/Bootstrap.h"
#include "gameops/sdk/crash/CrashReporter.h"
#include "game/Managers/ControlKeys.h"

namespace grindleby {
namespace {

constexpr const char* kMainScene = "Scenes/Main";
// The module kit's home-menu composition (--composition home).
constexpr const char* kHomeScene = "Scenes/Home";
// The stand-alone level scene: one level, no menus.
constexpr const char* kTestLevelScene = "Scenes/TestLevel";
// A headless run without --frames stops after this many frames (one minute of play).
constexpr int64_t kDefaultHeadlessFrames = 60 * 60;
// A minimised window checks for events this often instead of running frames.
constexpr int kMinimisedWaitMilliseconds = 100;

// Whether a level document's root object carries a `Level` (a root that instances another
// template is looked up in that one).
bool RootHasLevel(const nlohmann::json& root, int depth = 0) {
  if (!root.is_object() || depth > engine::kMaxObjectDepth) return false;
  if (auto instanced = root.find("template"); instanced != root.end() && instanced->is_string()) {
    auto inner = engine::Template::LoadResource(instanced->get<std::string>());
    return inner && RootHasLevel(inner->document(), depth + 1);
  }
  auto components = root.find("components");
  if (components == root.end() || !components->is_array()) return false;
  for (const auto& component : *components) {
    if (component.is_object() && component.value("type", nlohmann::json()) == "Level") return true;
  }
  return false;
}

// A level document from anywhere on disk; its resources still come from the asset folder.
std::shared_ptr<engine::Template> LoadLevelFile(const std::string& file) {
  std::string text;
  std::string reason;
  if (!engine::ReadContentFile(file, text, reason)) {
    engine::Log::Error("[Grindleby] Cannot read the level file " + engine::Shorten(file) + ": it " + reason);
    return nullptr;
  }
  nlohmann::json document;
  if (!engine::ParseJsonText(text, engine::Shorten(file), document, reason)) {
    engine::Log::Error("[Grindleby] Cannot use the level file: " + reason);
    return nullptr;
  }
  if (!RootHasLevel(document)) {
    engine::Log::Error("[Grindleby] The level file " + engine::Shorten(file) +
                       " has no Level on its root object; there is no level to play");
    return nullptr;
  }
  return engine::Template::FromJson(std::move(document), file);
}

bool WriteState(const std::string& file, const engine::Scene& scene) {
  std::ofstream out(file, std::ios::trunc);
  out << DescribeGameState(scene).dump(2) << '\n';
  if (!out) {
    engine::Log::Error("[Grindleby] Cannot write the state snapshot to " + file);
    return false;
  }
  return true;
}

// Owns one run: the display, the scene and the optional replay, recording and screenshots.
class GameSession {
 public:
  // The session runs the one scene, so objects are created in it from the start.
  explicit GameSession(const LaunchOptions& options) : options_(options) { scene_.MakeCurrent(); }

  int Run() {
    const int64_t lastFrame =
        options_.frames ? *options_.frames : (options_.headless ? kDefaultHeadlessFrames : INT64_MAX);
    if (!CheckScreenshotFrames(lastFrame)) return 2;
    display_ = options_.headless ? engine::Display::OpenHeadless() : OpenWindow();
    engine::Log::ReleaseFile(StartLine(engine::DataFolder::Path(),
                                       (display_ ? display_->DriverDescription() : std::string("no display")) +
                                           ", audio " + engine::AudioDevice::DriverName()));
    if (!display_) {
      engine::Log::Error("[Grindleby] No display could be opened; try --headless");
      return 1;
    }
    if (!display_->headless()) {
      engine::Display* display = display_.get();
      engine::Input::SetPointerMapping([display](engine::Vector2 p) { return display->WindowToGame(p); });
    }
    if (options_.replayFile) {
      replay_ = engine::InputReplay::Load(*options_.replayFile);
      if (!replay_) return 1;
    }
    if (options_.recordFile && !recorder_.Open(*options_.recordFile)) return 1;

    const char* scenePath = (options_.testLevel || options_.levelFile) ? kTestLevelScene : kMainScene;
    if (options_.composition) {
      engine::Log::Info("[Grindleby] Running the module kit's home-menu composition (" + std::string(kHomeScene) + ")");
      scenePath = kHomeScene;
    }
    if (options_.levelFile) {
      std::shared_ptr<engine::Template> level = LoadLevelFile(*options_.levelFile);
      if (!level) return 1;
      Scarrow::Bootstrap::RequestLevelTemplate(std::move(level));
    }
    if (const std::optional<int> level = options_.testLevel ? options_.testLevel : options_.mainLevel) {
      const std::string levelPath = "Levels/Level_" + std::to_string(*level);
      if (engine::Resources::ResolvePath(levelPath, {".json"}).empty()) {
        engine::Log::Error("[Grindleby] There is no level " + std::to_string(*level) + " (no " +
                           levelPath + " template in " + engine::Resources::Root().string() + ")");
        return 2;
      }
      // A level that exists but does not load has logged its reason.
      if (!engine::Template::LoadResource(levelPath)) return 1;
      if (options_.testLevel) Scarrow::Bootstrap::RequestLevel(*level);
    }
    auto sceneTemplate = engine::Template::LoadResource(scenePath);
    if (!sceneTemplate || engine::Instantiate(*sceneTemplate) == nullptr) {
      engine::Log::Error(std::string("[Grindleby] The scene \"") + scenePath + "\" did not load");
      return 1;
    }
    engine::EventStream::Emit("scene_loaded", {{"scene", scenePath}});

    int exitCode = display_->headless() ? RunHeadless(lastFrame) : RunWindowed(lastFrame);
    scene_.BroadcastApplicationQuit();
    if (mainLevelFailed_) exitCode = 1;
    if (options_.stateFile && !WriteState(*options_.stateFile, scene_)) exitCode = 1;
    recorder_.Close();
    return exitCode;
  }

 private:
  // Runs one frame of the simulation with this frame's input.
  void StepFrame() {
    if (inputSeen_) engine::Input::BeginFrame();
    inputSeen_ = true;
    const int64_t frame = engine::Time::frameCount() + 1;
    if (replay_) replay_->Apply(frame);
    scene_.Step();
    // The modules exist after the main scene's first frame.
    if (frame == 1 && options_.mainLevel && !StartMainLevel(*options_.mainLevel)) mainLevelFailed_ = true;
    recorder_.Capture(engine::Time::frameCount());
  }

  // A picture asked for after the run's last frame would silently never be taken.
  bool CheckScreenshotFrames(int64_t lastFrame) const {
    for (const auto& shot : options_.screenshots) {
      if (shot.frame > lastFrame) {
        engine::Log::Error("[Grindleby] --screenshot " + engine::Shorten(shot.file) + "@" + std::to_string(shot.frame) +
                           " is never taken: the run stops after frame " + std::to_string(lastFrame) +
                           (options_.frames ? " (--frames)" : " (the headless default; give --frames)"));
        return false;
      }
    }
    return true;
  }

  // Screenshots asked for this frame; a request for frame -1 is taken at the end.
  bool WantsScreenshot(int64_t frame, bool last) const {
    for (const auto& shot : options_.screenshots) {
      if (shot.frame == frame || (last && shot.frame < 0)) return true;
    }
    return false;
  }

  void SaveScreenshots(int64_t frame, bool last) {
    for (const auto& shot : options_.screenshots) {
      if (shot.frame != frame && !(last && shot.frame < 0)) continue;
      if (display_->SaveScreenshot(shot.file)) {
        engine::EventStream::Emit("screenshot_saved", {{"file", shot.file}});
      } else {
        screenshotFailed_ = true;
      }
    }
  }

  // Drains SDL's queue: input, window changes and app notifications. Returns false on quit.
  // Input starts a new frame only once a simulation frame has seen the last one, so a press
  // that arrives between two frames is never dropped.
  bool PumpEvents() {
    if (inputSeen_) engine::Input::BeginFrame();
    inputSeen_ = false;
    SDL_Event event;
    bool running = true;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          scene_.BroadcastApplicationPause(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          scene_.BroadcastApplicationPause(false);
          break;
        case SDL_WINDOWEVENT:
          presenter_.Invalidate();
          HandleWindowEvent(event.window.event);
          break;
        default:
          break;
      }
      engine::Input::HandleSdlEvent(event);
    }
    return running;
  }

  void HandleWindowEvent(uint8_t windowEvent) {
    switch (windowEvent) {
      case SDL_WINDOWEVENT_FOCUS_LOST: scene_.BroadcastApplicationFocus(false); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: scene_.BroadcastApplicationFocus(true); break;
      case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        scene_.BroadcastApplicationPause(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        if (minimised_) scene_.BroadcastApplicationPause(false);
        minimised_ = false;
        break;
      default: break;
    }
  }

  int RunHeadless(int64_t lastFrame) {
    bool running = true;
    while (running && engine::Time::frameCount() < lastFrame) {
      running = PumpEvents();
      StepFrame();
      running = running && !engine::Application::IsQuitRequested();
      const int64_t frame = engine::Time::frameCount();
      const bool last = !running || frame >= lastFrame;
      // Headless frames are drawn only when a picture is asked for.
      if (WantsScreenshot(frame, last)) {
        display_->RenderFrame();
        SaveScreenshots(frame, last);
      }
    }
    return screenshotFailed_ ? 1 : 0;
  }

  int RunWindowed(int64_t lastFrame) {
    // Frames run at exactly 60 Hz of real time; rendering follows each batch of frames. The
    // game's time stands still while the window is minimised.
    engine::FramePacer pacer(engine::WallClock::MonotonicSeconds());
    bool running = true;
    while (running && engine::Time::frameCount() < lastFrame) {
      running = PumpEvents();
      if (engine::Input::GetKeyDown(engine::Key::F11)) {
        display_->ToggleFullscreen();
        WindowPreferences::RememberFullscreen(display_->fullscreen());
      }
      if (engine::Input::GetKeyDown(engine::Key::F12)) SaveKeyScreenshot();
      pacer.SetPaused(minimised_, engine::WallClock::MonotonicSeconds());
      if (minimised_) {
        SDL_WaitEventTimeout(nullptr, kMinimisedWaitMilliseconds);
        continue;
      }
      const int due = pacer.FramesDue(engine::WallClock::MonotonicSeconds());
      int frames = 0;
      while (frames < due && engine::Time::frameCount() < lastFrame && !engine::Application::IsQuitRequested()) {
        StepFrame();
        ++frames;
        // A picture asked for a frame inside a catch-up batch is taken then, not skipped.
        const int64_t stepped = engine::Time::frameCount();
        if (frames < due && stepped < lastFrame && WantsScreenshot(stepped, false)) {
          display_->BeginFrame();
          engine::RenderWorld(display_->graphics());
          SaveScreenshots(stepped, false);
        }
      }
      running = running && !engine::Application::IsQuitRequested();
      const int64_t frame = engine::Time::frameCount();
      const bool last = !running || frame >= lastFrame;
      const bool screenshot = WantsScreenshot(frame, last);
      presenter_.Present(*display_, screenshot, [&] {
        if (screenshot) SaveScreenshots(frame, last);
      });
      const double untilNext = pacer.SecondsUntilNextFrame(engine::WallClock::MonotonicSeconds());
      if (running && untilNext > 0.0) WindowPresenter::WaitForInputOrTimeout(untilNext);
    }
    return screenshotFailed_ ? 1 : 0;
  }

  std::unique_ptr<engine::Display> OpenWindow() {
    engine::DisplaySettings settings;
    settings.fullscreen = WindowPreferences::StartsFullscreen(options_);
    settings.shrinkToDesktop = true;
    std::unique_ptr<engine::Display> display = engine::Display::OpenWindow(settings);
    if (display) display->SetIcon(WindowPreferences::Icon());
    return display;
  }

  void SaveKeyScreenshot() {
    const auto file = engine::DataFolder::Path() / ("screenshot-" + std::to_string(engine::WallClock::UnixSeconds()) +
                                                    "-" + std::to_string(engine::Time::frameCount()) + ".png");
    display_->RenderFrame();
    if (display_->SaveScreenshot(file)) engine::Log::Info("[Grindleby] Screenshot saved to " + file.string());
  }

  const LaunchOptions& options_;
  bool mainLevelFailed_ = false;
  std::unique_ptr<engine::Display> display_;
  engine::Scene scene_;
  std::optional<engine::InputReplay> replay_;
  engine::InputRecorder recorder_;
  WindowPresenter presenter_;
  bool screenshotFailed_ = false;
  // Whether a simulation frame has run since input last started a frame.
  bool inputSeen_ = true;
  bool minimised_ = false;
};

}  // namespace

int RunGame(const LaunchOptions& options) {
  if (options.headless) {
    // Headless runs need no display and no sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (options.dataDir) engine::DataFolder::SetOverride(*options.dataDir);
  // One game per data folder: a second one would tear the first one's saves.
  engine::DataFolderLock folderLock(engine::DataFolder::Path());
  if (folderLock.GetStatus() == engine::DataFolderLock::Status::Taken) {
    engine::Log::Error("[Grindleby] The game is already running on " + engine::DataFolder::Path().string() + " (" +
                       folderLock.Reason() + "); a second one is not started");
    return 1;
  }
  engine::DataFolder::OpenLogFile();
  // Tells of a crash report the last run left, and writes one if this run dies of a fatal signal.
  Plenth::GameOps::Sdk::CrashReporter::Install(engine::DataFolder::Path());
  if (folderLock.GetStatus() == engine::DataFolderLock::Status::Unavailable) {
    engine::Log::Warning("[Grindleby] Running without the data folder lock: " + folderLock.Reason());
  }
  if (options.assetsDir) engine::Resources::SetRoot(*options.assetsDir);
  if (options.safeArea) engine::Screen::SetEmulatedInsets(*options.safeArea);
  if (options.eventsFile && !engine::EventStream::Open(*options.eventsFile)) return 1;

  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    engine::Log::Error(std::string("[Grindleby] SDL could not start: ") + SDL_GetError());
    engine::Log::ReleaseFile(StartLine(engine::DataFolder::Path(), "no SDL"));
    return 1;
  }
  engine::Gamepads::LoadMappings(engine::DataFolder::Path() / engine::Gamepads::kMappingFileName);
  Scarrow::ControlKeys::Load(engine::DataFolder::Path());
  engine::AudioDevice::Open();
  int exitCode = GameSession(options).Run();
  engine::PlayerPrefs::Close();
  engine::AudioDevice::Close();
  engine::EventStream::Close();
  SDL_Quit();
  return exitCode;
}

}  // namespace grindleby
