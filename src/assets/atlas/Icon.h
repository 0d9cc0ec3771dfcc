// The program's icon: the wizard's standing frame from the atlas, enlarged by
// the largest whole factor that fits and centred on a transparent square.
// Whole factors keep every atlas pixel a sharp square block, the way the game
// shows it. The window shows it, and the desktop icons are drawn from it.
#pragma once

#include <cstdint>
#include <vector>

// The side of the smallest icon: the wizard's larger dimension, in pixels.
int32_t smallestIconSide();

// The icon on a square of `side` pixels (at least smallestIconSide()):
// red, green, blue, straight alpha, rows top first.
std::vector<uint8_t> iconPixels(int32_t side);
