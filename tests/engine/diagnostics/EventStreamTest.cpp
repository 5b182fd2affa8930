#include "engine/diagnostics/EventStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"

namespace engine {
namespace {

// Tools that play levels in-process read the event stream through watchers, with no file open.
TEST(EventStreamTest, WatchersSeeEveryEventWithoutAFileUntilTheyAreRemoved) {
  ASSERT_FALSE(EventStream::IsOpen());
  Time::Reset();
  std::vector<nlohmann::json> first, second;
  const int a = EventStream::AddWatcher([&first](const nlohmann::json& event) { first.push_back(event); });
  const int b = EventStream::AddWatcher([&second](const nlohmann::json& event) { second.push_back(event); });
  EventStream::Emit("death", {{"level", 7}, {"x", 1.2}, {"trap", "Spike"}});
  EventStream::RemoveWatcher(a);
  EventStream::Emit("goal_reached", {{"level", 7}});
  EventStream::RemoveWatcher(b);
  EventStream::Emit("level_built", {{"level", 8}});

  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], nlohmann::json({{"frame", 0}, {"event", "death"}, {"level", 7}, {"x", 1.2}, {"trap", "Spike"}}));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1]["event"], "goal_reached");
}

// A watcher that removes itself while it runs is not called again, and the others still are.
TEST(EventStreamTest, AWatcherMayRemoveItselfWhileItRuns) {
  int calls = 0, others = 0, self = 0;
  self = EventStream::AddWatcher([&](const nlohmann::json&) {
    ++calls;
    EventStream::RemoveWatcher(self);
  });
  const int other = EventStream::AddWatcher([&others](const nlohmann::json&) { ++others; });
  EventStream::Emit("death");
  EventStream::Emit("death");
  EventStream::RemoveWatcher(other);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(others, 2);
}

}  // namespace
}  // namespace engine
