/*
 * Checks the camera's conversion between world and screen, which camera counts as the main one,
 * and the shake that CameraNoise adds to the view. Shake is measured by stepping the scene and
 * subtracting the camera's own position from its view position. World y points up and screen y
 * points down, so the top of the view has screen y 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/CameraNoise.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

class CameraTest : public RenderTest {};

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
  Camera* camera = MakeCamera({1.0f, 2.0f})->GetComponent<Camera>();
  // Until a renderer sets it, the screen is the game area: 576 × 1024, 64 pixels per unit.
  EXPECT_FLOAT_EQ(camera->aspect(), 576.0f / 1024.0f);
  const Rect view = camera->ViewRect();
  EXPECT_FLOAT_EQ(view.width, 9.0f);
  EXPECT_FLOAT_EQ(view.height, 16.0f);
  const Vector2 centre = camera->WorldToScreenPoint({1.0f, 2.0f});
  EXPECT_FLOAT_EQ(centre.x, 288.0f);
  EXPECT_FLOAT_EQ(centre.y, 512.0f);
  // The view is 9 × 16 units around (1, 2), so its top right corner is (1 + 4.5, 2 + 8) = (5.5,
  // 10).
  const Vector2 topRight = camera->WorldToScreenPoint({5.5f, 10.0f});
  EXPECT_NEAR(topRight.x, 576.0f, 1e-3f);
  EXPECT_NEAR(topRight.y, 0.0f, 1e-3f);
  const Vector2 world = camera->ScreenToWorldPoint({0.0f, 1024.0f});
  EXPECT_NEAR(world.x, -3.5f, 1e-4f);
  EXPECT_NEAR(world.y, -6.0f, 1e-4f);

  camera->SetOrthographicSize(4.0f);  // zoomed in: 128 pixels per unit
  // One unit right of the camera: 288 + 128 = 416.
  EXPECT_NEAR(camera->WorldToScreenPoint({2.0f, 2.0f}).x, 416.0f, 1e-3f);
}

TEST_F(CameraTest, TheCameraPositionMovesWhatIsDrawn) {
  MakeCamera({3.0f, 0.0f});
  MakeSprite("sprites/Shapes#green", {3.0f, 0.0f});
  const auto pixels = RenderPixels();
  // Camera and sprite share x = 3, so the sprite lands in the middle of the 540 × 960 frame.
  EXPECT_TRUE(PixelIs(pixels, 540, 270, 480, {0, 255, 0}));
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  GameObject* plain = GameObject::Create("Plain");
  Camera* first = plain->AddComponent<Camera>();
  // With no tagged camera, an untagged one will do.
  EXPECT_EQ(Camera::main(), first);
  GameObject* tagged = MakeCamera();
  EXPECT_EQ(Camera::main(), tagged->GetComponent<Camera>());
  // Two ways to drop out are covered: an inactive object here, a disabled component below.
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// The shake path of a run: the view offset on each of `frames` frames.
std::vector<Vector2> ShakeOffsets(Scene& scene, Camera& camera, int frames) {
  std::vector<Vector2> offsets;
  for (int i = 0; i < frames; ++i) {
    scene.Step();
    // Read after the step, so each offset belongs to the frame just run.
    offsets.push_back(camera.viewPosition() - camera.transform()->position().xy());
  }
  return offsets;
}

TEST_F(CameraTest, NoiseShakesSmoothlyAndRepeatablyWhileItHasAmplitude) {
  GameObject* object = MakeCamera();
  Camera* camera = object->GetComponent<Camera>();
  CameraNoise* noise = object->AddComponent<CameraNoise>();
  noise->SetPositionAmplitude({0.5f, 0.5f});

  // Amplitude alone moves nothing while the gain is still at its initial value.
  for (const Vector2& offset : ShakeOffsets(*scene_, *camera, 10)) EXPECT_EQ(offset, Vector2{});

  noise->SetAmplitudeGain(1.0f);
  const std::vector<Vector2> first = ShakeOffsets(*scene_, *camera, 120);
  float largest = 0.0f;
  for (size_t i = 0; i < first.size(); ++i) {
    // The bound holds per axis, so the length of an offset may reach about 0.71.
    EXPECT_LE(std::fabs(first[i].x), 0.5f);
    EXPECT_LE(std::fabs(first[i].y), 0.5f);
    largest = std::max(largest, first[i].Magnitude());
    // Smooth: a frame moves the view a fraction of the amplitude.
    if (i > 0) {
      EXPECT_LT((first[i] - first[i - 1]).Magnitude(), 0.25f) << "frame " << i;
    }
  }
  // Without this, a shake that stayed at zero would pass the checks above.
  EXPECT_GT(largest, 0.1f);

  // The same settings replay the same path.
  GameObject* twin = GameObject::Create("Twin");
  Camera* twinCamera = twin->AddComponent<Camera>();
  CameraNoise* twinNoise = twin->AddComponent<CameraNoise>();
  twinNoise->SetPositionAmplitude({0.5f, 0.5f});
  // The first camera ran 10 still frames before its gain was raised. The twin needs the same 10,
  // so that both paths are compared from the same point.
  scene_->Step(10);
  twinNoise->SetAmplitudeGain(1.0f);
  EXPECT_EQ(ShakeOffsets(*scene_, *twinCamera, 120), first);

  noise->SetAmplitudeGain(0.0f);
  // A single step at zero gain brings the view back exactly, with no fading tail.
  scene_->Step();
  EXPECT_EQ(camera->shakeOffset(), Vector2{});
}

TEST(CameraNoiseTest, NoiseIsBoundedAndContinuous) {
  float previous = CameraNoise::Noise(0.0f, 7u);
  // Walks x from 0 to 40 in steps of 0.01; neighbouring values must differ by less than 0.1, so a
  // jump anywhere on that path fails.
  for (int i = 1; i <= 4000; ++i) {
    const float x = static_cast<float>(i) * 0.01f;
    const float value = CameraNoise::Noise(x, 7u);
    ASSERT_LE(std::fabs(value), 1.0f);
    ASSERT_LT(std::fabs(value - previous), 0.1f) << "at " << x;
    previous = value;
  }
  // The second argument selects the curve: at the same x, 1 and 2 give different values.
  EXPECT_NE(CameraNoise::Noise(2.5f, 1u), CameraNoise::Noise(2.5f, 2u));
}

}  // namespace
}  // namespace engine::testing
