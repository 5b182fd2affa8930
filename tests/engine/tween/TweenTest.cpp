/*
 * Checks single tweens from creation to their end: landing frames, delays, callbacks, loops,
 * control by handle, target or id, and ease selection. Tests start tweens, step the scene a known
 * number of 60 Hz frames and compare values, often one frame before the end and again on it.
 * Values read at the very end are mostly compared exactly, since the last frame has to write the
 * end itself. Noted events carry their frame number, so both timing and order count. The shared
 * tween manager supplies the counts of live tweens.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/RectTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::tween_test {
namespace {

using TweenTest = TweenFixture;

struct EndCase {
  float duration;
  Ease ease;
};

TEST_F(TweenTest, LandsExactlyOnTheEndAfterDurationTimesSixtyFrames) {
  const EndCase cases[] = {{0.3f, Ease::Linear}, {0.5f, Ease::OutQuad}, {1.0f, Ease::InExpo},
                           {1.7f, Ease::OutElastic}, {2.5f, Ease::InOutBack}, {0.1f, Ease::OutBounce}};
  const Vector3 end{0.7f, -3.3f, 0.1f};
  for (const EndCase& c : cases) {
    Transform* t = MakeTransform();
    t->SetLocalPosition({0.1f, 0.2f, 0.0f});
    TweenHandle tween = DOLocalMove(t, end, c.duration).SetEase(c.ease);
    // Rounds because a float product such as 1.7 × 60 may lie just beside 102, and cutting it off
    // could lose a frame.
    const int frames = static_cast<int>(std::lround(c.duration * 60.0f));
    scene.Step(frames - 1);
    // One frame early, the value must differ even for eases that come very close to the end.
    EXPECT_NE(t->localPosition(), end) << EaseName(c.ease);
    EXPECT_TRUE(tween.IsActive());
    scene.Step();
    EXPECT_EQ(t->localPosition(), end) << c.duration << " " << EaseName(c.ease);
    EXPECT_FALSE(tween.IsActive());
  }
}

// Starts a one-second move on its first Update and notes the frame.
class MovesOnFirstUpdate : public Component {
 public:
  void Update() override {
    // Update runs on each frame, so this guard keeps it to one tween.
    if (startFrame >= 0) return;
    startFrame = Time::frameCount();
    DOLocalMoveX(transform(), 5.0f, 1.0f).SetEase(Ease::Linear);
  }
  int64_t startFrame = -1;
};

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesOnTheNext) {
  auto* mover = GameObject::Create("Mover")->AddComponent<MovesOnFirstUpdate>();
  scene.Step();
  ASSERT_EQ(mover->startFrame, 1);
  // The tween was made in this frame's Update and must not have moved yet.
  EXPECT_EQ(mover->transform()->localPosition().x, 0.0f);
  scene.Step(30);
  // 30 of 60 frames after the creating frame, x is half of 5; the end falls on frame 61, not 60.
  EXPECT_NEAR(mover->transform()->localPosition().x, 2.5f, 1e-5f);
  scene.Step(29);
  EXPECT_NE(mover->transform()->localPosition().x, 5.0f);
  scene.Step();
  EXPECT_EQ(mover->transform()->localPosition().x, 5.0f);
}

TEST_F(TweenTest, DelayComesFirstAndTheStartIsReadWhenItEnds) {
  Transform* t = MakeTransform();
  // The 0.5 s delay covers the first 30 frames and the move the next 60, so completion falls on
  // frame 90. OnStart belongs to the end of the delay, not to creation.
  DOLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start")).OnComplete(Note("done"));
  scene.Step(10);
  t->SetLocalPosition({4.0f, 0.0f, 0.0f});  // moved by something else during the delay
  scene.Step(20);
  EXPECT_EQ(t->localPosition().x, 4.0f);
  scene.Step(30);
  // Halfway from 4, the position read when the delay ended, to 10 is 7. A start read at creation
  // would give 5.
  EXPECT_NEAR(t->localPosition().x, 7.0f, 1e-5f);
  scene.Step(30);
  EXPECT_EQ(t->localPosition().x, 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"start@30", "done@90"}));
}

TEST_F(TweenTest, CallbacksFireOnceInOrderAndCompletionsInCreationOrder) {
  Transform* t = MakeTransform();
  int updates = 0;
  Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f).OnComplete(Note("A"));
  // Two loops of 0.25 s end on frame 30 together with A and C. B is created between them, so its
  // final step, done and kill callbacks must come between theirs.
  DOLocalMoveY(t, 1.0f, 0.25f)
      .SetLoops(2)
      .OnStart(Note("B.start"))
      .OnUpdate([&] { ++updates; })
      .OnStepComplete(Note("B.step"))
      .OnComplete(Note("B.done"))
      .OnKill(Note("B.kill"));
  Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f).OnComplete(Note("C"));
  scene.Step(120);
  EXPECT_EQ(events, (std::vector<std::string>{"B.start@1", "B.step@15", "A@30", "B.step@30", "B.done@30", "B.kill@30",
                                              "C@30"}));
  // One update for each of the 30 running frames, including the last, and none afterwards.
  EXPECT_EQ(updates, 30);
}

// Expected values halfway through the first loop, halfway through the second and at the end.
struct LoopCase {
  LoopType type;
  int loops;
  float atFrame15;
  float atFrame45;
  float atEnd;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  // 0 → 1 linearly over half a second, so each loop is 30 frames.
  const LoopCase cases[] = {{LoopType::Restart, 3, 0.5f, 0.5f, 1.0f},
                            {LoopType::Yoyo, 2, 0.5f, 0.5f, 0.0f},
                            {LoopType::Yoyo, 3, 0.5f, 0.5f, 1.0f},
                            {LoopType::Incremental, 3, 0.5f, 1.5f, 3.0f}};
  for (const LoopCase& c : cases) {
    float value = 0.0f;
    int completions = 0;
    int steps = 0;
    // The callbacks refer to locals of this pass, so the tween has to end before the pass does.
    TweenHandle tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completions; });
    scene.Step(15);
    EXPECT_NEAR(value, c.atFrame15, 1e-5f);
    scene.Step(30);
    EXPECT_NEAR(value, c.atFrame45, 1e-5f);
    // 45 frames have gone by, so this stops one short of the end: with three loops, 44 more make
    // 89 of 90.
    scene.Step(c.loops * 30 - 46);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    scene.Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, c.atEnd);
    scene.Step(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(steps, c.loops);
  }
}

TEST_F(TweenTest, EndlessLoopsKeepGoingUntilKilled) {
  float value = 0.0f;
  TweenHandle tween =
      Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1,
                                                                                                      LoopType::Yoyo);
  // 200 full loops of 30 frames plus 15, so the value is halfway whichever way the loop runs. The
  // tolerance is wider here than in the short tests.
  scene.Step(6000 + 15);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_EQ(tweens().TotalPlayingTweens(), 1);
  tween.Complete();  // endless: no end to jump to
  EXPECT_TRUE(tween.IsActive());
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tweens().TotalPlayingTweens(), 0);
}

TEST_F(TweenTest, RelativeEndsAtStartPlusOffset) {
  Transform* t = MakeTransform();
  t->SetLocalPosition({2.0f, 1.0f, 0.0f});
  DOLocalMove(t, {3.0f, -1.0f, 0.0f}, 0.5f).SetRelative();
  // The end is the start plus the offset: (2 + 3, 1 - 1).
  scene.Step(30);
  EXPECT_EQ(t->localPosition(), Vector3(5.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, KillAndCompleteByTargetIdAndAll) {
  Transform* a = MakeTransform("A");
  Transform* b = MakeTransform("B");
  DOLocalMoveX(a, 1.0f, 1.0f).OnKill(Note("a.kill")).OnComplete(Note("a.done"));
  DOScale(a, 2.0f, 1.0f);
  DOLocalMoveX(b, 3.0f, 1.0f).OnComplete(Note("b.done"));
  Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetId("menu").OnKill(Note("menu.kill"));
  TweenHandle loose = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
  scene.Step(10);
  // Two tweens on a, one on b, the one with an id and the loose one.
  EXPECT_EQ(tweens().TotalPlayingTweens(), 5);

  // Killing by target stops both tweens where they stand; a.kill is noted, but a.done is not.
  EXPECT_EQ(tweens().Kill(a), 2);
  // Completing jumps to the end at once, without a step, and still runs OnComplete.
  EXPECT_EQ(tweens().Complete(b), 1);
  EXPECT_EQ(b->localPosition().x, 3.0f);
  EXPECT_EQ(tweens().Kill("menu"), 1);
  // An id that matches nothing is no error and counts as 0.
  EXPECT_EQ(tweens().Kill("nobody"), 0);
  EXPECT_EQ(tweens().TotalPlayingTweens(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"a.kill@10", "b.done@10", "menu.kill@10"}));
  const float aX = a->localPosition().x;
  // Long enough for the loose tween to end by itself, and for a to move on if its tweens were
  // still alive.
  scene.Step(60);
  EXPECT_EQ(a->localPosition().x, aX);
  EXPECT_FALSE(loose.IsActive());

  Transform* c = MakeTransform("C");
  DOLocalMoveX(c, 1.0f, 1.0f);
  DOLocalMoveY(c, 2.0f, 1.0f);
  scene.Step();
  EXPECT_EQ(tweens().CompleteAll(), 2);
  EXPECT_EQ(c->localPosition(), Vector3(1.0f, 2.0f, 0.0f));
  DOLocalMoveX(c, 5.0f, 1.0f);
  DOLocalMoveY(c, 5.0f, 1.0f).SetLoops(-1);
  // With true, tweens are completed before they are killed. The looping y tween has no end to jump
  // to, so only x is checked, yet both count.
  EXPECT_EQ(tweens().KillAll(true), 2);
  EXPECT_EQ(c->localPosition().x, 5.0f);
  EXPECT_EQ(tweens().TotalActiveTweens(), 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenQuietly) {
  Transform* doomed = MakeTransform("Doomed");
  auto* sprite = doomed->gameObject()->AddComponent<FakeSprite>();
  TweenHandle move = DOLocalMoveX(doomed, 1.0f, 1.0f).OnUpdate(Note("update")).OnComplete(Note("done")).OnKill(
      Note("kill"));
  TweenHandle fade = DOFade(sprite, 0.0f, 1.0f).OnComplete(Note("fade.done"));
  Transform* survivor = MakeTransform("Survivor");
  // The first child moves the doomed object and the second one the survivor, so the sequence must
  // get past a dead child.
  TweenHandle sequence =
      Tween::CreateSequence().Append(DOLocalMoveY(doomed, 1.0f, 0.5f)).Append(DOLocalMoveY(survivor, 1.0f, 0.5f)).AsTween();
  scene.Step(5);
  Destroy(doomed->gameObject());
  scene.Step();  // destroyed at the end of this frame
  // Clears the updates noted while the object was alive; from here on even OnKill must stay
  // silent.
  events.clear();
  scene.Step(120);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(sequence.IsActive());
  // The sequence kept its timeline and ran the second child to its end.
  EXPECT_EQ(survivor->localPosition().y, 1.0f);
  EXPECT_EQ(tweens().Kill(survivor), 0);
}

TEST_F(TweenTest, RotateTakesTheShortWayRound) {
  Transform* t = MakeTransform();
  t->SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
  DOLocalRotate(t, 350.0f, 1.0f).SetEase(Ease::Linear);
  bool crossedZero = false;
  for (int frame = 1; frame < 60; ++frame) {
    scene.Step();
    // DeltaAngle gives the signed distance from 0, so 350 counts as -10. The short way from 10 to
    // 350 never leaves the band of 10 degrees around 0, while the long way would go through 180.
    const float fromZero = Mathf::DeltaAngle(0.0f, t->localEulerAngles().z);
    ASSERT_LE(std::fabs(fromZero), 10.0f + 1e-4f) << "frame " << frame;
    // The turn covers 20 degrees in 60 frames, a third of a degree each, so some frame must come
    // within 0.2 of zero.
    crossedZero = crossedZero || std::fabs(fromZero) < 0.2f;
  }
  EXPECT_TRUE(crossedZero);
  scene.Step();
  EXPECT_EQ(t->localEulerAngles().z, 350.0f);

  // Beyond 360 spins the whole way.
  DOLocalRotate(t, 350.0f + 720.0f, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  scene.Step(30);
  // Halfway from 350 to 1070 is 710; the angle is read back without being wrapped into 0 to 360.
  EXPECT_NEAR(t->localEulerAngles().z, 710.0f, 1e-3f);
}

TEST_F(TweenTest, JumpArcsUpOncePerJumpAndLandsOnTheEnd) {
  Transform* t = MakeTransform();
  // Two jumps share 60 frames, so the peaks fall on frames 15 and 45 and the touchdown between
  // them on frame 30. Along x the motion is even: 4 × 15/60 = 1 at the first peak.
  DOJump(t, {4.0f, 0.0f, 0.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  scene.Step(15);
  EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(t->position().y, 2.0f, 1e-5f);
  scene.Step(15);
  EXPECT_NEAR(t->position().y, 0.0f, 1e-5f);
  scene.Step(15);
  EXPECT_NEAR(t->position().y, 2.0f, 1e-5f);
  scene.Step(15);
  EXPECT_EQ(t->position(), Vector3(4.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, PunchScaleSpringsBackToTheRestingScale) {
  Transform* t = MakeTransform();
  t->SetLocalScale({2.0f, 2.0f, 1.0f});
  DOPunchScale(t, {0.5f, 0.5f, 0.0f}, 0.5f, 4);
  float largest = 0.0f;
  // Follows 29 of the 30 frames to find the peak. Above 2.2 means that the punch of 0.5 really
  // pushed the scale off its rest of 2.
  for (int i = 0; i < 29; ++i) {
    scene.Step();
    largest = std::max(largest, t->localScale().x);
  }
  EXPECT_GT(largest, 2.2f);
  scene.Step();
  // The last frame must restore the resting scale exactly, with no remainder of the swing.
  EXPECT_EQ(t->localScale(), Vector3(2.0f, 2.0f, 1.0f));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
  float scaled = 0.0f;
  float unscaled = 0.0f;
  Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
  // With true, this tween runs on unscaled time.
  Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetUpdate(true);
  Time::SetTimeScale(0.0f);
  scene.Step(60);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  Time::SetTimeScale(2.0f);
  // At scale 2, 30 frames make one scaled second, so the tween that was held at 0 now finishes.
  scene.Step(30);
  EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, PauseHoldsAndRestartReplays) {
  float value = 0.0f;
  TweenHandle tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  scene.Step(30);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(tweens().TotalPlayingTweens(), 0);
  scene.Step(100);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  // Elapsed time stands still too while the tween is paused.
  EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-5f);
  tween.Play();
  scene.Step(15);
  // Play continues from the held point: 30 + 15 of 60 frames.
  EXPECT_NEAR(value, 0.75f, 1e-5f);
  tween.Restart();
  // Restart writes the start value at once, before the next step.
  EXPECT_EQ(value, 0.0f);
  scene.Step(60);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, AHandleToAFinishedTweenIsInert) {
  float first = 0.0f;
  float second = 0.0f;
  TweenHandle old = Tween::To([&] { return first; }, [&](float v) { first = v; }, 1.0f, 0.1f);
  scene.Step(6);
  ASSERT_FALSE(old.IsActive());
  scene.Step();  // the finished tween's slot is free for the next one
  TweenHandle next = Tween::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f);
  old.Kill();
  old.Pause();
  // If these calls reached the tween now in the slot, the 3 s delay would keep second from getting
  // to 1 within 60 frames.
  old.SetLoops(5).SetDelay(3.0f);
  EXPECT_TRUE(next.IsActive());
  scene.Step(60);
  EXPECT_EQ(second, 1.0f);
  EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, EaseByNameAndAnUnknownNameIsLogged) {
  LogCapture log;
  float value = 0.0f;
  Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase("in-quad");
  scene.Step(30);
  // Half the time through in-quad is 0.5² = 0.25, where the default out-quad would give 0.75.
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  float other = 0.0f;
  Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase("wobbly");
  EXPECT_EQ(log.Count("unknown ease \"wobbly\""), 1);
  scene.Step(30);
  EXPECT_NEAR(other, 0.75f, 1e-5f);  // the default, out-quad
}

TEST_F(TweenTest, EaseByCurve) {
  float value = 0.0f;
  Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
      .SetEase(EasingCurve::LinearKeyframes({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}));
  scene.Step(30);
  // The curve peaks at 1 halfway through, so the tween reaches its full target of 10 there.
  EXPECT_NEAR(value, 10.0f, 1e-4f);
  scene.Step(30);
  EXPECT_NEAR(value, 0.0f, 1e-6f);  // a curve that returns to 0 ends where it began
}

TEST_F(TweenTest, FadesColoursAnchorsAndSizesThroughTheirAccessors) {
  auto* sprite = GameObject::Create("Sprite")->AddComponent<FakeSprite>();
  FakeGroup group;
  FakeRect rect;
  // group and rect are locals, so the tweens on them have to finish within this test; the two runs
  // of 30 frames see to that.
  DOFade(sprite, 0.25f, 0.5f);
  DOFade(&group, 0.0f, 0.5f);
  DOAnchorPos(&rect, {-5.0f, 7.5f}, 0.5f);
  DOSizeDelta(&rect, {200.0f, 50.0f}, 0.5f);
  scene.Step(30);
  // A fade changes alpha alone and leaves red, green and blue as they were.
  EXPECT_EQ(sprite->color(), Color(0.2f, 0.4f, 0.6f, 0.25f));
  EXPECT_EQ(group.value, 0.0f);
  EXPECT_EQ(rect.position, Vector2(-5.0f, 7.5f));
  EXPECT_EQ(rect.size, Vector2(200.0f, 50.0f));
  DOColor(sprite, Color(1.0f, 0.0f, 0.0f, 1.0f), 0.5f);
  DOAnchorPosY(&rect, 0.0f, 0.5f);
  scene.Step(30);
  EXPECT_EQ(sprite->color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
  // The y tween must keep the x of -5 left by the earlier move.
  EXPECT_EQ(rect.position, Vector2(-5.0f, 0.0f));
  // Both sprite tweens have finished, so there is nothing left to kill.
  EXPECT_EQ(tweens().Kill(sprite), 0);
}

TEST_F(TweenTest, ANullTargetGivesAnInertHandleAndALogLine) {
  LogCapture log;
  // Chained calls on the inert handle must do nothing, and the problem is logged once, not once
  // per call.
  TweenHandle none = DOMove(nullptr, {1.0f, 1.0f, 0.0f}, 1.0f).SetLoops(3).OnComplete(Note("never"));
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(log.Count("no transform"), 1);
  scene.Step(120);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace engine::tween_test
