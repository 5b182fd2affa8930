// Headless rendering of a thousand sprites per frame on the software target.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "bench/CountingAllocator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace {

// 1,000 ducks (one unit, 60 pixels tall) spread over the view; every `rotatedEvery`th one turned,
// and, when `twoTextures`, every other one from a second texture in alternating sorting order.
void RenderThousandSprites(benchmark::State& state) {
  const int rotatedEvery = static_cast<int>(state.range(0));
  const bool twoTextures = state.range(1) != 0;
  engine::Scene scene;
  scene.MakeCurrent();
  auto display = engine::Display::OpenHeadless();
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->AddComponent<engine::Camera>();
  auto duck = engine::Sprite::LoadResource("Sprites/Engine/Duck#idle_0");
  auto other = engine::Sprite::Create(engine::Texture::FromPixels(12, 12, std::vector<uint32_t>(144, 0x3366CCFFu)),
                                      {0, 0, 12, 12}, {0.5f, 0.0f}, 12.0f);
  if (!display || !duck || !other) {
    state.SkipWithError("no display or sprite");
    return;
  }
  uint32_t seed = 12345u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Sprite");
    object->transform()->SetPosition({next() * 9.0f - 4.5f, next() * 16.0f - 8.0f});
    if (rotatedEvery > 0 && i % rotatedEvery == 0) object->transform()->SetLocalEulerAngles({0, 0, next() * 360.0f});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    const bool second = twoTextures && i % 2 == 1;
    renderer->SetSprite(second ? other : duck);
    renderer->SetSortingOrder(twoTextures ? i : 0);
  }
  engine::Graphics& graphics = display->graphics();
  display->RenderFrame();  // warm: uploads textures, sizes buffers
  int64_t drawCalls = 0;
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = bench::HeapAllocationCount();
    display->RenderFrame();
    allocations += bench::HeapAllocationCount() - before;
    drawCalls += graphics.drawCalls();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["drawCalls/frame"] = static_cast<double>(drawCalls) / frames;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
}


}  // namespace

// Arguments: every how manyth sprite is rotated (0 = none), and whether two textures interleave.
BENCHMARK(RenderThousandSprites)->Args({0, 0})->Args({10, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);
