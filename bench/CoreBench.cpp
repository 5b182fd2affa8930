#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"

// Frame cost of the object model: Scene::Step over a thousand updating objects, and the heap
// allocations of a steady frame, which must be none; one variant adds 100 endless tweens.

namespace {

using engine::Component;
using engine::Coroutine;
using engine::GameObject;
using engine::Scene;
using engine::Time;
using engine::Transform;
using engine::Vector3;

constexpr int kObjects = 1000;

// Sways its transform a little every frame.
class Swayer : public Component {
 public:
  explicit Swayer(float phase) : phase_(phase) {}
  void Update() override {
    phase_ += Time::deltaTime();
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({std::sin(phase_) * 0.01f, p.y, p.z});
  }

 private:
  float phase_;
};

// Reads its world position each frame, as a renderer or a collider sync would.
class WorldReader : public Component {
 public:
  void LateUpdate() override { sum_ += transform()->position().x; }
  float sum_ = 0.0f;
};

// Waits on each kind of frame wait in turn, for ever.
class Waiter : public Component {
 public:
  void Start() override { StartCoroutine(Loop()); }
  Coroutine Loop() {
    for (;;) {
      co_await engine::NextFrame{};
      co_await engine::WaitForSeconds(0.05f);
      co_await engine::WaitForFixedUpdate{};
      co_await engine::WaitForEndOfFrame{};
    }
  }
};

void BuildFlat(int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* o = GameObject::Create("Mover" + std::to_string(i));
    o->transform()->SetLocalPosition({0.0f, static_cast<float>(i), 0.0f});
    o->AddComponent<Swayer>(static_cast<float>(i));
  }
}

// Ten roots, each with nine children of ten grandchildren each: 1,000 objects, three deep.
void BuildHierarchy() {
  int n = 0;
  for (int r = 0; r < 10; ++r) {
    GameObject* root = GameObject::Create("Root" + std::to_string(r));
    root->AddComponent<Swayer>(static_cast<float>(n++));
    for (int c = 0; c < 9; ++c) {
      GameObject* child = GameObject::Create("Child", root->transform());
      child->AddComponent<Swayer>(static_cast<float>(n++));
      for (int g = 0; g < 10; ++g) {
        GameObject* leaf = GameObject::Create("Leaf", child->transform());
        leaf->AddComponent<Swayer>(static_cast<float>(n++));
        leaf->AddComponent<WorldReader>();
      }
    }
  }
}

// Runs the frames, reports allocations per steady frame and fails the run when there are any.
void RunFrames(benchmark::State& state, Scene& scene) {
  scene.Step(10);  // starts, first waits, list growth
  const int64_t probeBefore = bench::HeapAllocationCount();
  int* probe = new int(1);
  benchmark::DoNotOptimize(probe);
  delete probe;
  if (bench::HeapAllocationCount() == probeBefore) state.SkipWithError("the counting allocator is not installed");
  const int64_t allocationsBefore = bench::HeapAllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    scene.Step();
    ++frames;
  }
  const double perFrame = static_cast<double>(bench::HeapAllocationCount() - allocationsBefore) /
                          static_cast<double>(frames == 0 ? 1 : frames);
  state.counters["allocs_per_frame"] = perFrame;
  state.counters["objects"] = scene.ObjectCount();
  if (perFrame > 0.0) state.SkipWithError("a steady frame allocated on the heap");
}

void BM_FrameFlat(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  scene.MakeCurrent();
  BuildFlat(kObjects);
  RunFrames(state, scene);
}
BENCHMARK(BM_FrameFlat)->Unit(benchmark::kMicrosecond);

void BM_FrameHierarchy(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  scene.MakeCurrent();
  BuildHierarchy();
  RunFrames(state, scene);
}
BENCHMARK(BM_FrameHierarchy)->Unit(benchmark::kMicrosecond);

void BM_FrameTimedSequences(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  scene.MakeCurrent();
  BuildFlat(kObjects);
  for (GameObject* root : scene.RootObjects()) root->AddComponent<Waiter>();
  RunFrames(state, scene);
}
BENCHMARK(BM_FrameTimedSequences)->Unit(benchmark::kMicrosecond);

// The frame the engine promises to carry: 1,000 updating objects and 100 running tweens.
void BM_FrameWithTweens(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  scene.MakeCurrent();
  BuildFlat(kObjects);
  const auto& roots = scene.RootObjects();
  for (size_t i = 0; i < 100; ++i) {
    Transform* t = roots[i * 10]->transform();
    engine::DOScale(t, 1.5f, 0.5f + 0.01f * static_cast<float>(i)).SetLoops(-1, engine::LoopType::Yoyo);
  }
  RunFrames(state, scene);
}
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
