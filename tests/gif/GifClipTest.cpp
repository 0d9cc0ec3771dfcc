// The clip's plan (which frames are drawn, how long each shows) and the
// encoder's exact palette, on pictures made up for the purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ClipPlan.h"
#include "GifClip.h"
#include "GifDecode.h"

namespace {

std::string tempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string(name) + "-" + std::to_string(getpid()) + ".gif"))
      .string();
}

TEST(ClipPlan, PicturesShowTheirFramesTimeWithoutTheRoundingAddingUp) {
  const struct {
    int64_t every, speed;
    std::vector<int32_t> delays;  // of pictures 0, 1, 2, ...
  } cases[] = {
      {2, 1, {3, 4, 3, 3, 4, 3}},                                     // 3.33 cs each
      {6, 3, {3, 4, 3}},                                              // the same time, sped up
      {3, 1, {5, 5, 5}},          {10, 1, {17, 16, 17, 17, 16, 17}},  // 16.67 cs each
      {12, 10, {2, 2, 2}},                                            // the shortest a browser honours
  };
  for (const auto& c : cases) {
    ClipPlan plan;
    plan.every = c.every;
    plan.speed = c.speed;
    for (size_t k = 0; k < c.delays.size(); ++k)
      EXPECT_EQ(pictureDelay(plan, static_cast<int64_t>(k)), c.delays[k])
          << "every " << c.every << ", k " << k;
  }
  // 600 pictures of 7 frames each are 70 s, to the centisecond.
  ClipPlan plan;
  plan.every = 7;
  int64_t total = 0;
  for (int64_t k = 0; k < 600; ++k) total += pictureDelay(plan, k);
  EXPECT_EQ(total, 7000);
}

TEST(ClipPlan, WaitsAreFramesASecondAwayFromAnyInput) {
  ClipPlan plan;
  plan.inputFrames = {100, 500};
  plan.every = 2;
  plan.quietEvery = 20;
  const struct {
    int64_t frame;
    bool quiet;
  } cases[] = {{0, true},   {39, true},   {40, false},  {100, false}, {160, false},  {161, true},
               {439, true}, {440, false}, {560, false}, {561, true},  {100000, true}};
  for (const auto& c : cases) EXPECT_EQ(isQuiet(plan, c.frame), c.quiet) << "frame " << c.frame;

  // In a wait a picture every 20 frames, else every 2; the first and the
  // stretch's last frame always.
  EXPECT_TRUE(isPicture(plan, 300, -1, 1000));
  EXPECT_FALSE(isPicture(plan, 319, 300, 1000));
  EXPECT_TRUE(isPicture(plan, 320, 300, 1000));
  EXPECT_FALSE(isPicture(plan, 101, 100, 1000));
  EXPECT_TRUE(isPicture(plan, 102, 100, 1000));
  EXPECT_TRUE(isPicture(plan, 1000, 999, 1000));

  ClipPlan level;
  level.fromFrame = 10;
  level.toFrame = 20;
  level.level = 3;
  EXPECT_FALSE(inStretch(level, 9, 3));
  EXPECT_TRUE(inStretch(level, 10, 3));
  EXPECT_FALSE(inStretch(level, 12, 4));
  EXPECT_FALSE(inStretch(level, 20, 3));
}

// A picture of `colours` different colours, one a pixel from the top left.
std::vector<uint8_t> manyColours(int32_t side, int32_t colours) {
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 0);
  for (int32_t i = 0; i < side * side; ++i) {
    const int32_t c = i < colours ? i : 0;
    rgba[4 * i] = static_cast<uint8_t>(c * 7);
    rgba[4 * i + 1] = static_cast<uint8_t>(c);
    rgba[4 * i + 2] = static_cast<uint8_t>(255 - c);
    rgba[4 * i + 3] = static_cast<uint8_t>(c * 3);  // alpha plays no part
  }
  return rgba;
}

TEST(GifClip, KeepsEveryColourExactlyUpToTheLimitAndRefusesMore) {
  const std::string path = tempPath("colours");
  {
    GifClip clip;
    std::string error;
    ASSERT_TRUE(openClip(clip, 16, 16, error)) << error;
    const std::vector<uint8_t> full = manyColours(16, GifColourLimit);
    ASSERT_TRUE(addPicture(clip, full.data(), 5, error)) << error;
    ASSERT_TRUE(finishClip(clip, path, error)) << error;
    DecodedGif gif;
    ASSERT_TRUE(decodeGif(path, gif, error)) << error;
    ASSERT_EQ(gif.pictures.size(), 1u);
    EXPECT_EQ(gif.pictures[0], rgbOf(full));
  }
  GifClip clip;
  std::string error;
  ASSERT_TRUE(openClip(clip, 16, 16, error)) << error;
  const std::vector<uint8_t> first = manyColours(16, 200);
  ASSERT_TRUE(addPicture(clip, first.data(), 5, error)) << error;
  // The second picture brings the 56 colours that overflow the palette.
  const std::vector<uint8_t> more = manyColours(16, 256);
  EXPECT_FALSE(addPicture(clip, more.data(), 5, error));
  EXPECT_NE(error.find("more than 255 colours"), std::string::npos) << error;
  std::filesystem::remove(path);
}

TEST(GifClip, ARepeatedPictureLengthensTheOneBeforeAndItLoops) {
  const std::string path = tempPath("repeat");
  GifClip clip;
  std::string error;
  ASSERT_TRUE(openClip(clip, 16, 16, error)) << error;
  const std::vector<uint8_t> a = manyColours(16, 10);
  std::vector<uint8_t> b = a;
  b[4 * 37] ^= 0xff;  // one pixel changes
  ASSERT_TRUE(addPicture(clip, a.data(), 3, error)) << error;
  ASSERT_TRUE(addPicture(clip, b.data(), 4, error)) << error;
  ASSERT_TRUE(addPicture(clip, b.data(), 3, error)) << error;
  ASSERT_TRUE(addPicture(clip, a.data(), 150, error)) << error;
  ASSERT_TRUE(finishClip(clip, path, error)) << error;
  DecodedGif gif;
  ASSERT_TRUE(decodeGif(path, gif, error)) << error;
  EXPECT_TRUE(gif.loops);
  ASSERT_EQ(gif.pictures.size(), 3u);
  EXPECT_EQ(gif.pictures[0], rgbOf(a));
  EXPECT_EQ(gif.pictures[1], rgbOf(b));
  EXPECT_EQ(gif.pictures[2], rgbOf(a));
  EXPECT_EQ(gif.delays, (std::vector<int32_t>{3, 7, 150}));
  std::filesystem::remove(path);
}

}  // namespace
