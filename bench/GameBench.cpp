#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/Character/Character.h"
#include "game/Level/Bootstrap.h"
#include "game/Managers/CharacterManager.h"
#include "game/SaveData/SaveDataManager.h"

// Costs of the game itself: one save of the player record, a headless frame of level 1 with the
// character running, and building level 1 from its template.

namespace {

// A fresh preference store in a temporary folder for one benchmark; removed when it ends.
class TemporaryDataFolder {
 public:
  explicit TemporaryDataFolder(const char* name)
      : folder_(std::filesystem::temp_directory_path() /
                ("grindleby-bench-" + std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::PlayerPrefs::Open(folder_);
  }
  ~TemporaryDataFolder() {
    engine::PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

// Serialise, encrypt and write the store to disk, as every progress change does.
void BM_SaveUserData(benchmark::State& state) {
  TemporaryDataFolder data("save");
  engine::Scene scene;
  scene.MakeCurrent();
  auto* manager = engine::GameObject::Create("SaveDataManager")->AddComponent<Scarrow::SaveDataManager>();
  manager->LoadUserData();
  manager->GetUserData().CurrentLevel = 3;
  manager->GetUserData().OwnedSkinIDs = {0, 1, 2};
  for (auto _ : state) {
    manager->SaveUserData();
  }
}
BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMicrosecond);

// The stand-alone level scene on level 1, the character held running right: frames per second
// of simulation (no drawing, as a headless run) and heap allocations per steady frame.
void BM_TestLevelFrameRunningRight(benchmark::State& state) {
  TemporaryDataFolder data("level-frame");
  engine::Time::Reset();
  engine::Input::Reset();
  engine::Scene scene;
  scene.MakeCurrent();
  Scarrow::Bootstrap::RequestLevel(1);
  if (engine::Instantiate(engine::Template::LoadResource("Scenes/TestLevel")) == nullptr) {
    Scarrow::Bootstrap::RequestLevel(0);
    state.SkipWithError("Scenes/TestLevel did not load");
    return;
  }
  for (int i = 0; i < 10; ++i) {  // settle on the floor
    engine::Input::BeginFrame();
    scene.Step();
  }
  engine::Input::InjectKey(engine::Key::D, true);
  // The run to the crate, which then holds the character for the steady frames.
  const int64_t runBefore = bench::HeapAllocationCount();
  for (int i = 0; i < 110; ++i) {
    engine::Input::BeginFrame();
    scene.Step();
  }
  state.counters["allocs_per_run_frame"] = static_cast<double>(bench::HeapAllocationCount() - runBefore) / 110.0;
  const int64_t allocationsBefore = bench::HeapAllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Input::BeginFrame();
    scene.Step();
    ++frames;
  }
  const int64_t allocations = bench::HeapAllocationCount() - allocationsBefore;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames == 0 ? 1 : frames);
  state.counters["objects"] = scene.ObjectCount();
  if (auto* manager = Scarrow::CharacterManager::Instance(); manager && manager->GetCharacter()) {
    state.counters["character_x"] = manager->GetCharacter()->transform()->position().x;
  }
  engine::Input::Reset();
  Scarrow::Bootstrap::RequestLevel(0);
}
BENCHMARK(BM_TestLevelFrameRunningRight)->Unit(benchmark::kMicrosecond);

// Building a copy of level 1 from its (cached) template and taking it down again.
void BM_InstantiateAndDestroyLevel1(benchmark::State& state) {
  TemporaryDataFolder data("level-build");
  engine::Scene scene;
  scene.MakeCurrent();
  std::shared_ptr<engine::Template> level = engine::Template::LoadResource("Levels/Level_1");
  if (level == nullptr) {
    state.SkipWithError("Levels/Level_1 did not load");
    return;
  }
  int objects = 0;
  for (auto _ : state) {
    engine::GameObject* root = engine::Instantiate(*level);
    objects = scene.ObjectCount();
    scene.DestroyImmediate(root);
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_InstantiateAndDestroyLevel1)->Unit(benchmark::kMicrosecond);

// A respawn in the stand-alone level scene: the level replaced by its spare copy, then the frame
// that takes the old copy down. Heap allocations per respawn beside the time; the two frames
// after it, which build the next spare, are counted apart (and timed with it).
void BM_RespawnLevel1(benchmark::State& state) {
  TemporaryDataFolder data("respawn");
  engine::Time::Reset();
  engine::Input::Reset();
  engine::Scene scene;
  scene.MakeCurrent();
  Scarrow::Bootstrap::RequestLevel(1);
  if (engine::Instantiate(engine::Template::LoadResource("Scenes/TestLevel")) == nullptr ||
      Scarrow::Bootstrap::Instance() == nullptr) {
    Scarrow::Bootstrap::RequestLevel(0);
    state.SkipWithError("Scenes/TestLevel did not load");
    return;
  }
  for (int i = 0; i < 10; ++i) {
    engine::Input::BeginFrame();
    scene.Step();
  }
  int64_t respawnAllocations = 0;
  int64_t spareAllocations = 0;
  int64_t respawns = 0;
  for (auto _ : state) {
    const int64_t atRespawn = bench::HeapAllocationCount();
    Scarrow::Bootstrap::Instance()->RestartLevel();
    engine::Input::BeginFrame();
    scene.Step();
    const int64_t atSpare = bench::HeapAllocationCount();
    respawnAllocations += atSpare - atRespawn;
    for (int i = 0; i < 2; ++i) {
      engine::Input::BeginFrame();
      scene.Step();
    }
    spareAllocations += bench::HeapAllocationCount() - atSpare;
    ++respawns;
  }
  state.counters["allocs_per_respawn"] = static_cast<double>(respawnAllocations) / static_cast<double>(respawns);
  state.counters["allocs_per_spare_build"] = static_cast<double>(spareAllocations) / static_cast<double>(respawns);
  state.counters["objects"] = scene.ObjectCount();
  Scarrow::Bootstrap::RequestLevel(0);
}
BENCHMARK(BM_RespawnLevel1)->Unit(benchmark::kMicrosecond);

}  // namespace
