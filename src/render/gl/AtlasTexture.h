// The built-in atlas as an OpenGL texture, made the same way by both
// renderers.
#pragma once

#include <cstdint>

// Makes the texture on unit 0, uploaded as stored (the first stored row
// becomes texture row 0) and sampled nearest without mipmaps, and leaves it
// bound there. Returns its name.
uint32_t newAtlasTexture();
