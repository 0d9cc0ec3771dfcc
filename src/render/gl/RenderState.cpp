#include "gl/RenderState.h"

#include <GL/glew.h>

#include "atlas/Atlas.h"

namespace {

// One channel of the sky as OpenGL takes it; 51 / 255 is 0.2 to the bit.
GLfloat channel(uint8_t value) { return static_cast<GLfloat>(value) / 255.0f; }

}  // namespace

void setFixedRenderState(int32_t width, int32_t height) {
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glClearColor(channel(SkyColour[0]), channel(SkyColour[1]), channel(SkyColour[2]), channel(SkyColour[3]));
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);
}
