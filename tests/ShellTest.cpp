// The shell's own rules: the windowing library's errors come out as one
// line each, and a frame sleeps out what is left of its budget.
#include <gtest/gtest.h>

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

}  // namespace
