#include "gl/Shaders.h"

// Kept byte for byte as one line each: the vertex shader passes the sprite
// through, the geometry shader emits the corners lower-left, lower-right,
// upper-left, upper-right, and the fragment shader samples the atlas.
const char* const spriteVertexShader =
    "#version 330\n"
    "layout(location=0) in vec2 in_pos;layout(location=1) in vec2 in_size;"
    "layout(location=2) in vec2 in_texLB;layout(location=3) in vec2 in_texRT;"
    "out vec2 vs_pos;out vec2 vs_size;out vec2 vs_texLB;out vec2 vs_texRT;"
    "void main(){\tvs_pos = in_pos;\tvs_size = in_size;\tvs_texLB = in_texLB;\tvs_texRT = in_texRT;}";

const char* const spriteGeometryShader =
    "#version 330\n"
    "in vec2 vs_pos[1];in vec2 vs_size[1];in vec2 vs_texLB[1];in vec2 vs_texRT[1];"
    "out vec2 gs_texCoord;layout(points) in;layout(triangle_strip, max_vertices = 4) out;"
    "void main(void){gl_Position.zw = vec2(0.0, 1.0);"
    "gl_Position.xy = vs_pos[0];gs_texCoord.x = vs_texLB[0].x;gs_texCoord.y = vs_texLB[0].y;EmitVertex();"
    "gl_Position.xy = vs_pos[0] + vec2(vs_size[0].x, 0.0);gs_texCoord.x = vs_texRT[0].x;"
    "gs_texCoord.y = vs_texLB[0].y;EmitVertex();"
    "gl_Position.xy = vs_pos[0] + vec2(0.0, vs_size[0].y);gs_texCoord.x = vs_texLB[0].x;"
    "gs_texCoord.y = vs_texRT[0].y;EmitVertex();"
    "gl_Position.xy = vs_pos[0] + vs_size[0];gs_texCoord.x = vs_texRT[0].x;gs_texCoord.y = vs_texRT[0].y;"
    "EmitVertex();EndPrimitive();}";

const char* const spriteFragmentShader =
    "#version 330\n"
    "uniform sampler2D u_texture;in vec2 gs_texCoord;out vec4 fragColor;"
    "void main(){\tfragColor = texture( u_texture, gs_texCoord );}";
