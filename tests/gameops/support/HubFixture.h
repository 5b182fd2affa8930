#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "gameops/PlenthApp.h"

namespace Plenth::GameOps::testing {

// A scene of its own, a fresh data folder, the game's assets and a frozen wall clock, for
// tests that start the service hub without the rest of the game.
class HubFixture : public ::testing::Test {
 protected:
  // 2026-01-05 12:00 UTC.
  static constexpr int64_t kStartUnixSeconds = 1767614400;

  HubFixture() {
    folder_ = std::filesystem::temp_directory_path() /
              ("grindleby-hub-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::DataFolder::SetOverride(folder_);
    engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
    engine::PlayerPrefs::Open(folder_);
    engine::Time::Reset();
    engine::MainThreadQueue::Clear();
    scene_->MakeCurrent();
  }
  ~HubFixture() override {
    scene_.reset();
    engine::MainThreadQueue::Clear();
    engine::PlayerPrefs::Close();
    engine::Resources::ClearCache();
    engine::DataFolder::Reset();
    engine::Time::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A hub on its own object, as the bridge makes it, initialised unless asked not to.
  PlenthApp* CreateHub(bool initialize = true) {
    engine::GameObject* object = engine::GameObject::Create("PlenthApp");
    auto* hub = object->AddComponent<PlenthApp>();
    if (initialize) hub->Initialize();
    return hub;
  }

  void Step(int frames = 1) { scene_->Step(frames); }
  engine::Scene& scene() { return *scene_; }

  // Destroys every object (the hub with them) and goes on in an empty scene.
  void ReplaceScene() {
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>();
    scene_->MakeCurrent();
  }

  const std::filesystem::path& Folder() const { return folder_; }

  engine::ManualWallClock clock_{kStartUnixSeconds};
  engine::LogCapture log_;

 private:
  std::filesystem::path folder_;
  // Built last and destroyed first, so objects are gone before the stores they save to close.
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>();
};

}  // namespace Plenth::GameOps::testing
