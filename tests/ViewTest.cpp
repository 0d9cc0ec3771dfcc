// The arithmetic of drawing, without a graphics context: where the grid lands
// on windows of different shapes, what a sprite's record holds, how a cursor
// maps back to a world point, and how long a frame sleeps.
#include <gtest/gtest.h>

#include "atlas/Atlas.h"
#include "play/PlayState.h"
#include "queue/SpriteQueue.h"

namespace {

struct ViewCase {
  int32_t width, height;
  float m;  // enlargement: above 1 the grid is wider than the screen
  float offsetX, offsetY;
  float rightEdge, topEdge;  // normalised-device position of the grid's far edges
};

class ViewOnWindow : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewOnWindow, KeepsCellsSquareAndPlacesTheGrid) {
  const ViewCase& c = GetParam();
  const SpriteView view = viewFor(c.width, c.height);
  EXPECT_FLOAT_EQ(view.aspect, static_cast<float>(c.width) / static_cast<float>(c.height));
  // A cell is as many pixels wide as it is high.
  EXPECT_NEAR(view.scale.x * static_cast<float>(c.width), view.scale.y * static_cast<float>(c.height), 1e-4);
  EXPECT_NEAR(view.scale.y, 2.0f / 140.0f * c.m, 1e-5);
  EXPECT_NEAR(view.offset.x, c.offsetX, 1e-3);
  EXPECT_NEAR(view.offset.y, c.offsetY, 1e-3);
  EXPECT_NEAR(view.scale.x * 250.0f + view.offset.x, c.rightEdge, 1e-3);
  EXPECT_NEAR(view.scale.y * 140.0f + view.offset.y, c.topEdge, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewOnWindow,
                         ::testing::Values(
                             // Slightly narrower than the grid: a little enlarged, right and top cut.
                             ViewCase{1920, 1080, 1.00446f, -1.0f, -0.99554f, 1.01786f, 1.01339f},
                             // Wider: the grid fills the height exactly and is centred.
                             ViewCase{2560, 1080, 1.0f, -0.75335f, -1.0f, 0.75335f, 1.0f},
                             // Much narrower: 44 % of the width and 38 % of the height off screen.
                             ViewCase{1024, 768, 1.33929f, -1.0f, -0.66071f, 2.58673f, 2.01786f}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(ViewOnWindow, WideWindowCentresTheGridExactly) {
  const SpriteView view = viewFor(2560, 1080);
  EXPECT_EQ(view.scale.y, 2.0f / 140.0f);
  EXPECT_EQ(view.offset.y, -1.0f);
  EXPECT_NEAR(view.offset.x + view.scale.x * 125.0f, 0.0f, 1e-6);
}

TEST(SpriteRecord, TextureCornersShowTheSpriteUpright) {
  const Vec2 scale{0.01f, 0.02f};
  const SpriteRecord wizard = spriteRecordFor(spriteRects[0], scale, 64, 64);
  EXPECT_EQ(wizard.texLB.x, 1.0f / 64.0f);
  EXPECT_EQ(wizard.texLB.y, 63.0f / 64.0f);
  EXPECT_EQ(wizard.texRT.x, 12.0f / 64.0f);
  EXPECT_EQ(wizard.texRT.y, 49.0f / 64.0f);
  EXPECT_EQ(wizard.size.x, 11.0f * 0.01f + 0.001f);
  EXPECT_EQ(wizard.size.y, 14.0f * 0.02f + 0.001f);

  const SpriteRecord snow = spriteRecordFor(spriteRects[3], scale, 64, 64);
  EXPECT_EQ(snow.texLB.x, 46.0f / 64.0f);
  EXPECT_EQ(snow.texLB.y, 62.0f / 64.0f);
  EXPECT_EQ(snow.texRT.x, 47.0f / 64.0f);
  EXPECT_EQ(snow.texRT.y, 61.0f / 64.0f);
}

TEST(SpriteQueue, QueuesOneVertexPerSpriteInOrder) {
  SpriteQueue queue;
  queue.setView(1920, 1080);
  queue.buildSpriteTable(copySpriteRects(), SpriteCount, 64, 64);
  ASSERT_EQ(queue.spriteCount, 44);

  queue.addSprite(6, Vec2{10.0f, 20.0f});
  queue.addSprite(0, Vec2{0.0f, 0.0f});
  ASSERT_EQ(queue.vertices.size(), 2u);
  const SpriteVertex& first = queue.vertices[0];
  EXPECT_EQ(first.position.x, queue.scale.x * 10.0f + queue.offset.x);
  EXPECT_EQ(first.position.y, queue.scale.y * 20.0f + queue.offset.y);
  EXPECT_EQ(first.record.texLB.x, 43.0f / 64.0f);
  EXPECT_EQ(queue.vertices[1].position.x, queue.offset.x);
  EXPECT_EQ(queue.vertices[1].record.size.x, 11.0f * queue.scale.x + 0.001f);
}

struct CursorCase {
  int32_t width, height;
  double cx, cy;
  float worldX, worldY;
};

class CursorToWorld : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorToWorld, InvertsTheView) {
  const CursorCase& c = GetParam();
  const SpriteView view = viewFor(c.width, c.height);
  const Vec2 p = screenToWorld(c.cx, c.cy, c.width, c.height, view.scale, view.offset);
  EXPECT_NEAR(p.x, c.worldX, 0.01);
  EXPECT_NEAR(p.y, c.worldY, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Points, CursorToWorld,
                         ::testing::Values(
                             // Not the middle of the grid: the view is enlarged from the left edge.
                             CursorCase{1920, 1080, 960, 540, 123.894f, 69.380f},
                             CursorCase{1920, 1080, 0, 1080, 0.0f, -0.311f},
                             CursorCase{1920, 1080, 0, 0, 0.0f, 139.067f},
                             // Wide: centred, with bands beside the grid.
                             CursorCase{2560, 1080, 1280, 540, 125.0f, 70.0f},
                             CursorCase{2560, 1080, 0, 1080, -40.926f, 0.0f}));

TEST(CursorToWorld, LandsInTheCellDrawnUnderIt) {
  const SpriteView view = viewFor(1920, 1080);
  // The centre of cell (100, 50) on screen, in pixels from the top-left.
  const float ndcX = view.scale.x * 100.5f + view.offset.x;
  const float ndcY = view.scale.y * 50.5f + view.offset.y;
  const double cx = (ndcX + 1.0) * 0.5 * 1920.0;
  const double cy = 1080.0 - (ndcY + 1.0) * 0.5 * 1080.0;
  const Vec2 p = screenToWorld(cx, cy, 1920, 1080, view.scale, view.offset);
  EXPECT_NEAR(p.x, 100.5f, 1e-3);
  EXPECT_NEAR(p.y, 50.5f, 1e-3);
}

}  // namespace
