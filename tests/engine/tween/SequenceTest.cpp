/*
 * Checks how sequences place tweens, intervals and callbacks on one timeline and replay it. Tests
 * build a sequence, step the scene at 60 frames per second and compare either the moved values or
 * the noted events, which carry the frame they happened on. Events sharing a frame are compared in
 * order too. Later tests cover loops, an ease over the whole timeline, nesting and the rule that a
 * tween belongs to one sequence.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::tween_test {
namespace {

using SequenceTest = TweenFixture;

// Parts are linear 0 → 1 moves of their own object that note when they start and end.
class TimelineTest : public SequenceTest {
 protected:
  // Builds a new object per part, so parts that overlap in time never write to the same transform.
  TweenHandle Part(const std::string& name, float duration) {
    return DOLocalMoveX(MakeTransform(name.c_str()), 1.0f, duration)
        .SetEase(Ease::Linear)
        .OnStart(Note(name + ".start"))
        .OnComplete(Note(name + ".done"));
  }
};

TEST_F(TimelineTest, AppendJoinInsertIntervalAndCallbacksLandOnTheirFrames) {
  // A fills 0 to 0.5 s and B 0.5 to 1. Join starts C along with B, at 0.5, while Insert puts D at
  // 0.25 without moving the end. The interval extends the end to 1.5 s, which is frame 90. At
  // frame 30 the events follow the order in which the parts were added, so D.done comes after
  // C.start.
  Sequence s = Tween::CreateSequence()
                   .Append(Part("A", 0.5f))
                   .Append(Part("B", 0.5f))
                   .Join(Part("C", 0.25f))
                   .Insert(0.25f, Part("D", 0.25f))
                   .InsertCallback(0.25f, Note("at-quarter"))
                   .AppendInterval(0.5f)
                   .AppendCallback(Note("at-end"))
                   .OnComplete(Note("sequence.done"));
  EXPECT_FLOAT_EQ(s.TimelineDuration(), 1.5f);
  // Runs well past frame 90, so an event that fired twice would show up.
  scene.Step(200);
  const std::vector<std::string> expected{
      "A.start@1",  "D.start@15", "at-quarter@15", "A.done@30",    "B.start@30",   "C.start@30",
      "D.done@30",  "C.done@45",  "B.done@60",     "at-end@90",    "sequence.done@90"};
  EXPECT_EQ(events, expected);
}

TEST_F(TimelineTest, PrependIntervalMovesEverythingLater) {
  // The 0.25 s in front shift the whole timeline by 15 frames: A ends at 30 + 15 = 45.
  Tween::CreateSequence().Append(Part("A", 0.5f)).AppendCallback(Note("end")).PrependInterval(0.25f);
  scene.Step(100);
  EXPECT_EQ(events, (std::vector<std::string>{"A.start@15", "A.done@45", "end@45"}));
}

TEST_F(SequenceTest, ChildrenEndExactlyAndStartFromWhereTheLastLeft) {
  Transform* t = MakeTransform();
  t->SetLocalPosition({0.3f, 0.0f, 0.0f});
  Tween::CreateSequence()
      .Append(DOLocalMoveX(t, 1.7f, 0.4f).SetEase(Ease::OutBack))
      .Append(DOLocalMoveX(t, -2.2f, 0.6f).SetEase(Ease::InOutSine));
  // 0.4 s are 24 frames. The comparison is exact, so the first child must write its end value
  // itself before the second one starts from there.
  scene.Step(24);
  EXPECT_EQ(t->localPosition().x, 1.7f);
  // The second child needs 36 frames, so after 35 it must still be short of its end.
  scene.Step(35);
  EXPECT_NE(t->localPosition().x, -2.2f);
  scene.Step();
  EXPECT_EQ(t->localPosition().x, -2.2f);
}

// What three loops must lead to: the final value and how often the callback at time 0 runs.
struct SequenceLoopCase {
  LoopType type;
  float atEnd;
  int startCallbacks;
};

TEST_F(SequenceTest, LoopsReplayTheTimelineAndCompleteOnce) {
  const SequenceLoopCase cases[] = {
      {LoopType::Restart, 1.0f, 3}, {LoopType::Yoyo, 1.0f, 2}, {LoopType::Incremental, 3.0f, 3}};
  for (const SequenceLoopCase& c : cases) {
    float value = 0.0f;
    int atStart = 0;
    int completions = 0;
    int steps = 0;
    Tween::CreateSequence()
        .AppendCallback([&] { ++atStart; })
        .Append(Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    scene.Step(45);
    // Frame 45 is halfway through the second 30-frame loop. Yoyo is then on its way back, and
    // Incremental has added a full loop: 1 + 0.5 = 1.5.
    const float midSecondLoop = c.type == LoopType::Yoyo ? 0.5f : (c.type == LoopType::Incremental ? 1.5f : 0.5f);
    EXPECT_NEAR(value, midSecondLoop, 1e-5f);
    // Brings the total to 89 of 90 frames, so completion has to wait for the very next step.
    scene.Step(44);
    EXPECT_EQ(completions, 0);
    scene.Step();
    EXPECT_EQ(value, c.atEnd);
    scene.Step(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(steps, 3);
    // Yoyo meets the callback at time 0 when it sets out and when it comes back, not again on leaving.
    EXPECT_EQ(atStart, c.startCallbacks) << static_cast<int>(c.type);
  }
}

TEST_F(SequenceTest, EaseAppliesToTheWholeTimeline) {
  float value = 0.0f;
  Tween::CreateSequence()
      .Append(Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear))
      .SetEase(Ease::InQuad);
  scene.Step(30);
  // Halfway in time, the outer ease maps 0.5 to 0.25 of the timeline, and the linear child shows
  // that directly.
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  scene.Step(30);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(SequenceTest, NestedSequencesAndDelayedCalls) {
  Sequence inner = Tween::CreateSequence().AppendInterval(0.25f).AppendCallback(Note("inner"));
  // The delay and the inner interval add up to 0.5 s, so the nested callback, the outer one and
  // the separate delayed call meet on frame 30, in this order.
  Tween::CreateSequence().SetDelay(0.25f).Append(inner).AppendCallback(Note("outer"));
  Tween::DelayedCall(0.5f, Note("delayed"));
  scene.Step(60);
  EXPECT_EQ(events, (std::vector<std::string>{"inner@30", "outer@30", "delayed@30"}));
}

TEST_F(SequenceTest, ATweenBelongsToOneSequenceAndOnlyBeforeItPlays) {
  LogCapture log;
  float value = 0.0f;
  TweenHandle part = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
  Sequence first = Tween::CreateSequence().Append(part);
  Sequence second = Tween::CreateSequence().Append(part);
  // The refused tween adds no length, so the second sequence stays empty.
  EXPECT_FLOAT_EQ(second.TimelineDuration(), 0.0f);
  EXPECT_EQ(log.Count("only one sequence"), 1);
  // The part plays as the sequence's; killing it alone is not possible, killing the sequence is.
  part.Kill();
  scene.Step(10);
  EXPECT_GT(value, 0.0f);
  first.Kill();
  EXPECT_FALSE(part.IsActive());
  const float held = value;
  // Long enough for the part to have finished, so an unchanged value shows that it died with its
  // sequence.
  scene.Step(30);
  EXPECT_EQ(value, held);
  first.Append(Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f));
  EXPECT_EQ(tweens().TotalActiveTweens(), 1);  // the tween the dead sequence could not take plays alone
}

}  // namespace
}  // namespace engine::tween_test
