// The arithmetic of drawing, without a graphics context: where the grid lands
// on windows of every shape, the box the draw is clipped to, what a sprite's record holds, and how a
// cursor maps back to a world point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "atlas/Atlas.h"
#include "play/PlayState.h"
#include "queue/SpriteQueue.h"

namespace {

// The view as it was before narrow windows were mended, for the windows it
// was right for: a window at least as wide as the grid keeps it bit for bit.
SpriteView previousView(int32_t width, int32_t height) {
  SpriteView view{};
  view.aspect = static_cast<float>(width) / static_cast<float>(height);
  view.scale = Vec2{2.0f / 250.0f, 2.0f / 140.0f};
  view.scale.x = (1.7857143f / view.aspect) * view.scale.x;
  float m = view.scale.x * 250.0f * 0.5f;
  if (!(m > 1.0f)) m = 1.0f;
  view.scale.x = view.scale.x * m;
  view.scale.y = view.scale.y * m;
  view.offset.x = std::max(1.0f - view.scale.x * 250.0f * 0.5f, 0.0f) - 1.0f;
  view.offset.y = m - 2.0f;
  return view;
}

struct Window {
  int32_t width, height;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

std::string windowName(const testing::TestParamInfo<Window>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The screens players have: 16:9, 21:9, 16:10, 4:3, 5:4, portrait, tiny.
const Window EveryShape[] = {{1920, 1080}, {2560, 1080}, {1920, 1200}, {2560, 1600}, {1024, 768},
                             {1280, 1024}, {333, 777},   {320, 200},   {1, 1}};

// The normalised-device position of a world point.
Vec2 ndcOf(const SpriteView& view, float x, float y) {
  return Vec2{view.scale.x * x + view.offset.x, view.scale.y * y + view.offset.y};
}

// A sprite's quad reaches 0.001 past its cell so that neighbours leave no
// hairline gaps; a corner of the world may lie that far outside the screen.
constexpr float Overhang = 0.001f;

class ViewOnWindow : public testing::TestWithParam<Window> {};

TEST_P(ViewOnWindow, ShowsTheWholeGridWithSquareCellsCentred) {
  const auto [width, height] = GetParam();
  const SpriteView view = viewFor(width, height);
  EXPECT_EQ(view.aspect, static_cast<float>(width) / static_cast<float>(height));
  // The four corners of the world are on the screen.
  for (const Vec2 corner : {Vec2{0, 0}, Vec2{250, 0}, Vec2{0, 140}, Vec2{250, 140}}) {
    const Vec2 p = ndcOf(view, corner.x, corner.y);
    EXPECT_GE(p.x, -1.0f - Overhang) << corner.x << "," << corner.y;
    EXPECT_LE(p.x, 1.0f + Overhang) << corner.x << "," << corner.y;
    EXPECT_GE(p.y, -1.0f - Overhang) << corner.x << "," << corner.y;
    EXPECT_LE(p.y, 1.0f + Overhang) << corner.x << "," << corner.y;
  }
  // A cell is as many pixels wide as high: within a pixel over the whole grid.
  const double cellWide = view.scale.x * 0.5 * width;
  const double cellHigh = view.scale.y * 0.5 * height;
  EXPECT_NEAR(cellWide * 250.0, cellHigh * 250.0, 1.0);
  // The grid fills the width or the height exactly ...
  const bool fillsWidth = std::abs(view.scale.x * 250.0f - 2.0f) < 1e-5f;
  const bool fillsHeight = std::abs(view.scale.y * 140.0f - 2.0f) < 1e-5f;
  EXPECT_TRUE(fillsWidth || fillsHeight);
  // The height where the window is wider than the grid, else the width.
  if (140.0 * width > 250.0 * height) {
    EXPECT_TRUE(fillsHeight);
  } else if (140.0 * width < 250.0 * height) {
    EXPECT_TRUE(fillsWidth);
  }
  // ... and is centred on the screen.
  const Vec2 middle = ndcOf(view, 125.0f, 70.0f);
  EXPECT_NEAR(middle.x, 0.0f, 1e-5);
  EXPECT_NEAR(middle.y, 0.0f, 1e-5);
}

TEST_P(ViewOnWindow, CursorMappingInvertsTheView) {
  const auto [width, height] = GetParam();
  const SpriteView view = viewFor(width, height);
  // Where a world point is drawn, in pixels from the top-left, maps back to it.
  for (const Vec2 point : {Vec2{0, 0}, Vec2{250, 140}, Vec2{125, 70}, Vec2{0.5f, 139.5f}, Vec2{249.5f, 0.5f},
                           Vec2{209.0f, 20.0f}, Vec2{37.25f, 101.75f}}) {
    const Vec2 p = ndcOf(view, point.x, point.y);
    const double cx = (p.x + 1.0) * 0.5 * width;
    const double cy = height - (p.y + 1.0) * 0.5 * height;
    const Vec2 back = screenToWorld(cx, cy, width, height, view.scale, view.offset);
    // A float pixel position is good to about 1e-7 of the window; in cells
    // that is under 1e-4 on every window here.
    EXPECT_NEAR(back.x, point.x, 2e-3) << point.x << "," << point.y;
    EXPECT_NEAR(back.y, point.y, 2e-3) << point.x << "," << point.y;
  }
  const Vec2 centre = screenToWorld(width * 0.5, height * 0.5, width, height, view.scale, view.offset);
  EXPECT_NEAR(centre.x, 125.0f, 1e-3);
  EXPECT_NEAR(centre.y, 70.0f, 1e-3);
}

TEST_P(ViewOnWindow, TheScissorBoxIsTheWorldsRectangle) {
  const auto [width, height] = GetParam();
  const SpriteView view = viewFor(width, height);
  const WorldBox box = worldBoxFor(view, width, height);
  // On the screen, and filling it in the direction the grid fills.
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.x + box.width, width);
  EXPECT_LE(box.y + box.height, height);
  // As large as the grid's pixels, to the nearest pixel at each edge.
  EXPECT_NEAR(box.width, view.scale.x * 125.0 * width, 1.0);
  EXPECT_NEAR(box.height, view.scale.y * 70.0 * height, 1.0);
  // Centred: the bands on either side differ by at most a pixel.
  EXPECT_LE(std::abs(box.x - (width - box.x - box.width)), 1);
  EXPECT_LE(std::abs(box.y - (height - box.y - box.height)), 1);
  // Either the width or the height is all of the window's.
  EXPECT_TRUE(box.width == width || box.height == height) << box.width << "x" << box.height;
  // A queue's box is the one of its view.
  SpriteQueue queue;
  queue.setView(width, height);
  EXPECT_EQ(queue.box.x, box.x);
  EXPECT_EQ(queue.box.y, box.y);
  EXPECT_EQ(queue.box.width, box.width);
  EXPECT_EQ(queue.box.height, box.height);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ViewOnWindow, testing::ValuesIn(EveryShape), windowName);

class WideWindow : public testing::TestWithParam<Window> {};

// A window at least as wide as the grid keeps its view bit for bit.
TEST_P(WideWindow, KeepsTheViewItAlwaysHad) {
  const auto [width, height] = GetParam();
  const SpriteView now = viewFor(width, height);
  const SpriteView before = previousView(width, height);
  EXPECT_EQ(now.aspect, before.aspect);
  EXPECT_EQ(now.scale.x, before.scale.x);
  EXPECT_EQ(now.scale.y, before.scale.y);
  EXPECT_EQ(now.offset.x, before.offset.x);
  EXPECT_EQ(now.offset.y, before.offset.y);
  EXPECT_EQ(now.scale.y, 2.0f / 140.0f);
  EXPECT_EQ(now.offset.y, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Windows, WideWindow,
                         testing::Values(Window{2560, 1080}, Window{3440, 1440}, Window{5120, 1440},
                                         Window{3840, 1080}, Window{1800, 1008}, Window{250, 140},
                                         Window{2000, 1}),
                         windowName);

// Windows whose view is known to the pixel: the size of a cell, the bands
// left and below the grid, and the scissor box holding the centres of the
// grid's pixels.
TEST(ViewOnWindow, KnownWindowsToThePixel) {
  const struct {
    Window window;
    float cellPixels;
    float leftBand, bottomBand;  // pixels
    WorldBox box;
  } cases[] = {
      // 16:9 is a little narrower than 250 : 140: the grid fills the width, a
      // cell is 1920 / 250 = 7.68 pixels, and 2.4-pixel bands are left above and
      // below; the world's 1075.2 rows from 2.4 up to 1077.6 hold the centres of
      // rows 2-1077.
      {{1920, 1080}, 7.68f, 0.0f, 2.4f, {0, 2, 1920, 1076}},
      // 4:3: cells of 4.096 pixels, the grid 573.44 high between bands.
      {{1024, 768}, 4.096f, 0.0f, 97.28f, {0, 97, 1024, 574}},
      // Portrait: cells of 1.332 pixels, the grid 186.48 high in the middle,
      // from 295.26 to 481.74.
      {{333, 777}, 1.332f, 0.0f, 295.26f, {0, 295, 333, 187}},
      // Wide: 1080 / 140 * 250 = 1928.57 pixels wide, from 315.71 to 2244.29.
      {{2560, 1080}, 1080.0f / 140.0f, 315.714f, 0.0f, {316, 0, 1928, 1080}},
  };
  for (const auto& c : cases) {
    const auto [width, height] = c.window;
    const SpriteView view = viewFor(width, height);
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    EXPECT_NEAR(view.scale.x * 0.5f * static_cast<float>(width), c.cellPixels, 1e-4) << name;
    EXPECT_NEAR(view.scale.y * 0.5f * static_cast<float>(height), c.cellPixels, 1e-4) << name;
    EXPECT_NEAR((view.offset.x + 1.0f) * 0.5f * static_cast<float>(width), c.leftBand, 2e-3) << name;
    EXPECT_NEAR((view.offset.y + 1.0f) * 0.5f * static_cast<float>(height), c.bottomBand, 2e-3) << name;
    const WorldBox box = worldBoxFor(view, width, height);
    EXPECT_EQ(box.x, c.box.x) << name;
    EXPECT_EQ(box.y, c.box.y) << name;
    EXPECT_EQ(box.width, c.box.width) << name;
    EXPECT_EQ(box.height, c.box.height) << name;
  }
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
  ASSERT_EQ(queue.spriteCount, SpriteCount);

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

// The test's name holds the window and the cursor; this, the world point expected.
void PrintTo(const CursorCase& c, std::ostream* os) {
  *os << "world (" << c.worldX << ", " << c.worldY << ")";
}

class CursorToWorld : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorToWorld, InvertsTheView) {
  const CursorCase& c = GetParam();
  const SpriteView view = viewFor(c.width, c.height);
  const Vec2 p = screenToWorld(c.cx, c.cy, c.width, c.height, view.scale, view.offset);
  EXPECT_NEAR(p.x, c.worldX, 0.01);
  EXPECT_NEAR(p.y, c.worldY, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CursorToWorld,
    testing::Values(
        // 16:9: the whole grid, centred, with 2.4-pixel bands above and below.
        CursorCase{1920, 1080, 960, 540, 125.0f, 70.0f}, CursorCase{1920, 1080, 0, 1080, 0.0f, -0.3125f},
        CursorCase{1920, 1080, 0, 0, 0.0f, 140.3125f},
        // Wide: centred, with bands beside the grid.
        CursorCase{2560, 1080, 1280, 540, 125.0f, 70.0f}, CursorCase{2560, 1080, 0, 1080, -40.926f, 0.0f},
        // 4:3: bands of 97.28 pixels above and below, 23.75 cells high.
        CursorCase{1024, 768, 0, 768, 0.0f, -23.75f}, CursorCase{1024, 768, 1024, 97.28, 250.0f, 140.0f}),
    [](const auto& info) {
      // The window and the cursor in whole pixels: 1920x1080At960_540.
      const CursorCase& c = info.param;
      return std::to_string(c.width) + "x" + std::to_string(c.height) + "At" +
             std::to_string(static_cast<int32_t>(c.cx)) + "_" + std::to_string(static_cast<int32_t>(c.cy));
    });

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
