/*
 * Drives the hub with frames, scene broadcasts, a test clock and real threads, and checks what it
 * calls back, how often and in what order. Handlers append to vectors, so a missing, repeated or
 * misplaced call shows up in the comparison. Timing is part of what is tested: pause and focus
 * broadcasts are answered within the call, while actions handed to RunOnMainThread wait for a
 * Step. A new day is noticed by whichever comes first, a frame or a resume.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/coroutine/Waits.h"
#include "engine/time/Time.h"
#include "tests/gameops/support/HubFixture.h"

namespace Plenth::GameOps::testing {
namespace {

using namespace std::chrono_literals;

class PlenthAppLifecycleTest : public HubFixture {};

// Callbacks from other threads (and from the main thread too) wait for the start of the next
// frame, run there in the order they were handed over, on the main thread, and never after the
// hub has gone.
TEST_F(PlenthAppLifecycleTest, CallbacksFromOtherThreadsRunAtTheNextFrameOnTheMainThread) {
  PlenthApp* hub = CreateHub();
  const std::thread::id mainThread = std::this_thread::get_id();
  // These vectors have no lock: the worker only hands actions over, and the actions that write
  // here are expected to run on the main thread.
  std::vector<std::string> ran;
  std::vector<std::thread::id> ranOn;
  std::vector<int64_t> ranAtFrame;
  auto record = [&](std::string what) {
    // `what` is copied because it is a parameter of `record` and is gone by the time the action
    // runs; the vectors outlive the action and are held by reference.
    return [&, what] {
      ran.push_back(what);
      ranOn.push_back(std::this_thread::get_id());
      ranAtFrame.push_back(engine::Time::frameCount());
    };
  };
  Step();
  const int64_t frameBefore = engine::Time::frameCount();
  hub->RunOnMainThread(record("main"));
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) hub->RunOnMainThread(record("worker " + std::to_string(i)));
  });
  // Joining before the Step means all 50 actions are queued when the frame starts; otherwise it
  // might find only some of them.
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the next frame";
  Step();
  ASSERT_EQ(ran.size(), 51u);
  EXPECT_EQ(ran.front(), "main");
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[i + 1], "worker " + std::to_string(i));
  for (size_t i = 0; i < ran.size(); ++i) {
    EXPECT_EQ(ranOn[i], mainThread);
    // The whole batch of 51 belongs to one frame, with nothing left over for a later one.
    EXPECT_EQ(ranAtFrame[i], frameBefore + 1);
  }

  // An action handed over while the queue is drained waits for the frame after.
  hub->RunOnMainThread([&] { hub->RunOnMainThread(record("nested")); });
  // This frame runs only the outer action, which records nothing itself, so the size stays at 51
  // until the next Step.
  Step();
  EXPECT_EQ(ran.size(), 51u);
  Step();
  EXPECT_EQ(ran.back(), "nested");

  std::thread late([&] { hub->RunOnMainThread(record("after the hub")); });
  // The hand-over must finish while the hub still exists, since the thread calls through its
  // pointer.
  late.join();
  ReplaceScene();
  Step();
  EXPECT_EQ(ran.back(), "nested") << "an action of a hub that has gone is dropped";
}

// Focus and pause both reach OnAppPaused, once per change of state; coming back runs the date
// check before the resume is announced.
TEST_F(PlenthAppLifecycleTest, PauseAndFocusAreAnnouncedOncePerChange) {
  struct Case {
    const char* name;
    std::vector<std::string> calls;  // "pause", "resume", "blur", "focus"
    std::vector<bool> announced;
  };
  // Calls that leave the state as it was add nothing: blur, pause, resume, focus are four calls
  // but give just one true and one false.
  const std::vector<Case> cases = {
      {"pause then resume", {"pause", "resume"}, {true, false}},
      {"focus lost then paused", {"blur", "pause"}, {true}},
      {"focus lost, paused, resumed, focus back", {"blur", "pause", "resume", "focus"}, {true, false}},
      {"paused twice", {"pause", "pause", "resume", "resume"}, {true, false}},
      {"resumed while never paused", {"resume", "focus"}, {}},
      {"focus lost and back", {"blur", "focus"}, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new scene and hub, so a case that ends paused does not affect the next.
    ReplaceScene();
    PlenthApp* hub = CreateHub();
    std::vector<bool> announced;
    hub->SubscribeAppPause([&](bool paused) { announced.push_back(paused); });
    Step();
    for (const std::string& call : c.calls) {
      if (call == "pause") scene().BroadcastApplicationPause(true);
      if (call == "resume") scene().BroadcastApplicationPause(false);
      if (call == "blur") scene().BroadcastApplicationFocus(false);
      if (call == "focus") scene().BroadcastApplicationFocus(true);
    }
    EXPECT_EQ(announced, c.announced);
    // With nothing announced the hub must report not paused; the empty() test also keeps back()
    // off an empty vector.
    EXPECT_EQ(hub->IsAppPaused(), !announced.empty() && announced.back());
  }
}

// Dates, pauses and the quit go into one list, so their order relative to each other is checked as
// well as their number.
TEST_F(PlenthAppLifecycleTest, ANewDayIsAnnouncedAtItsFirstFrameAndBeforeAResume) {
  PlenthApp* hub = CreateHub();
  std::vector<std::string> heard;
  hub->SubscribeAppDateChanged([&] { heard.push_back("date"); });
  auto pause = hub->SubscribeAppPause([&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
  hub->SubscribeAppQuit([&] { heard.push_back("quit"); });
  Step(10);
  EXPECT_TRUE(heard.empty());

  clock_.Advance(24h);
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"date"}));
  Step(10);
  EXPECT_EQ(heard.size(), 1u) << "announced once per day";

  scene().BroadcastApplicationPause(true);
  // No frame is stepped between the clock change and the resume, so the resume itself has to find
  // the new day, and "date" must come before "resumed".
  clock_.Advance(24h);
  scene().BroadcastApplicationPause(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"date", "paused", "date", "resumed"}));
  Step();
  EXPECT_EQ(heard.size(), 4u) << "the day seen at the resume is not announced again";

  hub->UnSubscribeAppPause(pause);
  // This pause adds nothing once its handler is removed, so the quit alone takes the list from 4
  // entries to 5.
  scene().BroadcastApplicationPause(true);
  scene().BroadcastApplicationQuit();
  EXPECT_EQ(heard.back(), "quit");
  EXPECT_EQ(heard.size(), 5u) << "an unsubscribed handler hears nothing";
}

TEST_F(PlenthAppLifecycleTest, OneHubAtATimeAndRoutinesRunOnIt) {
  PlenthApp* hub = CreateHub();
  PlenthApp* second = CreateHub();
  EXPECT_EQ(PlenthApp::Instance(), hub);
  EXPECT_EQ(log_.Count("[PlenthApp] Plenth instance is already created!"), 1);

  int frames = 0;
  bool stop = false;
  // The state comes in as pointer parameters, which are copied into the coroutine's frame;
  // captures would stay in the lambda object instead. `stop` remains false, so the count halting
  // at 6 below is due to StopRoutine and not to the loop ending.
  auto counting = [](int* count, bool* stopAt) -> engine::Coroutine {
    while (!*stopAt) {
      ++*count;
      co_await engine::NextFrame{};
    }
  };
  engine::CoroutineHandle handle = hub->StartRoutine(counting(&frames, &stop));
  EXPECT_EQ(frames, 1) << "a routine runs at once up to its first wait";
  Step(5);
  // One count from the start plus one for each of the five frames.
  EXPECT_EQ(frames, 6);
  hub->StopRoutine(handle);
  Step(5);
  EXPECT_EQ(frames, 6);
  (void)second;

  engine::Destroy(hub->gameObject());
  Step();
  // The hub refused earlier does not move up into the empty place.
  EXPECT_EQ(PlenthApp::Instance(), nullptr);
  PlenthApp* third = CreateHub();
  EXPECT_EQ(PlenthApp::Instance(), third) << "a hub may start once the last one has gone";
}

}  // namespace
}  // namespace Plenth::GameOps::testing
