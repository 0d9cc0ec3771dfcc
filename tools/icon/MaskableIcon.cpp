#include "MaskableIcon.h"

#include <cstddef>

#include "atlas/Atlas.h"
#include "atlas/Icon.h"
#include "world/Sprites.h"

namespace {

// The safe circle's radius as a fraction of the side: 40 / 100.
constexpr int64_t SafeRadiusPercent = 40;

// The largest whole enlargement of the wizard whose rectangle's corners lie
// in the safe circle: (w k / 2)^2 + (h k / 2)^2 <= (0.4 side)^2, in integers.
int32_t safeFactor(int32_t side) {
  const SpriteRect& r = spriteRects[WizardSprite];
  const int64_t diagonalSquared = int64_t{r.w} * r.w + int64_t{r.h} * r.h;
  const int64_t diameter = 2 * SafeRadiusPercent * side;  // in hundredths of a pixel
  int32_t factor = 0;
  while (int64_t{factor + 1} * (factor + 1) * diagonalSquared * 100 * 100 <= diameter * diameter) ++factor;
  return factor;
}

}  // namespace

int32_t smallestMaskableSide() {
  int32_t side = smallestIconSide();
  while (safeFactor(side) < 1) ++side;
  return side;
}

std::vector<uint8_t> maskableIconPixels(int32_t side) {
  // The desktop's icon at the figure's own size holds the wizard at exactly
  // the safe factor; it is laid over the sky in the middle.
  const int32_t figure = smallestIconSide() * safeFactor(side);
  const std::vector<uint8_t> wizard = iconPixels(figure);
  const int32_t at = (side - figure) / 2;
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) {
      uint8_t* to =
          &pixels[(static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4];
      const int32_t fx = x - at;
      const int32_t fy = y - at;
      const bool inFigure = fx >= 0 && fx < figure && fy >= 0 && fy < figure;
      const uint8_t* from =
          inFigure
              ? &wizard[(static_cast<size_t>(fy) * static_cast<size_t>(figure) + static_cast<size_t>(fx)) * 4]
              : nullptr;
      const int32_t alpha = from ? from[3] : 0;
      for (size_t c = 0; c < 3; ++c) {
        const int32_t over = from ? from[c] : 0;
        to[c] = static_cast<uint8_t>((over * alpha + SkyColour[c] * (255 - alpha) + 127) / 255);
      }
      to[3] = 255;
    }
  }
  return pixels;
}
