/*
 * Builds the atlas picture in memory from flat colour blocks. pack() has fill() paint each
 * rectangle of spriteRects grey-blue one row at a time, then repaints a few sprites in their own
 * colours; pixels outside the rectangles stay transparent black.
 */
#include "assets/Atlas.h"
#include <cstddef>
const std::array<SpriteRect, SpriteCount> spriteRects{{
    {1, 1, 11, 14}, {13, 1, 11, 14}, {26, 1, 15, 18}, {46, 2, 1, 1}, {46, 5, 1, 1}, {46, 8, 1, 1},
    {43, 5, 1, 1}, {49, 1, 5, 7}, {55, 2, 1, 5}, {58, 1, 5, 7}, {1, 16, 7, 11}, {9, 24, 11, 7},
    {9, 16, 11, 7}, {42, 11, 5, 7}, {48, 11, 5, 7}, {54, 11, 4, 7}, {59, 11, 4, 7}, {42, 19, 5, 7},
    {48, 19, 4, 7}, {53, 19, 5, 7}, {59, 19, 1, 7}, {43, 27, 7, 7}, {51, 27, 5, 7}, {57, 27, 5, 7},
    {48, 35, 5, 7}, {54, 35, 5, 7}, {60, 35, 4, 7}, {47, 43, 5, 7}, {53, 43, 5, 7}, {59, 43, 5, 7},
    {1, 54, 4, 7}, {6, 54, 4, 7}, {36, 20, 5, 7}, {11, 54, 4, 7}, {16, 54, 5, 7}, {47, 52, 5, 7},
    {61, 19, 1, 7}, {43, 35, 4, 7}, {1, 31, 19, 22}, {21, 20, 11, 21}, {55, 51, 9, 13}, {33, 28, 9, 14},
    {21, 43, 12, 16}, {34, 43, 12, 16},
}};
namespace {
struct Rgba { uint8_t r, g, b, a; };
void fill(std::array<uint8_t, 16384>& px, const SpriteRect& rect, int row, Rgba c) {
  // Rectangles count y up from the bottom edge while storage starts at the top row, so the row is
  // flipped: in a 64-row picture, y 2 with row 0 lands in stored row 61.
  const int storedRow = AtlasHeight - 1 - (rect.y + row);
  for (int x = rect.x; x < rect.x + rect.w; ++x) {
    const size_t at = static_cast<size_t>((storedRow * AtlasWidth + x) * 4);
    px[at] = c.r; px[at + 1] = c.g; px[at + 2] = c.b; px[at + 3] = c.a;
  }
}
std::array<uint8_t, 16384> pack() {
  std::array<uint8_t, 16384> px{};
  for (int i = 0; i < SpriteCount; ++i)
    for (int row = 0; row < spriteRects[i].h; ++row) fill(px, spriteRects[i], row, {128, 128, 160, 255});
  // These repaints must follow the loop above, which would otherwise cover them in grey-blue.
  fill(px, spriteRects[3], 0, {236, 239, 255, 255});
  fill(px, spriteRects[4], 0, {216, 223, 255, 255});
  fill(px, spriteRects[5], 0, {229, 233, 255, 255});
  fill(px, spriteRects[6], 0, {255, 255, 255, 255});
  const Rgba bar[5] = {{255, 144, 1, 255}, {255, 208, 40, 255}, {255, 249, 99, 255}, {255, 208, 40, 255}, {255, 144, 1, 255}};
  // The five colours read the same from either end, so the bar looks alike whichever way rows run.
  for (int row = 0; row < 5; ++row) fill(px, spriteRects[8], row, bar[row]);
  return px;
}
}
// Reads spriteRects while being initialised, so that table stays defined earlier.
const std::array<uint8_t, 16384> atlasPixels = pack();
