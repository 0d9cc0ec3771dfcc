// The desktop icons drawn at build time: the wizard's standing frame, upright,
// each atlas pixel a sharp square block, centred on a transparent square.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "PngRead.h"
#include "atlas/Atlas.h"
#include "world/Sprites.h"

namespace {

using Rgba = std::array<int, 4>;

// The atlas pixel at column x and row y of a sprite, both counted from the
// sprite's top-left corner.
Rgba spritePixel(const SpriteRect& r, int x, int y) {
  const size_t at =
      (static_cast<size_t>(AtlasHeight - r.y - r.h + y) * AtlasWidth + static_cast<size_t>(r.x + x)) * 4;
  return {atlasPixels[at], atlasPixels[at + 1], atlasPixels[at + 2], atlasPixels[at + 3]};
}

class Icon : public testing::TestWithParam<int> {};

TEST_P(Icon, IsTheWizardEnlargedAndCentred) {
  const int side = GetParam();
  Picture icon;
  const std::string path =
      std::string(ICON_DIR) + "/" + std::to_string(side) + "x" + std::to_string(side) + "/snowcaster.png";
  ASSERT_EQ(readPng(path, icon), "");
  ASSERT_EQ(icon.width, side);
  ASSERT_EQ(icon.height, side);

  const SpriteRect& wizard = spriteRects[WizardSprite];
  // The largest whole enlargement that fits.
  const int factor = std::min(side / wizard.w, side / wizard.h);
  const int left = (side - wizard.w * factor) / 2;
  const int top = (side - wizard.h * factor) / 2;
  int mismatches = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const uint8_t* p = icon.at(x, y);
      const Rgba got{p[0], p[1], p[2], p[3]};
      const bool inside =
          x >= left && x < left + wizard.w * factor && y >= top && y < top + wizard.h * factor;
      if (!inside) {
        if (got[3] != 0 && ++mismatches <= 10)
          ADD_FAILURE() << "pixel " << x << "," << y << " outside the figure is not transparent";
        continue;
      }
      const Rgba expected = spritePixel(wizard, (x - left) / factor, (y - top) / factor);
      if (got != expected && ++mismatches <= 10)
        ADD_FAILURE() << "pixel " << x << "," << y << " differs from the sprite";
    }
  }
  EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Icon, testing::Values(64, 128));

}  // namespace
