// The OpenGL functions of the platform, for the code both renderers share:
// GLEW's loader of OpenGL 3.3 core on the desktop, OpenGL ES 3.0 under
// emscripten, which maps it onto the page's WebGL2 context. What the two
// share is written once against either header.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif
