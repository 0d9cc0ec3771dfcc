// snowcaster-icon: writes the desktop icon, the wizard's standing frame from
// the built-in atlas, enlarged by the largest whole factor that fits and
// centred on a transparent square. Whole factors keep every atlas pixel a
// sharp square block, the way the game shows it. With --ico it writes the
// same figure at the sizes Windows asks for, as the program's icon.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "IcoFile.h"
#include "PngFile.h"
#include "ToolMain.h"
#include "atlas/Atlas.h"
#include "world/Sprites.h"

namespace {

constexpr int MaxSide = 1024;  // the largest icon size desktops ask for

// The sides Windows picks from: the small icons of lists and title bars at
// 100 % to 200 % scaling, the Start menu's and Explorer's larger views.
constexpr int WindowsIconSides[] = {16, 24, 32, 48, 64, 128, 256};

const char* const Usage =
    "usage: snowcaster-icon SIZE OUTPUT.png\n"
    "       snowcaster-icon --ico OUTPUT.ico\n"
    "  SIZE   the side of the square icon in pixels, from the sprite's height up to 1024\n"
    "  --ico  a Windows icon with pictures of 16, 24, 32, 48, 64, 128 and 256 pixels\n";

std::vector<uint8_t> iconPixels(int side) {
  const SpriteRect& r = spriteRects[WizardSprite];
  const int factor = std::min(side / r.w, side / r.h);
  const int left = (side - r.w * factor) / 2;
  const int top = (side - r.h * factor) / 2;
  // The atlas stores rows top first while rectangles count up from its bottom.
  const int atlasTop = AtlasHeight - (r.y + r.h);
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 0);
  for (int y = 0; y < r.h * factor; ++y) {
    for (int x = 0; x < r.w * factor; ++x) {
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

}  // namespace

static int writeIcon(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << Usage;
    return 2;
  }
  if (std::string_view(argv[1]) == "--ico") {
    std::vector<IcoImage> images;
    for (int side : WindowsIconSides) images.push_back({side, iconPixels(side)});
    // writeIco reports its own failure, in one line.
    return writeIco(argv[2], images) ? 0 : 1;
  }
  const SpriteRect& r = spriteRects[WizardSprite];
  const std::string_view text = argv[1];
  int side = 0;
  if (!parseNumber<int>(text, std::max(r.w, r.h), MaxSide, side)) {
    std::cerr << "snowcaster-icon: SIZE must be a whole number from " << std::max(r.w, r.h) << " to "
              << MaxSide << "\n"
              << Usage;
    return 2;
  }
  // writePng reports its own failure, in one line.
  return writePng(argv[2], side, side, iconPixels(side).data()) ? 0 : 1;
}

int main(int argc, char** argv) {
  return guardedMain("snowcaster-icon", [&] { return writeIcon(argc, argv); });
}
