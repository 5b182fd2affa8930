/*
 * Checks the math helpers against small values worked out by hand: angles, interpolation, vectors,
 * 2D matrices, colours and rectangles. Most cases sit on an edge where implementations tend to
 * differ, such as half turns, factors outside 0 to 1, zero lengths and touching borders. Exact
 * comparison is used where the result must be exact, and a tolerance where rounding is expected.
 */
#include <gtest/gtest.h>

#include "engine/math/Affine2D.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

TEST(MathfTest, DeltaAngleIsTheShortWayRound) {
  struct Case {
    float current, target, expected;
  };
  // The result lies above -180 and up to 180, so a half turn is +180 from either side. From 0 to
  // 270 gives 270 - 360 = -90, and from 720 to 45 the two full turns drop out.
  for (const Case& c : {Case{0, 90, 90}, Case{0, 270, -90}, Case{350, 10, 20}, Case{10, 350, -20},
                        Case{0, 180, 180}, Case{0, -180, 180}, Case{720, 45, 45}, Case{-30, 30, 60}}) {
    SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected);
  }
  // The difference is 20, so halfway is 350 + 10 = 360, which is not wrapped back to 0. A step of
  // 50 exceeds the difference and lands on the target as it was given, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
}

TEST(MathfTest, RepeatPingPongAndInverseLerp) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
  // A remainder that keeps the sign would give -1 here. PingPong(4, 3) has turned back at 3 and is
  // at 2; 7 is one past a full cycle of 6, hence 1.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::PingPong(7, 3), 1);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
  // An empty range has no position inside it and would divide by zero; the answer is 0.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2) << "halves round to even";
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(0.2f), 1);
}

TEST(MathTest, LerpClampsEverywhereAndLerpUnclampedOvershoots) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 1.5f), Vector2(10, 20));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, -1), Vector2(0, 0));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2), Vector3(10, 20, 30));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3), Color::White());
  EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, 20}, 1.5f), Vector2(15, 30));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, -0.5f), Vector3(-5, -10, -15));
  EXPECT_FLOAT_EQ(Color::LerpUnclamped(Color::Black(), Color::White(), 1.5f).r, 1.5f);
}

TEST(MathTest, VectorHelpers) {
  // The distance is 5, so a step of 2.5 covers half of it, while a step of 9 stops at the target
  // instead of passing it.
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), Vector2(1.5f, 2));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 9), Vector2(3, 4));
  EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 1), Vector2(0.6f, 0.8f));
  EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
  // The part along the normal is -1, and taking it away twice turns (1, -1) into (1, 1).
  EXPECT_EQ(Vector2::Reflect({1, -1}, {0, 1}), Vector2(1, 1));
  EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, -1}), -90);
  EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {-1, 0}), 180);
  EXPECT_EQ(Vector3::Cross({1, 0, 0}, {0, 1, 0}), Vector3(0, 0, 1));
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32);
  EXPECT_EQ(Vector3(0, 3, 4).Normalized(), Vector3(0, 0.6f, 0.8f));
  // A zero vector has no direction; it stays zero instead of turning into NaN.
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
}

TEST(MathTest, RightAnglesStayExactAndInverseUndoesTheMatrix) {
  // A float cosine of 90 degrees is a tiny number rather than 0, so the matrix needs exact values
  // for quarter turns. The list includes a negative angle and one beyond a full turn.
  for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 450.0f}) {
    SCOPED_TRACE(degrees);
    Affine2D m = Affine2D::TRS({0, 0}, degrees, {1, 1});
    for (float v : {m.a, m.b, m.c, m.d}) EXPECT_TRUE(v == 0.0f || v == 1.0f || v == -1.0f) << v;
  }
  // Mixes a shift, a turn, a mirrored axis and uneven scales, so an inverse that handles only some
  // of them does not bring the point back.
  Affine2D m = Affine2D::TRS({3, -2}, 33, {-2, 0.5f});
  Vector2 p{1.25f, -4};
  Vector2 back = m.Inverse().Apply(m.Apply(p));
  EXPECT_NEAR(back.x, p.x, 1e-5f);
  EXPECT_NEAR(back.y, p.y, 1e-5f);
  EXPECT_FALSE(Affine2D::TRS({1, 1}, 0, {0, 1}).IsInvertible());
}

TEST(MathTest, ColorParsesHexInAllFourForms) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  // Short forms double each digit, so the 8 in "#0008" is 0x88 = 136. Four digits include alpha:
  // "#ff00" is yellow with alpha 0, not a cut-off six-digit colour.
  const Case cases[] = {
      {"#ff0000", true, Color::Red()},
      {"00FF00", true, Color::Green()},
      {"#00f", true, Color::Blue()},
      {"#ffffff80", true, Color::FromBytes(255, 255, 255, 128)},
      {"#0008", true, Color::FromBytes(0, 0, 0, 136)},
      {"#ff00", true, Color::FromBytes(255, 255, 0, 0)},
      {"#gg0000", false, {}},
      {"#12345", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting from gray shows that a failed parse leaves the caller's colour untouched.
    Color parsed = Color::Gray();
    EXPECT_EQ(Color::TryParseHex(c.text, parsed), c.ok);
    EXPECT_EQ(parsed, c.ok ? c.expected : Color::Gray());
  }
}

TEST(MathTest, RectOverlapAndContainment) {
  Rect r = Rect::MinMaxRect(0, 0, 2, 1);
  EXPECT_EQ(r, Rect(0, 0, 2, 1));
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_FALSE(r.Contains({2, 0.5f})) << "the max edge is outside";
  EXPECT_TRUE(r.Overlaps({1, 0.5f, 5, 5}));
  EXPECT_FALSE(r.Overlaps({2, 0, 1, 1})) << "touching is not overlapping";
}

}  // namespace
}  // namespace engine
