// The icon a home screen shapes itself: opaque, on the game's night sky, with
// the wizard small enough that any mask a launcher cuts (a circle, a squircle,
// a rounded square) leaves the whole figure. Launchers promise to keep a
// circle of 40 % of the side around the middle, so the figure's corners stay
// inside it.
#pragma once

#include <cstdint>
#include <vector>

// The side of the smallest such icon that still holds the wizard at one
// atlas pixel a pixel.
int32_t smallestMaskableSide();

// The icon on a square of `side` pixels (at least smallestMaskableSide()):
// red, green, blue, alpha 255 everywhere, rows top first.
std::vector<uint8_t> maskableIconPixels(int32_t side);
