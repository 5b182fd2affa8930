#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace engine::testing {

// The hooks a frame ran, in order, as "Object.Hook".
struct LifecycleJournal {
  std::vector<std::string> lines;

  void Add(std::string line) { lines.push_back(std::move(line)); }
  // Returns what was written since the last call and starts afresh.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Writes every lifecycle hook to a journal; optional actions run inside Start, Update and LateUpdate.
class HookRecorder : public Component {
 public:
  explicit HookRecorder(LifecycleJournal* journal) : journal_(journal) {}

  std::function<void(HookRecorder&)> onStart;
  std::function<void(HookRecorder&)> onUpdate;
  std::function<void(HookRecorder&)> onLateUpdate;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    Note("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { journal_->Add(name() + "." + what); }

 private:
  LifecycleJournal* journal_;
};

// A fresh scene at frame 0 for each test.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    Time::Reset();
    scene.MakeCurrent();
  }
  ~SceneTest() override { Time::Reset(); }

  HookRecorder* Spawn(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<HookRecorder>(&journal);
  }

  LifecycleJournal journal;
  Scene scene;
};

}  // namespace engine::testing
