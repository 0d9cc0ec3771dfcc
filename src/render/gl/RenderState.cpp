/*
 * Sets up painting in queue order: with no depth test or depth writes, a later sprite blends over
 * the earlier ones.
 */
#include "gl/RenderState.h"

#include "atlas/Atlas.h"
#include "gl/GlApi.h"

void setFixedRenderState(int32_t width, int32_t height) {
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glClearColor(skyChannel(0), skyChannel(1), skyChannel(2), skyChannel(3));
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);
}
