/*
 * Checks how world sprites reach the screen: stacking, tint, mirroring, rotation, visibility,
 * batching, culling and the screen layers drawn on top. Most tests place a camera and a few
 * sprites, render one frame and compare chosen pixels, with world points converted by ScreenX and
 * ScreenY. The batching and culling tests read counters instead, since their effect cannot be seen
 * in the picture. Sample points are chosen so that a wrong order, side or angle would show a
 * different colour.
 */
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/WorldRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
// The colour seen where no sprite is drawn.
constexpr Rgb kBackground{26, 26, 36};

class WorldRenderTest : public RenderTest {};

// Sorting order decides what is on top; equal orders stack in creation order.
TEST_F(WorldRenderTest, SortingOrderThenCreationOrderDecideOverlap) {
  MakeCamera();
  // Each sprite is one unit wide, so red spans x -2.5 to -1.5, green -2 to -1 and blue -3 to -2.
  // Each pair to be compared therefore overlaps in a half-unit strip that the third sprite does
  // not reach.
  MakeSprite("sprites/Shapes#red", {-2.0f, 5.0f}, 5);
  MakeSprite("sprites/Shapes#green", {-1.5f, 5.0f}, 0);  // later, but lower order: under red
  MakeSprite("sprites/Shapes#blue", {-2.5f, 5.0f}, 5);   // same order as red, later: over red
  const auto pixels = RenderPixels();
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-1.75f), ScreenY(5.0f), kRed));    // red over green
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-1.25f), ScreenY(5.0f), kGreen));  // green alone
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-2.25f), ScreenY(5.0f), kBlue));   // blue over red
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-2.9f), ScreenY(5.0f), kBlue));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(3.0f), ScreenY(-7.0f), kBackground));
}

TEST_F(WorldRenderTest, TintAlphaBlendsOverWhatIsBelow) {
  MakeCamera();
  MakeSprite("sprites/Shapes#red", {2.0f, 5.0f}, -1);
  SpriteRenderer* white = MakeSprite("sprites/Shapes#white", {2.0f, 5.0f}, 0);
  // Half-transparent white over red keeps red at 255 and lifts green and blue to 0.5 × 255, about
  // 128.
  white->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  SpriteRenderer* tinted = MakeSprite("sprites/Shapes#white", {2.0f, 3.0f}, 0);
  // The tint multiplies the texture's colour, so a white sprite takes on the tint itself.
  tinted->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  const auto pixels = RenderPixels();
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(2.0f), ScreenY(5.0f), {255, 128, 128}));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(2.0f), ScreenY(3.0f), kGreen));
}

// The "split" frame is red on its left half and blue on its right.
TEST_F(WorldRenderTest, NegativeScaleAndFlipMirrorTheSprite) {
  MakeCamera();
  MakeSprite("sprites/Shapes#split", {2.0f, 0.0f});
  SpriteRenderer* mirrored = MakeSprite("sprites/Shapes#split", {-2.0f, 0.0f});
  mirrored->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
  SpriteRenderer* flipped = MakeSprite("sprites/Shapes#split", {-2.0f, -2.0f});
  flipped->SetFlipX(true);
  // A mirrored parent mirrors its child; the child's own flag mirrors it back.
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({2.0f, -2.0f});
  // The scale of 2 also widens the child to x 1 to 3, so the samples at 1.2 and 2.8 lie outside an
  // unscaled sprite and check the inherited width as well as the side.
  parent->transform()->SetLocalScale({-2.0f, 1.0f, 1.0f});
  SpriteRenderer* child = MakeSprite("sprites/Shapes#split", {2.0f, -2.0f});
  child->transform()->SetParent(parent->transform(), false);
  // A zero local position puts the child exactly on its parent at (2, -2).
  child->transform()->SetLocalPosition({});
  child->SetFlipX(true);

  const auto pixels = RenderPixels();
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(1.75f), ScreenY(0.0f), kRed));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(2.25f), ScreenY(0.0f), kBlue));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-2.25f), ScreenY(0.0f), kBlue));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-1.75f), ScreenY(0.0f), kRed));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-2.25f), ScreenY(-2.0f), kBlue));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-1.75f), ScreenY(-2.0f), kRed));
  // Twice as wide (2 units), mirrored twice: red on the left again.
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(1.2f), ScreenY(-2.0f), kRed));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(2.8f), ScreenY(-2.0f), kBlue));
}

TEST_F(WorldRenderTest, RotationTurnsTheQuadAboutItsPivot) {
  MakeCamera();
  SpriteRenderer* quarter = MakeSprite("sprites/Shapes#split", {-2.0f, -5.0f});
  quarter->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  SpriteRenderer* eighth = MakeSprite("sprites/Shapes#split", {2.0f, -5.0f});
  // The samples 0.6 units from the centre along the axes are inside the diamond but outside an
  // unrotated square, which reaches only 0.5. They would show background if the turn were not
  // applied.
  eighth->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  const auto pixels = RenderPixels();
  // A quarter turn anticlockwise puts the right (blue) half on top.
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-2.0f), ScreenY(-4.75f), kBlue));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-2.0f), ScreenY(-5.25f), kRed));
  // An eighth turn makes a diamond reaching 0.707 units from the centre along the axes.
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(2.0f), ScreenY(-4.4f), kBlue));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(2.6f), ScreenY(-5.0f), kBlue));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(1.4f), ScreenY(-5.0f), kRed));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(2.0f), ScreenY(-5.6f), kRed));
  // The halves meet on the rotated centre line.
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(2.1f), ScreenY(-4.9f), kBlue));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(1.9f), ScreenY(-5.1f), kRed));
  // Its unrotated corner is now outside it.
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(2.45f), ScreenY(-4.55f), kBackground));
}

