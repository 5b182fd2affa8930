// Physics through the engine (scene step: transform sync, Box2D step, write-back, contact
// delivery) against Box2D stepping the same world by itself. Both run the same 200 boxes
// falling onto a floor and settling. Instructions per frame, one window at a time:
//   valgrind --tool=callgrind --toggle-collect='*StepEngineFrames*'
//            bench/engine_bench --benchmark_filter=BM_PhysicsSettleEngine
// (likewise *StepRawFrames* / BM_PhysicsSettleRaw, *StepEngineSteadyFrames* / BM_PhysicsSteadyEngine,
// *StepRawSteadyFrames* / BM_PhysicsSteadyRaw), then divide the total by 3 × the window's frames.
// `callgrind_annotate` on the steady window lists no malloc: a steady frame allocates nothing.
#include <memory>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kBoxSize = 0.8f;
constexpr int kSettleFrames = 300;
constexpr int kSteadyWarmUpFrames = 900;
constexpr int kSteadyFrames = 120;

engine::Vector2 BoxStart(int column, int row) {
  return {-9.5f + static_cast<float>(column), 1.5f + 1.1f * static_cast<float>(row)};
}

std::unique_ptr<engine::Scene> BuildEngineWorld() {
  engine::Time::Reset();
  auto scene = std::make_unique<engine::Scene>();
  scene->MakeCurrent();
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({40.0f, 1.0f});
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      engine::GameObject* box = engine::GameObject::Create("Box");
      box->transform()->SetPosition(BoxStart(column, row));
      box->AddComponent<engine::Rigidbody2D>();
      box->AddComponent<engine::BoxCollider2D>()->SetSize({kBoxSize, kBoxSize});
    }
  }
  return scene;
}

// The same bodies, fixtures, mass (1) and friction as the engine makes.
std::unique_ptr<b2World> BuildRawWorld() {
  auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  b2BodyDef floorDef;
  b2Body* floor = world->CreateBody(&floorDef);
  b2PolygonShape floorShape;
  floorShape.SetAsBox(20.0f, 0.5f);
  floor->CreateFixture(&floorShape, 0.0f);
  b2PolygonShape boxShape;
  boxShape.SetAsBox(kBoxSize * 0.5f, kBoxSize * 0.5f);
  b2FixtureDef fixture;
  fixture.shape = &boxShape;
  fixture.density = 1.0f / (kBoxSize * kBoxSize);
  fixture.friction = 0.4f;
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      const engine::Vector2 start = BoxStart(column, row);
      def.position.Set(start.x, start.y);
      world->CreateBody(&def)->CreateFixture(&fixture);
    }
  }
  return world;
}

__attribute__((noinline)) void StepEngineFrames(engine::Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) scene.Step();
}

__attribute__((noinline)) void StepRawFrames(b2World& world, int frames) {
  for (int i = 0; i < frames; ++i) {
    world.Step(engine::Physics2D::kTimeStep, engine::Physics2D::kVelocityIterations,
               engine::Physics2D::kPositionIterations);
  }
}

// Steady state: nothing lands or leaves any more; no frame should allocate.
__attribute__((noinline)) void StepEngineSteadyFrames(engine::Scene& scene, int frames) { StepEngineFrames(scene, frames); }
__attribute__((noinline)) void StepRawSteadyFrames(b2World& world, int frames) { StepRawFrames(world, frames); }

void BM_PhysicsSettleEngine(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = BuildEngineWorld();
    state.ResumeTiming();
    StepEngineFrames(*scene, kSettleFrames);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSettleFrames);
}
BENCHMARK(BM_PhysicsSettleEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PhysicsSettleRaw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = BuildRawWorld();
    state.ResumeTiming();
    StepRawFrames(*world, kSettleFrames);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSettleFrames);
}
BENCHMARK(BM_PhysicsSettleRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PhysicsSteadyEngine(benchmark::State& state) {
  auto scene = BuildEngineWorld();
  StepEngineFrames(*scene, kSteadyWarmUpFrames);
  for (auto _ : state) StepEngineSteadyFrames(*scene, kSteadyFrames);
  state.SetItemsProcessed(state.iterations() * kSteadyFrames);
}
BENCHMARK(BM_PhysicsSteadyEngine)->Unit(benchmark::kMicrosecond)->Iterations(3);

void BM_PhysicsSteadyRaw(benchmark::State& state) {
  auto world = BuildRawWorld();
  StepRawFrames(*world, kSteadyWarmUpFrames);
  for (auto _ : state) StepRawSteadyFrames(*world, kSteadyFrames);
  state.SetItemsProcessed(state.iterations() * kSteadyFrames);
}
BENCHMARK(BM_PhysicsSteadyRaw)->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace
