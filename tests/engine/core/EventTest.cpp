/*
 * Exercises Event, a list of handlers called in the order they were added. Handlers are registered
 * as an object with a member function, or as a callable whose token serves to remove it later.
 * Listener writes each call into a shared vector, so a test can compare the exact sequence. The
 * later tests change the list from inside a handler: removals take effect at once, while additions
 * wait for the next raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

// Each call is logged as name, function and argument, such as "a.OnHit1". The vector belongs to
// the test and must be set before a handler runs, since the pointer is used without a check.
struct Listener {
  Listener() = default;
  Listener(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
  std::string name;
  std::vector<std::string>* calls = nullptr;
  void OnHit(int n) { calls->push_back(name + ".OnHit" + std::to_string(n)); }
  void OnMiss(int n) { calls->push_back(name + ".OnMiss" + std::to_string(n)); }
  virtual void OnVirtual(int n) { calls->push_back(name + ".OnVirtual" + std::to_string(n)); }
  virtual ~Listener() = default;
};

// Overrides only the virtual handler, so its log entry shows whether a call went through virtual
// dispatch.
struct LoudListener : Listener {
  void OnVirtual(int n) override { calls->push_back(name + ".Loud" + std::to_string(n)); }
};

using Calls = std::vector<std::string>;

TEST(EventTest, RemovesByObjectAndMemberFunction) {
  Calls calls;
  Listener a{"a", &calls}, b{"b", &calls};
  Event<int> hit;
  hit.Add(&a, &Listener::OnHit);
  hit.Add(&a, &Listener::OnMiss);
  hit.Add(&b, &Listener::OnHit);
  hit.Invoke(1);
  EXPECT_EQ(calls, Calls({"a.OnHit1", "a.OnMiss1", "b.OnHit1"}));

  EXPECT_TRUE(hit.Remove(&a, &Listener::OnHit));
  // The result of Remove tells whether a matching handler was found.
  EXPECT_FALSE(hit.Remove(&a, &Listener::OnHit)) << "already gone";
  calls.clear();
  hit(2);
  EXPECT_EQ(calls, Calls({"a.OnMiss2", "b.OnHit2"}));

  hit.RemoveAll(&b);
  calls.clear();
  hit(3);
  EXPECT_EQ(calls, Calls({"a.OnMiss3"}));
  EXPECT_EQ(hit.Count(), 1);
}

// RemoveAll and Clear outside a raise walk the whole list while entries go: every handler of
// the object goes, and those of others stay, wherever they stand in the list.
TEST(EventTest, RemoveAllAndClearTakeEveryMatchingHandler) {
  Calls calls;
  Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
  Event<int> hit;
  hit.Add(&a, &Listener::OnHit);
  hit.Add(&b, &Listener::OnHit);
  // The handlers of a are kept apart by those of b and c, so a walk that skips an entry after
  // removing one would show up.
  hit.Add(&a, &Listener::OnMiss);
  hit.Add(&c, &Listener::OnHit);
  hit.Add(&a, &Listener::OnVirtual);
  hit.RemoveAll(&a);
  hit(1);
  EXPECT_EQ(calls, Calls({"b.OnHit1", "c.OnHit1"}));
  EXPECT_EQ(hit.Count(), 2);
  hit.Clear();
  calls.clear();
  hit(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(hit.Count(), 0);
}

TEST(EventTest, AddingTheSameHandlerTwiceCallsItTwiceAndRemoveTakesOneAtATime) {
  Calls calls;
  Listener a{"a", &calls};
  Event<int> hit;
  hit.Add(&a, &Listener::OnHit);
  hit.Add(&a, &Listener::OnHit);
  hit(1);
  EXPECT_EQ(calls.size(), 2u);
  // Two equal registrations are separate entries, and one Remove leaves the other in place.
  EXPECT_TRUE(hit.Remove(&a, &Listener::OnHit));
  calls.clear();
  hit(2);
  EXPECT_EQ(calls, Calls({"a.OnHit2"}));
}

TEST(EventTest, VirtualAndBaseClassHandlersKeepTheirIdentity) {
  Calls calls;
  LoudListener loud;
  loud.name = "loud";
  loud.calls = &calls;
  Event<int> hit;
  // A base-class member function on a derived object.
  hit.Add(&loud, &Listener::OnVirtual);
  hit.Add(&loud, &Listener::OnHit);
  hit(1);
  EXPECT_EQ(calls, Calls({"loud.Loud1", "loud.OnHit1"}));
  // The handler is found by the same base-class pointer that was added, although calling it runs
  // the override.
  EXPECT_TRUE(hit.Remove(&loud, &Listener::OnVirtual));
  EXPECT_EQ(hit.Count(), 1);
}

TEST(EventTest, RemovesByToken) {
  Event<> ping;
  int first = 0, second = 0;
  auto token = ping.Add([&] { ++first; });
  ping.Add([&] { ++second; });
  EXPECT_TRUE(ping.Remove(token));
  EXPECT_FALSE(ping.Remove(token));
  ping();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  ping.Clear();
  EXPECT_TRUE(ping.Empty());
}

TEST(EventTest, HandlerRemovedByAnEarlierHandlerIsNotCalled) {
  Calls calls;
  Listener a{"a", &calls}, b{"b", &calls};
  Event<int> hit;
  // Runs first and takes b out before its turn in the same raise. The count of 2 afterwards is
  // this handler and a.
  hit.Add([&](int) { hit.Remove(&b, &Listener::OnHit); });
  hit.Add(&b, &Listener::OnHit);
  hit.Add(&a, &Listener::OnHit);
  hit(1);
  EXPECT_EQ(calls, Calls({"a.OnHit1"}));
  EXPECT_EQ(hit.Count(), 2);
}

TEST(EventTest, HandlerThatRemovesItselfRunsOnce) {
  Event<> ping;
  int runs = 0;
  // Captured by reference, because the token is known only once Add has returned, which is after
  // the lambda was made.
  Event<>::Token self = 0;
  self = ping.Add([&] {
    ++runs;
    ping.Remove(self);
  });
  ping();
  ping();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ping.Empty());
}

TEST(EventTest, HandlerAddedWhileRaisingWaitsForTheNextRaise) {
  Event<> ping;
  int late = 0;
  bool added = false;
  ping.Add([&] {
    // The flag limits this to one addition, so the second raise calls exactly one late handler.
    if (!added) ping.Add([&] { ++late; });
    added = true;
  });
  ping();
  EXPECT_EQ(late, 0);
  ping();
  EXPECT_EQ(late, 1);
}

// The raise with 0 logs outer0 and raises 1 inside it, which logs outer1 and b.OnHit1. Only then
// is b removed, so when the outer raise goes on it must skip b, even though b was live when that
// raise began.
TEST(EventTest, NestedRaiseCallsEveryLiveHandlerAndRemovalsHoldOnTheWayOut) {
  Event<int> hit;
  Calls calls;
  Listener b{"b", &calls};
  hit.Add([&](int depth) {
    calls.push_back("outer" + std::to_string(depth));
    // Without the depth check each nested raise would start another without end.
    if (depth == 0) {
      hit(1);
      hit.Remove(&b, &Listener::OnHit);
    }
  });
  hit.Add(&b, &Listener::OnHit);
  hit(0);
  EXPECT_EQ(calls, Calls({"outer0", "outer1", "b.OnHit1"})) << "b was removed inside the nested raise's caller";
  calls.clear();
  hit(5);
  EXPECT_EQ(calls, Calls({"outer5"}));
}

TEST(EventTest, ClearWhileRaisingStopsTheRest) {
  Event<> ping;
  int after = 0;
  // The handler clears the list it is being called from, its own entry included, and the raise
  // must end there.
  ping.Add([&] { ping.Clear(); });
  ping.Add([&] { ++after; });
  ping();
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(ping.Empty());
}

}  // namespace
}  // namespace engine
