// The windowing library's errors come out as one line each.
#include <gtest/gtest.h>

#include "app/Game.h"

namespace {

// Passes onGlfwError a code and a text, captures stderr around the call, and compares the whole
// output, so an escaped inner quote, a missing final newline or an extra line fails.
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

}  // namespace
