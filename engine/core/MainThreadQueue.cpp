/*
 * Passes closures between threads through one mutex-guarded vector, which Post fills and Drain
 * empties in batches.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::mutex& QueueMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(action));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(QueueMutex());
    if (Queue().empty()) return;
    // Taking the whole batch lets the actions run unlocked, so one may call Post without
    // deadlocking on this non-recursive mutex.
    batch.swap(Queue());
  }
  for (auto& action : batch) action();
}

std::size_t MainThreadQueue::Pending() {
  std::lock_guard lock(QueueMutex());
  return Queue().size();
}

void MainThreadQueue::Clear() {
  // Declared before the lock, so the closures are destroyed after it is released and their
  // destructors may post.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(QueueMutex());
  dropped.swap(Queue());
}

}  // namespace engine