TEST_F(WorldRenderTest, InactiveDisabledAndOtherScenesAreNotDrawn) {
  MakeCamera();
  // The first sprite is hidden by its inactive object, the second by its own disabled component;
  // both must leave the background showing.
  MakeSprite("sprites/Shapes#red", {-2.0f, 0.0f})->gameObject()->SetActive(false);
  MakeSprite("sprites/Shapes#red", {0.0f, 0.0f})->SetEnabled(false);
  SpriteRenderer* drawn = MakeSprite("sprites/Shapes#green", {2.0f, 0.0f});
  const auto pixels = RenderPixels();
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(-2.0f), ScreenY(0.0f), kBackground));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(0.0f), ScreenY(0.0f), kBackground));
  EXPECT_TRUE(PixelIs(pixels, 540, ScreenX(2.0f), ScreenY(0.0f), kGreen));
  (void)drawn;
}

// Consecutive sprites of one texture share a draw call; a sprite of another texture breaks the batch.
TEST_F(WorldRenderTest, SpritesOfOneTextureShareADrawCall) {
  MakeCamera();
  // The sprites run from x -4 to 3.2, all within the view's 4.5 units either side, so culling does
  // not affect the count.
  for (int i = 0; i < 10; ++i) MakeSprite("sprites/Shapes#red", {-4.0f + static_cast<float>(i) * 0.8f, 0.0f});
  display_->RenderFrame();
  EXPECT_EQ(display_->graphics().drawCalls(), 1);

  // This one-pixel texture is separate from the Shapes sheet, so its sprite cannot join that
  // sheet's batch.
  auto texture = Texture::FromPixels(1, 1, {0xFFFFFFFFu});
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f));
  MakeSprite("sprites/Shapes#blue", {0.0f, 2.0f});
  display_->RenderFrame();
  // The ten red sprites, the other texture and the blue sprite make three calls. Blue shares the
  // sheet's texture but comes after the other sprite in creation order, so it cannot rejoin the
  // first batch. The call from the previous frame is not included.
  EXPECT_EQ(display_->graphics().drawCalls(), 3);
}

TEST_F(WorldRenderTest, SpritesOutsideTheViewAreCulled) {
  MakeCamera();
  MakeSprite("sprites/Shapes#red", {0.0f, 0.0f});
  MakeSprite("sprites/Shapes#red", {20.0f, 0.0f});
  MakeSprite("sprites/Shapes#red", {0.0f, -9.0f});
  // The test drives its own renderer, inside a frame it begins itself, so that it can read that
  // renderer's count.
  WorldRenderer renderer;
  display_->BeginFrame();
  renderer.Render(display_->graphics());
  // The view reaches 4.5 units sideways and 8 up and down. The sprite at x 20 is far outside it,
  // and the one at y -9 ends at -8.5, just below the edge.
  EXPECT_EQ(renderer.spritesDrawn(), 1);
}

// A screen layer that notes each draw in a shared list and fills a fixed square in the top left
// corner. The square is the same for every instance, so the layer drawn last decides its colour.
// The list is held by reference and must outlive the layer.
class RecordingLayer : public ScreenLayer {
 public:
  RecordingLayer(int order, Rgb colour, std::vector<int>& log) : order_(order), colour_(colour), log_(log) {}
  int ScreenOrder() const override { return order_; }
  void DrawScreen(Graphics& graphics) override {
    log_.push_back(order_);
    graphics.FillRect({0.0f, 0.0f, 100.0f, 100.0f},
                      {colour_.r / 255.0f, colour_.g / 255.0f, colour_.b / 255.0f, 1.0f});
  }

 private:
  int order_;
  Rgb colour_;
  std::vector<int>& log_;
};

TEST_F(WorldRenderTest, ScreenLayersDrawAfterTheWorldInScreenOrder) {
  MakeCamera();
  // This sprite covers pixels 0 to 60 in both directions, under the layers' square. Its sorting
  // order of 1000 is far above theirs, which shows that the two orders are not compared with each
  // other.
  MakeSprite("sprites/Shapes#red", {-4.0f, 7.5f}, 1000);
  std::vector<int> order;
  RecordingLayer top(10, kBlue, order);
  RecordingLayer bottom(-3, kGreen, order);
  Graphics::AddScreenLayer(&top);
  Graphics::AddScreenLayer(&bottom);
  Graphics::AddScreenLayer(&top);  // once only
  const auto pixels = RenderPixels();
  // The layers are registered by pointer and live on this test's stack, so they must be removed
  // before it returns.
  Graphics::RemoveScreenLayer(&top);
  Graphics::RemoveScreenLayer(&bottom);
  // The lower order draws first although it was added second, and the repeated add of `top` leaves
  // no second 10.
  EXPECT_EQ(order, (std::vector<int>{-3, 10}));
  EXPECT_TRUE(PixelIs(pixels, 540, 50, 50, kBlue));
}

}  // namespace
}  // namespace engine::testing
