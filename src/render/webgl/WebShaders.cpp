#include "webgl/WebShaders.h"

// The corners come out as the desktop's strip makes them, lower-left,
// lower-right, upper-left, upper-right, split into the triangles (0, 1, 2)
// and (2, 1, 3). A corner is the record's position plus the size where it
// lies right or top, added in single precision as the desktop adds them, so
// both draw the same pixels. The constants here must match WebShaders.h.
const char* const webSpriteVertexShader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "uniform highp sampler2D u_records;\n"
    "out vec2 vs_texCoord;\n"
    "const int RecordsPerRow = 1024;\n"
    "const int Corner[6] = int[6](0, 1, 2, 2, 1, 3);\n"
    "void main() {\n"
    "  int sprite = gl_VertexID / 6;\n"
    "  int corner = Corner[gl_VertexID - sprite * 6];\n"
    "  ivec2 at = ivec2((sprite % RecordsPerRow) * 2, sprite / RecordsPerRow);\n"
    "  vec4 placed = texelFetch(u_records, at, 0);\n"
    "  vec4 tex = texelFetch(u_records, at + ivec2(1, 0), 0);\n"
    "  bool right = (corner & 1) != 0;\n"
    "  bool top = (corner & 2) != 0;\n"
    "  gl_Position = vec4(right ? placed.x + placed.z : placed.x, top ? placed.y + placed.w : placed.y, 0.0, "
    "1.0);\n"
    "  vs_texCoord = vec2(right ? tex.z : tex.x, top ? tex.w : tex.y);\n"
    "}\n";

const char* const webSpriteFragmentShader =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform highp sampler2D u_texture;\n"
    "in vec2 vs_texCoord;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = texture(u_texture, vs_texCoord); }\n";
