#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "game/Obstacles/Obstacle.h"
#include "tests/game/Obstacles/Movers/MoverLevel.h"

namespace {

using MoverTesting::MoverLevel;

// Where a level piece is when the run ends (world position, z angle).
struct PieceEnd {
  std::string name;
  float x, y, z;
};

struct DemoCase {
  std::string fixture;
  std::string replay;  // the duck steps into some of the lines and stops
  int frames;
  std::vector<PieceEnd> ends;
  int sequenceSteps;  // "MultiAction!" lines
  bool sequenceFinished;
};

void PrintTo(const DemoCase& c, std::ostream* os) { *os << c.fixture; }

class DemoLevelTest : public MoverLevel, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoLevelTest, TheLinesTheDuckCrossesFireTheirPiecesWhichEndWhereTheyShould) {
  const DemoCase& c = GetParam();
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(Play(c.fixture));
  Run(c.frames, c.replay);
  for (const PieceEnd& end : c.ends) {
    SCOPED_TRACE(end.name);
    engine::GameObject* piece = Piece(end.name);
    ASSERT_NE(piece, nullptr);
    EXPECT_FLOAT_EQ(piece->transform()->position().x, end.x);
    EXPECT_FLOAT_EQ(piece->transform()->position().y, end.y);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(piece->transform()->eulerAngles().z, end.z), 0.0f, 1e-3f);
  }
  EXPECT_EQ(log.Count("ERROR MultiAction!"), c.sequenceSteps);
  EXPECT_EQ(log.Contains("ERROR HERE!"), c.sequenceFinished);
  EXPECT_EQ(Duck()->CurState(), Scarrow::Character::State::CanControl) << "movers do not kill";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DemoLevelTest,
    ::testing::Values(
        // Past the shuttle's line and the drop's, short of the swing's: the block lands exactly.
        DemoCase{"ObstacleMove", "1 press D\n9 release D", 90,
                 {{"DropBlock", 0.0f, -5.5f, 0.0f}, {"SwingBlock", 3.5f, -3.5f, 0.0f}}, 0, false},
        // The door's line only: it falls a quarter turn clockwise; the bar waits.
        DemoCase{"ObstacleRotate", "1 press D\n11 release D", 60,
                 {{"Door", 0.5f, -5.75f, -90.0f}, {"Bar", 2.5f, -2.0f, 0.0f}}, 0, false},
        // The sequence's line: drop, then door, then the slide out and back.
        DemoCase{"ObstacleMultiAction", "1 press D\n4 release D", 150,
                 {{"DropBlock", -0.5f, -3.5f, 0.0f}, {"Door", 0.5f, -5.75f, -90.0f}, {"SlideBlock", 2.5f, -3.0f, 0.0f}},
                 3, true}),
    [](const auto& info) { return info.param.fixture; });

// The looping shuttle of the first demo keeps going and never reports done.
TEST_F(MoverLevel, TheDemoShuttleLoopsForEver) {
  ASSERT_NO_FATAL_FAILURE(Play("ObstacleMove"));
  engine::GameObject* shuttle = Piece("Shuttle");
  ASSERT_NE(shuttle, nullptr);
  Run(3, "1 press D\n3 release D");
  float lowest = 0.0f, highest = -10.0f;
  for (int frame = 0; frame < 360; ++frame) {
    Run(1);
    const float x = shuttle->transform()->position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    ASSERT_FALSE(shuttle->GetComponent<Scarrow::Obstacle>()->IsActionDone());
  }
  EXPECT_NEAR(lowest, -1.5f, 0.05f);
  EXPECT_NEAR(highest, 1.5f, 0.05f);
}

}  // namespace
