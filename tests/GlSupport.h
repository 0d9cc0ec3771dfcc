// A real OpenGL context for the tests that draw: a hidden window on the X
// display that the test script starts, with a framebuffer one pixel per cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "common/OffscreenGl.h"

// Opens the offscreen context, or skips the test when there is no display
// (and fails it when the test run promised one).
inline std::unique_ptr<OffscreenGl> openGlOrSkip(int32_t width, int32_t height, bool& skipped) {
  skipped = false;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    skipped = true;
    return nullptr;
  }
  auto gl = std::make_unique<OffscreenGl>();
  std::string error;
  if (!gl->open(width, height, error)) {
    ADD_FAILURE() << "no OpenGL context: " << error;
    return nullptr;
  }
  return gl;
}

inline bool displayRequired() {
  const char* v = std::getenv("SNOWCASTER_REQUIRE_DISPLAY");
  return v != nullptr && std::string(v) == "1";
}

#define OPEN_GL_OR_SKIP(var, w, h)                                                 \
  bool var##Skipped = false;                                                       \
  auto var = openGlOrSkip(w, h, var##Skipped);                                     \
  if (var##Skipped) {                                                              \
    if (displayRequired()) FAIL() << "DISPLAY is not set but the run requires it"; \
    GTEST_SKIP() << "no X display";                                                \
  }                                                                                \
  if (!var) return
