// The three GLSL 3.30 texts of the one shader program. A geometry shader turns
// every queued point into a textured quad, so a sprite costs one vertex.
#pragma once

extern const char* const spriteVertexShader;
extern const char* const spriteGeometryShader;
extern const char* const spriteFragmentShader;
