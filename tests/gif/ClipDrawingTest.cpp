// The delays of a clip as the tool draws it: each picture is shown for the
// time its plan gives it, the pictures that came out the same as the one
// before shown as one for their delays together, and the last held long
// enough for a looping clip to show its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ClipDrawing.h"
#include "GifDecode.h"
#include "GlSupport.h"

namespace {

constexpr int32_t Width = 250;  // a pixel a cell
constexpr int32_t Height = 140;

TEST(ClipDrawing, ShowsEachPictureForItsPlannedDelay) {
  OPEN_GL_OR_SKIP(gl, Width, Height);
  const std::unique_ptr<SpriteRenderer> renderer = newSpriteRenderer(Width, Height);

  // D held through the first tutorial into the next level, then a wait with
  // no input that the plan draws more sparsely.
  EventsFile file;
  std::string error;
  ASSERT_TRUE(
      parseEventsFile("level 0\nend 200\n0 key press d\n30 key release d\n", "delays.events", file, error))
      << error;
  const Replay replay = replayOf(file);
  ClipPlan plan;
  plan.every = 4;  // at 3 times the game's pace: 2.2 centiseconds a picture, rounded to 2 or 3
  plan.quietEvery = 10;
  plan.speed = 3;
  plan.inputFrames = inputFramesOf(replay.events);
  const Stretch stretch = findStretch(replay, plan, nullptr);
  ASSERT_EQ(stretch.first, 0);
  ASSERT_EQ(stretch.last, 199);

  GifClip clip;
  ASSERT_TRUE(openClip(clip, Width, Height, error)) << error;
  std::vector<std::vector<uint32_t>> drawn;  // what each picture showed, as it was added
  ASSERT_TRUE(drawClip(replay, plan, stretch, *renderer, *gl, clip, error, [&](int64_t, int64_t pictures) {
    if (static_cast<size_t>(pictures) > drawn.size()) drawn.push_back(rgbOf(gl->readRgba()));
  })) << error;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("delays-" + std::to_string(getpid()) + ".gif")).string();
  ASSERT_TRUE(finishClip(clip, path, error)) << error;
  DecodedGif gif;
  ASSERT_TRUE(decodeGif(path, gif, error)) << error;
  std::filesystem::remove(path);

  // The planned delays, the pictures that repeat the one before added to it.
  std::vector<int32_t> expected;
  for (size_t k = 0; k < drawn.size(); ++k) {
    const int32_t delay =
        k + 1 == drawn.size() ? EndHoldCentiseconds : pictureDelay(plan, static_cast<int64_t>(k));
    if (k > 0 && drawn[k] == drawn[k - 1])
      expected.back() += delay;
    else
      expected.push_back(delay);
  }
  ASSERT_GT(drawn.size(), 30u);
  EXPECT_EQ(gif.delays, expected) << "the delays shown are not the plan's, picture by picture";
  ASSERT_FALSE(gif.delays.empty());
  EXPECT_GE(gif.delays.back(), 150) << "the last picture is held under 1.5 s";
  // The plan's delays are uneven here, so a delay taken from the picture
  // before or after would not match.
  EXPECT_NE(pictureDelay(plan, 1), pictureDelay(plan, 2));
}

}  // namespace
