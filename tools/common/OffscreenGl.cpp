/*
 * Draws into a renderbuffer of the requested size instead of the hidden window, which only
 * provides the context. open must succeed before readRgba, and readRgba reads whichever
 * framebuffer is bound in the current context, so the one bound by open must still be bound.
 */
#include "common/OffscreenGl.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstring>

#include "gl/RenderState.h"

OffscreenGl::~OffscreenGl() {
  // A null window means open never ran or has already shut GLFW down itself. Otherwise the GL
  // objects go first, while their context still exists.
  if (window == nullptr) return;
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &colour);
  glfwDestroyWindow(window);
  glfwTerminate();
}

bool OffscreenGl::open(int32_t w, int32_t h, std::string& error) {
  if (!glfwInit()) {
    error = "GLFW init failed";
    return false;
  }
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  window = glfwCreateWindow(64, 64, "offscreen", nullptr, nullptr);
  if (window == nullptr) {
    error = "no OpenGL 3.3 core context";
    // The destructor skips a null window, so GLFW is shut down here.
    glfwTerminate();
    return false;
  }
  glfwMakeContextCurrent(window);
  glewExperimental = GL_TRUE;
  glewInit();
  // In a core profile glewInit can leave a GL error behind; reading it here keeps it from being
  // blamed on later calls.
  glGetError();

  width = w;
  height = h;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "offscreen framebuffer incomplete";
    // The window is set by now, so the destructor releases everything.
    return false;
  }
  setFixedRenderState(width, height);
  return true;
}

std::vector<uint8_t> OffscreenGl::readRgba() const {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // OpenGL reads from the bottom row up; pictures are stored top row first.
  std::vector<uint8_t> topDown(bottomUp.size());
  // With height 3, top row 0 is copied from bottom-up row 2.
  for (int32_t row = 0; row < height; ++row) {
    std::memcpy(&topDown[static_cast<size_t>(row) * rowBytes],
                &bottomUp[static_cast<size_t>(height - 1 - row) * rowBytes], rowBytes);
  }
  return topDown;
}
