/*
 * Checks how Log hands each message to its sinks, including sinks that change the list while a
 * message is being delivered. LogCapture acts as the plain listener that must not miss a line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(LogTest, CaptureSeesLevelAndMessage) {
  LogCapture log;
  Log::Info("[Test] hello");
  Log::Warning("[Test] careful");
  Log::Error("[Test] broken");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"INFO [Test] hello", "WARN [Test] careful", "ERROR [Test] broken"}));
  EXPECT_EQ(log.Count("[Test]"), 3);
}

TEST(LogTest, SinkThatRemovesItselfDoesNotHideTheLineFromTheNext) {
  int selfHandle = 0;
  int selfCalls = 0;
  // The lambda captures the handle by reference because AddSink returns it only after the lambda
  // exists; by the first message it is set.
  selfHandle = Log::AddSink([&](LogLevel, std::string_view) {
    ++selfCalls;
    Log::RemoveSink(selfHandle);
  });
  // Registered second, so it would be the one skipped if removing the first sink shifted the list
  // during delivery.
  LogCapture after;
  Log::Info("[Test] one");
  Log::Info("[Test] two");
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(after.Count("[Test]"), 2);
}

TEST(LogTest, SinkAddedWhileLoggingSeesOnlyLaterLines) {
  std::vector<std::string> late;
  int lateHandle = 0;
  int adder = Log::AddSink([&](LogLevel, std::string_view) {
    // Zero means the inner sink has not been added yet, so it is added once, during the first
    // message, and sees only the second.
    if (lateHandle == 0) {
      lateHandle = Log::AddSink([&](LogLevel, std::string_view m) { late.emplace_back(m); });
    }
  });
  Log::Info("[Test] first");
  Log::Info("[Test] second");
  // Both lambdas refer to local variables of this test, so they must be gone before it returns.
  Log::RemoveSink(adder);
  Log::RemoveSink(lateHandle);
  EXPECT_EQ(late, std::vector<std::string>{"[Test] second"});
}

TEST(LogTest, UnwritableFileLogsWhyAndReturnsFalse) {
  LogCapture log;
  EXPECT_FALSE(Log::OpenFile("/nonexistent-dir/for/sure/grindleby.log"));
  EXPECT_EQ(log.Count("[Log] Cannot open log file /nonexistent-dir/for/sure/grindleby.log"), 1);
}

}  // namespace
}  // namespace engine
