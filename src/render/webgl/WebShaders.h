// The two GLSL ES 3.00 texts of the browser's sprite renderer. WebGL2 has no
// geometry shader, so the vertex shader makes the corners itself: each sprite
// is six vertices (two triangles), and vertex k of the draw reads the record
// of sprite k / 6 from the float texture that holds the queue.
#pragma once

// Sprites per row of the record texture; each takes two RGBA32F texels
// (position and size, then the two texture corners): 32 bytes, as queued.
inline constexpr int RecordsPerRow = 1024;
inline constexpr int TexelsPerRecord = 2;
inline constexpr int VerticesPerSprite = 6;

extern const char* const webSpriteVertexShader;
extern const char* const webSpriteFragmentShader;
