// The shell's own rules: the windowing library's errors come out as one
// line each, and a frame sleeps out what is left of its budget.
#include <gtest/gtest.h>

#include <vector>

#include "app/Game.h"
#include "app/Pacing.h"

namespace {

TEST(GlfwError, WritesOneLineWithCodeAndQuotedText) {
  const struct {
    int code;
    const char* text;
    const char* line;
  } cases[] = {
      {65544, "xyz", "GLFW error, code 65544 desc: \"xyz\"\n"},
      {-3, "", "GLFW error, code -3 desc: \"\"\n"},
      {65543, "WGL: the \"driver\" failed", "GLFW error, code 65543 desc: \"WGL: the \"driver\" failed\"\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    onGlfwError(c.code, c.text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
}

TEST(FramePacing, SleepsOutTheRestOfTheBudget) {
  const struct {
    double workMillis;
    int32_t sleepMillis;
  } cases[] = {{0.0, 16}, {3.0, 13}, {15.0, 1}, {16.0, 0}, {16.6, 0}, {20.0, 0}, {1000.0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(frameSleepMillis(c.workMillis), c.sleepMillis) << c.workMillis << " ms of work";
  }
}

// The loop on a scripted clock: each frame's work takes 3 ms and each swap
// blocks 4 ms (waiting for the display). The swap belongs to the next frame's
// budget, so after the first frame every frame sleeps 16 - 3 - 4 = 9 ms and
// lasts 16 ms; a loop that read the frame's start after the swap would sleep
// 13 ms and stretch every frame to 20 ms.
TEST(FramePacing, CountsTheSwapTowardTheNextFrame) {
  constexpr int64_t WorkMillis = 3;
  constexpr int64_t SwapMillis = 4;
  int64_t now = 1000;
  int32_t framesLeft = 5;
  std::vector<int32_t> sleeps;
  std::vector<int64_t> swapsAt;
  runPacedFrames([&] { return framesLeft > 0; },
                 [&] {
                   now += WorkMillis;
                   --framesLeft;
                 },
                 [&] {
                   now += SwapMillis;
                   swapsAt.push_back(now);
                 },
                 [&] { return now; },
                 [&](int32_t millis) {
                   sleeps.push_back(millis);
                   now += millis;
                 });
  EXPECT_EQ(sleeps, (std::vector<int32_t>{13, 9, 9, 9, 9}));
  EXPECT_EQ(swapsAt, (std::vector<int64_t>{1020, 1036, 1052, 1068, 1084}));
}

}  // namespace
