// The fixed OpenGL state the whole game draws with, on the desktop and in the
// page: the viewport over the window, no culling or depth, the dark blue
// clear colour and straight-alpha blending. Set after the context is made
// current (the page sets it again when its context comes back); nothing
// changes it but a renderer's flush, which turns the scissor test on for its
// draw alone, and the page's resize, which moves the viewport.
#pragma once

#include <cstdint>

void setFixedRenderState(int32_t width, int32_t height);
