// The renderer with real OpenGL: what is queued comes out where and in the
// order it was queued, the atlas shows upright, the shader program keeps
// what it compiled, and failures are reported.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "GlSupport.h"
#include "atlas/Atlas.h"
#include "gl/ShaderProgram.h"
#include "gl/SpriteRenderer.h"

namespace {

// The grid's own shape: one pixel per cell, world (0, 0) at the bottom left.
constexpr int32_t Width = 250;
constexpr int32_t Height = 140;

std::unique_ptr<SpriteRenderer> makeRenderer() { return newSpriteRenderer(Width, Height); }

using Rgba = std::array<int, 4>;

// The pixel of cell (x, y), y counted up from the bottom row.
Rgba pixelAt(const std::vector<uint8_t>& rgba, int32_t x, int32_t y) {
  const size_t at = (static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

const Rgba Background{SkyColour[0], SkyColour[1], SkyColour[2], SkyColour[3]};  // the clear colour

TEST(RendererGl, InitAndAnEmptyFlushReportNothing) {
  OPEN_GL_OR_SKIP(gl, Width, Height);
  testing::internal::CaptureStderr();
  auto renderer = makeRenderer();
  glClear(GL_COLOR_BUFFER_BIT);
  renderer->flush();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(renderer->queue.spriteCount, SpriteCount);
  EXPECT_EQ(pixelAt(gl->readRgba(), 125, 70), Background);
}

TEST(RendererGl, KeepsItsThreeShadersAttached) {
  OPEN_GL_OR_SKIP(gl, Width, Height);
  auto renderer = makeRenderer();
  GLuint shaders[4] = {};
  GLsizei count = 0;
  glGetAttachedShaders(renderer->program.program, 4, &count, shaders);
  ASSERT_EQ(count, 3) << "shaders attached to the program";
  for (GLsizei i = 0; i < count; ++i) {
    GLint deleted = GL_TRUE;
    glGetShaderiv(shaders[i], GL_DELETE_STATUS, &deleted);
    EXPECT_EQ(deleted, GL_FALSE) << "attached shader " << i << " is flagged for deletion";
  }
}

TEST(RendererGl, AShaderThatFailsToCompileIsLoggedAndLeftOut) {
  OPEN_GL_OR_SKIP(gl, Width, Height);
  ShaderProgram program;
  testing::internal::CaptureStderr();
  program.attachShader("#version 330\nvoid main() { undeclared = 1.0; }", GL_VERTEX_SHADER);
  const std::string compileLog = testing::internal::GetCapturedStderr();
  GLint attached = -1;
  glGetProgramiv(program.program, GL_ATTACHED_SHADERS, &attached);
  EXPECT_EQ(attached, 0) << "a shader that did not compile was attached";
  // The driver's log, ended by one end of line; no call failed.
  EXPECT_NE(compileLog.find("undeclared"), std::string::npos) << compileLog;
  EXPECT_EQ(compileLog.back(), '\n');
  EXPECT_EQ(compileLog.find("Failed to"), std::string::npos) << compileLog;

  testing::internal::CaptureStderr();
  program.link();
  const std::string linkLog = testing::internal::GetCapturedStderr();
  GLint linked = GL_TRUE;
  glGetProgramiv(program.program, GL_LINK_STATUS, &linked);
  EXPECT_EQ(linked, GL_FALSE);
  EXPECT_GT(linkLog.size(), 1u) << "no link log";
  EXPECT_EQ(linkLog.back(), '\n');
}

TEST(RendererGl, DrawsQueuedSpritesWhereAndInTheOrderQueued) {
  OPEN_GL_OR_SKIP(gl, Width, Height);
  auto renderer = makeRenderer();
  glClear(GL_COLOR_BUFFER_BIT);
  renderer->queue.addSprite(6, Vec2{10, 20});  // white
  renderer->queue.addSprite(6, Vec2{30, 40});
  renderer->queue.addSprite(3, Vec2{30, 40});  // snow over white
  renderer->queue.addSprite(3, Vec2{50, 60});
  renderer->queue.addSprite(6, Vec2{50, 60});  // white over snow
  renderer->queue.addSprite(8, Vec2{100, 100});
  renderer->flush();
  EXPECT_TRUE(renderer->queue.vertices.empty());
  const auto rgba = gl->readRgba();
  EXPECT_EQ(pixelAt(rgba, 10, 20), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(pixelAt(rgba, 11, 20), Background);
  EXPECT_EQ(pixelAt(rgba, 10, 21), Background);
  EXPECT_EQ(pixelAt(rgba, 30, 40), (Rgba{236, 239, 255, 255}));
  EXPECT_EQ(pixelAt(rgba, 50, 60), (Rgba{255, 255, 255, 255}));
  // The bar segment, bottom to top: orange, yellow, pale yellow, yellow, orange.
  const Rgba bar[5] = {
      {255, 144, 1, 255}, {255, 208, 40, 255}, {255, 249, 99, 255}, {255, 208, 40, 255}, {255, 144, 1, 255}};
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(pixelAt(rgba, 100, 100 + k), bar[k]) << "row " << k;
  EXPECT_EQ(pixelAt(rgba, 100, 105), Background);
}

TEST(RendererGl, ShowsTheAtlasUprightTexelForTexel) {
  OPEN_GL_OR_SKIP(gl, Width, Height);
  auto renderer = makeRenderer();
  glClear(GL_COLOR_BUFFER_BIT);
  // Every sprite at its own place in the picture rebuilds the atlas at cells
  // (0..63, 0..63), its bottom row at row 0.
  for (int32_t i = 0; i < SpriteCount; ++i) {
    const SpriteRect& r = spriteRects[static_cast<size_t>(i)];
    renderer->queue.addSprite(i, Vec2{static_cast<float>(r.x), static_cast<float>(r.y)});
  }
  renderer->flush();
  const auto rgba = gl->readRgba();
  int32_t checked = 0;
  for (const SpriteRect& r : spriteRects) {
    for (int32_t y = r.y; y < r.y + r.h; ++y)
      for (int32_t x = r.x; x < r.x + r.w; ++x) {
        const size_t at =
            (static_cast<size_t>(AtlasHeight - 1 - y) * AtlasWidth + static_cast<size_t>(x)) * 4;
        const int alpha = atlasPixels[at + 3];
        const Rgba got = pixelAt(rgba, x, y);
        if (alpha == 255) {
          EXPECT_EQ(got, (Rgba{atlasPixels[at], atlasPixels[at + 1], atlasPixels[at + 2], 255}))
              << "atlas pixel " << x << "," << y;
          ++checked;
        } else if (alpha == 0) {
          EXPECT_EQ(got, Background) << "atlas pixel " << x << "," << y;
        }
      }
  }
  EXPECT_GT(checked, 500);
}

TEST(RendererGl, MoreSpritesThanTheBufferHoldsAreReportedAndCut) {
  OPEN_GL_OR_SKIP(gl, Width, Height);
  auto renderer = makeRenderer();
  glClear(GL_COLOR_BUFFER_BIT);
  for (int32_t i = 0; i < MaxQueuedSprites; ++i) renderer->queue.addSprite(3, Vec2{0, 0});
  renderer->queue.addSprite(6, Vec2{200, 100});  // the 100,001st: not drawn
  testing::internal::CaptureStderr();
  renderer->flush();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to upload vertex data.\n");
  const auto rgba = gl->readRgba();
  EXPECT_EQ(pixelAt(rgba, 0, 0), (Rgba{236, 239, 255, 255}));
  EXPECT_EQ(pixelAt(rgba, 200, 100), Background);
  // The next frame is whole again.
  testing::internal::CaptureStderr();
  renderer->queue.addSprite(6, Vec2{5, 5});
  renderer->flush();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(pixelAt(gl->readRgba(), 5, 5), (Rgba{255, 255, 255, 255}));
}

TEST(RendererGl, DrawsOnlyTheWorldAndLeavesTheClearToTheWholeWindow) {
  // A window narrower than the grid: cells of one pixel, the grid's 140 rows
  // between bands of 30 rows above and below.
  constexpr int32_t W = 250;
  constexpr int32_t H = 200;
  OPEN_GL_OR_SKIP(gl, W, H);
  auto renderer = newSpriteRenderer(W, H);
  ASSERT_EQ(renderer->queue.box.y, 30);
  ASSERT_EQ(renderer->queue.box.height, 140);
  // The picture's row from the top for a world row y; band rows lie outside 0..139.
  const auto at = [&](const std::vector<uint8_t>& rgba, int32_t x, int32_t worldRow) {
    const size_t i = (static_cast<size_t>(H - 1 - (30 + worldRow)) * W + static_cast<size_t>(x)) * 4;
    return Rgba{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  };
  glClear(GL_COLOR_BUFFER_BIT);
  renderer->queue.addSprite(6, Vec2{10, 139});   // the top row: white
  renderer->queue.addSprite(6, Vec2{20, 140});   // just above it, where flakes come in
  renderer->queue.addSprite(6, Vec2{30, 160});   // well up in the band
  renderer->queue.addSprite(6, Vec2{40, -5});    // in the band below
  renderer->queue.addSprite(0, Vec2{100, 130});  // the wizard, reaching above the top row
  renderer->flush();
  const auto rgba = gl->readRgba();
  EXPECT_EQ(at(rgba, 10, 139), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(at(rgba, 20, 140), Background);
  EXPECT_EQ(at(rgba, 30, 160), Background);
  EXPECT_EQ(at(rgba, 40, -5), Background);
  int32_t wizardAbove = 0;
  int32_t wizardInside = 0;
  for (int32_t row = 130; row < 144; ++row)
    for (int32_t x = 100; x < 111; ++x)
      (row < 140 ? wizardInside : wizardAbove) += at(rgba, x, row) != Background;
  EXPECT_GT(wizardInside, 20);
  EXPECT_EQ(wizardAbove, 0);

  // The scissor test is on for the draw alone: a clear reaches the bands.
  EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(SkyColour[0] / 255.0f, SkyColour[1] / 255.0f, SkyColour[2] / 255.0f, SkyColour[3] / 255.0f);
  const auto cleared = gl->readRgba();
  for (const int32_t row : {-30, -1, 0, 139, 140, 169})
    EXPECT_EQ(at(cleared, 0, row), (Rgba{255, 0, 0, 255})) << "world row " << row;
}

}  // namespace
