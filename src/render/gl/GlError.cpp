#include "gl/GlError.h"

#include <iostream>

#include "gl/GlApi.h"

namespace {

// WebGL's CONTEXT_LOST_WEBGL: the first error after the browser took the
// page's context away. That is no failure of a call; the context comes back.
// No desktop OpenGL error has this value.
constexpr GLenum ContextLostError = 0x9242;

}  // namespace

bool reportGlError(const char* message) {
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR || error == ContextLostError) return false;
  std::cerr << message << std::endl;
  return true;
}
