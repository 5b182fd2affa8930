#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header is not installed here).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns operator new; its allocation hooks see every heap allocation instead.
namespace {
void OnMalloc(const volatile void*, size_t) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void*) {}
void InstallHooksOnce() {
  static const bool installed = (__sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree), true);
  (void)installed;
}
}  // namespace
#else
namespace {
void InstallHooksOnce() {}
}  // namespace
// GCC takes the free() in these replacements of the global operators for a mismatch with
// new; they are the matching pair, so its warning is silenced here only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace engine::tween_test {
namespace {

using TweenAllocationTest = TweenFixture;

TEST_F(TweenAllocationTest, ASteadyFrameOfRunningTweensAllocatesNothing) {
  InstallHooksOnce();
  float values[8] = {};
  for (int i = 0; i < 40; ++i) {
    Transform* t = MakeTransform();
    DOLocalMove(t, {1.0f, 2.0f, 0.0f}, 1.0f + 0.1f * i).SetLoops(-1, LoopType::Yoyo).OnUpdate([] {});
    DOLocalRotate(t, 270.0f, 0.7f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::InOutElastic);
    DOJump(t, {3.0f, 0.0f, 0.0f}, 1.0f, 3, 2.0f).SetLoops(-1);
  }
  for (float& v : values) {
    Tween::CreateSequence()
        .Append(Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f))
        .AppendCallback([] {})
        .AppendInterval(0.2f)
        .SetLoops(-1, LoopType::Restart);
  }
  scene.Step(5);  // the pool and the scene settle
  const int playing = tweens().TotalPlayingTweens();

  allocations = 0;
  counting = true;
  scene.Step(120);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(tweens().TotalPlayingTweens(), playing);
  tweens().KillAll();
}

}  // namespace
}  // namespace engine::tween_test
