// The game's only art: one 64 x 64 RGBA picture and the table that cuts the
// 45 sprites out of it. Both are built into the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr int32_t AtlasWidth = 64;
inline constexpr int32_t AtlasHeight = 64;
inline constexpr int32_t SpriteCount = 45;

// The dark-blue sky every frame is cleared to and the art is drawn for:
// red, green, blue, alpha in 0..255.
inline constexpr std::array<uint8_t, 4> SkyColour{0, 0, 51, 0};

// One channel of the sky as a renderer's clear colour takes it, 0..1; 51 / 255
// is 0.2 to the bit.
constexpr float skyChannel(size_t channel) { return static_cast<float>(SkyColour[channel]) / 255.0f; }

// A sprite's rectangle in atlas pixels: x from the picture's left edge, y up
// from the picture's bottom edge to the sprite's bottom row.
struct SpriteRect {
  int32_t x;
  int32_t y;
  int32_t w;
  int32_t h;
};

// The health bar's pieces, which only the drawing names; the rules name
// the sprites they store themselves.
inline constexpr int32_t BarLeftSprite = 7;     // left cap
inline constexpr int32_t BarSegmentSprite = 8;  // one point of health
inline constexpr int32_t BarRightSprite = 9;    // right cap
// The gamepad's cursor, which the desktop draws where the system's pointer
// cannot follow the stick: a ring around its middle pixel.
inline constexpr int32_t PadCursorSprite = 44;

// Red, green, blue, straight alpha; rows top first, left to right in a row.
extern const std::array<uint8_t, AtlasWidth * AtlasHeight * 4> atlasPixels;

// The 45 rectangles in sprite-index order; no two overlap.
extern const std::array<SpriteRect, SpriteCount> spriteRects;

// A fresh copy of the 45 rectangles in index order, for the renderer's init
// to take over.
std::unique_ptr<SpriteRect[]> copySpriteRects();
