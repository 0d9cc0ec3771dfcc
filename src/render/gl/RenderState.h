// The fixed OpenGL state the whole game draws with: the viewport over the
// window, no culling or depth, the dark blue clear colour and straight-alpha
// blending. Set once after the context is made current; nothing changes it
// but the sprite renderer's flush, which turns the scissor test on for its
// draw alone.
#pragma once

#include <cstdint>

void setFixedRenderState(int32_t width, int32_t height);
