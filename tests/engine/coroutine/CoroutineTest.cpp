/*
 * Checks when coroutines resume and when they are ended, by the scheduler of the fixture's scene.
 * Free coroutines note a frame number or a journal line after a wait, while Sequencer's members
 * bump a counter on their owner. A test starts one through its host component, drives frames with
 * scene.Step(), then compares frames, lines or counts. Whatever a coroutine writes through a
 * pointer is a local or member of the test and has to outlive it. The expected counts rest on 60
 * frames to a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/coroutine/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "tests/engine/core/LifecycleJournal.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// "what@frame"; built by appending (g++ 12 warns falsely on literal + to_string under -O2).
std::string At(std::string what, int64_t frame) {
  // what is taken by value, so appending changes a private copy and not the caller's string.
  what.append("@").append(std::to_string(frame));
  return what;
}

// Writes through the pointer only after the wait, so a caller that starts it at -1 can tell "not
// yet resumed" from any real frame.
Coroutine ResumeAfterSeconds(float seconds, int64_t* resumedOn) {
  co_await WaitForSeconds(seconds);
  *resumedOn = Time::frameCount();
}

// Twin of ResumeAfterSeconds on the unscaled clock, so the two can be compared while time is held.
Coroutine ResumeAfterRealtimeSeconds(float seconds, int64_t* resumedOn) {
  co_await WaitForSecondsRealtime(seconds);
  *resumedOn = Time::frameCount();
}

Coroutine NoteAfterNextFrame(LifecycleJournal* journal) {
  co_await NextFrame{};
  journal->Add("sequence.NextFrame");
}

Coroutine NoteAfterFixedUpdate(LifecycleJournal* journal) {
  co_await WaitForFixedUpdate{};
  journal->Add("sequence.FixedUpdate");
}

Coroutine NoteAtEndOfFrame(LifecycleJournal* journal) {
  co_await WaitForEndOfFrame{};
  // Carries the frame number because the point is not only the order but that the wait ends in the
  // frame it began in.
  journal->Add(At("sequence.EndOfFrame", Time::frameCount()));
}

// Awaits itself one level down before noting its own end, so the end lines come out innermost
// first. Just depth 1 has a wait; depth 0 runs straight through.
Coroutine NoteAfterEachStage(LifecycleJournal* journal, int depth) {
  journal->Add(At("begin " + std::to_string(depth), Time::frameCount()));
  if (depth > 0) co_await NoteAfterEachStage(journal, depth - 1);
  if (depth == 1) co_await WaitForSeconds(0.5f);
  journal->Add(At("end " + std::to_string(depth), Time::frameCount()));
}

// Sets a flag when its frame is torn down, so a test sees when a sequence was destroyed.
struct TeardownFlag {
  bool* flag;
  ~TeardownFlag() { *flag = true; }
};

// A component with sequences that touch their owner after each wait, so that running one
// past its owner's lifetime shows up under AddressSanitizer.
class Sequencer : public Component {
 public:
  // Counts resumed stretches of all sequences on this component together, so two running sequences
  // add two per frame.
  int steps = 0;
  // Filled in by the test after StartCoroutine returns; StopItselfAfterAFrame reads it later.
  CoroutineHandle own;

  // The loop has no exit, so guard can be destroyed only when the coroutine's frame is torn down
  // from outside. That makes the flag proof of a real teardown and not of a normal end.
  Coroutine CountEveryFrame(bool* tornDown) {
    TeardownFlag guard{tornDown};
    for (;;) {
      co_await NextFrame{};
      ++steps;
    }
  }
  Coroutine WaitThenCount(float seconds) {
    co_await WaitForSeconds(seconds);
    ++steps;
  }
  // The first increment follows Destroy directly and must still happen, as the object lives until
  // the frame ends. The one after the wait must never run.
  Coroutine DestroyOwnObject() {
    Destroy(gameObject());
    ++steps;
    co_await NextFrame{};
    ++steps;
  }
  // Deactivates the owner from inside a resumed sequence: the stretch in progress is counted, the
  // one past the next wait is not.
  Coroutine DeactivateOwnObjectAfterAFrame() {
    co_await NextFrame{};
    gameObject()->SetActive(false);
    ++steps;
    co_await NextFrame{};
    ++steps;
  }
  // The opening wait is needed: own is assigned only once StartCoroutine has returned, so stopping
  // any earlier would use an empty handle.
  Coroutine StopItselfAfterAFrame() {
    co_await NextFrame{};
    StopCoroutine(own);
    ++steps;
    co_await NextFrame{};
    ++steps;
  }
  // Starts the children while the scheduler is busy resuming this very sequence. The handles go to
  // the caller's vector.
  Coroutine StartChildren(int count, std::vector<CoroutineHandle>* children) {
    co_await NextFrame{};
    for (int i = 0; i < count; ++i) children->push_back(StartCoroutine(WaitThenCount(0.5f)));
    ++steps;
  }
};

// Starts a farewell sequence from OnDisable, which also runs while its object is destroyed.
class FarewellOnDisable : public Component {
 public:
  int farewells = 0;
  // Runs when the object is already on its way out, which is the moment the test wants to start
  // something new.
  void OnDisable() override { StartCoroutine(Farewell()); }
  Coroutine Farewell() {
    co_await NextFrame{};
    ++farewells;
  }
};

class CoroutineTest : public SceneTest {
 protected:
  Sequencer* MakeSequencer(const char* name = "Host", Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Sequencer>();
  }
};

// A wait, the time scale it runs under, and the number of frames after which it must resume.
struct SecondsCase {
  float seconds;
  float timeScale;
  int frames;
};

TEST_F(CoroutineTest, WaitForSecondsResumesOnTheExactFrame) {
  // Frames are seconds / timeScale * 60: 1 s at half speed takes 120, and 0.3 s at double speed
  // takes 9. A wait of zero still costs one frame.
  const SecondsCase cases[] = {{1.0f, 1.0f, 60}, {0.5f, 1.0f, 30}, {0.1f, 1.0f, 6},  {1.0f / 60.0f, 1.0f, 1},
                               {0.0f, 1.0f, 1},  {2.5f, 1.0f, 150}, {1.0f, 0.5f, 120}, {0.3f, 2.0f, 9}};
  HookRecorder* host = Spawn("Host");
  // Moves off frame zero, so a wait measured from the start of time instead of its own start would
  // give wrong counts.
  scene.Step(7);
  for (const SecondsCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seconds << " s at scale " << c.timeScale);
    Time::SetTimeScale(c.timeScale);
    // Started between frames and from inside an Update; both count from the frame just run.
    int64_t fromOutside = -1, fromUpdate = -1, startFrame = Time::frameCount();
    host->StartCoroutine(ResumeAfterSeconds(c.seconds, &fromOutside));
    host->onUpdate = [&](HookRecorder& self) {
      self.StartCoroutine(ResumeAfterSeconds(c.seconds, &fromUpdate));
      // Clears the hook so the sequence is started in one Update and not in each that follows.
      self.onUpdate = nullptr;
    };
    scene.Step();
    const int64_t updateFrame = Time::frameCount();
    // Two frames more than needed, so a late resume is recorded and shows as a wrong count.
    scene.Step(c.frames + 2);
    EXPECT_EQ(fromOutside - startFrame, c.frames);
    EXPECT_EQ(fromUpdate - updateFrame, c.frames);
  }
}

TEST_F(CoroutineTest, TimeScaleZeroHoldsScaledWaitsAndPhysicsStepWaitsButNotRealtimeWaits) {
  HookRecorder* host = Spawn("Host");
  scene.Step();
  Time::SetTimeScale(0.0f);
  const int64_t start = Time::frameCount();
  int64_t scaled = -1, realtime = -1;
  host->StartCoroutine(ResumeAfterSeconds(0.5f, &scaled));
  host->StartCoroutine(ResumeAfterRealtimeSeconds(0.5f, &realtime));
  host->StartCoroutine(NoteAfterFixedUpdate(&journal));
  journal.Take();
  scene.Step(120);
  // Half a real second is 30 frames, well inside the 120 that ran with scaled time standing still.
  EXPECT_EQ(realtime - start, 30);
  EXPECT_EQ(scaled, -1);
  for (const std::string& line : journal.Take()) EXPECT_NE(line, "sequence.FixedUpdate");

  Time::SetTimeScale(1.0f);
  const int64_t resumed = Time::frameCount();
  scene.Step();
  // The first frame with time moving again runs a physics step, and the waiting sequence resumes
  // right after the FixedUpdate hooks.
  EXPECT_EQ(journal.Take(), Lines({"Host.FixedUpdate", "sequence.FixedUpdate", "Host.Update", "Host.LateUpdate"}));
  scene.Step(40);
  // The 120 held frames earn nothing: the full 30 are counted from the moment time moved again.
  EXPECT_EQ(scaled - resumed, 30);
}

TEST_F(CoroutineTest, EachWaitResumesAtItsPlaceInTheFrame) {
  HookRecorder* host = Spawn("Host");
  scene.SetRenderCallback([this] { journal.Add("render"); });
  // Gets the host's first frame over with, so its startup lines are cleared by the Take below.
  scene.Step();
  host->StartCoroutine(NoteAfterNextFrame(&journal));
  host->StartCoroutine(NoteAfterFixedUpdate(&journal));
  // Started from Update so that the end of the same frame is still ahead of it.
  host->onUpdate = [this](HookRecorder& self) {
    self.StartCoroutine(NoteAtEndOfFrame(&journal));
    self.onUpdate = nullptr;
  };
  journal.Take();

  scene.Step();
  // The count still names the frame just run, which pins the end-of-frame line to that frame and
  // not a later one.
  const std::string endOfFrame = At("sequence.EndOfFrame", Time::frameCount());
  EXPECT_EQ(journal.Take(), Lines({"Host.FixedUpdate", "sequence.FixedUpdate", "Host.Update", "sequence.NextFrame",
                                   "Host.LateUpdate", "render", endOfFrame}));
}

TEST_F(CoroutineTest, WaitUntilAndWaitWhileAreCheckedOncePerFrameFromTheNextFrame) {
  struct Probe {
    int checks = 0;
    bool flag = false;
    bool resumed = false;
  };
  struct Sequences {
    static Coroutine Until(Probe* p) {
      // The comma counts the check first and then yields the flag, so the count covers checks that
      // come out false too.
      co_await WaitUntil([p] { return ++p->checks, p->flag; });
      p->resumed = true;
    }
    static Coroutine While(Probe* p) {
      // Negated, so that setting the flag releases both kinds of wait and one loop can serve for
      // both.
      co_await WaitWhile([p] { return ++p->checks, !p->flag; });
      p->resumed = true;
    }
  };
  HookRecorder* host = Spawn("Host");
  for (auto make : {&Sequences::Until, &Sequences::While}) {
    Probe ready{0, true, false};
    host->StartCoroutine(make(&ready));
    EXPECT_EQ(ready.checks, 0) << "not checked on the frame it was started";
    EXPECT_FALSE(ready.resumed);
    scene.Step();
    EXPECT_TRUE(ready.resumed);
    // The condition held from the outset, yet it took one frame and exactly one check to resume.
    EXPECT_EQ(ready.checks, 1);

    Probe later{0, false, false};
    host->StartCoroutine(make(&later));
    scene.Step(5);
    EXPECT_EQ(later.checks, 5);
    EXPECT_FALSE(later.resumed);
    later.flag = true;
    scene.Step(3);
    EXPECT_TRUE(later.resumed);
    // Five checks while the flag was down, a sixth that found it up, and none in the two frames
    // left over.
    EXPECT_EQ(later.checks, 6);
  }
}

TEST_F(CoroutineTest, AwaitedSequenceRunsAtOnceAndTheOuterResumesWhenItEnds) {
  HookRecorder* host = Spawn("Host");
  scene.Step(2);
  journal.Take();
  const int64_t start = Time::frameCount();
  // Drops the host's own hook lines, leaving what the sequences wrote, and empties the journal for
  // the next look.
  auto sequenceLines = [this] {
    Lines lines;
    for (const std::string& line : journal.Take()) {
      if (!line.starts_with("Host.")) lines.push_back(line);
    }
    return lines;
  };
  host->StartCoroutine(NoteAfterEachStage(&journal, 2));
  // No frame has run since the start: all three levels begin inside StartCoroutine, depth 0
  // finishes, and depth 1 stops at its wait.
  EXPECT_EQ(sequenceLines(),
            Lines({At("begin 2", start), At("begin 1", start), At("begin 0", start), At("end 0", start)}));
  // One frame short of the 30 that 0.5 s takes, so an early resume would show here.
  scene.Step(29);
  EXPECT_EQ(sequenceLines(), Lines());
  scene.Step();
  // When depth 1 ends, depth 2 continues in the same frame; being awaited adds no delay.
  EXPECT_EQ(sequenceLines(), Lines({At("end 1", start + 30), At("end 2", start + 30)}));
  EXPECT_EQ(scene.coroutines().RunningCount(), 0);
}

TEST_F(CoroutineTest, StopCoroutineEndsOnlyThatSequence) {
  Sequencer* host = MakeSequencer();
  bool firstTornDown = false, secondTornDown = false;
  CoroutineHandle first = host->StartCoroutine(host->CountEveryFrame(&firstTornDown));
  CoroutineHandle second = host->StartCoroutine(host->CountEveryFrame(&secondTornDown));
  scene.Step(3);
  // Two sequences over three frames make 6.
  EXPECT_EQ(host->steps, 6);
  host->StopCoroutine(first);
  // The coroutine's frame is destroyed within the stop call itself, with no Step in between.
  EXPECT_TRUE(firstTornDown);
  EXPECT_FALSE(scene.coroutines().IsRunning(first));
  EXPECT_TRUE(scene.coroutines().IsRunning(second));
  scene.Step(2);
  EXPECT_EQ(host->steps, 8);
  // A handle whose sequence has ended and an empty handle are both accepted and change nothing;
  // the second sequence is still there for StopAllCoroutines to end.
  host->StopCoroutine(first);
  host->StopCoroutine(CoroutineHandle{});
  host->StopAllCoroutines();
  EXPECT_TRUE(secondTornDown);
  scene.Step();
  EXPECT_EQ(host->steps, 8);
}

TEST_F(CoroutineTest, SequenceStopsWhenItsOwnerGoesMidWait) {
  // The ways an owner can go: destroyed or deactivated, directly or through its parent, or just
  // the component removed.
  enum class Ending { DestroyObject, DestroyParent, DestroyComponent, Deactivate, DeactivateParent };
  for (Ending ending : {Ending::DestroyObject, Ending::DestroyParent, Ending::DestroyComponent, Ending::Deactivate,
                        Ending::DeactivateParent}) {
    SCOPED_TRACE(static_cast<int>(ending));
    GameObject* parent = GameObject::Create("Parent");
    // Lets the cleanup at the end of the loop ask for the parent even where the case has already
    // destroyed it.
    Ref<GameObject> parentRef = parent;
    Sequencer* host = MakeSequencer("Host", parent->transform());
    bool tornDown = false;
    host->StartCoroutine(host->CountEveryFrame(&tornDown));
    scene.Step(2);
    EXPECT_EQ(host->steps, 2);
    switch (ending) {
      case Ending::DestroyObject: Destroy(host->gameObject()); break;
      case Ending::DestroyParent: Destroy(parent); break;
      case Ending::DestroyComponent: Destroy(host); break;
      case Ending::Deactivate: host->gameObject()->SetActive(false); break;
      case Ending::DeactivateParent: parent->SetActive(false); break;
    }
    // Destruction waits for the end of the frame, so the teardown is checked after a step for all
    // endings alike.
    scene.Step();
    EXPECT_TRUE(tornDown);
    EXPECT_EQ(scene.coroutines().RunningCount(), 0);
    if (ending == Ending::Deactivate || ending == Ending::DeactivateParent) {
      // Both are switched on, whichever of the two the case had switched off. host may be touched
      // here because these endings free nothing.
      host->gameObject()->SetActive(true);
      parent->SetActive(true);
      scene.Step(2);
      EXPECT_EQ(host->steps, 2) << "a stopped sequence does not come back with its object";
    }
    // Further frames must not resume a sequence whose owner is freed.
    scene.Step(3);
    Destroy(parentRef.Get());
    scene.Step();
  }
}

TEST_F(CoroutineTest, SequenceThatDestroysItsOwnObjectEndsWithIt) {
  Sequencer* host = MakeSequencer();
  Ref<GameObject> object = host->gameObject();
  host->StartCoroutine(host->DestroyOwnObject());
  // The sequence ran up to its first wait inside StartCoroutine, past the Destroy call.
  EXPECT_EQ(host->steps, 1);
  scene.Step();
  EXPECT_FALSE(object);
  EXPECT_EQ(scene.coroutines().RunningCount(), 0);
  scene.Step(2);
}

TEST_F(CoroutineTest, SequenceThatDeactivatesItsOwnObjectRunsToItsNextWaitAndStops) {
  Sequencer* host = MakeSequencer();
  host->StartCoroutine(host->DeactivateOwnObjectAfterAFrame());
  scene.Step();
  EXPECT_FALSE(host->gameObject()->activeSelf());
  // Reads 1 and not 0: deactivation does not cut off the code already running, it takes hold at
  // the next wait.
  EXPECT_EQ(host->steps, 1);
  EXPECT_EQ(scene.coroutines().RunningCount(), 0);
  host->gameObject()->SetActive(true);
  scene.Step(3);
  EXPECT_EQ(host->steps, 1);
}

TEST_F(CoroutineTest, SequenceThatStopsItselfRunsToItsNextWaitAndStops) {
  Sequencer* host = MakeSequencer();
  // The handle must be stored before the next Step, when the sequence wakes and stops itself
  // through it.
  host->own = host->StartCoroutine(host->StopItselfAfterAFrame());
  EXPECT_TRUE(scene.coroutines().IsRunning(host->own));
  scene.Step();
  EXPECT_EQ(host->steps, 1);
  EXPECT_FALSE(scene.coroutines().IsRunning(host->own));
  scene.Step(3);
  EXPECT_EQ(host->steps, 1);
}

TEST_F(CoroutineTest, SequencesStartedFromASequenceRunOnTheirOwn) {
  Sequencer* host = MakeSequencer();
  std::vector<CoroutineHandle> children;
  // Enough children to move the scheduler's storage while the parent runs.
  host->StartCoroutine(host->StartChildren(40, &children));
  scene.Step();
  ASSERT_EQ(children.size(), 40u);
  // So far only the parent has counted; the children have all just begun to wait.
  EXPECT_EQ(host->steps, 1);
  EXPECT_EQ(scene.coroutines().RunningCount(), 40) << "the parent ended; its children go on";
  for (CoroutineHandle child : children) EXPECT_TRUE(scene.coroutines().IsRunning(child));
  // The children began in the frame just run, so their 30 frames end with the single Step after
  // these 29.
  scene.Step(29);
  EXPECT_EQ(host->steps, 1);
  scene.Step();
  // One from the parent and one from each of the 40 children.
  EXPECT_EQ(host->steps, 41);
  EXPECT_EQ(scene.coroutines().RunningCount(), 0);
}

TEST_F(CoroutineTest, SequenceStartedWhileItsObjectIsDestroyedNeverOutlivesIt) {
  GameObject* object = GameObject::Create("Leaving");
  object->AddComponent<FarewellOnDisable>();
  scene.Step();
  Destroy(object);
  scene.Step();
  // Holds whether the late start is refused or the sequence is ended with its object; what matters
  // is that none remains.
  EXPECT_EQ(scene.coroutines().RunningCount(), 0);
  scene.Step(2);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
  Sequencer* host = MakeSequencer("Sleeper");
  host->gameObject()->SetActive(false);
  LogCapture log;
  bool tornDown = false;
  CoroutineHandle handle = host->StartCoroutine(host->CountEveryFrame(&tornDown));
  // A refusal is told by a null handle as well as by the log line, so callers can test for it.
  EXPECT_TRUE(handle.IsNull());
  EXPECT_EQ(scene.coroutines().RunningCount(), 0);
  EXPECT_EQ(log.Count("Cannot start a timed sequence on inactive object Sleeper"), 1);
}

}  // namespace
}  // namespace engine::testing
