#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Obstacles/Modifiers/Teleport.h"
#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

using Scarrow::Character;

class TeleportTest : public ModifierTesting::ModifierLevel {
 protected:
  static bool BalloonShown() { return InLevel<engine::SpriteRenderer>("Teleport")->enabled(); }
  static float Facing() { return Duck()->transform()->localScale().x; }
};

// The duck runs right into the balloon and is carried to the ledge on the left: out of
// control all the way (keys do nothing, the body is static and has no collider), facing the
// destination; it lands exactly there facing its last input and is controlled again; the
// balloon's sprite is back 0.5 seconds (30 frames) after landing, where it was.
TEST_F(TeleportTest, CarriesTheDuckOutOfControlAndGivesItBackFacingItsLastInput) {
  Load("Teleport");
  ASSERT_GT(PlayUntil("1 press D", 120, [] { return Duck()->CurState() == Character::State::CannotControl; }), 0)
      << "the duck never reached the balloon";
  EXPECT_FALSE(BalloonShown());
  EXPECT_TRUE(Duck()->IsTeleport());
  EXPECT_EQ(Duck()->Body()->bodyType(), engine::RigidbodyType2D::Static);
  EXPECT_FALSE(Duck()->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_LT(Facing(), 0.0f) << "faces the destination, up and to the left";

  // Pressing left and jumping on the way changes nothing: the duck only follows the trip.
  int landed = 0;
  engine::Vector3 previous = DuckPosition();
  Play("1 release D\n2 press A\n5 tap Space\n30 release A", 200, [&](int frame) {
    if (landed != 0) return;
    if (Duck()->CurState() == Character::State::CanControl) {
      landed = frame;
      return;
    }
    const engine::Vector3 now = DuckPosition();
    EXPECT_LE(now.x, previous.x + 1e-5f) << "frame " << frame;
    EXPECT_GE(now.y, previous.y - 1e-5f) << "frame " << frame;
    previous = now;
    EXPECT_FALSE(BalloonShown());
  });
  ASSERT_GT(landed, 0) << "the trip never ended";
  EXPECT_FALSE(Duck()->IsTeleport());
  EXPECT_EQ(Duck()->Body()->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(Duck()->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(std::signbit(Facing()), std::signbit(Duck()->Visual()->LastInputDirection()));
  Play("1 press D", 10);
  EXPECT_GT(DuckVelocity().x, 0.0f) << "controlled again";
  EXPECT_GT(Facing(), 0.0f);
}

// The trip runs on the balloon's clock: 0.1 s before leaving, `_duration` of travel ending
// exactly on the destination, then 0.5 s before the balloon shows again at its own place.
TEST_F(TeleportTest, TheTripAndTheBalloonsReturnFollowItsTimes) {
  Load("Teleport");
  const engine::Vector3 destination = InLevel("Destination")->transform()->position();
  const engine::Vector3 balloonAt = InLevel("Teleport")->transform()->position();
  int entered = 0, landed = 0, shown = 0;
  engine::Vector3 atLanding;
  Play("1 press D\n60 release D", 240, [&](int frame) {
    if (entered == 0 && Duck()->CurState() == Character::State::CannotControl) entered = frame;
    if (entered != 0 && landed == 0 && Duck()->CurState() == Character::State::CanControl) {
      landed = frame;
      atLanding = DuckPosition();
    }
    if (landed != 0 && shown == 0 && BalloonShown()) shown = frame;
  });
  ASSERT_GT(entered, 0);
  ASSERT_GT(landed, 0);
  ASSERT_GT(shown, 0);
  EXPECT_EQ(landed - entered, 6 + 60);
  EXPECT_EQ(shown - landed, 30);
  EXPECT_EQ(atLanding.x, destination.x);
  EXPECT_EQ(atLanding.y, destination.y);
  EXPECT_EQ(InLevel("Teleport")->transform()->position(), balloonAt);
  EXPECT_TRUE(InLevel<engine::Collider2D>("Teleport")->enabled()) << "a reusable balloon stays usable";
}

}  // namespace
