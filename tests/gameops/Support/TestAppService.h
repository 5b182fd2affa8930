#pragma once

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "gameops/IMainAppService.h"

namespace gameops_test {

// A component that only hosts the routines of the test's service hub.
class RoutineHost : public engine::Component {};

// The service hub's interface as the services see it, over a real scene: routines run on a
// component, main-thread work goes through the engine's queue, and the readiness flags, pause,
// date and quit notifications are the test's to set and raise.
class TestAppService : public Plenth::GameOps::IMainAppService {
 public:
  TestAppService() {
    engine::Time::Reset();
    engine::MainThreadQueue::Clear();
    scene_.MakeCurrent();
    host_ = engine::GameObject::Create("Hub")->AddComponent<RoutineHost>();
  }
  ~TestAppService() override {
    engine::MainThreadQueue::Clear();
    engine::Time::Reset();
  }

  void Step(int frames = 1) { scene_.Step(frames); }
  engine::Scene& Scene() { return scene_; }
  // The component the routines run on.
  engine::Component& Host() { return *host_; }

  void RunOnMainThread(std::function<void()> action) override { engine::MainThreadQueue::Post(std::move(action)); }
  engine::CoroutineHandle StartRoutine(engine::Coroutine routine) override { return host_->StartCoroutine(std::move(routine)); }
  void StopRoutine(engine::CoroutineHandle handle) override { host_->StopCoroutine(handle); }
  bool IsAppPaused() const override { return false; }
  // Both forms, so this compiles against the interface whether the question is const or not.
  bool ShouldMuteVideoAd() const { return false; }
  bool ShouldMuteVideoAd() { return false; }
  bool IsFirebaseReady() const override { return firebaseReady; }
  bool IsAdjustReady() const override { return adjustReady; }
  std::string FBAppId() const override { return {}; }
  void SetAppInputActive(bool) override {}
  Subscription SubscribeAppPause(AppPaused callback) override { return paused.Add(std::move(callback)); }
  void UnSubscribeAppPause(Subscription s) override { paused.Remove(s); }
  Subscription SubscribeAppQuit(AppQuit callback) override { return quit.Add(std::move(callback)); }
  void UnSubscribeAppQuit(Subscription s) override { quit.Remove(s); }
  Subscription SubscribeAppPerfChanged(AppPerfChanged callback) override { return perf.Add(std::move(callback)); }
  void UnSubscribeAppPerfChanged(Subscription s) override { perf.Remove(s); }
  Subscription SubscribeAppDateChanged(AppDateChanged callback) override { return dateChanged.Add(std::move(callback)); }
  void UnSubscribeAppDateChanged(Subscription s) override { dateChanged.Remove(s); }
  void ShouldApplyFetchedConfigs() override {}

  bool firebaseReady = false;
  bool adjustReady = false;
  engine::Event<bool> paused;
  engine::Event<> quit;
  engine::Event<bool> perf;
  engine::Event<> dateChanged;

 private:
  engine::Scene scene_;
  RoutineHost* host_ = nullptr;
};

// A fresh data folder with the preference store opened in it, in UTC, for one test.
class TestDataFolder {
 public:
  TestDataFolder() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "grindleby-gameops-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
    if (const char* tz = getenv("TZ")) oldTz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    engine::PlayerPrefs::Open(path_);
  }
  ~TestDataFolder() {
    engine::PlayerPrefs::Close();
    if (oldTz_) {
      setenv("TZ", oldTz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TestDataFolder(const TestDataFolder&) = delete;
  TestDataFolder& operator=(const TestDataFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Closes and opens the preference store again, as a new run of the game would.
  void Reopen() { engine::PlayerPrefs::Open(path_); }

 private:
  std::filesystem::path path_;
  std::optional<std::string> oldTz_;
};

}  // namespace gameops_test
