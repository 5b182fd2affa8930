#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/time/WallClock.h"
#include "game/Character/Character.h"

namespace grindleby::testing {

// The real game, booted headless in a temporary data folder for one test and stepped frame by
// frame: "press right for 30 frames, jump, expect the death counter at 4". The data folder,
// the event stream, the clock, input and the asset root are the harness's while it lives and
// are put back (the folder removed) when it ends. One harness at a time.
class GameHarness {
 public:
  // Where the wall clock stands when a harness starts (2026-01-05, a Monday, 12:00 UTC).
  static constexpr int64_t kStartUnixSeconds = 1767614400;

  GameHarness();
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // --- Booting: each loads a scene and runs its first frame; false (and a test failure) when it does not load.
  // The one scene of the app: the start sequence and the modules (its music shortened to one bar).
  bool BootMain();
  // The same without the loading screen (and so without the menu it leads to), for tests of one
  // screen or module that want the layers to themselves.
  bool BootMainWithoutMenus();
  // The stand-alone level scene playing level `level` ("Levels/Level_<level>").
  bool BootTestLevel(int level);
  // The stand-alone level scene playing a level document.
  bool BootLevelDocument(nlohmann::json document, std::string_view name = "test level");
  bool BootLevelFile(const std::filesystem::path& file);
  // In the main scene, what the menu's play button does: builds `level` and gives the
  // character control at its start; false when there is no level manager or no character.
  bool PlayLevel(int level);
  // Any scene template by resource path, without a first frame.
  bool Load(std::string_view scenePath);
  // The stand-alone level scene for `level`, without a first frame: a replay's frame 1 is then
  // the scene's first frame, as the app plays it.
  bool LoadTestLevel(int level);

  // Destroys every object and starts an empty scene in the same data folder; the clock, the
  // frame count and the assets carry on.
  void ReplaceScene();

  // --- Content: the game's assets are used in place until a test changes one; then the harness
  // works on a private copy.
  // Writes `text` to the asset `relative` ("Levels/Level_90.json").
  void WriteAsset(std::string_view relative, std::string_view text);

  // --- Frames.
  // Runs `frames` frames as the app does: input first, then the scene.
  void Step(int frames = 1);
  // Steps until `done` holds; the number of frames stepped (0 when it held at once), or -1 after `limit`.
  int StepUntil(const std::function<bool()>& done, int limit);
  // Plays replay text (frame 1 = the next frame) for `frames` frames, calling `afterEachFrame`
  // after each; false on a malformed replay.
  bool Play(std::string_view replayText, int frames, const std::function<void()>& afterEachFrame = {});
  // Plays replay text (frame 1 = the next frame) until `done` holds after a frame; that frame's
  // number, or a negative number when it did not within `limit` frames or the replay is malformed.
  int PlayUntil(std::string_view replayText, int limit, const std::function<bool()>& done);
  int64_t Frame() const;

  // --- Input: each takes effect at the next frame stepped.
  void Press(engine::Key key);
  void Release(engine::Key key);
  // Holds `key` for `frames` frames stepped here; it is up again from the next frame.
  void Hold(engine::Key key, int frames);
  // Pressed for one frame and released at the next.
  void Tap(engine::Key key);
  // Taps the UI element named `nameOrPath` and runs the two frames a tap takes; false when
  // there is no event system or no such element on screen.
  bool TapUi(std::string_view nameOrPath);

  // --- The wall clock, frozen at kStartUnixSeconds until moved.
  void AdvanceClock(std::chrono::system_clock::duration by);
  engine::ManualWallClock& Clock() { return clock_; }

  // --- The event stream (the --events lines) written so far.
  std::vector<nlohmann::json> Events() const;
  // The events named `name`, without their frame and name.
  std::vector<nlohmann::json> Events(std::string_view name) const;

  // --- The log lines written since the harness started.
  const engine::LogCapture& Log() const { return log_; }

  // --- State.
  engine::Scene& scene() { return *scene_; }
  engine::GameObject* Find(std::string_view nameOrPath) const;
  template <class T>
  T* FindComponent(std::string_view nameOrPath) const {
    engine::GameObject* object = Find(nameOrPath);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // The first live component of type T anywhere in the scene.
  template <class T>
  T* FindFirst() const {
    for (engine::GameObject* root : scene_->RootObjects()) {
      if (root->IsDestroyQueued()) continue;
      if (T* found = root->GetComponentInChildren<T>(/*includeInactive=*/true)) return found;
    }
    return nullptr;
  }
  // The character of the character manager; null before one is built.
  static Scarrow::Character* Character();
  std::optional<engine::Vector3> CharacterPosition() const;
  std::optional<Scarrow::Character::State> CharacterState() const;
  // The death counter as the game shows it.
  static int DeathCounter();
  // The stored (encrypted) player record as JSON; null when nothing was saved.
  static nlohmann::json SavedRecord();
  const std::filesystem::path& DataFolder() const { return dataFolder_; }

 private:
  bool BootScene(std::string_view scenePath);
  void BeginFrame();

  std::filesystem::path folder_;
  std::filesystem::path dataFolder_;
  std::filesystem::path eventsFile_;
  bool ownsAssetCopy_ = false;
  // The game's state is static (singletons, input, the clock): two harnesses would share it.
  static inline bool alive_ = false;
  std::vector<std::pair<engine::Key, bool>> pendingKeys_;
  engine::ManualWallClock clock_{kStartUnixSeconds};
  engine::LogCapture log_;
  // Built last and destroyed first, so objects are gone before the stores they save to close.
  std::unique_ptr<engine::Scene> scene_;
};

}  // namespace grindleby::testing
