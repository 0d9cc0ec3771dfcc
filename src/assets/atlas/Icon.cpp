/*
 * Finds the wizard's rectangle in the atlas and copies it, enlarged, into a fresh RGBA buffer
 * whose untouched pixels stay transparent.
 */
#include "atlas/Icon.h"

#include <algorithm>
#include <cstddef>

#include "atlas/Atlas.h"
#include "world/Sprites.h"

int32_t smallestIconSide() {
  const SpriteRect& r = spriteRects[WizardSprite];
  return std::max(r.w, r.h);
}

std::vector<uint8_t> iconPixels(int32_t side) {
  const SpriteRect& r = spriteRects[WizardSprite];
  // The tighter dimension decides: a 10 by 12 sprite on side 40 gives min(4, 3) = 3, so left is 5
  // and top is 2. A positive side too small for the sprite gives 0, and nothing is copied.
  const int32_t factor = std::min(side / r.w, side / r.h);
  const int32_t left = (side - r.w * factor) / 2;
  const int32_t top = (side - r.h * factor) / 2;
  // The atlas stores rows top first while rectangles count up from its bottom.
  const int32_t atlasTop = AtlasHeight - (r.y + r.h);
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 0);
  for (int32_t y = 0; y < r.h * factor; ++y) {
    for (int32_t x = 0; x < r.w * factor; ++x) {
      const size_t from =
          (static_cast<size_t>(atlasTop + y / factor) * AtlasWidth + static_cast<size_t>(r.x + x / factor)) *
          4;
      const size_t to =
          (static_cast<size_t>(top + y) * static_cast<size_t>(side) + static_cast<size_t>(left + x)) * 4;
      for (size_t c = 0; c < 4; ++c) pixels[to + c] = atlasPixels[from + c];
    }
  }
  return pixels;
}
