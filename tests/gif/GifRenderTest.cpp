// The GIF of a replay decodes to exactly the frames the game's renderer drew
// into the offscreen framebuffer: every pixel of every picture, with the
// glitter moving with the frames' clock and the player walking and jumping.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ClipDrawing.h"
#include "ClipPlan.h"
#include "GifClip.h"
#include "GifDecode.h"
#include "GlSupport.h"
#include "draw/DrawPlay.h"
#include "gl/SpriteRenderer.h"
#include "run/Run.h"

namespace {

constexpr int32_t ClipWidth = 1000;  // 4 pixels a cell, as the clips of docs/levels.md
constexpr int32_t ClipHeight = 560;

TEST(GifRender, DecodesToTheRenderersFrames) {
  OPEN_GL_OR_SKIP(gl, ClipWidth, ClipHeight);
  const std::unique_ptr<SpriteRenderer> renderer = newSpriteRenderer(ClipWidth, ClipHeight);

  // Into the first tutorial, a jump, a wind drag; long enough for the
  // glitter to change and the snow to fall.
  EventsFile file;
  std::string error;
  ASSERT_TRUE(
      parseEventsFile("level 0\nend 90\n0 key press d\n20 key press w\n30 mouse press left 100 60\n"
                      "36 mouse release left 150 70\n50 key release d\n",
                      "clip.events", file, error))
      << error;
  ::Run run = replayRun(replayOf(file));

  const std::string path =
      (std::filesystem::temp_directory_path() / ("render-" + std::to_string(getpid()) + ".gif")).string();
  GifClip clip;
  ASSERT_TRUE(openClip(clip, ClipWidth, ClipHeight, error)) << error;
  std::vector<std::vector<uint32_t>> drawn;
  while (!sourcePlayed(run)) {
    const int64_t f = run.frame;
    stepRun(run);
    if (f % 9 != 0) continue;
    glClear(GL_COLOR_BUFFER_BIT);
    drawPlay(run.state.play, clockMillisOfFrame(f), renderer->queue);
    renderer->flush();
    const std::vector<uint8_t> rgba = gl->readRgba();
    ASSERT_TRUE(addPicture(clip, rgba.data(), 15, error)) << error;
    drawn.push_back(rgbOf(rgba));
  }
  ASSERT_TRUE(finishClip(clip, path, error)) << error;

  DecodedGif gif;
  ASSERT_TRUE(decodeGif(path, gif, error)) << error;
  std::filesystem::remove(path);
  EXPECT_EQ(gif.width, ClipWidth);
  EXPECT_EQ(gif.height, ClipHeight);
  ASSERT_EQ(gif.pictures.size(), drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    size_t wrong = 0;
    for (size_t p = 0; p < drawn[i].size(); ++p) wrong += gif.pictures[i][p] != drawn[i][p] ? 1 : 0;
    EXPECT_EQ(wrong, 0u) << "picture " << i << " has " << wrong << " pixels unlike the renderer's";
    if (i > 0) {
      EXPECT_NE(drawn[i], drawn[i - 1]) << "picture " << i << " shows no change to check";
    }
  }
}

}  // namespace
